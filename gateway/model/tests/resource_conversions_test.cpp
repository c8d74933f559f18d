// Resource records to function changes and back, reset records with the
// default names, and the address checks at full width.

#include "gateway/model/resource_conversions.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using QuenbyMessages::Data::EnabledFlag;
using QuenbyMessages::Data::Resource;
using Tessel::Model::FunctionModel;

// The number in a default name is the zero-based index plus one, padded to two digits for type 1
// and to three for type 0. Size 1 has room for four characters, so a longer name gives up part of
// its prefix there and keeps its digits: index 99 of type 1 is PL100 in sizes 2 to 4 but P100 in
// size 1.
TEST(ResourceConversionsTest, DefaultAlphaTexts) {
    struct Case {
        std::uint8_t matrix, type;
        std::uint16_t index;
        const char* size1;
        const char* longer; // sizes 2 to 4
    };
    const Case cases[] = {
        {0, 1, 0, "PL01", "PL01"}, {0, 1, 98, "PL99", "PL99"},   {0, 1, 99, "P100", "PL100"},
        {0, 0, 0, "N001", "N001"}, {0, 0, 999, "1000", "N1000"}, {2, 3, 0, "01SL", "01SL"},
    };
    for (const auto& c : cases) {
        const auto alphas = MakeDefaultAlphas(c.matrix, c.type, c.index, false);
        ASSERT_EQ(alphas.size(), 4u);
        EXPECT_EQ(alphas.at(1).value(), c.size1) << c.size1;
        for (std::uint8_t size = 2; size <= 4; ++size) {
            EXPECT_TRUE(alphas.at(size).isSet());
            EXPECT_EQ(alphas.at(size).value(), c.longer) << c.longer;
        }
    }
}

// The model's alpha slots 1 to 4 stand for Alpha4, Alpha6, Alpha8 and Alpha8U in that order, so
// this resource fills slots 1 and 4 and must leave slot 2 unset.
TEST(ResourceConversionsTest, ResourceToChangeAndBack) {
    Resource resource(7, 0, 1);
    resource.GetAlphas().SetAlpha4("AB");
    resource.GetAlphas().GetAlpha(4).isDuplicate = true;
    resource.GetAlphas().SetAlpha8U("ABCDEFGH");
    resource.GetTrunkedAlphas().SetAlpha6("TRUNK1");
    resource.SetDescription("desc");
    // The second flag is the scroll value. It reaches the model as true although the first flag is
    // false, so the first one does not hold the value back.
    resource.SetScrollTrunk(EnabledFlag(false, true));
    resource.SetLatch(EnabledFlag(true, false));
    resource.SetBackgroundColor("#00ff00");
    resource.SetTextColor("00ff00");
    resource.SetNullified(true);

    const auto change = ResourceToFunctionChange(resource);
    const FunctionModel& model = change.model;
    EXPECT_EQ(change.matrixIndex, 0);
    EXPECT_EQ(model.functionType(), 1);
    EXPECT_EQ(model.functionIndex(), 7);
    EXPECT_TRUE(model.isNullified());
    EXPECT_EQ(model.alpha(1).text.value(), "AB");
    EXPECT_FALSE(model.alpha(2).text.isSet());
    EXPECT_EQ(model.alpha(4).text.value(), "ABCDEFGH");
    EXPECT_FALSE(model.alpha(4).isDuplicate.isSet());
    EXPECT_EQ(model.trunkedAlpha(2).text.value(), "TRUNK1");
    EXPECT_EQ(model.description().value(), "desc");
    EXPECT_FALSE(model.extendedDescription().isSet());
    EXPECT_FALSE(model.localScroll().isSet());
    EXPECT_TRUE(model.trunkScroll().isSet() && model.trunkScroll().value());
    EXPECT_TRUE(model.latchDisable().isSet() && !model.latchDisable().value());
    // Read as one hexadecimal number, 00ff00 is 255 * 256 = 65280. The way back writes the digits
    // in capitals, hence #00FF00 at the end.
    EXPECT_EQ(model.backgroundColor().value(), 65280u);
    // A colour text that cannot be read still counts as set, so isSet alone does not tell that the
    // value is a colour.
    EXPECT_TRUE(model.textColor().isSet());
    EXPECT_EQ(model.textColor().value(), 0xFFFFFFFFu) << "a text without '#' is no colour (-1)";

    FunctionModel marked = model;
    // The mark is put on the model itself, so the check on the returned Alpha4 does not depend on
    // what the first conversion carried over.
    marked.alpha(1).isDuplicate = true;
    // The false in second place clears the first flag of the trunk scroll, while its value true
    // still comes back.
    const Resource back = FunctionModelToResourceWithSupport(marked, 0, {true, false, true, true, true});
    EXPECT_EQ(back.GetResourceIndex(), 7);
    EXPECT_EQ(back.GetMatrixIndex(), 0);
    EXPECT_EQ(back.GetResourceType(), 1);
    EXPECT_TRUE(back.GetNullified());
    EXPECT_EQ(back.GetAlphas().GetAlpha4().text, "AB");
    EXPECT_EQ(back.GetAlphas().GetAlpha4().isDuplicate, true);
    // A size without a text in the model must come back without one, not as an empty text.
    EXPECT_FALSE(back.GetAlphas().GetAlpha6().text.has_value());
    EXPECT_EQ(back.GetTrunkedAlphas().GetAlpha6().text, "TRUNK1");
    EXPECT_EQ(back.GetDescription(), "desc");
    EXPECT_EQ(back.GetScrollTrunk(), EnabledFlag(false, true)) << "trunk scroll does not apply";
    EXPECT_EQ(back.GetLatch(), EnabledFlag(true, false));
    EXPECT_FALSE(back.GetScrollLocal().has_value());
    EXPECT_EQ(back.GetBackgroundColor(), "#00FF00");
}

