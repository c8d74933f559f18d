/*
 * Sets the GLib switch in the process environment, so programs started from this one later inherit
 * it too.
 */
#include "desktop/app/platform/event_dispatcher.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace tavro_desktopclient::platform {

void useQtEventDispatcher() {
    Q_ASSERT(!QCoreApplication::instance());
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace tavro_desktopclient::platform
