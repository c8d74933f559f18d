#pragma once
// The answers of the gateway link and of the intercom session: messages,
// endpoint information, adapters, the intercom list, the connect, login and
// authorization answers, and the intercom's name. It keeps the listed
// intercoms by address.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"

#include <QHash>
#include <QString>
#include <QUuid>

namespace tavro_desktopclient {

class IntercomDevice;

class ApiConnectionActionHandler : public HandlesResponses<ApiConnectionActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::MessageResponseAction& action) const override;
    void process(const QuenbyApiClient::EndpointInformationResponseAction& action) const override;
    void process(const QuenbyApiClient::NetworkAdpaterListResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomListResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomConnectResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomLoginResponseAction& action) const override;
    void process(const QuenbyApiClient::UsernameAuthorizationResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomNameChangeResponseAction& action) const override;
    void process(const QuenbyApiClient::IntercomNameResponseAction& action) const override;
    // The listed intercom at that address, if it is still in the context.
    QSharedPointer<IntercomDevice> AvailableIntercom(const QString& address) const;
    // Drops the entries of intercoms no longer in the context.
    void ForgetRemovedIntercoms() const;

private:
    // The intercom a connect answer reached, into "activeIntercom".
    void UpdateConnectedIntercom(const QuenbyMessages::SetIntercomResponse& response) const;
    void RecordConnectionInHistory() const;
    // The intercoms the query answers listed, by address: finding one costs
    // a look-up, not a search (pruned past twice kAvailableIntercomCap).
    mutable QHash<QString, QUuid> availableByAddress_;
};

} // namespace tavro_desktopclient
