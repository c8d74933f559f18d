#include "framework/mox/mox_messages.h"

namespace dravikclient {

MoxRequest::MoxRequest() = default;
MoxRequest::MoxRequest(MoxRequest&& other) noexcept = default;
MoxRequest& MoxRequest::operator=(MoxRequest&& other) noexcept = default;
MoxRequest::~MoxRequest() = default;

MoxResponse::MoxResponse() = default;
MoxResponse::MoxResponse(MoxResponse&& other) noexcept = default;
MoxResponse& MoxResponse::operator=(MoxResponse&& other) noexcept = default;
MoxResponse::~MoxResponse() = default;

MoxEvent::MoxEvent() = default;
MoxEvent::MoxEvent(MoxEvent&& other) noexcept = default;
MoxEvent& MoxEvent::operator=(MoxEvent&& other) noexcept = default;
MoxEvent::~MoxEvent() = default;

MoxPayload::~MoxPayload() = default;

} // namespace dravikclient
