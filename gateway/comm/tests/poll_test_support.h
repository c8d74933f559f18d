#pragma once
// Helpers of the poll tests: a compact text of a request for golden
// sequences (the class name, then the parameters it carries, e.g.
// "KeyStateRequest port=3" or "AlphaRequest m=0 t=1 a=2 r=0+96"; requests
// whose parameters have no accessor show their payload bytes instead,
// "FrameMappingRequest [01]"), a session side that records what the
// subscription manager queues, and subscriptions on a test's own clock.

#include "gateway/comm/poll_request_helpers.h"
#include "gateway/comm/subscription_manager.h"
#include "protocol/messages/factory.h"

#include <cstdio>
#include <string>
#include <vector>

namespace CommTest {

namespace detail {

template <typename Interface, typename Get>
void field(std::string& text, const Tessel::TesselMessage& m, const char* name, Get get) {
    if (const auto* p = dynamic_cast<const Interface*>(&m)) {
        text += std::string(" ") + name + "=" + std::to_string(get(*p));
    }
}

template <typename Range>
bool range(std::string& text, const Tessel::TesselMessage& m) {
    const auto* r = dynamic_cast<const Range*>(&m);
    if (r) {
        text += " r=" + std::to_string(r->GetRangeStart()) + "+" + std::to_string(r->GetRangeCount());
    }
    return r != nullptr;
}

inline std::string payloadHex(const Tessel::TesselMessage& m) {
    auto copy = m.Clone();
    if (!copy) {
        return "";
    }
    copy->Serialize();
    Tessel::TesselMessage framed(copy->data(), copy->size());
    const auto cursor = framed.parseHeader();
    if (!cursor || cursor->atEnd()) {
        return "";
    }
    std::string text = " [";
    for (auto c = *cursor; !c.atEnd();) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", c.take());
        text += (text.size() > 2 ? " " : "") + std::string(byte);
    }
    return text + "]";
}

} // namespace detail

