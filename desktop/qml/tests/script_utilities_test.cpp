/*
 * Checks functions of the view scripts by calling them through ScriptHarness and comparing their
 * answers with fixed values. Most tests are tables of Case rows passed to expectAll(), which
 * compares results as text. Functions that return an object are read member by member, and key
 * handling is judged by the window functions the harness recorded. getKeyIndex also depends on
 * properties of the harness object, which its test sets between calls.
 */
#include "desktop/app/tests/qt_printers.h"
#include "desktop/qml/tests/script_harness.h"

#include <QVariantMap>

#include <cmath>

namespace tavro_desktopclient::testing {
namespace {

struct Case {
    const char* function;
    QVariantList arguments;
    QVariant expected;
};

class ScriptUtilities : public ::testing::Test {
protected:
    // Comparing as text lets a number match whether the script returns it as an integer or a
    // double, and a boolean match as "true" or "false". The failure message spells out the call,
    // since all rows share one line here.
    void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const QVariant result = scripts_.call(c.function, c.arguments);
            EXPECT_EQ(result.toString(), c.expected.toString())
                << c.function << "(" << QVariant(c.arguments).toStringList().join(", ").toStdString() << ")";
        }
    }
    // Reads the plain lines; the same answer holds the rich text under "txt", which has a test of
    // its own.
    QStringList lines(const QString& text) {
        return scripts_.call("splitAlpha", {text}).toMap().value("lines").toStringList();
    }
    // Each test gets a fresh harness, so properties set on its object by one test do not reach the
    // next.
    ScriptHarness scripts_;
};

// The first field runs up to 223 and may not start with a zero, so "01" fails, while a later field
// may have leading zeros up to three digits: "007" passes and "0001" does not. Blanks around the
// address are not trimmed.
TEST_F(ScriptUtilities, IPv4TestTakesFourDecimalFieldsWithAUsableFirstOne) {
    expectAll({{"isIPAddress", {"10.0.007.1"}, true},
               {"isIPAddress", {"192.168.1.255"}, true},
               {"isIPAddress", {"223.1.1.1"}, true},
               {"isIPAddress", {"0.1.2.3"}, false},
               {"isIPAddress", {"01.1.2.3"}, false},
               {"isIPAddress", {"224.1.1.1"}, false},
               {"isIPAddress", {"1.2.3"}, false},
               {"isIPAddress", {"1.2.3.256"}, false},
               {"isIPAddress", {"1.2.3.0001"}, false},
               {"isIPAddress", {" 1.2.3.4"}, false},
               {"isIPAddress", {"1.2.3.4.5"}, false},
               {"isIPAddress", {"intercom.local"}, false}});
}

// The lowest bit is number 1: 0b1011 has bits 0, 1 and 3 set, giving "1-2, 4". Text, negative
// numbers, fractions and 2 to the power 64 give an empty string, as zero does. The last row sets
// bit 40, beyond the 32 bits that the script language's bitwise operators work on, so those
// operators could not produce "1, 41".
TEST_F(ScriptUtilities, GuardListJoinsRunsAndRefusesWhatHalvingCannotEnd) {
    expectAll({{"makeGuardString", {0b1011}, "1-2, 4"},
               {"makeGuardString", {0xff}, "1-8"},
               {"makeGuardString", {0b1011101}, "1, 3-5, 7"},
               {"makeGuardString", {0}, ""},
               {"makeGuardString", {"12"}, ""},
               {"makeGuardString", {-1}, ""},
               {"makeGuardString", {2.5}, ""},
               {"makeGuardString", {std::pow(2.0, 64)}, ""},
               {"makeGuardString", {std::pow(2.0, 40) + 1}, "1, 41"}});
}

