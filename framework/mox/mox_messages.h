#pragma once
// The values the Mox client exchanges with a Mox service: the request it
// sends, the response and event it receives, and the payload interface from
// which request data is made. The wire layout lives in mox_wire.h.
//
// Thread safety: plain values. A response or event is created by the
// transport's worker and handed over as a shared pointer that no thread
// changes afterwards.
#include "dravikclient_mox_export.h"

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace dravikcommon {

// Method of a request; the fire family of MoxSender sets it.
enum class MoxMethod : std::uint8_t { None = 0, Get = 1, Put = 2, Post = 3, Del = 4 };

// Type of an event. Any value travels; the client gives 1 to 3 (state of an
// entity) and 4 (its removal) a meaning, and on a transaction marker 3 opens
// and 4 closes the transaction.
enum class MoxEventType : std::uint8_t {};

} // namespace dravikcommon

namespace dravikclient {

struct DRAVIKCLIENT_MOX_EXPORT MoxRequest {
    MoxRequest();
    MoxRequest(MoxRequest&& other) noexcept;
    MoxRequest& operator=(MoxRequest&& other) noexcept;
    ~MoxRequest();

    dravikcommon::MoxMethod method = dravikcommon::MoxMethod::None;
    QUuid responseId;  // null unless a response is expected
    QString target;    // the resource addressed
    QString subTarget; // a sub-resource name or an id as text; may be empty
    std::uint8_t hasData = 0;
    QByteArray data;
};

struct DRAVIKCLIENT_MOX_EXPORT MoxResponse {
    MoxResponse();
    MoxResponse(MoxResponse&& other) noexcept;
    MoxResponse& operator=(MoxResponse&& other) noexcept;
    ~MoxResponse();

    QUuid responseId;
    std::uint16_t status = 0; // as received, not interpreted
    std::uint8_t hasData = 0;
    QByteArray data;
};

struct DRAVIKCLIENT_MOX_EXPORT MoxEvent {
    MoxEvent();
    MoxEvent(MoxEvent&& other) noexcept;
    MoxEvent& operator=(MoxEvent&& other) noexcept;
    ~MoxEvent();

    dravikcommon::MoxEventType type{};
    QString target;    // the event's name
    QString subTarget; // the reader leaves it empty
    QUuid id;          // the entity the event is about
    std::uint8_t hasData = 0;
    QByteArray data;
};

// Structured request data: a derived class turns itself into bytes.
class DRAVIKCLIENT_MOX_EXPORT MoxPayload {
public:
    MoxPayload() = default;
    MoxPayload(const MoxPayload&) {}
    MoxPayload& operator=(const MoxPayload&) { return *this; }
    virtual ~MoxPayload();
    virtual QByteArray toByteArray() const = 0;
};

} // namespace dravikclient

namespace dravikcommon {

// The events received between an opening and a closing transaction marker.
struct Transaction {
    QList<QSharedPointer<dravikclient::MoxEvent>> events;
};

} // namespace dravikcommon
