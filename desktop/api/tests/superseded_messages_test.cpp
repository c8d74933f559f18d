// Which messages of a received batch a later one supersedes: only change
// answers and updates alike in what they address and the fields they carry.
#include "desktop/api/superseded_messages.h"

#include "api/factory.h"
#include "api/tavro_message.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

// The names argument is spliced raw into the alphas object, so it holds whole pairs such as
// "alpha4":"A". The extra text lands after the resource but inside the same resourceChange entry,
// and must therefore begin with a comma.
std::string nameAnswer(int port, const std::string& names, const std::string& extra = "") {
    return R"({"messageType":49,"result":0,"resourceChange":[{"resource":{"resourceIndex":)" + std::to_string(port) +
           R"(,"matrixIndex":0,"resourceType":0,"alphas":{)" + names + "}}" + extra +
           R"(}],"changeStatistics":{"pendingChangeCount":3}})";
}

// The port goes into the resource list, countedPort only into the address under changeStatistics.
// Two answers for port 0 can thus differ solely in whose pending changes they count.
std::string applyAnswer(int type, int port, int countedPort = 0) {
    return R"({"messageType":43,"type":)" + std::to_string(type) +
           R"(,"status":1,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":)" + std::to_string(port) +
           R"(}],"changeStatistics":{"pendingChangeCount":1,"resourceChanges":[{"resourceAddress":)"
           R"({"matrixIndex":0,"resourceType":0,"resourceIndex":)" +
           std::to_string(countedPort) + R"(},"pendingChangeCount":2}]}})";
}

// The fields follow portIndex inside the port object and need a leading comma: 0 with
// ,"pageCount":2 gives "port":{"portIndex":0,"pageCount":2}.
std::string portUpdate(int port, const std::string& fields = "") {
    return R"({"messageType":44,"port":{"portIndex":)" + std::to_string(port) + fields + "}}";
}

struct Batch {
    const char* what;
    std::vector<std::string> texts;
    // One flag per text, in the same order; the check below indexes it by message, so a shorter
    // list would be read past its end.
    std::vector<bool> kept;
};

// The cases vary one thing at a time. A new alpha4 or pageCount value lets the later message
// replace the earlier, while a different warning value keeps both.
TEST(SupersededMessages, OnlyALaterAnswerOrUpdateAlikeInAddressAndFieldsDropsAnEarlierOne) {
    const std::string list = R"({"messageType":2,"resource":[{"resourceIndex":1,"resourceType":0}]})";
    const Batch batches[] = {
        {"the same port renamed twice, with its apply and update between",
         {nameAnswer(0, R"("alpha4":"A")"), applyAnswer(2, 0), portUpdate(0), nameAnswer(0, R"("alpha4":"B")"),
          applyAnswer(2, 0), portUpdate(0)},
         {false, false, false, true, true, true}},
        {"two ports", {nameAnswer(0, R"("alpha4":"A")"), nameAnswer(1, R"("alpha4":"A")")}, {true, true}},
        {"other names of one port", {nameAnswer(0, R"("alpha4":"A")"), nameAnswer(0, R"("alpha8":"A")")}, {true, true}},
        {"warnings of their own",
         {nameAnswer(0, R"("alpha4":"A")", R"(,"changeResult":[{"param":4,"warning":1}])"),
          nameAnswer(0, R"("alpha4":"B")", R"(,"changeResult":[{"param":4,"warning":0}])")},
         {true, true}},
        {"the same warning again",
         {nameAnswer(0, R"("alpha4":"A")", R"(,"changeResult":[{"param":4,"warning":1}])"),
          nameAnswer(0, R"("alpha4":"B")", R"(,"changeResult":[{"param":4,"warning":1}])")},
         {false, true}},
        {"an apply and a clear", {applyAnswer(2, 0), applyAnswer(3, 0)}, {true, true}},
        {"counts of another port", {applyAnswer(2, 0, 0), applyAnswer(2, 0, 1)}, {true, true}},
        {"a port's other fields", {portUpdate(0, R"(,"pageCount":2)"), portUpdate(0)}, {true, true}},
        {"a port's field anew",
         {portUpdate(0, R"(,"pageCount":2)"), portUpdate(0, R"(,"pageCount":3)")},
         {false, true}},
        {"a refusal as a whole",
         {R"({"messageType":49,"result":2})", R"({"messageType":49,"result":2})"},
         {true, true}},
        {"lists, never dropped", {list, list}, {true, true}},
    };
    for (const Batch& batch : batches) {
        std::vector<std::shared_ptr<QuenbyMessages::TavroMessage>> messages;
        for (const std::string& text : batch.texts) {
            messages.push_back(QuenbyMessages::ParseQuenbyMessage(text).message);
            // Null is also the mark of a dropped message, so a text that fails to parse must stop
            // the test here before it can pass for one.
            ASSERT_TRUE(messages.back()) << text;
        }
        // The return value must equal the number of false flags: 3 for the first batch, where each
        // of the last three messages replaces its counterpart.
        std::size_t expected = 0;
        for (const bool kept : batch.kept) expected += kept ? 0 : 1;
        EXPECT_EQ(DropSupersededMessages(messages), expected) << batch.what;
        // Dropped messages have to stay in the vector as null entries, not be erased, or index i
        // would no longer match its flag.
        for (std::size_t i = 0; i < messages.size(); ++i)
            EXPECT_EQ(messages[i] != nullptr, batch.kept[i]) << batch.what << ", message " << i;
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
