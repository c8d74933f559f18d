#pragma once
// Which modal dialogs are shown (type DialogTurns of module
// DialogTurnsAdapter, one for the program): the program shows one at a time.
// A dialog host asks for its turn while its flag is true and gives it back
// when the flag falls or the host goes. A dialog a person opens is shown at
// once (the dialog shown opens it, or nothing is); a notice, which the
// program raises itself (a failure, a result, a lost connection), waits
// until no other dialog is shown and the notices that asked before it have
// had their turns. A notice asked for again while it waits or is shown is
// the same notice: it keeps its place. Main thread only, like QML.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QmlDialogTurnsAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DialogTurns)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void ask(QObject* host, bool notice);
    Q_INVOKABLE void giveBack(QObject* host);
    Q_INVOKABLE bool isShown(QObject* host) const;

signals:
    // Some host's turn began or ended.
    void turnsChanged();

private:
    void hostGone();
    void forget(QObject* host);
    // Shows the first waiting notice while no dialog is shown.
    void showNextNotice();

    QList<QPointer<QObject>> m_shown;
    QList<QPointer<QObject>> m_waiting; // notices, in the order they asked
};