TEST_F(ScriptUtilities, TwoLineSplitPrefersBlanksHyphensAndDigitsThenBalance) {
    // Six Latin letters stay on one line, while five full-width characters already split, three
    // and two. A blank at the break is dropped but a hyphen stays on the first line. "CAM12345"
    // breaks where the digits begin, not in the middle. Nineteen letters without a break give two
    // lines of six, and the rest is left out.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"ABCDEF", {"ABCDEF"}},
        {"ABCD 1234", {"ABCD", "1234"}},
        {"ABCDEFGH", {"ABCD", "EFGH"}},
        {"AB-CDEFG", {"AB-", "CDEFG"}},
        {"CAM12345", {"CAM", "12345"}},
        {"", {}},
        {"   ", {}},
        {"ABCDEFGHIJKLMNOPQRS", {"ABCDEF", "GHIJKL"}},
        {QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d"), // five full-width
         {QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"), QString::fromUtf8("\xe3\x81\xae\xe5\x90\x8d")}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(lines(text), expected) << text.toStdString();
}

// Each line is escaped before the two are joined, so the <br> between them remains markup while a
// <b> in the text is shown as written. Escaping after the join would turn the break into visible
// text. "lines" keeps the unescaped text.
TEST_F(ScriptUtilities, TwoLineSplitEscapesEachLineOfItsRichText) {
    const QVariantMap one = scripts_.call("splitAlpha", {"<b>"}).toMap();
    EXPECT_EQ(one.value("txt").toString(), "&lt;b&gt;");
    EXPECT_EQ(one.value("lines").toStringList(), QStringList{"<b>"});
    const QVariantMap two = scripts_.call("splitAlpha", {"A&B <i>X"}).toMap();
    EXPECT_EQ(two.value("txt").toString(), "A&amp;B<br>&lt;i&gt;X");
}

TEST_F(ScriptUtilities, EnumerationTextsFallToTheirOtherRow) {
    // The texts must match to the character, including the blank that ends "FENWRAY-III " when the
    // second argument is left out. Unknown numbers give the fallback text with or without that
    // argument. getInfoText pads by role: 5 becomes "005" for role 0, while roles 1 and 6 use two
    // digits, and role 6 has only a blank in front.
    expectAll({{"intercomTypeToString", {4}, "FENWRAY-III "},
               {"intercomTypeToString", {4, true}, "FENWRAY-III Intercom"},
               {"intercomTypeToString", {11}, "BRASK"},
               {"intercomTypeToString", {15, true}, "DUNBRAE Engine + BRASK"},
               {"intercomTypeToString", {0}, "UNKNOWN"},
               {"intercomTypeToString", {99, true}, "UNKNOWN"},
               {"resourceTypeToString", {14}, "IFB SL"},
               {"resourceTypeToString", {15}, "UNKNOWN"},
               {"vizedoStatusToString", {2}, "UNKNOWN"},
               {"intercomConnectionErrorTypeToText", {3}, "Intercom type is not supported by this application"},
               {"intercomConnectionErrorTypeToText",
                {4},
                "The gateway has no room for another intercom session now (its memory budget is full). The intercom "
                "was not asked. Try again later."},
               {"intercomConnectionErrorTypeToText", {-1}, "Unknown Error"},
               {"getResourceChangeParameterText", {16}, "Remote Clinet Scroll"},
               {"getResourceChangeWarningText", {6}, "Unknown error"},
               {"convertAlphaFormatEnumToLength", {3}, 8},
               {"convertAlphaFormatEnumToLength", {7}, 4},
               {"getInfoText", {QVariantMap{{"role", 0}, {"keyAssignmentIndex", 5}}}, "PP 005"},
               {"getInfoText", {QVariantMap{{"role", 1}, {"keyAssignmentIndex", 7}}}, "PL 07"},
               {"getInfoText", {QVariantMap{{"role", 6}, {"keyAssignmentIndex", 5}}}, " 05"},
               {"getAlpha", {QVariantMap{{"alpha_6", "SIXSIX"}}, 1}, "SIXSIX"},
               {"getAlpha", {QVariantMap{{"alpha_6", "SIXSIX"}}, 9}, ""},
               {"listenKeyClearState", {8, 6}, false},
               {"listenKeyClearState", {8, 5}, true},
               {"allowsChildTalkLevels", {QVariantMap{{"role", 6}, {"keyAssignmentIndex", 12}}}, false},
               {"allowsChildTalkLevels", {QVariantMap{{"role", 6}, {"keyAssignmentIndex", 3}}}, true},
               {"isIntercomConfigurationEnabled", {14}, true},
               {"isIntercomConfigurationEnabled", {13}, false}});
}

// A resource's colour pair keeps its text colour where it reads, else takes
// white or black by the background; what is not a colour changes nothing.
TEST_F(ScriptUtilities, ResourceTextColourReadsOnItsBackground) {
    // The background comes first, the text colour second. The eight-digit form carries its alpha
    // in front and gives the same answer as the six-digit one. An empty background returns the
    // text colour as given, and the name "white" comes back as "#ffffff".
    expectAll({{"readableOn", {"#b90276", "#dc80ba"}, "#ffffff"},
               {"readableOn", {"#ffb90276", "#ffdc80ba"}, "#ffffff"},
               {"readableOn", {"#f9af3c", "#efefef"}, "#000000"},
               {"readableOn", {"#131518", "#efefef"}, "#efefef"},
               {"readableOn", {"", "#efefef"}, "#efefef"},
               {"readableOn", {"#131518", "white"}, "#ffffff"}});
}

TEST_F(ScriptUtilities, DeviceFunctionsFollowTheirCodeRanges) {
    // Ranges count from 1 and depend on the second argument: index 1 with 3 gives 1 * 8 + 1 = 9 to
    // 16, and index 2 with 4 gives 2 * 4 + 1 = 9 to 12. A negative index gives an empty text.
    // Several rows sit on the edge of a range, such as 276, which has no drawing and is no belt
    // pack, beside 277, which has one.
    expectAll({{"getDeviceViewKeyNumberRangeAsString", {1, 3}, "9-16"},
               {"getDeviceViewKeyNumberRangeAsString", {2, 4}, "9-12"},
               {"getDeviceViewKeyNumberRangeAsString", {0, 0}, "Unknown"},
               {"getDeviceViewKeyNumberRangeAsString", {3, 5}, "1-4"},
               {"getDeviceViewKeyNumberRangeAsString", {-1, 2}, ""},
               {"getKeyNumberRangeAsString", {-1}, ""},
               {"getKeyNumberRangeAsString", {1}, "17-32"},
               {"getImageFromKeypanelType", {0, false}, "Unknown-s.png"},
               {"getImageFromKeypanelType", {60, true}, "Unknown-s.png"},
               {"getImageFromKeypanelType", {301, true}, "Unknown-s.png"},
               {"getImageFromKeypanelType", {108, true}, "None-s.png"},
               {"getImageFromKeypanelType", {210, false}, "Model209-upper-row-s.png"},
               {"getImageFromKeypanelType", {210, true}, "Model209-xl.png"},
               {"getDeviceImage", {276}, ""},
               {"getDeviceImage", {277}, "Beltpack.svg"},
               {"getDeviceText", {270}, "DIGITAL BELT PACK<br>"},
               {"getDeviceHeight", {200}, 132},
               {"getDeviceHeight", {217}, 0},
               {"isBeltPack", {285}, true},
               {"isBeltPack", {276}, false},
               {"getState", {6}, "mobile"}});
}

TEST_F(ScriptUtilities, KeyIndexUsesTheExtensionPanelOnlyForSixteenKeyDevices) {
    // The harness starts with form factor 0 and no lower panel, so only the arguments count: 1 * 8
    // + 3 = 11.
    EXPECT_EQ(scripts_.call("getKeyIndex", {1, 8, 3}).toInt(), 11);
    QObject* view = scripts_.object();
    // The form factor stays 1 for the rest of the test, so the two calls below differ only in the
    // panel's usage: 3 turns the answer into 35, and 2 leaves it at 11.
    view->property("deviceViewRoot").value<QObject*>()->setProperty("deviceFormFactor", 1);
    view->setProperty("lowerRowKeyPanel",
                      QVariantMap{{"keyPanelIndex", 2}, {"effectiveKeyPanel", QVariantMap{{"usage", 3}}}});
    EXPECT_EQ(scripts_.call("getKeyIndex", {1, 8, 3}).toInt(), 35);
    view->setProperty("lowerRowKeyPanel",
                      QVariantMap{{"keyPanelIndex", 2}, {"effectiveKeyPanel", QVariantMap{{"usage", 2}}}});
    EXPECT_EQ(scripts_.call("getKeyIndex", {1, 8, 3}).toInt(), 11);
}

// keys() returns every window function called, in order, so a list of one name also shows that no
// second function ran. Some keys work only with Control, as F9 does, and F2 reaches nothing when
// Control is held.
TEST_F(ScriptUtilities, EditorKeysReachTheWindowFocusFunctions) {
    EXPECT_EQ(scripts_.keys(Qt::Key_F10, 0), QStringList{"sendAllChanges"});
    EXPECT_EQ(scripts_.keys(Qt::Key_F6, 0), QStringList{"setSLFocus"});
    EXPECT_EQ(scripts_.keys(Qt::Key_F4, 0), QStringList{"setIFBFocus"});
    EXPECT_EQ(scripts_.keys(Qt::Key_F9, Qt::ControlModifier), QStringList{"setAGRPFocus"});
    EXPECT_TRUE(scripts_.keys(Qt::Key_F9, 0).isEmpty());
    EXPECT_TRUE(scripts_.keys(Qt::Key_F2, Qt::ControlModifier).isEmpty());
    EXPECT_EQ(scripts_.keys(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier), QStringList{"setImFocus"});
}

// A list's Home, End and page keys from row `current` of ten, a page of four.
TEST_F(ScriptUtilities, ListKeysStayWithinTheListAndLeaveOtherKeys) {
    // `row` is the expected answer, where -1 means that the key moves nothing. As `current`, -1
    // means that no row is current yet.
    struct Step {
        int key, current, count;
        bool pageKeysOnly;
        int row;
    };
    // Page keys move by four and stop at the ends: 3 + 4 = 7, but 7 + 4 = 11 becomes 9, and 2 - 4
    // becomes 0. With no current row, Page Down goes to row 0, not to 3. An empty list gives -1
    // for End as for Page Down, and pageKeysOnly turns Home away while Page Down still works.
    for (const Step& step : {Step{Qt::Key_Home, 6, 10, false, 0}, Step{Qt::Key_End, 6, 10, false, 9},
                             Step{Qt::Key_PageDown, 3, 10, false, 7}, Step{Qt::Key_PageDown, 7, 10, false, 9},
                             Step{Qt::Key_PageUp, 5, 10, false, 1}, Step{Qt::Key_PageUp, 2, 10, false, 0},
                             Step{Qt::Key_PageDown, -1, 10, false, 0}, Step{Qt::Key_End, -1, 10, false, 9},
                             Step{Qt::Key_Home, 6, 10, true, -1}, Step{Qt::Key_PageDown, 3, 10, true, 7},
                             Step{Qt::Key_End, -1, 0, false, -1}, Step{Qt::Key_PageDown, -1, 0, false, -1},
                             Step{Qt::Key_Down, 3, 10, false, -1}}) {
        EXPECT_EQ(
            scripts_.call("rowFor", {step.key, step.current, step.count, 4, step.pageKeysOnly}, "ListKeys").toInt(),
            step.row)
            << step.key << " from " << step.current << " of " << step.count;
    }
    // 130 / 24 holds five whole rows, and one less makes a page of 4. With a height of 30 only one
    // row fits; the result stays at 1, since a page of 0 would leave the page keys without effect.
    EXPECT_EQ(scripts_.call("pageRows", {130, 24}, "ListKeys").toInt(), 4) << "five rows shown, one kept in sight";
    EXPECT_EQ(scripts_.call("pageRows", {30, 24}, "ListKeys").toInt(), 1);
}

} // namespace
} // namespace tavro_desktopclient::testing