inline std::string requestText(const Tessel::TesselMessage& m) {
    using namespace Tessel;
    using namespace Tessel::Message;
    const char* name = messageClassName(m.messageType());
    std::string text = name ? name : "Type" + std::to_string(m.messageType());
    const std::size_t bare = text.size();
    if (const auto* p = dynamic_cast<const IUsesMatrixIndex*>(&m); p && p->HasMatrixIndex()) {
        text += " m=" + std::to_string(p->GetMatrixIndex());
    }
    detail::field<IUsesFunctionType>(text, m, "t", [](auto& p) { return p.GetFunctionType(); });
    detail::field<IUsesKeyAssignmentFunctionType>(text, m, "t",
                                                  [](auto& p) { return p.GetKeyAssignmentFunctionType(); });
    detail::field<IUsesAlphaSize>(text, m, "a", [](auto& p) { return p.GetAlphaSize(); });
    if (const auto* p = dynamic_cast<const IUsesFunctionIndex*>(&m); p && p->HasFunctionIndex()) {
        text += " i=" + std::to_string(p->GetFunctionIndex());
    }
    detail::field<IUsesDIMIndex>(text, m, "dim", [](auto& p) { return p.GetDIMIndex(); });
    detail::field<IUsesMachineType>(text, m, "machine", [](auto& p) { return p.GetMachineType(); });
    detail::field<IUsesFrameIndex>(text, m, "frame", [](auto& p) { return p.GetFrameIndex(); });
    detail::field<IUsesPortNumber>(text, m, "port", [](auto& p) { return p.GetPortNumber(); });
    detail::field<IUsesPageIndex>(text, m, "page", [](auto& p) { return p.GetPageIndex(); });
    detail::field<IUsesGessa32Index>(text, m, "panel", [](auto& p) { return p.GetGessa32Index(); });
    detail::field<IUsesTramsel32Index>(text, m, "panel", [](auto& p) { return p.GetTramsel32Index(); });
    detail::field<IUsesTovinIndex>(text, m, "panel", [](auto& p) { return p.GetTovinIndex(); });
    detail::field<IUsesGessa32Mode>(text, m, "mode", [](auto& p) { return p.GetGessa32Mode(); });
    detail::field<IUsesTramselMode>(text, m, "mode", [](auto& p) { return p.GetTramselMode(); });
    detail::field<IUsesTovinMode>(text, m, "mode", [](auto& p) { return p.GetTovinMode(); });
    const bool ranged = detail::range<IUsesRange16x16>(text, m) || detail::range<IUsesRange8x8>(text, m) ||
                        detail::range<IUsesRange8x16>(text, m) || detail::range<IUsesRange16x8>(text, m);
    detail::field<IUsesGessa32PageCount>(text, m, "pages", [](auto& p) { return p.GetGessa32PageCount(); });
    detail::field<IUsesTramsel32PageCount>(text, m, "pages", [](auto& p) { return p.GetTramsel32PageCount(); });
    detail::field<IUsesTramsel5032PageCount>(text, m, "pages", [](auto& p) { return p.GetTramsel5032PageCount(); });
    detail::field<IUsesGessa32KeyCount>(text, m, "keys", [](auto& p) { return p.GetGessa32KeyCount(); });
    detail::field<IUsesTramsel32KeyCount>(text, m, "keys", [](auto& p) { return p.GetTramsel32KeyCount(); });
    detail::field<IUsesTramsel5032KeyCount>(text, m, "keys", [](auto& p) { return p.GetTramsel5032KeyCount(); });
    detail::field<IUsesGessa32PanelCount>(text, m, "panels", [](auto& p) { return p.GetGessa32PanelCount(); });
    detail::field<IUsesTramsel32PanelCount>(text, m, "panels", [](auto& p) { return p.GetTramsel32PanelCount(); });
    if (const auto* p = dynamic_cast<const IUsesCloudFrameStartingPortIndex*>(&m);
        p && p->HasCloudFrameStartingPortIndex()) {
        text += " cloud=" + std::to_string(p->GetCloudFrameStartingPortIndex());
    }
    if (const auto* p = dynamic_cast<const VolumeRequest*>(&m)) {
        text += p->GetVolumeType() == VolumeRequest::Crosspoint ? " xpt" : " pl";
    }
    if (const auto* p = dynamic_cast<const FastDescriptionRequest*>(&m)) {
        text += " res=" + std::to_string(p->GetDescriptionType());
    }
    if (const auto* p = dynamic_cast<const KeyAssignmentColorRequest*>(&m)) {
        text += " kind=" + std::to_string(p->GetColorMask());
    }
    if (const auto* p = dynamic_cast<const BraskVersionInspect*>(&m); p && p->HasInspectSelector()) {
        text += " sel=" + std::to_string(p->GetInspectSelector());
    }
    if (const auto* p = dynamic_cast<const ICanRequestNextRange*>(&m); p && p->GetRequestNextRange()) {
        text += " next";
    }
    if (text.size() == bare && !ranged) {
        text += detail::payloadHex(m);
    }
    return text;
}

inline std::vector<std::string> requestTexts(const ArdoComm::MessageList& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const auto& m : list) {
        texts.push_back(requestText(*m));
    }
    return texts;
}

/// The session side of a subscription manager: fixed inputs, and a record
/// of every list queued at the head and of the Tarnel port table fills.
class RecordingSession : public ArdoComm::SubscriptionHost {
public:
    explicit RecordingSession(ArdoComm::PollInputs in = {}) : inputs(std::move(in)) {}
    ArdoComm::PollInputs ReadPollInputs() const override { return inputs; }
    void EnqueueFront(ArdoComm::MessageList requests) override { queued.push_back(requestTexts(requests)); }
    void FillTarnelPortTable() override { ++tarnelTableFills; }
    std::string LogPrefix() const override { return "TesselSession<192.0.2.2:27410>: "; }

    ArdoComm::PollInputs inputs;
    std::vector<std::vector<std::string>> queued;
    int tarnelTableFills = 0;
};

/// A subscription with the time stamp of a test's own clock.
inline ArdoComm::Subscription subscriptionAt(ArdoComm::View view, std::uint16_t parameter, std::int64_t created) {
    ArdoComm::Subscription s(view, parameter);
    s.created = created;
    return s;
}

} // namespace CommTest
