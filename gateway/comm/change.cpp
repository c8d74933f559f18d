#include "gateway/comm/change.h"

#include "protocol/model/comm_log.h"

#include <boost/core/demangle.hpp>

#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace ArdoComm {

void Change::reportFailedBuild(const std::string& reason) const {
    Tessel::commLog(Tessel::CommLogLevel::Error,
                    boost::core::demangle(typeid(*this).name()) + " not sent: its messages failed to build: " + reason);
}

bool Change::Build() {
    try {
        BuildMessages();
        return true;
    } catch (const std::exception& e) {
        reportFailedBuild(e.what());
    } catch (...) {
        reportFailedBuild("unknown error");
    }
    setMessages_.clear();
    readBackMessages_.clear();
    return false;
}

const IntercomCapabilities& INeedsCapabilities::capabilities() const {
    if (capabilities_ == nullptr) {
        throw std::logic_error("change record built without the frame's capabilities");
    }
    return *capabilities_;
}

} // namespace ArdoComm
