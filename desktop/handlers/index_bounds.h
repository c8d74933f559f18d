#pragma once
// The range check of the indexes (and the cap of the lists) the gateway's responses and updates name:
// an index outside the connected intercom's size is dropped before any
// entity is made or found for it, and reported once per kind of message and
// interval (a flood of them writes a line every few seconds, with its count).
//
// Threads: the main thread only, inside the response handler's process().

#include "desktop/api/throttled_log.h"

#include <chrono>
#include <cstdint>

namespace tavro_desktopclient {

// Matrix indexes are one byte on the frame link.
constexpr std::int64_t kMatrixIndexCount = 256;
// The most intercoms the gateway's unasked query answers may list.
constexpr std::int64_t kAvailableIntercomCap = 512;
// Resource numbers are 16 bits on the frame link: the bound of a type the
// intercom does not count, and of another matrix's resources.
constexpr std::int64_t kFrameResourceIndexCount = 65536;

class IndexBounds {
public:
    using Clock = ThrottledLog::Clock;
    explicit IndexBounds(Clock::duration reportInterval = std::chrono::seconds(10)) : reports_(reportInterval) {}

    // Whether `index` lies in [0, size); one outside is dropped and counted
    // for `kind` ("Party Line Update"), which is logged at most once per interval.
    bool admits(const char* kind, std::int64_t index, std::int64_t size);
    // Whether a list holding `count` entries may take one more of `kind`;
    // one beyond `cap` is dropped and reported the same way.
    bool belowCap(const char* kind, std::int64_t count, std::int64_t cap);

private:
    ThrottledLog reports_;
};

} // namespace tavro_desktopclient
