#include "desktop/app/qml_action_objects.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaMethod>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace tavro_desktopclient;

// Each action object's QML name and the meta-object its calls resolve on.
std::map<QString, const QMetaObject*> qmlActionObjects() {
    std::map<QString, const QMetaObject*> objects;
#define ARDO_LIST_QML_ACTION_OBJECT(type, name) objects.emplace(QStringLiteral(name), &type::staticMetaObject);
    ARDO_QML_ACTION_OBJECTS(ARDO_LIST_QML_ACTION_OBJECT)
#undef ARDO_LIST_QML_ACTION_OBJECT
    return objects;
}

bool hasInvokable(const QMetaObject& object, const QString& name) {
    for (int i = 0; i < object.methodCount(); ++i) {
        const QMetaMethod method = object.method(i);
        if (method.methodType() != QMetaMethod::Signal && method.name() == name.toLatin1()) return true;
    }
    return false;
}

// An action object that declares no method of its own yet stands in for a
// later class; its calls are checked as soon as it has any.
bool isStillAStub(const QMetaObject& object) {
    return object.superClass() != nullptr && object.methodCount() == object.superClass()->methodCount();
}

// A call such as `appActions.showTimeoutDialog(false)` in the embedded QML
// resolves only at run time; a name the object lacks throws a TypeError and
// leaves the dialog open. Every call is checked here instead.
TEST(QmlActionCalls, EveryActionObjectCallInTheQmlNamesAnInvokableOfThatObject) {
    const auto objects = qmlActionObjects();
    QStringList names;
    for (const auto& entry : objects) names << entry.first;
    const QRegularExpression call(QStringLiteral("\\b(%1)\\s*\\.\\s*(\\w+)\\s*\\(").arg(names.join('|')));

    QStringList qmlFiles;
    QStringList unknown;
    QDirIterator files(QStringLiteral(":/qml"), {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        qmlFiles << path;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            const QMetaObject& object = *objects.at(found.captured(1));
            if (isStillAStub(object)) continue;
            if (!hasInvokable(object, found.captured(2)))
                unknown << path + ": " + found.captured(1) + "." + found.captured(2);
        }
    }
    ASSERT_FALSE(qmlFiles.isEmpty()) << "no QML under :/qml";
    unknown.removeDuplicates();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join('\n').toStdString();
}

} // namespace
