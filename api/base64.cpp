#include "api/base64.h"

#include <array>

namespace QuenbyMessages {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

int SextetOf(char c) { return kDecode[static_cast<unsigned char>(c)]; }

} // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        const std::uint32_t group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) { return Base64Encode(bytes.data(), bytes.size()); }

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0) break; // "=" and any character outside the alphabet end the text
        group = (group << 6) | static_cast<std::uint32_t>(sextet);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    if (count >= 2) out.push_back(static_cast<std::uint8_t>(group >> (count == 2 ? 4 : 10)));
    if (count == 3) out.push_back(static_cast<std::uint8_t>(group >> 2));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64DecodeChecked(std::string_view text) {
    std::string_view body = text;
    for (int padding = 0; padding < 2 && !body.empty() && body.back() == '='; ++padding) body.remove_suffix(1);
    for (const char c : body) {
        if (SextetOf(c) < 0) return std::nullopt;
    }
    return Base64Decode(body);
}

} // namespace QuenbyMessages
