#include "desktop/framework/guarded_dispatch.h"

#include <QDebug>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace tavro_desktopclient {

void logDispatchFailure(const std::type_info& action, const char* what) noexcept {
    try {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(action.name(), nullptr, nullptr, &status), &std::free);
        qCritical().noquote() << "Dispatch of" << (readable ? readable.get() : action.name()) << "failed:" << what;
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be said.
    }
}

} // namespace tavro_desktopclient
