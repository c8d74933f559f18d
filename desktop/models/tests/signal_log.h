/*
 * Turns the signals of watched objects into lines of text by connecting each, through the
 * meta-object, to one slot without arguments. The slot asks Qt which object and signal called it,
 * then reads the property that signal notifies. Several logs can write to one journal, which keeps
 * the order across objects; a journal passed in belongs to the caller and must outlive the log.
 */
#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>

#include <memory>

// Records in one journal, in emission order, the signals that objects declare
// beyond a base class: "<prefix><signal>=<value of the property it notifies,
// read as it fires>", or "<prefix><signal>" when no property names it.
class SignalLog : public QObject {
    Q_OBJECT

public:
    explicit SignalLog(QStringList* journal = nullptr) : m_journal(journal ? journal : &m_own) {}

    void watch(QObject* object, const QMetaObject& base, const QString& prefix = QString()) {
        const QMetaObject* meta = object->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        // Inherited methods have the lower indexes, so starting at the base's count skips its
        // signals. `base` must be a class the object derives from.
        for (int i = base.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal) connect(object, meta->method(i), this, slot);
        }
        m_prefixes.insert(object, prefix);
    }

    const QStringList& entries() const { return *m_journal; }
    void clear() { m_journal->clear(); }

private slots:
    void record() {
        QObject* object = sender();
        const QMetaObject* meta = object->metaObject();
        const int signal = senderSignalIndex();
        QString entry = m_prefixes.value(object) + QString::fromLatin1(meta->method(signal).name());
        for (int p = 0; p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (property.notifySignalIndex() == signal) {
                QVariant value = property.read(object);
                // Enums are logged by number, so the entry does not depend on a text conversion.
                if (value.metaType().flags() & QMetaType::IsEnumeration) value = value.toInt();
                entry += QLatin1Char('=') + value.toString();
                break;
            }
        }
        m_journal->append(entry);
    }

private:
    QStringList m_own;
    QStringList* m_journal;
    QHash<QObject*, QString> m_prefixes;
};
