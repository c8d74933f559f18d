#include "api/message_types.h"

#include <array>

namespace QuenbyMessages {
namespace {

#define QUENBY_COUNT(number, name, direction, shape) +1
constexpr std::size_t kKindCount = 0 QUENBY_MESSAGE_TYPES(QUENBY_COUNT);
#undef QUENBY_COUNT

constexpr std::array<MessageKind, kKindCount> kKinds = {{
#define QUENBY_ROW(number, name, direction, shape) {MessageType::name, #name, Direction::direction, Shape::shape},
    QUENBY_MESSAGE_TYPES(QUENBY_ROW)
#undef QUENBY_ROW
}};

constexpr std::array<const MessageKind*, ToInt(MessageType::MaxSize)> MakeIndex() {
    std::array<const MessageKind*, ToInt(MessageType::MaxSize)> index{};
    for (const auto& kind : kKinds) index[static_cast<std::size_t>(kind.type)] = &kind;
    return index;
}
constexpr auto kIndex = MakeIndex();

} // namespace

const MessageKind* FindMessageKind(int number) {
    if (number < 0 || number >= static_cast<int>(kIndex.size())) return nullptr;
    return kIndex[static_cast<std::size_t>(number)];
}

const char* MessageTypeName(int number) {
    if (number == ToInt(MessageType::MaxSize)) return "MaxSize";
    const MessageKind* kind = FindMessageKind(number);
    return kind ? kind->name : "Unspecified";
}

} // namespace QuenbyMessages
