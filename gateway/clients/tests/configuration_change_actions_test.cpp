// The intercom-wide actions over a real pending configuration: execute,
// undo, redo and clear, and an undo that takes back only its own change.

#include "gateway/clients/configuration_change_actions.h"
#include "gateway/clients/tests/model_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo {
namespace {

using Tessel::Model::IntercomConfigurationModel;

// A zero leaves the field unset, which differs from setting it to 0: an unset field is not part of
// the change at all.
IntercomConfigurationModel sizeChange(std::uint16_t partyLines, std::uint16_t ifbs) {
    IntercomConfigurationModel change;
    if (partyLines != 0) change.partyLineCount = partyLines;
    if (ifbs != 0) change.ifbCount = ifbs;
    return change;
}

// The loaded configuration starts with 2 party lines and 3 IFBs. The two actions touch different
// fields, so a wrong undo of one would show in the other.
TEST(ConfigurationChangeActionTest, HistoryOverAPendingConfiguration) {
    Testing::LoadedConfiguration loaded;
    auto& pending = *loaded.pending;
    ActionHistory history;

    // Kept in a shared pointer of its own, so that its applied change can be read after the
    // history has run it.
    auto first = std::make_shared<ConfigurationChangeAction>(pending, sizeChange(10, 0));
    history.Execute(first);
    ASSERT_NE(first->GetAppliedChange(), nullptr);
    EXPECT_EQ(first->GetAppliedChange()->partyLineCount.value(), 10);
    EXPECT_FALSE(first->GetAppliedChange()->ifbCount.isSet());
    history.Execute(std::make_shared<ConfigurationChangeAction>(pending, sizeChange(0, 7)));
    EXPECT_EQ(pending.partyLineCount(), 10);
    EXPECT_EQ(pending.ifbCount(), 7);

    // The result tells whether another step is left, not whether this one was undone: the second
    // undo returns false and still brings 10 back to 2. Redo answers in the same way.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(pending.ifbCount(), 3);
    EXPECT_EQ(pending.partyLineCount(), 10) << "the earlier change stays";
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(pending.partyLineCount(), 2);
    // Undoing must leave no pending change behind, not one that sets the old value again.
    EXPECT_TRUE(Testing::pendingTexts(pending).empty());

    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(pending.partyLineCount(), 10);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(pending.ifbCount(), 7);
    EXPECT_EQ(loaded.root.partyLineCount(), 2) << "the root is never touched";

    history.Clear();
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(pending.ifbCount(), 7) << "clearing the history keeps the pending values";
}

TEST(ConfigurationChangeActionTest, IntercomNameChangeIsTakenBack) {
    Testing::LoadedConfiguration loaded;
    auto& pending = *loaded.pending;
    ActionHistory history;
    IntercomConfigurationModel change;
    // The name under key 1 is the one intercomName() reads.
    change.names = {{1, "NEW1"}};
    history.Execute(std::make_shared<ConfigurationChangeAction>(pending, change));
    EXPECT_EQ(pending.intercomName(), "NEW1");
    history.Undo();
    EXPECT_EQ(pending.intercomName(), "ICOM");
    EXPECT_TRUE(Testing::pendingTexts(pending).empty());
}

} // namespace
} // namespace ArdoVizedo
