#include "desktop/app/adapters/qml_dialog_turns_adapter.h"

#include <QTimer>

void QmlDialogTurnsAdapter::ask(QObject* host, bool notice) {
    if (!host || m_shown.contains(host) || m_waiting.contains(host)) return;
    // A host that goes (its window closed) gives its turn back once the
    // event loop turns: not while the objects about it are going too.
    connect(host, &QObject::destroyed, this, &QmlDialogTurnsAdapter::hostGone, Qt::UniqueConnection);
    if (!notice) {
        m_shown.append(host);
    } else {
        m_waiting.append(host);
        showNextNotice();
    }
    emit turnsChanged();
}

void QmlDialogTurnsAdapter::giveBack(QObject* host) {
    const qsizetype held = m_shown.size() + m_waiting.size();
    forget(host);
    if (m_shown.size() + m_waiting.size() == held) return;
    showNextNotice();
    emit turnsChanged();
}

void QmlDialogTurnsAdapter::hostGone() {
    QTimer::singleShot(0, this, [this] {
        forget(nullptr);
        showNextNotice();
        emit turnsChanged();
    });
}

bool QmlDialogTurnsAdapter::isShown(QObject* host) const { return host && m_shown.contains(host); }

void QmlDialogTurnsAdapter::forget(QObject* host) {
    m_shown.removeAll(host);
    m_waiting.removeAll(host);
    // Hosts gone (their pointers cleared before they say so).
    m_shown.removeAll(nullptr);
    m_waiting.removeAll(nullptr);
}

void QmlDialogTurnsAdapter::showNextNotice() {
    if (m_shown.isEmpty() && !m_waiting.isEmpty()) m_shown.append(m_waiting.takeFirst());
}
