/*
 * Answers a ping at once or folds it, by state that Ping and PongGone share.
 */
#include "gateway/transport/ping_answers.h"

#include <utility>

namespace ArdoVizedo {

std::optional<std::string> PingAnswers::Ping(const std::string& payload) {
    if (pongWaiting_) {
        folded_ = payload;
        return std::nullopt;
    }
    pongWaiting_ = true;
    return payload;
}

std::optional<std::string> PingAnswers::PongGone() {
    // Read before the exchange empties folded_: the answer returned is itself a waiting pong.
    pongWaiting_ = folded_.has_value();
    return std::exchange(folded_, std::nullopt);
}

} // namespace ArdoVizedo
