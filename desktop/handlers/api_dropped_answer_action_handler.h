#pragma once
// An answer the link dropped: what the program says of it, until an answer
// of that type comes after all.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"

namespace tavro_desktopclient {

class ApiDroppedAnswerActionHandler : public HandlesResponses<ApiDroppedAnswerActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::AnswerDroppedAction& action) const override;
};

} // namespace tavro_desktopclient
