#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace QuenbyMessages {

// Raised by a reader on a value it cannot take (besides the JSON library's
// own Json::LogicError); the factory turns both into "unreadable".
class MessageReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A received list longer than its bound (list_bounds.h), with its length
// and the bound, so that what is told of the drop can say by how much.
class ListTooLongError : public MessageReadError {
public:
    ListTooLongError(const std::string& what, std::size_t length, std::size_t bound)
        : MessageReadError(what), length_(length), bound_(bound) {}
    std::size_t Length() const { return length_; }
    std::size_t Bound() const { return bound_; }

private:
    std::size_t length_;
    std::size_t bound_;
};

} // namespace QuenbyMessages
