#pragma once
// The logging category of the Mox library.
#include <QLoggingCategory>

namespace dravikclient {
Q_DECLARE_LOGGING_CATEGORY(moxLog)
} // namespace dravikclient
