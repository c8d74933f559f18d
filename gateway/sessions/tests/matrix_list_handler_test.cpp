// The matrix list: every matrix whose name function has some text.

#include <gtest/gtest.h>

#include "api/query_messages.h"
#include "gateway/sessions/matrix_list_handler.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using Tessel::Model::FunctionModel;

FunctionModel Names(std::uint16_t matrix, std::vector<std::string> texts) {
    FunctionModel function(7, matrix);
    for (std::size_t size = 1; size <= texts.size(); ++size) {
        function.alpha(static_cast<std::uint8_t>(size)).text = texts[size - 1];
    }
    return function;
}

Tessel::Model::ConfigurationModelSet FourMatrices() {
    auto set = Testing::SmallIntercom();
    Tessel::Model::FunctionListModel names(7);
    names.functionCount = 4;
    names.setFunction(0, Names(0, {"ICOM", "ICOM01", "ICOM0001", "ICOM0001"}));
    names.setFunction(1, Names(1, {"M1"}));           // only the 4-character alpha
    names.setFunction(2, Names(2, {"", "", "", ""})); // texts present, all empty
    names.setFunction(3, FunctionModel(7, 3));        // no text at all
    set.matrices[0].emplace(7, names);
    return set;
}

TEST(MatrixListHandlerTest, ListsTheMatricesThatHaveAName) {
    Testing::SessionFixture fixture(Testing::Loaded::FromFile, FourMatrices());
    const auto response = fixture.session->GetMatrixListHandler().ProcessMatrixListRequest();
    ASSERT_NE(response, nullptr);
    const auto& matrices = response->GetMatrices();
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(matrices[0].GetMatrixIndex(), 0);
    EXPECT_EQ(matrices[0].GetAlpha(4).text, "ICOM0001");
    EXPECT_EQ(matrices[1].GetMatrixIndex(), 1);
    EXPECT_EQ(matrices[1].GetAlpha(1).text, "M1");
    EXPECT_FALSE(matrices[1].GetAlpha(2).text.has_value());
}

// Never silence: the desktop learns that the list will not come.
TEST(MatrixListHandlerTest, WithoutAConfigurationTheAnswerIsTheTimeoutError) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    int errors = 0;
    const auto token = session->GetErrorResponseEvent().Subscribe([&](auto&, const auto&) { ++errors; });
    EXPECT_EQ(session->GetMatrixListHandler().ProcessMatrixListRequest(), nullptr);
    EXPECT_EQ(errors, 1);
}

TEST(MatrixListHandlerTest, NamesThatDoNotComeAreATimeoutUnlessCancelled) {
    Testing::SessionFixture fixture(Testing::Loaded::FromFirstReports);
    ASSERT_NE(fixture.session->GetClientConfig(), nullptr);
    EXPECT_EQ(fixture.session->GetMatrixListHandler().ProcessMatrixListRequest(), nullptr);
    EXPECT_EQ(fixture.TimeoutErrors(), 1);
    fixture.session->GetChangeHandler().CancelActiveRequests();
    EXPECT_EQ(fixture.session->GetMatrixListHandler().ProcessMatrixListRequest(), nullptr);
    EXPECT_EQ(fixture.TimeoutErrors(), 1) << "a cancelled wait is silent";
}

TEST(MatrixListHandlerTest, MakeMatrixInfoTakesTheTextsAChangeCarries) {
    const auto info = MatrixListHandler::MakeMatrixInfo(5, Names(0, {"A", "", "C"}));
    EXPECT_EQ(info.GetMatrixIndex(), 5);
    EXPECT_EQ(info.GetAlpha(1).text, "A");
    EXPECT_EQ(info.GetAlpha(2).text, "");
    EXPECT_EQ(info.GetAlpha(3).text, "C");
    EXPECT_FALSE(info.GetAlpha(4).text.has_value());
}

} // namespace
} // namespace ArdoVizedo