TEST(ResourceConversionsTest, AddressesAreCheckedAtFullWidth) {
    struct Case {
        int index, matrix, type;
        std::uint16_t functionIndex;
        std::uint8_t matrixIndex, functionType;
    };
    // The last three columns are what the narrow model fields must hold; 65535 and 255 mean no
    // address. Plain cutting to 16 and 8 bits would turn the last row into 65534, 249 and 232,
    // which look like real addresses.
    const Case cases[] = {
        {5, 1, 3, 5, 1, 3},
        {-1, -1, -1, 65535, 255, 255},
        {65535, 255, 255, 65535, 255, 255},
        {65536 + 4, 256, 256 + 3, 65535, 255, 255}, // never wrapped onto 4, 0 and 3
        {-2, -7, 1000, 65535, 255, 255},
    };
    for (const auto& c : cases) {
        const auto change = ResourceToFunctionChange(Resource(c.index, c.matrix, c.type));
        EXPECT_EQ(change.model.functionIndex(), c.functionIndex) << c.index;
        EXPECT_EQ(change.matrixIndex, c.matrixIndex) << c.matrix;
        EXPECT_EQ(change.model.functionType(), c.functionType) << c.type;
        // A reset goes through the same address check, so a bad index cannot end up resetting some
        // other function.
        const auto reset = MakeResetChange(Resource(c.index, c.matrix, c.type), false);
        EXPECT_EQ(reset.model.functionIndex(), c.functionIndex);
        EXPECT_EQ(reset.matrixIndex, c.matrixIndex);
    }
    // On the way back the largest value of each field becomes -1, the resource's own form of no
    // address. FunctionModel takes the type before the index, the reverse of Resource.
    const Resource none = FunctionModelToResource(FunctionModel(255, 65535), 255);
    EXPECT_EQ(none.GetResourceIndex(), -1);
    EXPECT_EQ(none.GetMatrixIndex(), -1);
    EXPECT_EQ(none.GetResourceType(), -1);
}

// A reset writes a default for each field the resource has set and leaves the others unset, so the
// carried values do not matter, just their presence.
TEST(ResourceConversionsTest, ResetTakesBackWhatTheResourceCarries) {
    Resource inputAlpha(4, 0, 10);
    inputAlpha.GetAlphas().SetAlpha4("X");
    inputAlpha.GetAlphas().SetAlpha8("X");
    inputAlpha.GetTrunkedAlphas().SetAlpha8U("X");
    inputAlpha.SetDescriptionEx("x");
    inputAlpha.SetScrollLocal(EnabledFlag(true, true));
    inputAlpha.SetTextColor("#123456");
    const auto reset = MakeResetChange(inputAlpha, false);
    const FunctionModel& model = reset.model;
    EXPECT_EQ(model.functionType(), 10);
    EXPECT_EQ(model.alpha(1).text.value(), "N005") << "an input alpha takes its port's names";
    EXPECT_FALSE(model.alpha(2).text.isSet());
    EXPECT_EQ(model.alpha(3).text.value(), "N005");
    EXPECT_EQ(model.trunkedAlpha(4).text.value(), "N005");
    EXPECT_FALSE(model.description().isSet());
    // A description is reset to a set but empty text; left unset, it would not be part of the
    // change.
    EXPECT_TRUE(model.extendedDescription().isSet());
    EXPECT_EQ(model.extendedDescription().value(), "");
    EXPECT_TRUE(model.localScroll().isSet());
    EXPECT_FALSE(model.localScroll().value());
    EXPECT_FALSE(model.trunkScroll().isSet());
    EXPECT_EQ(model.textColor().value(), 0u);
    EXPECT_FALSE(model.backgroundColor().isSet());

    // With true as second argument, index 0 of type 0 is named VA01, where false gives N001 in the
    // first test.
    Resource tarnelPort(0, 0, 0);
    tarnelPort.GetAlphas().SetAlpha6("X");
    EXPECT_EQ(MakeResetChange(tarnelPort, true).model.alpha(2).text.value(), "VA01");
    EXPECT_EQ(MakeResetChanges({tarnelPort, inputAlpha}, false).size(), 2u);
}

TEST(ResourceConversionsTest, SortedAlphaTextsAndOptionalTexts) {
    FunctionModel model(1, 0);
    model.alpha(1).text = "PL";
    model.alpha(2).text = "";
    model.alpha(3).text = "ABC";
    model.alpha(4).text = "PL";
    model.trunkedAlpha(2).text = "Z";
    // Empty texts and repeats drop out before sorting: PL, empty, ABC, PL becomes ABC, PL.
    EXPECT_EQ(SortedAlphaTexts(model), (std::vector<std::string>{"ABC", "PL"}));
    EXPECT_EQ(SortedTrunkedAlphaTexts(model), (std::vector<std::string>{"Z"}));

    Tessel::Model::OptionalText target;
    // The result tells whether the text changed, not whether the target was written. No value
    // leaves the target unset, and an empty text marks it as set yet returns false.
    EXPECT_FALSE(AssignOptionalText(target, std::nullopt));
    EXPECT_FALSE(target.isSet());
    EXPECT_FALSE(AssignOptionalText(target, std::string())) << "the previous text was empty too";
    EXPECT_TRUE(target.isSet());
    EXPECT_TRUE(AssignOptionalText(target, std::string("new")));
    EXPECT_FALSE(AssignOptionalText(target, std::string("new")));
}

} // namespace
} // namespace ArdoVizedo::Model
