#pragma once
// Small helpers shared by the API tests: parsing golden texts and comparing
// JSON by its canonical compact text (so 27 and 27u compare equal).

#include <gtest/gtest.h>
#include <json/json.h>

#include <stdexcept>
#include <string>
#include <typeindex>

#include "api/factory.h"
#include "api/tavro_message.h"

namespace ApiTest {

inline Json::Value Parse(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::Value value;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
        throw std::invalid_argument("bad golden JSON: " + errors + " in " + text);
    }
    return value;
}

inline std::string Canonical(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

inline std::string CanonicalText(const std::string& text) { return Canonical(Parse(text)); }

// What the JSON library's compact writer gives for a tree.
inline std::string TreeText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    return Json::writeString(builder, value);
}

// The text sent for a message must be, byte for byte, the tree writer's text of its ToJson.
// The class a message was built as (typeid of a dereferenced pointer would
// evaluate the pointer's operator* inside typeid).
inline std::type_index ClassOf(const QuenbyMessages::TavroMessage& message) { return typeid(message); }

inline void ExpectSentAsTree(QuenbyMessages::TavroMessage& message) {
    const std::string sent = QuenbyMessages::WriteQuenbyMessage(message);
    EXPECT_EQ(sent, TreeText(message.ToJson()));
}

} // namespace ApiTest
