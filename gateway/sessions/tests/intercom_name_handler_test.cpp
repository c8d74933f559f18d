// The intercom's own name: read, changed as a pending change, refused when a
// short alpha is not plain ASCII.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "api/query_messages.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::IntercomNameChangeRequest;

std::optional<std::string> Alpha(const QuenbyMessages::IntercomNameMessage& message, int size) {
    return message.GetAlphas().GetAlpha(size).text;
}

TEST(IntercomNameHandlerTest, WithoutAConfigurationTheAnswersSayItFailed) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    const auto name = session->GetIntercomNameHandler().ProcessIntercomNameRequest();
    EXPECT_FALSE(Alpha(*name, 1));
    EXPECT_EQ(session->GetIntercomNameHandler().ProcessIntercomNameChange(IntercomNameChangeRequest())->GetResult(), 5);
}

TEST(IntercomNameHandlerTest, ReadsTheCurrentName) {
    Testing::SessionFixture fixture;
    const auto name = fixture.session->GetIntercomNameHandler().ProcessIntercomNameRequest();
    EXPECT_EQ(Alpha(*name, 1), "ICOM");
    EXPECT_EQ(Alpha(*name, 2), "ICOM01");
    EXPECT_EQ(Alpha(*name, 3), "ICOM0001");
}

// Without Unicode alphas the 8W text is dropped; the others become pending.
TEST(IntercomNameHandlerTest, TheUnicodeAlphaNeedsItsCapability) {
    Testing::SessionFixture fixture;
    IntercomNameChangeRequest request;
    request.GetAlphas().SetAlpha4("NEW1");
    request.GetAlphas().SetAlpha8("NEWNAME8");
    request.GetAlphas().SetAlpha8U("\xc3\x9cNICODE");
    const auto response = fixture.session->GetIntercomNameHandler().ProcessIntercomNameChange(request);
    EXPECT_EQ(response->GetResult(), 0);
    EXPECT_EQ(Alpha(*response, 1), "NEW1");
    EXPECT_EQ(Alpha(*response, 3), "NEWNAME8");
    EXPECT_FALSE(Alpha(*response, 4));
    EXPECT_EQ(fixture.pending().intercomNameAlpha(3), "NEWNAME8");
    EXPECT_EQ(fixture.pending().intercomNameAlpha(4), "ICOM0001");
    EXPECT_EQ(fixture.PendingTexts().size(), 2u);
}

// A non-ASCII letter in a short alpha: refused, answered with the names the
// request tried to change, and nothing becomes pending.
TEST(IntercomNameHandlerTest, ANonAsciiShortAlphaIsRefused) {
    Testing::SessionFixture fixture;
    IntercomNameChangeRequest request;
    request.GetAlphas().SetAlpha6("NEW01");
    request.GetAlphas().SetAlpha8("N\xc3\x89WNAME");
    const auto response = fixture.session->GetIntercomNameHandler().ProcessIntercomNameChange(request);
    EXPECT_EQ(response->GetResult(), 4);
    EXPECT_FALSE(Alpha(*response, 1));
    EXPECT_EQ(Alpha(*response, 2), "ICOM01");
    EXPECT_EQ(Alpha(*response, 3), "ICOM0001");
    EXPECT_TRUE(fixture.PendingTexts().empty());
    EXPECT_FALSE(fixture.session->GetChangeHandler().Undo()->GetUndoAvailable());
}

} // namespace
} // namespace ArdoVizedo
