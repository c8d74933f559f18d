#pragma once
// Table cases shared by the entity kinds' tests: an entity's values read
// through its meta-object, and one row of a reset table.
#include "framework/model/entity.h"

#include <QMetaProperty>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

namespace tavro_desktopclient::testing {

// Every value property of an object beyond its base, read through the
// meta-object: "name=value" (enumerations as numbers).
inline QStringList valuesOf(const QObject* object, const QMetaObject& base) {
    QStringList values;
    const QMetaObject* meta = object->metaObject();
    for (int p = base.propertyCount(); p < meta->propertyCount(); ++p) {
        const QMetaProperty property = meta->property(p);
        QVariant value = property.read(object);
        if (value.metaType().flags() & QMetaType::PointerToQObject) continue;
        if (value.metaType().flags() & QMetaType::IsEnumeration) value = value.toInt();
        values << QString::fromLatin1(property.name()) + QLatin1Char('=') + value.toString();
    }
    return values;
}

struct ResetCase {
    const char* kind;
    QSharedPointer<dravikclient::Entity> entity;
    std::function<void()> disturb; // moves values, enumerations included, away from the defaults
    std::function<void()> reset;
    QStringList announced; // in order, with the value each announces
    std::function<void()> checkKept;
};

template <typename T>
ResetCase resetCase(const char* kind, std::function<void(T*)> disturb, QStringList announced,
                    std::function<void(T*)> checkKept = {}) {
    const auto entity = T::create();
    T* raw = entity.data();
    return {kind,
            entity,
            [raw, disturb] { disturb(raw); },
            [raw] { raw->reset(); },
            std::move(announced),
            [raw, checkKept] {
                if (checkKept) checkKept(raw);
            }};
}

} // namespace tavro_desktopclient::testing
