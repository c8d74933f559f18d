#pragma once
// Request builders of the Mox client. The fire family sends a request that
// expects no response; derived classes build their own requests with the
// protected operations, including ones that expect a response.
//
// Thread safety: called on the thread that owns the client.
#include "framework/mox/mox_messages.h"

#include <QLatin1String>

#include <functional>

namespace dravikclient {

class ActionDispatcher;

class DRAVIKCLIENT_MOX_EXPORT MoxSender {
public:
    explicit MoxSender(ActionDispatcher* dispatcher);
    MoxSender(const MoxSender& other);
    MoxSender& operator=(const MoxSender& other);
    virtual ~MoxSender();

    virtual void send(MoxRequest&& request) const = 0;
    virtual void addIncomingResponseHandler(const QUuid& id,
                                            const std::function<void(const MoxResponse&)>& handler) = 0;

// The nine forms of one method: after the resource, nothing, data or a
// payload, each alone, after a second text or after an id.
#define DRAVIKCLIENT_MOX_FIRE_FAMILY(name, methodValue)                                                                \
    void name(const QLatin1String& resource) const { fire(methodValue, resource); }                                    \
    void name(const QLatin1String& resource, const QByteArray& data) const { fire(methodValue, resource, data); }      \
    void name(const QLatin1String& resource, MoxPayload&& payload) const {                                             \
        firePayload(methodValue, resource, std::move(payload));                                                        \
    }                                                                                                                  \
    void name(const QLatin1String& resource, const QLatin1String& second) const {                                      \
        fireAt(methodValue, resource, second);                                                                         \
    }                                                                                                                  \
    void name(const QLatin1String& resource, const QLatin1String& second, const QByteArray& data) const {              \
        fireAt(methodValue, resource, second, data);                                                                   \
    }                                                                                                                  \
    void name(const QLatin1String& resource, const QLatin1String& second, MoxPayload&& payload) const {                \
        firePayloadAt(methodValue, resource, second, std::move(payload));                                              \
    }                                                                                                                  \
    void name(const QLatin1String& resource, const QUuid& id) const { fireAt(methodValue, resource, id); }             \
    void name(const QLatin1String& resource, const QUuid& id, const QByteArray& data) const {                          \
        fireAt(methodValue, resource, id, data);                                                                       \
    }                                                                                                                  \
    void name(const QLatin1String& resource, const QUuid& id, MoxPayload&& payload) const {                            \
        firePayloadAt(methodValue, resource, id, std::move(payload));                                                  \
    }

    DRAVIKCLIENT_MOX_FIRE_FAMILY(fireGet, dravikcommon::MoxMethod::Get)
    DRAVIKCLIENT_MOX_FIRE_FAMILY(firePut, dravikcommon::MoxMethod::Put)
    DRAVIKCLIENT_MOX_FIRE_FAMILY(firePost, dravikcommon::MoxMethod::Post)
    DRAVIKCLIENT_MOX_FIRE_FAMILY(fireDel, dravikcommon::MoxMethod::Del)
#undef DRAVIKCLIENT_MOX_FIRE_FAMILY

protected:
    // Sets hasData and the payload's bytes, then sends through the virtual send.
    void send(MoxRequest&& request, MoxPayload&& payload) const;

    void configureTarget(MoxRequest& request, dravikcommon::MoxMethod method, const QLatin1String& resource) const;
    void configureTarget(MoxRequest& request, dravikcommon::MoxMethod method, const QLatin1String& resource,
                         const QLatin1String& second) const;
    // The id goes into subTarget without braces (36 characters).
    void configureTarget(MoxRequest& request, dravikcommon::MoxMethod method, const QLatin1String& resource,
                         const QUuid& id) const;
    void configureData(MoxRequest& request, const QByteArray& data) const;
    void configureData(MoxRequest& request) const;
    // A new random id, stored as the request's responseId and returned.
    QUuid configureResponse(MoxRequest& request) const;

private:
    void fire(dravikcommon::MoxMethod method, const QLatin1String& resource,
              const QByteArray& data = QByteArray()) const;
    template <typename Second>
    void fireAt(dravikcommon::MoxMethod method, const QLatin1String& resource, const Second& second,
                const QByteArray& data = QByteArray()) const {
        MoxRequest request;
        configureTarget(request, method, resource, second);
        configureData(request, data);
        send(std::move(request));
    }
    void firePayload(dravikcommon::MoxMethod method, const QLatin1String& resource, MoxPayload&& payload) const;
    template <typename Second>
    void firePayloadAt(dravikcommon::MoxMethod method, const QLatin1String& resource, const Second& second,
                       MoxPayload&& payload) const {
        MoxRequest request;
        configureTarget(request, method, resource, second);
        send(std::move(request), std::move(payload));
    }

    ActionDispatcher* dispatcher; // kept for derived senders; the library does not use it
};

} // namespace dravikclient
