#pragma once
// An optional field seen with its held value: callers that ignore the flag
// still get the record's default for the field (a port allocation row's
// unset connection is 8, not 0).

#include <optional>

namespace QuenbyMessages {

template <class T>
struct HeldOptional {
    T value{};
    bool isSet = false;

    HeldOptional() = default;
    HeldOptional(const std::optional<T>& field, T held)
        : value(field ? *field : std::move(held)), isSet(field.has_value()) {}

    bool has_value() const { return isSet; }
    explicit operator bool() const { return isSet; }
    const T& operator*() const { return value; }
    const T* operator->() const { return &value; }
    std::optional<T> AsOptional() const { return isSet ? std::optional<T>(value) : std::nullopt; }

    bool operator==(const HeldOptional&) const = default;
};

} // namespace QuenbyMessages
