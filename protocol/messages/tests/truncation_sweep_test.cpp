// Frames cut at every length must decode without a crash or a read past the
// datagram (run under the sanitizer build too): the golden frames, and a
// frame of pseudo-random payload for every class the factory builds, read
// with and without parameters.

#include "parameter_filler.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace TestSupport;
using namespace Tessel::Message;

namespace {

std::vector<Bytes> goldenFrames() {
    std::vector<Bytes> frames{
        bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0x24, 0xDD}),
        bytes({0xD5, 0xFF, 0xFF, 0x18, 0x10, 0x00, 0xDA, 0xDA, 0xDD}),
        bytes({0xD5, 0xFF, 0xFF, 0xDE, 0x00, 0x00, 0xDA, 0xDA, 0x4A, 0xDD}),
        bytes({0xD5, 0xDA, 0xD5, 0xDA, 0xDA, 0x04, 0x00, 0x00, 0x4D, 0xDD}),
        bytes({0xD5, 0xFF, 0xFE, 0xDA, 0xDA, 0x80, 0x00, 0x00, 0xDD}),
        bytes({0xD5, 0x00, 0x01, 0x2F, 0x88, 0x00, 0x00, 0xDD}),
        frame(1, 0x38, 0, 0, bytes({0x03})),
        frame(1, 0x38, 0, 0, bytes({0xDA, 0xDD})),
        frame(1, 0x09, 0, 0,
              bytes({0x01, 0x2C, 0x41, 0x42, 0x20, 0x20, 0x00, 0x00, 0x00, 0x00, 0x43, 0x44, 0x45, 0x46})),
        frame(1, 0x09, 0, 0, bytes({0x00, 0x03, 0x30, 0xDA, 0xDD, 0x30, 0xDA, 0xDA, 0, 0, 0, 0, 0, 0, 0, 0})),
        frame(1, 0x32, 0, 0, bytes({0x00, 0x02, 0x41, 0x42, 0x43, 0x44, 0x45})),
        frame(1, 0xDB, 0, 0, bytes({0xDA, 0x9E, 0x10, 0x01, 0x02, 0x03, 0x04, 0x00, 0x40, 0x00, 1, 2, 3, 40, 5,
                                    1,    4,    16,   9,    4,    8,    0x00, 20,   2,    7,    1, 2, 3, 4})),
    };
    // An extended identification of the highest version with a SIP list.
    Bytes extended = be16({0x0010, 25});
    for (unsigned i = 1; i <= 75; ++i) {
        const Bytes v = be16({i});
        extended.insert(extended.end(), v.begin(), v.end());
    }
    const Bytes tail = be16({9, 1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 25, 12, 26});
    extended.insert(extended.end(), tail.begin(), tail.end());
    Bytes payload{0xDA, 0xAD};
    payload.insert(payload.end(), extended.begin(), extended.end());
    frames.push_back(frame(1, 0xDB, 0, 0, payload));

    AlphaSet set;
    set.SetKeyAssignmentFunctionType(2);
    set.SetAlphaSize(4);
    set.SetRange(0, 3);
    set.SetAlpha(0, "\xE3\x83\x9D");
    set.SetAlpha(2, "ABCDEFGH");
    EXPECT_TRUE(set.Serialize());
    frames.push_back(set.bytes());
    return frames;
}

/// The requests whose parameters a reply of each type needs.
std::vector<std::unique_ptr<Tessel::TesselMessage>> requests() {
    std::vector<std::unique_ptr<Tessel::TesselMessage>> out;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        auto alpha = std::make_unique<AlphaRequest>(0, 1, size);
        alpha->SetRange(0, 4);
        out.push_back(std::move(alpha));
        auto alias = std::make_unique<AliasRequest>(10, size);
        alias->SetRange(2, 4);
        out.push_back(std::move(alias));
    }
    return out;
}

