// The answers the link keeps: taken when awaited or new, a repeat of the
// last one taken with no request waiting not; each kept kind keyed by what
// its request named.
#include "api/factory.h"
#include "api/tavro_message.h"
#include "desktop/api/awaited_answers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavro_desktopclient::testing {
namespace {

// Keeps just the message out of the parse result. The pointer can be null, which the table test
// asserts against before it dereferences.
std::shared_ptr<QuenbyMessages::TavroMessage> Parsed(const std::string& text) {
    return QuenbyMessages::ParseQuenbyMessage(text).message;
}

TEST(AwaitedAnswersTest, AnAnswerIsTakenWhenAwaitedOrNewAndARepeatIsNot) {
    AwaitedAnswers answers;
    const AnswerKey key{3, 7, 0, 0};
    answers.Await(key);
    EXPECT_TRUE(answers.Take(key, 1));
    EXPECT_FALSE(answers.Take(key, 1)) << "the same answer again";
    EXPECT_TRUE(answers.Take(key, 2)) << "a later answer holds";
    // Only the last taken value is compared, not a history: after 1 and 2, the value 1 counts as
    // new.
    EXPECT_TRUE(answers.Take(key, 1)) << "and so does the first again after it";
    // Value 1 was the last taken, so only this Await lets the next Take succeed. It covers one
    // Take: the repeat after it is refused.
    answers.Await(key);
    EXPECT_TRUE(answers.Take(key, 1)) << "asked again";
    EXPECT_FALSE(answers.Take(key, 1));
    EXPECT_TRUE(answers.Take({3, 8, 0, 0}, 1)) << "another request id";
}

TEST(AwaitedAnswersTest, EachKeptAnswerIsKeyedByWhatItsRequestNamed) {
    const struct {
        const char* text;
        // In order: message type, response or request id, port or list index, then page or panel
        // index. Parts a message lacks are 0, so type 29 gives {29, 0, 0, 0}.
        AnswerKey key;
    } rows[] = {
        {R"({"messageType":29,"status":4})", {29, 0, 0, 0}},
        {R"({"messageType":39,"matrix":[]})", {39, 0, 0, 0}},
        {R"({"messageType":3,"responseId":7,"port":{"portIndex":4}})", {3, 7, 4, 0}},
        {R"({"messageType":7,"portIndex":4,"setupPageIndex":2,"responseId":7})", {7, 7, 4, 2}},
        {R"({"messageType":41,"responseId":7,"keyPanel":{"portIndex":4,"keyPanelIndex":1}})", {41, 7, 4, 1}},
        {R"({"messageType":53,"responseId":2,"pls":[{"index":5}]})", {53, 2, 5, 0}},
        {R"({"messageType":82,"requestId":9,"assignmentGroup":[{"index":3}]})", {82, 9, 3, 0}},
    };
    for (const auto& row : rows) {
        const auto message = Parsed(row.text);
        ASSERT_TRUE(message) << row.text;
        EXPECT_EQ(keptAnswerKey(*message), row.key) << row.text;
    }
    // A port index alone does not make a message kept; the type decides.
    EXPECT_FALSE(keptAnswerKey(*Parsed(R"({"messageType":44,"port":{"portIndex":4}})"))) << "an update is not kept";
}

} // namespace
} // namespace tavro_desktopclient::testing
