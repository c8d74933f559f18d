#pragma once
// Getter and setter of a record field that travels only when set.

#include <optional>

#define QUENBY_OPTIONAL_ACCESSORS(Name, Type, member)                                                                  \
    const std::optional<Type>& Get##Name() const { return member; }                                                    \
    void Set##Name(const Type& value) { member = value; }
