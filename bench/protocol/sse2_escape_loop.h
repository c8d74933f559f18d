#pragma once
// The codec benchmarks' anchor: a plain SSE2 block loop that escapes a byte
// run as a frame does, 16 bytes at a time (the loop the frame codec itself
// ran before its blocks with several special bytes were stored a special
// byte at a time), and undoes it, with no header, checksum or message around
// it. The frame codec and the setup-file codec are measured
// against it in the same run, as the host's own speed moves with its load.

#include "protocol/wire/escapes.h"

#include <benchmark/benchmark.h>

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace bench_anchor {

inline double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

/// Payloads of random bytes, each its own, so that a branch predictor does
/// not learn one frame by heart.
inline std::vector<std::vector<std::uint8_t>> randomPayloads(std::size_t count, std::size_t bytes) {
    std::mt19937 random(42);
    std::vector<std::vector<std::uint8_t>> payloads(count, std::vector<std::uint8_t>(bytes));
    for (auto& payload : payloads)
        for (auto& b : payload) b = static_cast<std::uint8_t>(random());
    return payloads;
}

namespace detail {

inline __m128i lanesBefore(unsigned at) {
    return _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                          _mm_set1_epi8(static_cast<char>(at)));
}

} // namespace detail

/// Writes the escaped form of `in` at `out` (room for 2n + 16 bytes); returns
/// its length. A block with no special byte is stored whole, one with a
/// single special byte as 17 bytes with the escape put in place, any other
/// byte by byte.
[[gnu::noinline]] inline std::size_t sse2Escape(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    __m128i specials[std::size(Tessel::kSpecialByteList)];
    for (std::size_t k = 0; k < std::size(specials); ++k)
        specials[k] = _mm_set1_epi8(static_cast<char>(Tessel::kSpecialByteList[k]));
    const __m128i escape = _mm_set1_epi8(static_cast<char>(Tessel::kEscapeByte));
    std::uint8_t* const start = out;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i hit = _mm_cmpeq_epi8(block, specials[0]);
#pragma GCC unroll 8
        for (std::size_t k = 1; k < std::size(specials); ++k)
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, specials[k]));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            out += 16;
        } else if ((mask & (mask - 1)) == 0) {
            const auto at = static_cast<unsigned>(__builtin_ctz(mask));
            const __m128i before = detail::lanesBefore(at);
            const __m128i here = _mm_cmpeq_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                                _mm_set1_epi8(static_cast<char>(at)));
            const __m128i merged = _mm_or_si128(_mm_or_si128(_mm_and_si128(before, block), _mm_and_si128(here, escape)),
                                                _mm_andnot_si128(_mm_or_si128(before, here), _mm_slli_si128(block, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), merged);
            out[16] = in[i + 15];
            out += 17;
        } else {
            for (unsigned k = 0; k < 16; ++k) {
                *out = Tessel::kEscapeByte;
                out += (mask >> k) & 1u;
                *out++ = in[i + k];
            }
        }
    }
    for (; i < n; ++i) {
        if (Tessel::isSpecialByte(in[i])) *out++ = Tessel::kEscapeByte;
        *out++ = in[i];
    }
    return static_cast<std::size_t>(out - start);
}

/// Undoes sse2Escape: the n escaped bytes of `in` at `out` (room for n + 16);
/// returns the bytes written. A block with no escape is stored whole, one
/// with a single escape before its last place as 15 bytes with the escape
/// taken out; in any other the bytes before its first escape are kept, the
/// escaped byte taken, and the next block starts behind it.
[[gnu::noinline]] inline std::size_t sse2Unescape(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    const __m128i escape = _mm_set1_epi8(static_cast<char>(Tessel::kEscapeByte));
    std::uint8_t* const start = out;
    std::size_t i = 0;
    while (i + 17 <= n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, escape)));
        if (mask == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            out += 16;
            i += 16;
            continue;
        }
        const auto first = static_cast<unsigned>(__builtin_ctz(mask));
        if ((mask & (mask - 1)) == 0 && first < 15) {
            const __m128i before = detail::lanesBefore(first);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(out),
                _mm_or_si128(_mm_and_si128(before, block), _mm_andnot_si128(before, _mm_srli_si128(block, 1))));
            out += 15;
            i += 16;
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        out[first] = in[i + first + 1];
        out += first + 1;
        i += first + 2;
    }
    while (i < n) {
        if (in[i] == Tessel::kEscapeByte) ++i;
        if (i < n) *out++ = in[i++];
    }
    return static_cast<std::size_t>(out - start);
}

/// The anchor's escape and unescape of its payloads in turn, again and again.
class Sse2EscapeLoop {
public:
    explicit Sse2EscapeLoop(std::vector<std::vector<std::uint8_t>> payloads) : payloads_(std::move(payloads)) {
        for (const auto& payload : payloads_) {
            escaped_.emplace_back(2 * payload.size() + 16);
            escaped_.back().resize(sse2Escape(payload.data(), payload.size(), escaped_.back().data()));
            back_.resize(std::max(back_.size(), payload.size() + 16));
        }
        out_.resize(back_.size() * 2);
    }

    /// Seconds for `rounds` escapes (and unescapes when `read`), round r of payload r mod count.
    double escapeSeconds(std::size_t rounds, bool read = true) {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t r = 0; r < rounds; ++r) {
            const auto& payload = payloads_[r % payloads_.size()];
            const std::size_t escaped = sse2Escape(payload.data(), payload.size(), out_.data());
            benchmark::ClobberMemory();
            if (read) benchmark::DoNotOptimize(sse2Unescape(out_.data(), escaped, back_.data()));
            benchmark::ClobberMemory();
        }
        return secondsSince(started);
    }
    /// Seconds for escaping and unescaping `bytes` bytes: whole payloads in
    /// turn, then the start of the next, for a rate beside another codec's.
    double escapeBytesSeconds(std::size_t bytes) {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t r = 0; bytes > 0; ++r) {
            const auto& payload = payloads_[r % payloads_.size()];
            const std::size_t n = std::min(bytes, payload.size());
            const std::size_t escaped = sse2Escape(payload.data(), n, out_.data());
            benchmark::ClobberMemory();
            benchmark::DoNotOptimize(sse2Unescape(out_.data(), escaped, back_.data()));
            benchmark::ClobberMemory();
            bytes -= n;
        }
        return secondsSince(started);
    }
    /// Seconds for `rounds` unescapes, round r of payload r mod count.
    double unescapeSeconds(std::size_t rounds) {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t r = 0; r < rounds; ++r) {
            const auto& escaped = escaped_[r % escaped_.size()];
            benchmark::DoNotOptimize(sse2Unescape(escaped.data(), escaped.size(), back_.data()));
            benchmark::ClobberMemory();
        }
        return secondsSince(started);
    }

private:
    std::vector<std::vector<std::uint8_t>> payloads_;
    std::vector<std::vector<std::uint8_t>> escaped_;
    std::vector<std::uint8_t> out_;
    std::vector<std::uint8_t> back_;
};

} // namespace bench_anchor
