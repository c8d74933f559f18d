// The answers of reads whose data the intercom did not send in time: as the
// gateway writes them and the desktop reads them, each told apart from the
// answers of the same kind that carry data, or none (a keypanel of no known
// type, a count of 0).

#include "api/configuration_messages.h"
#include "api/data_timeouts.h"
#include "api/firmware_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;

// Reads the text through the factory and tells whether the result is a timeout answer of the given
// class. If nothing was built, or another class was, the cast gives null: the test is marked as
// failed and false is returned. A row that expects false therefore can't pass just because its
// text was unreadable.
template <class Answer>
bool ReadAsDataTimeout(const std::string& text) {
    ReadFailure failure = ReadFailure::None;
    const auto message = CreateQuenbyMessage(ApiTest::Parse(text), failure);
    const auto* answer = dynamic_cast<const Answer*>(message.get());
    EXPECT_NE(answer, nullptr) << text;
    return answer != nullptr && IsDataTimeout(*answer);
}

// First the exact texts of the four timeout answers, then the reading side, where each timeout
// stands beside ordinary answers of its kind.
TEST(DataTimeouts, EachIsWrittenWithWhatTiesItToItsReadAndReadBackAsATimeout) {
    EXPECT_EQ(ApiTest::Written(*PortDataTimeout(4, 9)),
              ApiTest::CanonicalText(
                  R"({"messageType": 3, "port": {"portIndex": 4}, "pendingPortChangeCount": -1, "responseId": 9})"));
    // The port and keypanel answers name what was asked for, and -1 in a count marks the timeout.
    // The two answers below take no arguments and are marked by having no content.
    EXPECT_EQ(ApiTest::Written(*KeyPanelDataTimeout(4, 1, 9)),
              ApiTest::CanonicalText(R"({"messageType": 41, "keyPanel": {"portIndex": 4, "keyPanelIndex": 1,
                                         "keyCount": -1}, "responseId": 9})"));
    EXPECT_EQ(ApiTest::Written(*KeyPanelFirmwareDataTimeout()), ApiTest::CanonicalText(R"({"messageType": 98})"));
    EXPECT_EQ(ApiTest::Written(*PortAllocationDataTimeout()),
              ApiTest::CanonicalText(R"({"messageType": 87, "frameMapping": null})"));

    // The function pointer selects the answer class of the row, so one loop can serve four
    // classes.
    struct Row {
        const char* text;
        bool (*read)(const std::string&);
        bool timeout;
    };
    // For a port, a pending count of -1 is a timeout, while 0 or a missing count is not. For a
    // keypanel the same holds for "keyCount". Firmware and port allocation answers are timeouts
    // when they list no ports or no frames; a single entry, even with index 0, makes them real
    // answers.
    const Row rows[] = {
        {R"({"messageType": 3, "port": {"portIndex": 4}, "pendingPortChangeCount": -1, "responseId": 9})",
         ReadAsDataTimeout<PortResponse>, true},
        {R"({"messageType": 3, "port": {"portIndex": 4, "pageCount": 0}, "pendingPortChangeCount": 0})",
         ReadAsDataTimeout<PortResponse>, false},
        {R"({"messageType": 3, "port": {"portIndex": 4, "pageCount": 2}})", ReadAsDataTimeout<PortResponse>, false},
        {R"({"messageType": 41, "keyPanel": {"portIndex": 4, "keyPanelIndex": 1, "keyCount": -1}})",
         ReadAsDataTimeout<KeyPanelResponse>, true},
        {R"({"messageType": 41, "keyPanel": {"portIndex": 4, "keyPanelIndex": 1}})",
         ReadAsDataTimeout<KeyPanelResponse>, false},
        {R"({"messageType": 41, "keyPanel": {"portIndex": 4, "keyPanelIndex": 1, "keyCount": 0}})",
         ReadAsDataTimeout<KeyPanelResponse>, false},
        {R"({"messageType": 98})", ReadAsDataTimeout<KeyPanelFirmwareResponse>, true},
        {R"({"messageType": 98, "ports": [{"portIndex": 0}]})", ReadAsDataTimeout<KeyPanelFirmwareResponse>, false},
        {R"({"messageType": 87, "frameMapping": {}})", ReadAsDataTimeout<PortAllocationTableResponse>, true},
        {R"({"messageType": 87, "frameMapping": {"frames": [{"frameIndex": 0}]}})",
         ReadAsDataTimeout<PortAllocationTableResponse>, false},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read(row.text), row.timeout) << row.text;
}

} // namespace
