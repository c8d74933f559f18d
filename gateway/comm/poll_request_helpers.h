#pragma once
// Shapes of the poll requests, shared by the list builders and the per-view
// builders: one request with a range, chunked ranges, per-page and per-list
// requests, the panel families. Included by their two sources only.

#include "gateway/comm/poll_inputs.h"
#include "gateway/comm/poll_request_lists.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/dim_messages.h"
#include "protocol/messages/frame_port_allocation_messages.h"
#include "protocol/messages/frame_table_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_priority_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

namespace ArdoComm {

/// A new request of class T at the end of the list.
template <typename T>
T& append(MessageList& out) {
    auto message = std::make_unique<T>();
    T& request = *message;
    out.push_back(std::move(message));
    return request;
}

template <typename T>
void appendRange(MessageList& out, std::uint32_t start, std::uint32_t count) {
    using Range = decltype(std::declval<T&>().GetRangeStart());
    using Count = decltype(std::declval<T&>().GetRangeCount());
    append<T>(out).SetRange(static_cast<Range>(start), static_cast<Count>(count));
}

/// T covering [0, n) in chunks of k.
template <typename T>
void appendChunks(MessageList& out, std::uint32_t n, std::uint32_t k) {
    forEachChunk(n, k, [&](std::uint16_t start, std::uint16_t count) { appendRange<T>(out, start, count); });
}

inline void setFunctionType(Tessel::IUsesFunctionType& request, std::uint8_t type) { request.SetFunctionType(type); }
inline void setFunctionType(Tessel::IUsesKeyAssignmentFunctionType& request, std::uint8_t type) {
    request.SetKeyAssignmentFunctionType(type);
}

/// T for one function type covering [0, n) in chunks of k.
template <typename T>
void appendTypedChunks(MessageList& out, std::uint8_t type, std::uint32_t n, std::uint32_t k) {
    forEachChunk(n, k, [&](std::uint16_t start, std::uint16_t count) {
        auto& request = append<T>(out);
        setFunctionType(request, type);
        request.SetRange(start, count);
    });
}

/// One T per page of a port.
template <typename T>
void appendPageRequests(MessageList& out, std::uint16_t port, std::uint8_t pages) {
    for (std::uint32_t page = 0; page < pages; ++page) {
        auto& request = append<T>(out);
        request.SetPortNumber(port);
        request.SetPageIndex(static_cast<std::uint8_t>(page));
    }
}

/// A list's membership request over every port.
template <typename T>
void appendListRequest(MessageList& out, std::uint16_t list, std::uint16_t ports) {
    auto& request = append<T>(out);
    request.SetFunctionIndex(list);
    request.SetRange(0, ports);
}

inline void appendIFBSpecialListRequest(MessageList& out, std::uint16_t list, const PollInputs& in) {
    appendListRequest<Tessel::Message::IFBSpecialListRequest>(
        out, list, in.functionCount(Tessel::Model::IntercomDefinitions::IFB));
}

/// Crosspoint volumes of one port towards [0, n), in chunks of 256.
inline void appendVolumeRequests(MessageList& out, std::uint16_t port, std::uint16_t n) {
    forEachChunk(n, 256, [&](std::uint16_t start, std::uint16_t count) {
        auto& request = append<Tessel::Message::VolumeRequest>(out);
        request.SetPortNumber(port);
        request.SetVolumeType(Tessel::Message::VolumeRequest::Crosspoint);
        request.SetRange(start, count);
    });
}

/// A request over the port block of the cloud frame.
template <typename T>
void appendCloudPortRequest(MessageList& out, const CloudFrameBlock& block) {
    auto& request = append<T>(out);
    request.SetRange(block.firstPort, block.portCount);
    request.SetCloudFrameStartingPortIndex(block.firstPort);
}

/// Alpha requests of one type and size covering [0, n) in the size's chunks.
inline void appendAlphaRequests(MessageList& out, std::uint8_t matrix, std::uint8_t type, std::uint8_t size,
                                std::uint16_t n) {
    forEachChunk(n, Tessel::Message::alphaChunkLimit(size), [&](std::uint16_t start, std::uint16_t) {
        auto message = std::make_unique<Tessel::Message::AlphaRequest>(matrix, type, size);
        message->setRange(start, n);
        out.push_back(std::move(message));
    });
}

inline void appendAliasRequests(MessageList& out, std::uint8_t type, std::uint8_t size, std::uint16_t n) {
    forEachChunk(n, Tessel::Message::alphaChunkLimit(size), [&](std::uint16_t start, std::uint16_t) {
        auto message = std::make_unique<Tessel::Message::AliasRequest>(type, size);
        message->setRange(start, n);
        out.push_back(std::move(message));
    });
}

inline void appendKeyAssignmentColorRequests(MessageList& out, std::uint8_t type, std::uint16_t n, std::uint8_t kind) {
    forEachChunk(n, 128, [&](std::uint16_t start, std::uint16_t count) {
        auto& request = append<Tessel::Message::KeyAssignmentColorRequest>(out);
        request.SetFunctionType(type);
        request.SetRange(start, count);
        request.SetColorMask(kind);
    });
}

/// One description request: [start, start + count) of a type.
inline Tessel::Message::FastDescriptionRequest& appendDescriptionRequest(MessageList& out, std::uint8_t type,
                                                                         std::uint16_t start, std::uint16_t count,
                                                                         std::int32_t resource) {
    auto& request = append<Tessel::Message::FastDescriptionRequest>(out);
    request.SetFunctionType(type);
    request.SetRange(start, count);
    request.SetDescriptionType(resource);
    return request;
}

inline void appendDescriptionChunks(MessageList& out, std::uint8_t type, std::uint16_t n, std::int32_t resource) {
    forEachChunk(n, Tessel::Message::FastDescriptionRequest::kChunk, [&](std::uint16_t start, std::uint16_t count) {
        appendDescriptionRequest(out, type, start, count, resource);
    });
}

// ---- panel families ----------------------------------------------------------------

inline void setPanelIndex(Tessel::IUsesGessa32Index& r, std::uint16_t v) { r.SetGessa32Index(v); }
inline void setPanelIndex(Tessel::IUsesTramsel32Index& r, std::uint16_t v) { r.SetTramsel32Index(v); }
inline void setMode(Tessel::IUsesGessa32Mode& r, std::uint8_t v) { r.SetGessa32Mode(v); }
inline void setMode(Tessel::IUsesTramselMode& r, std::uint8_t v) { r.SetTramselMode(v); }
inline void setKeyCount(Tessel::IUsesGessa32KeyCount& r, std::uint8_t v) { r.SetGessa32KeyCount(v); }
inline void setKeyCount(Tessel::IUsesTramsel32KeyCount& r, std::uint8_t v) { r.SetTramsel32KeyCount(v); }
inline void setKeyCount(Tessel::IUsesTramsel5032KeyCount& r, std::uint8_t v) { r.SetTramsel5032KeyCount(v); }
inline void setPageCount(Tessel::IUsesGessa32PageCount& r, std::uint8_t v) { r.SetGessa32PageCount(v); }
inline void setPageCount(Tessel::IUsesTramsel32PageCount& r, std::uint8_t v) { r.SetTramsel32PageCount(v); }
inline void setPageCount(Tessel::IUsesTramsel5032PageCount& r, std::uint8_t v) { r.SetTramsel5032PageCount(v); }
inline void setPanelCount(Tessel::IUsesGessa32PanelCount& r, std::uint8_t v) { r.SetGessa32PanelCount(v); }
inline void setPanelCount(Tessel::IUsesTramsel32PanelCount& r, std::uint8_t v) { r.SetTramsel32PanelCount(v); }

template <typename AssignmentT, typename KeyRestrictT, typename PageLockT, typename PageMapT>
struct PanelFamily {
    using Assignment = AssignmentT;
    using KeyRestrict = KeyRestrictT;
    using PageLock = PageLockT;
    using PageMap = PageMapT;
};

using Gessa32Family = PanelFamily<Tessel::Message::Gessa32AssignmentRequest, Tessel::Message::Gessa32KeyRestrictRequest,
                                  Tessel::Message::Gessa32PageLockRequest, Tessel::Message::Gessa32PageMapRequest>;
using Tramsel32Family =
    PanelFamily<Tessel::Message::Tramsel32AssignmentRequest, Tessel::Message::Tramsel32KeyRestrictRequest,
                Tessel::Message::Tramsel32PageLockRequest, Tessel::Message::Tramsel32PageMapRequest>;
using Tramsel5032Family =
    PanelFamily<Tessel::Message::Tramsel5032AssignmentRequest, Tessel::Message::Tramsel5032KeyRestrictRequest,
                Tessel::Message::Tramsel5032PageLockRequest, Tessel::Message::Tramsel5032PageMapRequest>;

/// Pages per panel, keys per page, and the panel count of the page map.
struct PanelSizes {
    std::uint8_t pages;
    std::uint8_t keys;
    std::uint8_t mapPanels;
};

/// Every panel's assignments in both modes, then per mode the key
/// restrictions, page locks and page maps over all panels.
template <typename Family>
void appendPanelFamily(MessageList& out, std::uint16_t panels, const PanelSizes& sizes) {
    if (panels == 0) {
        return;
    }
    constexpr std::uint8_t kModes = 2;
    for (std::uint32_t panel = 0; panel < panels; ++panel) {
        for (std::uint8_t mode = 0; mode < kModes; ++mode) {
            auto& request = append<typename Family::Assignment>(out);
            setPanelIndex(request, static_cast<std::uint16_t>(panel));
            setMode(request, mode);
            request.SetRange(0, sizes.pages);
            setKeyCount(request, sizes.keys);
        }
    }
    for (std::uint8_t mode = 0; mode < kModes; ++mode) {
        auto& keyRestrict = append<typename Family::KeyRestrict>(out);
        keyRestrict.SetRange(0, panels);
        setMode(keyRestrict, mode);
        setPageCount(keyRestrict, sizes.pages);
        setKeyCount(keyRestrict, sizes.keys);
        auto& lock = append<typename Family::PageLock>(out);
        lock.SetRange(0, panels);
        setMode(lock, mode);
        setPageCount(lock, sizes.pages);
        auto& map = append<typename Family::PageMap>(out);
        map.SetRange(0, panels);
        setMode(map, mode);
        setPanelCount(map, sizes.mapPanels);
    }
}

} // namespace ArdoComm
