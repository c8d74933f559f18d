/*
 * Builds JSON texts whose size or entry count the caller chooses, so that tests and benchmarks
 * measure the same input. The hostile shapes are pasted together as text, mostly through
 * RepeatedText, without building a message object. ResourceListText instead fills real resources
 * and sends them through WriteQuenbyMessage.
 */
#pragma once
// Message texts for the receive-path bounds, shared by their tests and
// benchmark: hostile shapes of a given size, and the largest resource list
// the API carries.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "api/factory.h"
#include "api/resource_messages.h"

namespace QuenbyMessages::Testing {

/// `head`, then `item` repeated (comma-separated) while the text stays
/// within `bytes`, then `tail`.
inline std::string RepeatedText(std::string_view head, std::string_view item, std::string_view tail,
                                std::size_t bytes) {
    // The 1 in the bound pays for the comma, and is counted for the first item too. With "[",
    // "{}", "]" and 8 bytes, two items fit and the text is 7 bytes long.
    std::string text(head);
    for (bool first = true; text.size() + item.size() + tail.size() + 1 <= bytes; first = false) {
        if (!first) text += ',';
        text += item;
    }
    text += tail;
    return text;
}

inline std::string EmptyObjectsText(std::size_t bytes) { return RepeatedText("[", "{}", "]", bytes); }
inline std::string EmptyResourcesText(std::size_t bytes) {
    return RepeatedText(R"({"messageType":2,"resource":[)", "{}", "]}", bytes);
}
inline std::string ZeroGainsText(std::size_t bytes) {
    return RepeatedText(R"({"messageType":3,"port":{"crossPointGains":[)", "0", "]}}", bytes);
}
inline std::string DeepNestingText(std::size_t bytes) {
    return RepeatedText(R"({"messageType":2,"x":[)", std::string(60, '[') + std::string(60, ']'), "]}", bytes);
}
inline std::string LongStringText(std::size_t bytes) {
    // 24 is the length of the fixed text around the string, so the result has exactly `bytes`
    // bytes. `bytes` must be at least 24, as the subtraction is unsigned.
    return R"({"messageType":2,"x":")" + std::string(bytes - 24, 'a') + "\"}";
}
inline std::string ManyMembersText(std::size_t bytes) {
    std::string text = R"({"messageType":2)";
    // A member takes at most 15 bytes (10 digits and 5 signs) and the closing brace one, so 16
    // spare bytes keep the text under the bound.
    for (int i = 0; text.size() + 16 < bytes; ++i) text += ",\"" + std::to_string(i) + "\":0";
    return text + "}";
}

inline Data::Resource NamedResource(int index) {
    // Addresses repeat after 2400 entries, since 15 divides 2400; the names keep the full index.
    Data::Resource resource(index % 2400, 0, index % 15);
    const std::string n = std::to_string(index);
    resource.GetAlphas().SetAlpha4(("P" + n).substr(0, 4));
    resource.GetAlphas().SetAlpha8("PORT" + n);
    resource.GetAlphas().SetAlpha8U("Port " + n);
    resource.SetDescription("Desk " + n);
    resource.SetLatch(Data::EnabledFlag(true, false));
    return resource;
}

inline std::string ResourceListText(int count) {
    std::vector<Data::Resource> resources;
    for (int i = 0; i < count; ++i) resources.push_back(NamedResource(i));
    ResourceListResponse response;
    response.SetResource(std::move(resources));
    return WriteQuenbyMessage(response);
}

} // namespace QuenbyMessages::Testing
