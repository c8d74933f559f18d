// The history's stack rules over scripted actions, and the session
// configuration that empties the history before its configuration goes.
// The actions over real model configurations have tests of their own.

#include "gateway/clients/action_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ArdoVizedo {
namespace {

/// Writes "apply <name>", "redo <name>" and "revert <name>" into a shared log.
class ScriptedAction : public IAction {
public:
    // `accepted` decides only what Apply returns; Revert reports success either way. The log is
    // held by reference and must outlive the action.
    ScriptedAction(std::string name, std::vector<std::string>& log, bool accepted = true)
        : name_(std::move(name)), log_(log), accepted_(accepted) {}

    bool Apply(bool redo) override {
        // Logged before the result is returned, so a refused Apply still shows up in the log.
        log_.push_back((redo ? "redo " : "apply ") + name_);
        return accepted_;
    }
    bool Revert(bool) override {
        log_.push_back("revert " + name_);
        return true;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool accepted_;
};

class ActionHistoryTest : public ::testing::Test {
protected:
    void execute(const std::string& name, bool accepted = true) {
        history.Execute(std::make_shared<ScriptedAction>(name, log, accepted));
    }

    // Declared before the history, so it is destroyed after the actions that refer to it.
    std::vector<std::string> log;
    ActionHistory history;
};

TEST_F(ActionHistoryTest, EmptyHistoryUndoesAndRedoesNothing) {
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionHistoryTest, UndoAndRedoWalkTheStacksInOrder) {
    execute("A");
    execute("B");
    EXPECT_TRUE(history.Undo());  // A still undoable
    // The result tells whether more can be undone, not whether this call did anything: A is
    // reverted here, yet the answer is false.
    EXPECT_FALSE(history.Undo()); // nothing left
    EXPECT_FALSE(history.Undo()); // empty: no call
    EXPECT_TRUE(history.Redo());  // B still redoable
    EXPECT_FALSE(history.Redo());
    EXPECT_FALSE(history.Redo());
    // Exactly six entries: the third Undo and the third Redo reached no action.
    EXPECT_EQ(log, (std::vector<std::string>{"apply A", "apply B", "revert B", "revert A", "redo A", "redo B"}));
}

TEST_F(ActionHistoryTest, NewActionEmptiesTheRedoStack) {
    execute("A");
    history.Undo();
    execute("C");
    EXPECT_FALSE(history.Redo());
    // Only C counts, as the undo had already taken A off this stack.
    EXPECT_EQ(history.undoDepth(), 1u);
    EXPECT_EQ(log.back(), "apply C");
}

TEST_F(ActionHistoryTest, RefusedActionIsNotKeptAndKeepsTheRedoStack) {
    execute("A");
    history.Undo();
    execute("unchanged", false);
    EXPECT_EQ(history.undoDepth(), 0u);
    EXPECT_EQ(history.redoDepth(), 1u);
    // False because nothing is left to redo afterwards; the log below shows that A itself was
    // redone.
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(log.back(), "redo A");
}

TEST_F(ActionHistoryTest, ClearEmptiesBothStacks) {
    execute("A");
    execute("B");
    history.Undo();
    history.Clear();
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    // The three entries are apply A, apply B and revert B, so neither Clear nor the two calls
    // after it reached an action.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionHistoryTest, DepthIsBoundedByDroppingTheOldest) {
    // Two more than the limit, so the actions named 0 and 1 fall out.
    for (std::size_t i = 0; i < ActionHistory::maximumDepth + 2; ++i) execute(std::to_string(i));
    EXPECT_EQ(history.undoDepth(), ActionHistory::maximumDepth);
    log.clear();
    // The body is empty because the condition does the work. The call that reverts the last action
    // returns false and ends the loop, so the number of reverts still equals the limit.
    while (history.Undo()) {
    }
    EXPECT_EQ(log.size(), ActionHistory::maximumDepth);
    EXPECT_EQ(log.back(), "revert 2"); // 0 and 1 were dropped
}

TEST(SessionConfigurationTest, ReplacingOrDroppingTheConfigurationEmptiesTheHistory) {
    std::vector<std::string> log;
    // Declared before the session so that it outlives the configurations built on its address.
    Model::IntercomConfiguration root;
    SessionConfiguration session;
    session.replace(std::make_unique<Model::IntercomConfiguration>(&root));
    session.history().Execute(std::make_shared<ScriptedAction>("A", log));
    // A is dropped without being reverted; the final log has no "revert A".
    session.replace(std::make_unique<Model::IntercomConfiguration>(&root));
    EXPECT_FALSE(session.history().Undo());
    EXPECT_TRUE(session);

    session.history().Execute(std::make_shared<ScriptedAction>("B", log));
    // Moves B to the redo stack, so that reset is tested on that stack, as replace was on the undo
    // stack.
    session.history().Undo();
    session.reset();
    EXPECT_FALSE(session);
    EXPECT_FALSE(session.history().Redo());
    EXPECT_EQ(log, (std::vector<std::string>{"apply A", "apply B", "revert B"}));
}

} // namespace
} // namespace ArdoVizedo
