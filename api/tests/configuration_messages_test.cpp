// Intercom configuration, port allocation and colours.

#include "api/configuration_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;

// What the statistics group is written as when nothing was read into it: all seven numbers appear
// as 0, and none is left out. It is a fragment to be joined into larger texts.
const std::string kZeroStatistics =
    R"({"ramUsage": 0, "flashUsage": 0, "ramAvailable": 0, "flashAvailable": 0, "currentPoolSize": 0,
        "newPoolSize": 0, "currentAllocated": 0})";
// The written form of a configuration that was never filled. Three groups appear as null, the
// statistics as zeros, and "flags" is missing because unset flags aren't written. It must stay
// below kZeroStatistics: both are built at start-up in the order of their definition, and this one
// reads the other.
const std::string kDefaultConfiguration = R"({"frameMapping": null, "resourceCounts": null, "options": null,
    "statistics": )" + kZeroStatistics + "}";

// Each row holds a name, the text to read, a check on the typed message and the text expected when
// that message is written again. The last text often has more keys than the first, since defaults
// are written out, or fewer, since values of the wrong kind are dropped.
TEST(ConfigurationMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"ConfigurationResponse defaults", R"({"messageType": 65})",
         As<ConfigurationResponse>([](const ConfigurationResponse& m) {
             // A missing "intercomConfiguration" reads the same as a default-constructed one; it
             // isn't an error.
             EXPECT_EQ(m.GetIntercomConfiguration(), Data::IntercomConfigurationData());
             EXPECT_FALSE(m.GetIntercomConfiguration().GetFlags().has_value());
         }),
         R"({"messageType": 65, "intercomConfiguration": )" + kDefaultConfiguration + "}"},
        {"flags not an object stay unset", R"({"messageType": 66, "intercomConfiguration": {"flags": 1}})",
         As<ConfigurationUpdate>(
             [](const ConfigurationUpdate& m) { EXPECT_FALSE(m.GetIntercomConfiguration().GetFlags().has_value()); }),
         R"({"messageType": 66, "intercomConfiguration": )" + kDefaultConfiguration + "}"},
        {"ConfigurationChangeRequest with flags, options, counts and statistics",
         R"({"messageType": 69, "intercomConfiguration": {"flags": {}, "resourceCounts": {"partyLineCount": 32},
            "statistics": {"ramUsage": 10, "newPoolSize": 2.0},
            "options": {"keysPerPort": true, "useInputAlphas": 0, "enableUnicodeAlphas": "yes",
              "generateIndefinitePartyLineTallies": {"isEnabled": true, "isSet": 1},
              "generateSnoopTallies": true, "remoteVolumesPerPort": 4}}})",
         As<ConfigurationChangeRequest>([](const ConfigurationChangeRequest& m) {
             const auto& configuration = m.GetIntercomConfiguration();
             // An empty "flags" object counts as present, so the flags are set to their defaults
             // and all four keys are written. The row above, where "flags" is the number 1, leaves
             // them unset and writes no key.
             EXPECT_EQ(configuration.GetFlags(), Data::IntercomFlags());
             EXPECT_EQ(configuration.GetResourceCounts().GetPartyLineCount(), 32);
             EXPECT_EQ(configuration.GetStatistics().GetRamUsage(), 10);
             // 2.0 is a whole number and is read as the int 2, which is also how it is written
             // back.
             EXPECT_EQ(configuration.GetStatistics().GetNewPoolSize(), 2);
             const auto& options = configuration.GetOptions();
             // true is accepted for an int option and becomes 1, in the output too.
             EXPECT_EQ(options.GetKeysPerPort(), HeldOptional<int>(1, 0));
             // 0 is accepted for a bool option and becomes false. It still counts as set, so
             // "useInputAlphas": false is written and not left out.
             EXPECT_EQ(options.GetUseInputAlphas(), HeldOptional<bool>(false, true));
             // A text is not taken as a bool: the option stays unset and its key is missing from
             // the output.
             EXPECT_FALSE(options.GetEnableUnicodeAlphas().has_value());
             // This pair is stricter than the plain options: "isSet" is 1 and not a boolean, so
             // the whole pair is left unset, although "isEnabled" was readable. The next row shows
             // that two real booleans are kept.
             EXPECT_FALSE(options.GetGenerateIndefinitePartyLineTallies().has_value());
             EXPECT_FALSE(options.GetSetupPagesPerPort().has_value());
         }),
         R"({"messageType": 69, "intercomConfiguration": {"frameMapping": null,
            "flags": {"intercomType": 0, "redundantAudio": false, "ringWiring": false, "testAudio": false},
            "resourceCounts": {"partyLineCount": 32},
            "statistics": {"ramUsage": 10, "flashUsage": 0, "ramAvailable": 0, "flashAvailable": 0,
              "currentPoolSize": 0, "newPoolSize": 2, "currentAllocated": 0},
            "options": {"keysPerPort": 1, "useInputAlphas": false, "generateSnoopTallies": true,
              "remoteVolumesPerPort": 4}}})"},
        {"indefinite tallies with two booleans",
         R"({"messageType": 69, "intercomConfiguration": {"options": {"generateIndefinitePartyLineTallies":
            {"isEnabled": true, "isSet": false}}}})",
         As<ConfigurationChangeRequest>([](const ConfigurationChangeRequest& m) {
             // The first argument answers to "isEnabled" and the second to "isSet", the reverse of
             // the order in the expected text.
             EXPECT_EQ(*m.GetIntercomConfiguration().GetOptions().GetGenerateIndefinitePartyLineTallies(),
                       Data::EnabledFlag(true, false));
         }),
         R"({"messageType": 69, "intercomConfiguration": {"frameMapping": null, "resourceCounts": null,
            "statistics": )" +
             kZeroStatistics + R"(, "options": {"generateIndefinitePartyLineTallies":
            {"isSet": false, "isEnabled": true}}}})"},
        {"ConfigurationChangeResponse without result", R"({"messageType": 70})",
         As<ConfigurationChangeResponse>([](const ConfigurationChangeResponse& m) {
             // Without a "result" key the answer reads as UNKNOWN, and the written text then
             // states it as 5.
             EXPECT_EQ(m.GetResult(), static_cast<int>(ConfigurationChangeResult::UNKNOWN));
         }),
         R"({"messageType": 70, "result": 5, "intercomConfiguration": )" + kDefaultConfiguration + "}"},
        {"PortAllocationTableResponse", R"({"messageType": 87, "frameMapping": {"frames": [{"frameIndex": 2,
            "portAllocationTable": [{"portIndex": 4, "allocationIndex": 7, "cloudConnection": 2}]}]}})",
         As<PortAllocationTableResponse>([](const PortAllocationTableResponse& m) {
             const auto& row = m.GetFrameMapping().GetFrames()[0].GetPortAllocationTable()[0];
             // The optional members of a row are written only when set. This one gets back its
             // three keys and no more, while the frame around it gains a type of 0 and two empty
             // lists.
             EXPECT_EQ(*row.GetAllocationIndex(), 7);
             EXPECT_EQ(*row.GetCloudConnection(), static_cast<int>(CloudConnectionType::NDI));
         }),
         R"({"messageType": 87, "frameMapping": {"frames": [{"frameIndex": 2, "type": 0,
            "availableConnectionTypes": [], "availableCloudConnectionTypes": [],
            "portAllocationTable": [{"portIndex": 4, "allocationIndex": 7, "cloudConnection": 2}]}]}})"},
        {"PortAllocationChangeRequest empty", R"({"messageType": 88})",
         As<PortAllocationChangeRequest>([](const PortAllocationChangeRequest&) {}),
         R"({"messageType": 88, "frameMapping": null})"},
        {"PortAllocationChangeResponse without result", R"({"messageType": 89, "result": "1"})",
         As<PortAllocationChangeResponse>([](const PortAllocationChangeResponse& m) { EXPECT_EQ(m.GetResult(), 6); }),
         R"({"messageType": 89, "frameMapping": null, "result": 6})"},
        {"ColorResponse unset", R"({"messageType": 101})", As<ColorResponse>([](const ColorResponse& m) {
             // A colour that was never sent is unset, and a group with no colour set is written as
             // null.
             EXPECT_FALSE(m.GetIntercomColors().GetSystemColors().GetTalkActiveColor().has_value());
         }),
         R"({"messageType": 101, "intercomColors": {"systemColors": null}})"},
        {"ColorUpdate number and null colours", R"({"messageType": 102, "intercomColors": {"systemColors":
            {"talkActiveColor": 255, "listenActiveColor": null}}})",
         As<ColorUpdate>([](const ColorUpdate& m) {
             const auto& colors = m.GetIntercomColors().GetSystemColors();
             // A number is turned into its decimal text: 255 becomes "255".
             EXPECT_EQ(colors.GetTalkActiveColor(), HeldOptional<std::string>("255", ""));
             // A null colour reads as an empty text that counts as set, so the key is written as
             // "". That differs from a missing key, which isn't written.
             EXPECT_EQ(colors.GetListenActiveColor(), HeldOptional<std::string>("", ""));
         }),
         R"({"messageType": 102, "intercomColors": {"systemColors": {"talkActiveColor": "255",
            "listenActiveColor": ""}}})"},
    });
}

