// The receive path on hostile shapes: what it takes is bounded by the text,
// and list lengths by what the API carries. Memory is measured by counting
// what operator new hands out while a message is parsed (the parsed tree and
// the records come from it; the texts the JSON library copies with malloc
// are no longer than the text itself).

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "api/change_messages.h"
#include "api/factory.h"
#include "api/file_messages.h"
#include "api/port_messages.h"
#include "api/resource_messages.h"
#include "api/tests/receive_shapes.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void CountAllocation(void* block) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const std::size_t now = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void CountRelease(void* block) {
    // Blocks handed out before counting began are released against zero.
    if (!counting.load(std::memory_order_relaxed) || block == nullptr) return;
    const std::size_t size = malloc_usable_size(block);
    std::size_t live = liveBytes.load();
    while (!liveBytes.compare_exchange_weak(live, live > size ? live - size : 0)) {
    }
}

} // namespace

// Out of line, so that the compiler does not pair the malloc and free inside
// them with the new and delete of other code.
__attribute__((noinline)) void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    CountAllocation(block);
    return block;
}
__attribute__((noinline)) void operator delete(void* block) noexcept {
    CountRelease(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

using namespace QuenbyMessages;
using Testing::ResourceListText;

// The gateway's limits: files may be large, every other kind at most 2 MiB.
Limits GatewayLimits() {
    Limits limits;
    limits.maxMessageBytes = 64 * 1024 * 1024;
    limits.maxMessageBytesWithoutFile = 2 * 1024 * 1024;
    return limits;
}

struct Measured {
    ParsedMessage parsed;
    std::size_t peakBytes;
};

Measured ParseCounting(std::string_view text, const Limits& limits) {
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    ParsedMessage parsed = ParseQuenbyMessage(text, limits);
    counting = false;
    return {std::move(parsed), peakBytes.load()};
}

struct HostileShape {
    const char* name;
    std::string (*make)(std::size_t bytes);
    bool takenAt2MiB;
};

const HostileShape kHostileShapes[] = {
    {"array of empty objects", Testing::EmptyObjectsText, false},
    {"resource list of empty objects", Testing::EmptyResourcesText, false},
    {"gain list of zeros", Testing::ZeroGainsText, false},
    {"deep but allowed nesting", Testing::DeepNestingText, false},
    {"objects after an escaped backslash",
     [](std::size_t n) { return Testing::RepeatedText(R"({"messageType":2,"x":["\\",)", "{}", "]}", n); }, false},
    {"long string", Testing::LongStringText, true},
    {"many small members", Testing::ManyMembersText, true},
};

// Every shape at every size is either refused before it is parsed or taken
// within 16 bytes per byte of text plus the allowance.
TEST(ReceiveBounds, HostileShapesStayWithinTheirBound) {
    const Limits limits = GatewayLimits();
    for (const auto& shape : kHostileShapes) {
        for (std::size_t bytes = 4096; bytes <= limits.maxMessageBytesWithoutFile; bytes *= 4) {
            const std::string text = shape.make(bytes);
            const Measured measured = ParseCounting(text, limits);
            const std::size_t bound = text.size() * limits.maxParsedBytesPerTextByte + limits.parsedBytesAllowance;
            EXPECT_LE(measured.peakBytes, bound) << shape.name << " of " << text.size() << " bytes";
        }
        const Measured full = ParseCounting(shape.make(limits.maxMessageBytesWithoutFile), limits);
        EXPECT_EQ(full.parsed.failure == ReadFailure::TooLarge, !shape.takenAt2MiB)
            << shape.name << ": " << ReadFailureName(full.parsed.failure);
        if (!shape.takenAt2MiB) {
            EXPECT_LT(full.peakBytes, 4096u) << shape.name << " was parsed before it was refused";
        }
    }
}

std::string FullPortText() {
    Data::Port port(2399);
    port.SetCrossPointGains(std::vector<int>(2400, -12));
    port.SetPartyLineGains(std::vector<int>(999, 0));
    PortResponse response(2399);
    response.SetPort(port);
    return WriteQuenbyMessage(response);
}

std::string MergeOfEveryPortText() {
    MergeConfigurationFileResponse response;
    std::vector<Data::Port> ports;
    for (int i = 0; i < 2400; ++i) {
        Data::Port port(i);
        port.SetPageCount(4);
        port.SetKeyLabels(Data::EnabledFlag(true, true));
        ports.push_back(port);
    }
    response.GetPortChanges() = ports;
    return WriteQuenbyMessage(response);
}

// The largest messages the API carries are taken whole, within the bound.
TEST(ReceiveBounds, LargestLegitimateMessagesAreTaken) {
    Limits limits = GatewayLimits();
    limits.maxMessageBytesWithoutFile = limits.maxMessageBytes; // a full list passes 2 MiB
    const struct {
        const char* name;
        std::string text;
        std::size_t (*count)(TavroMessage&);
        std::size_t expected;
    } rows[] = {
        {"2000 resources", ResourceListText(2000),
         [](TavroMessage& m) { return dynamic_cast<ResourceListResponse&>(m).GetResource().size(); }, 2000},
        {"every function of a full intercom", ResourceListText(13967),
         [](TavroMessage& m) { return dynamic_cast<ResourceListResponse&>(m).GetResource().size(); }, 13967},
        {"a port with every gain", FullPortText(),
         [](TavroMessage& m) {
             const auto& port = dynamic_cast<PortResponse&>(m).GetPort();
             return port.GetCrossPointGains().size() + port.GetPartyLineGains().size();
         },
         2400 + 999},
        {"a merge changing every port", MergeOfEveryPortText(),
         [](TavroMessage& m) { return dynamic_cast<MergeConfigurationFileResponse&>(m).GetPortChanges().size(); },
         2400},
    };
    for (const auto& row : rows) {
        const Measured measured = ParseCounting(row.text, limits);
        ASSERT_NE(measured.parsed.message, nullptr)
            << row.name << ": " << ReadFailureName(measured.parsed.failure) << " " << measured.parsed.detail;
        EXPECT_EQ(row.count(*measured.parsed.message), row.expected) << row.name;
        EXPECT_LE(measured.peakBytes, row.text.size() * 16 + limits.parsedBytesAllowance) << row.name;
    }
}

// A list one entry longer than the API carries is refused by name before it is read.
TEST(ReceiveBounds, ListsLongerThanTheApiCarriesAreRefused) {
    const struct {
        const char* list;
        const char* head;
        const char* item;
        const char* tail;
        std::size_t bound;
    } rows[] = {
        {"resource", R"({"messageType":2,"resource":[)", "{}", "]}", 13967},
        {"crossPointGains", R"({"messageType":3,"port":{"crossPointGains":[)", "0", "]}}", 2400},
        {"partyLineGains", R"({"messageType":3,"port":{"partyLineGains":[)", "0", "]}}", 999},
        {"pls", R"({"messageType":53,"pls":[)", "{}", "]}", 999},
        {"portChanges", R"({"messageType":111,"portChanges":[)", "{}", "]}", 2400},
        {"gpioInputStatuses", R"({"messageType":3,"port":{"gpioInputStatuses":[)", "true", "]}}", 256},
        {"change", R"({"messageType":26,"changes":{"change":[)", "null", "]}}", 65535},
    };
    for (const auto& row : rows) {
        for (const std::size_t length : {row.bound, row.bound + 1}) {
            std::string text = row.head;
            for (std::size_t i = 0; i < length; ++i) {
                if (i != 0) text += ',';
                text += row.item;
            }
            text += row.tail;
            const ParsedMessage parsed = ParseQuenbyMessage(text, GatewayLimits());
            if (length == row.bound) {
                EXPECT_NE(parsed.message, nullptr) << row.list << ": " << parsed.detail;
            } else {
                EXPECT_EQ(parsed.failure, ReadFailure::Unreadable) << row.list;
                EXPECT_NE(parsed.detail.find(std::string("\"") + row.list + "\""), std::string::npos)
                    << row.list << ": " << parsed.detail;
            }
        }
    }
}

} // namespace

namespace {

// What the first bytes of a message being received show: its top-level
// "messageType" wherever it stands among them; a number cut at the end of
// what arrived, or a member cut before it, shows nothing yet.
TEST(ShowsFile, OnlyWhatTheFirstBytesProve) {
    using QuenbyMessages::FileShown;
    struct Case {
        const char* received;
        FileShown shown;
    };
    const Case cases[] = {
        {R"({"messageType": 103, "data": "AAAA)", FileShown::Carries},
        {R"({"fileName": "a.cfg", "messageType": 110,)", FileShown::Carries},
        {R"({"messageType": 18,)", FileShown::Carries},
        {R"({"messageType": 21, "padding": "AAAA)", FileShown::CarriesNone},
        {R"({"padding": "AAAA", "messageType": 21,)", FileShown::CarriesNone},
        {R"( [1, 2, 3)", FileShown::CarriesNone},
        {R"("text)", FileShown::CarriesNone},
        {R"({"messageType": "103", "data": "AA)", FileShown::CarriesNone}, // no integer
        {R"({"messageType": 103.0, "data": "AA)", FileShown::CarriesNone},
        {R"({"requestId": 7, "nested": {"messageType": 103}})", FileShown::CarriesNone}, // not top-level
        {R"({"requestId": 7})", FileShown::CarriesNone},
        {R"({"messageType": 1)", FileShown::NotYet}, // perhaps 18 once more arrives
        {R"({"messageType": )", FileShown::NotYet},
        {R"({"data": "AAAA)", FileShown::NotYet}, // the type may come last
        {R"({"requestId": 7, "data": "AA)", FileShown::NotYet},
        {R"({"list": [1, {"a": 2)", FileShown::NotYet},
        {"{", FileShown::NotYet},
        {" ", FileShown::NotYet},
        {"", FileShown::NotYet},
    };
    for (const auto& c : cases) EXPECT_EQ(QuenbyMessages::ShowsFile(c.received), c.shown) << c.received;
}

// The requests a desktop sends with a file write their "messageType" first
// (their other members in key order would put the file before it), so the
// gateway knows them by their first bytes however large the file; the text
// reads back as the same request.
TEST(ShowsFile, TheFileRequestsADesktopWritesShowItAtOnce) {
    const QuenbyMessages::ByteArray file(4096, 0xA5);
    QuenbyMessages::OpenFileRequest open;
    open.GetData() = file;
    QuenbyMessages::MergeConfigurationFileRequest merge;
    merge.GetData() = file;
    QuenbyMessages::ImportExcelRequest import;
    import.SetFileContents(file);
    QuenbyMessages::TavroMessage* const requests[] = {&open, &merge, &import};
    for (QuenbyMessages::TavroMessage* request : requests) {
        const std::string text = QuenbyMessages::WriteQuenbyRequest(*request);
        EXPECT_EQ(QuenbyMessages::ShowsFile(std::string_view(text).substr(0, 32)), QuenbyMessages::FileShown::Carries)
            << text.substr(0, 80);
        const auto read = QuenbyMessages::ParseQuenbyMessage(text).message;
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(QuenbyMessages::WriteQuenbyMessage(*read), QuenbyMessages::WriteQuenbyMessage(*request));
    }
}

} // namespace
