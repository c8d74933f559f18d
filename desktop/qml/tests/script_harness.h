#pragma once
// Calls functions of the embedded view scripts from a small QML object that
// imports them, as a view does; the object also carries the names that
// getKeyIndex reads from its calling view.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient::testing {

class ScriptHarness {
public:
    ScriptHarness() {
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQuick
import "qrc:/qml/utility.js" as Utility
import "qrc:/qml/listKeys.js" as ListKeys
QtObject {
    property QtObject deviceViewRoot: QtObject { property int deviceFormFactor: 0 }
    property var lowerRowKeyPanel: null
    function call(script, name, args) { return ({ Utility: Utility, ListKeys: ListKeys })[script][name].apply(null, args) }
    function keys(key, modifiers) {
        var calls = []
        var window = {};
        ["setKpFocus", "setPLFocus", "setIFBFocus", "setIFBSLFocus", "setSLFocus", "setAGRPFocus",
         "sendAllChanges", "setPeFocus", "setImFocus"].forEach(function(name) {
            window[name] = function() { calls.push(name) }
        })
        Utility.HandleCommonKeyPressEvent({ key: key, modifiers: modifiers }, window)
        return calls
    }
}
)",
                          QUrl("qrc:/qml/script_harness.qml"));
        object_.reset(component.create());
        EXPECT_TRUE(object_) << component.errorString().toStdString();
    }

    // A function of utility.js, or of the script named ("ListKeys").
    QVariant call(const char* name, const QVariantList& arguments, const char* script = "Utility") {
        QVariant result;
        QMetaObject::invokeMethod(object_.get(), "call", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QString(script)), Q_ARG(QVariant, QString(name)),
                                  Q_ARG(QVariant, QVariant(arguments)));
        return result;
    }
    QStringList keys(int key, int modifiers) {
        QVariant result;
        QMetaObject::invokeMethod(object_.get(), "keys", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, key),
                                  Q_ARG(QVariant, modifiers));
        return result.toStringList();
    }
    QObject* object() { return object_.get(); }

private:
    QQmlEngine engine_;
    std::unique_ptr<QObject> object_;
};

} // namespace tavro_desktopclient::testing
