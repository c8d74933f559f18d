#pragma once

#include <stdexcept>

namespace QuenbyMessages {

// Raised by a reader on a value it cannot take (besides the JSON library's
// own Json::LogicError); the factory turns both into "unreadable".
class MessageReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace QuenbyMessages