/// The first `length` bytes of `full`, with an end byte appended when
/// `terminate` is set (so the payload itself is cut, an escape included),
/// in a buffer of exactly that size so a sanitizer sees any overrun.
struct CutFrame {
    CutFrame(const Bytes& full, std::size_t length, bool terminate)
        : size(length + (terminate ? 1 : 0)), bytes(std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size)) {
        std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length), bytes.get());
        if (terminate) {
            bytes[length] = 0xDD;
        }
    }
    std::size_t size;
    std::unique_ptr<std::uint8_t[]> bytes;
};

/// Reads one cut frame as the session would: as received, after a request's
/// parameters were copied in, and as a clone.
void readEveryWay(const CutFrame& cut, const std::vector<std::unique_ptr<Tessel::TesselMessage>>& parameterSources) {
    auto message = Tessel::createMessage(cut.bytes.get(), cut.size);
    if (!message) {
        return;
    }
    message->Deserialize();
    (void)message->ToString();
    for (const auto& source : parameterSources) {
        if (source->messageType() == message->messageType()) {
            message->copyParameters(*source);
            message->Deserialize();
            (void)message->ToString();
        }
    }
    if (auto copy = message->clone()) {
        copy->Deserialize();
        (void)copy->ToString();
    }
}

void sweep(const Bytes& full, const std::vector<std::unique_ptr<Tessel::TesselMessage>>& parameterSources) {
    for (std::size_t length = 0; length <= full.size(); ++length) {
        readEveryWay(CutFrame(full, length, false), parameterSources);
        if (length > 0 && length < full.size()) {
            readEveryWay(CutFrame(full, length, true), parameterSources);
        }
    }
}

} // namespace

TEST(TruncationSweep, EveryGoldenFrameCutAtEveryLength) {
    const auto matchingRequests = requests();
    for (const auto& full : goldenFrames()) {
        sweep(full, matchingRequests);
    }
}

TEST(TruncationSweep, EveryClassWithFilledParametersCutAtEveryLength) {
    std::mt19937 random(20261217);
    const auto randomBytes = [&random](std::size_t n, unsigned below) {
        Bytes out(n);
        for (auto& b : out) {
            b = static_cast<std::uint8_t>((random() >> 8) % below);
        }
        return out;
    };
    int classes = 0;
    for (unsigned code = 0; code < 1024; ++code) {
        const auto type = static_cast<std::uint16_t>(code);
        // Any bytes, and small ones that read as small counts and indexes
        // so the readers get deep into their layouts.
        for (const unsigned below : {256u, 8u}) {
            const Bytes full = MessageFuzz::frameAround(type, randomBytes(40, below));
            if (!Tessel::createMessage(full.data(), full.size())) {
                break;
            }
            classes += below == 8u;
            // A few parameter sets per frame, each read in turn.
            std::vector<std::unique_ptr<Tessel::TesselMessage>> sources;
            for (int set = 0; set < 3; ++set) {
                auto filled = Tessel::createMessage(full.data(), full.size());
                const Bytes draws = randomBytes(64, 256);
                MessageFuzz::ByteSource source(draws);
                MessageFuzz::fillParameters(*filled, source);
                sources.push_back(std::move(filled));
            }
            sweep(full, sources);
        }
    }
    // The factory builds something: the sweep is not vacuous.
    EXPECT_GT(classes, 100);
}

// With a key count of 0 every entry takes no payload bytes, so a byte check
// alone lets a reply of a few bytes build count x pages map entries (here
// 65534 x 254: seconds of work and gigabytes of memory).
TEST(TruncationSweep, ZeroKeyCountDoesNotBuildMillionsOfEntries) {
    Gessa32KeyRestrictRequest request;
    request.SetRange(0, 0xFFFE);
    request.SetGessa32Mode(0);
    request.SetGessa32PageCount(254);
    request.SetGessa32KeyCount(0);
    const Bytes reply = MessageFuzz::frameAround(request.messageType(), {});
    Gessa32KeyRestrictRequest message(reply.data(), reply.size());
    message.copyParameters(request);
    message.Deserialize();
    EXPECT_LE(message.GetValues().size(), Tessel::kMaxFrameSize);
}
