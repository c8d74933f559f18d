/*
 * Installs a Qt message handler for the lifetime of an object and collects each message's text,
 * without type or context, in a list that tests compare; the earlier handler returns on
 * destruction and gets nothing meanwhile.
 */
#pragma once
// Records the Qt messages of the main thread while it exists.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavro_desktopclient::testing {

class MessageCapture {
public:
    MessageCapture() : previous_(qInstallMessageHandler(&MessageCapture::record)) { current() = this; }
    ~MessageCapture() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages;

private:
    static MessageCapture*& current() {
        static MessageCapture* capture = nullptr;
        return capture;
    }
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) {
        // The constructor installs the handler before it sets the pointer, so a message in between
        // finds null and is dropped.
        if (current()) current()->messages.append(text);
    }

    QtMessageHandler previous_;
};

} // namespace tavro_desktopclient::testing
