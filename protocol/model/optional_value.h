#pragma once

#include <utility>

namespace Tessel::Model {

/// A record field that may or may not carry a value: the value itself (which
/// keeps its stated default while unset) followed by the set flag. A record in
/// which only some fields are set doubles as a change of exactly those fields.
template <typename T>
class OptionalValue {
public:
    OptionalValue() = default;
    explicit OptionalValue(T defaultValue) : value_(std::move(defaultValue)) {}

    bool isSet() const { return set_; }
    const T& value() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    /// Assigns and marks the field set.
    void set(T value) {
        value_ = std::move(value);
        set_ = true;
    }
    OptionalValue& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    /// Gives write access to the value and marks the field set.
    T& edit() {
        set_ = true;
        return value_;
    }
    /// Stores a value without marking it set.
    void reset(T value = T{}) {
        value_ = std::move(value);
        set_ = false;
    }
    void markSet(bool set = true) { set_ = set; }

    /// Copies the other field's value when it is set; returns whether it was.
    bool copyIfSet(const OptionalValue& other) {
        if (!other.set_) return false;
        value_ = other.value_;
        set_ = true;
        return true;
    }

    bool operator==(const OptionalValue&) const = default;

private:
    T value_{};
    bool set_ = false;
};

} // namespace Tessel::Model
