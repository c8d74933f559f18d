#pragma once
// The golden table pattern: a received text, what the getters must give,
// and the JSON the message writes back.

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "api/factory.h"
#include "api/tavro_message.h"
#include "api/tests/test_support.h"

namespace ApiTest {

struct GoldenRow {
    const char* name;
    std::string received;
    std::function<void(const QuenbyMessages::TavroMessage&)> check;
    std::string written;
};

// Casts to the class the factory must have built, then checks its getters.
template <class T>
std::function<void(const QuenbyMessages::TavroMessage&)> As(std::function<void(const T&)> check) {
    return [check](const QuenbyMessages::TavroMessage& message) {
        const auto* typed = dynamic_cast<const T*>(&message);
        ASSERT_NE(typed, nullptr) << "built as the wrong class";
        check(*typed);
    };
}

inline void RunGoldenRows(const std::vector<GoldenRow>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QuenbyMessages::ReadFailure failure = QuenbyMessages::ReadFailure::None;
        const auto message = QuenbyMessages::CreateQuenbyMessage(Parse(row.received), failure);
        ASSERT_NE(message, nullptr) << QuenbyMessages::ReadFailureName(failure);
        row.check(*message);
        EXPECT_EQ(Canonical(message->ToJson()), CanonicalText(row.written));
        ExpectSentAsTree(*message);
    }
}

// Texts the factory must refuse as unreadable (a reader raised), never throwing.
inline void ExpectUnreadable(const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        QuenbyMessages::ReadFailure failure = QuenbyMessages::ReadFailure::None;
        EXPECT_EQ(QuenbyMessages::CreateQuenbyMessage(Parse(text), failure), nullptr) << text;
        EXPECT_EQ(failure, QuenbyMessages::ReadFailure::Unreadable) << text;
    }
}

// What a message built by a sender writes.
inline std::string Written(QuenbyMessages::TavroMessage& message) {
    ExpectSentAsTree(message);
    return Canonical(message.ToJson());
}

} // namespace ApiTest