// An array or object where a text belongs makes the whole message unreadable, even several levels
// down as with "frameIP". This is unlike "flags": 1 above, where just the one member stays unset.
TEST(ConfigurationMessages, ColourOfAContainerIsUnreadable) {
    ApiTest::ExpectUnreadable({
        R"({"messageType": 101, "intercomColors": {"systemColors": {"talkActiveColor": []}}})",
        R"({"messageType": 65, "intercomConfiguration": {"frameMapping": {"frames": [{"frameIP": {}}]}}})",
    });
}

// Builds messages through constructors and setters, as sending code would, and checks what goes
// out: members that were not set must not appear.
TEST(ConfigurationMessages, Senders) {
    // Port 5 of frame 2, only the reserve switch.
    Data::PortAllocationEntry row(4);
    // The entry was made with index 4, as indexes count from 0. With the switch as its only other
    // member, the row is written as "portIndex" and "reserve" alone.
    row.SetReserve(true);
    Data::Frame frame;
    frame.SetFrameIndex(2);
    frame.SetPortAllocationTable({row});
    Data::FrameMapping mapping;
    mapping.SetFrames({frame});
    PortAllocationChangeRequest request(mapping);
    EXPECT_EQ(ApiTest::Written(request),
              ApiTest::CanonicalText(R"({"messageType": 88, "frameMapping": {"frames": [{"frameIndex": 2, "type": 0,
                  "availableConnectionTypes": [], "availableCloudConnectionTypes": [],
                  "portAllocationTable": [{"portIndex": 4, "reserve": true}]}]}})"));

    Data::SystemColorsData held("#FF0000", "#00FF00");
    // Colours given to the constructor are held but not marked as set: the value can be read, yet
    // has_value() is false. Code that needs to know whether a colour will be sent must ask
    // has_value().
    EXPECT_EQ(*held.GetTalkActiveColor(), "#FF0000");
    EXPECT_FALSE(held.GetTalkActiveColor().has_value());
    // The setter marks the colour as set. Of the two colours held, this is therefore the only one
    // in the text expected below.
    held.SetListenActiveColor("#00AA00");
    Data::IntercomColorsData colors;
    // The getter on a non-const object gives access to the member itself, so the assignment
    // changes colors.
    colors.GetSystemColors() = held;
    ColorUpdate update;
    update.SetIntercomColors(colors);
    EXPECT_EQ(ApiTest::Written(update),
              ApiTest::CanonicalText(R"({"messageType": 102, "intercomColors": {"systemColors":
                  {"listenActiveColor": "#00AA00"}}})"));

    Data::IntercomConfigurationData configuration;
    configuration.GetOptions().SetKeysPerPort(24);
    configuration.GetOptions().SetSetupPagesPerPort(4);
    ConfigurationChangeResponse response(configuration);
    response.SetResult(static_cast<int>(ConfigurationChangeResult::INSUFFICIENT_RAM));
    // Goes through text and back instead of comparing text, so both the writer and the reader of a
    // filled configuration are covered.
    const auto read = CreateQuenbyMessage(ApiTest::Parse(ApiTest::Written(response)));
    ASSERT_NE(read, nullptr);
    const auto& typed = static_cast<const ConfigurationChangeResponse&>(*read);
    // INSUFFICIENT_RAM travels as the number 1.
    EXPECT_EQ(typed.GetResult(), 1);
    EXPECT_EQ(typed.GetIntercomConfiguration(), configuration);
}

} // namespace
