/*
 * Checks which function lists a matrix has, when they count as complete and when an alpha is
 * already taken. The cases build a root configuration, some with a pending one on top, and feed
 * received lists and functions into the root's matrices. Matrix 0 is there from the start and
 * others have to be obtained first. A pending matrix takes over the lists its base has, so the
 * base matrix must exist before it.
 */
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/tests/model_test_records.h"
#include "gateway/model/vizedo_matrix.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

namespace Types = IntercomDefinitions;

// The types come in the order in which functionLists() walks them, and the expected vectors below
// count on that order being ascending.
std::vector<std::uint8_t> typesOf(const VizedoMatrix& matrix) {
    std::vector<std::uint8_t> types;
    for (const auto& [type, list] : matrix.functionLists()) types.push_back(type);
    return types;
}

TEST(VizedoMatrixTest, RootMatricesCarryTheirTypes) {
    IntercomConfiguration root;
    const VizedoMatrix& matrix0 = *root.matrix(0);
    // Eighteen types: the nine that each root matrix has and nine more that belong to matrix 0.
    EXPECT_EQ(typesOf(matrix0),
              (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 32, 33, 55, 59, 64}));
    const FunctionList& spcl = *matrix0.GetFunctionList(Types::SPCL);
    // The twelve functions are there before any data is received, because the constructor of
    // matrix 0 fills this list itself.
    EXPECT_EQ(spcl.functionCount(), 12);
    EXPECT_EQ(spcl.function(6)->alpha(1).text.value(), "DIM");
    EXPECT_EQ(spcl.function(0)->alpha(4).text.value(), "----");

    const VizedoMatrix& matrix1 = *root.obtainMatrix(1);
    EXPECT_EQ(typesOf(matrix1), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 9, 14}));
    EXPECT_EQ(matrix1.GetFunctionList(Types::MatrixName), nullptr);
    EXPECT_EQ(matrix1.GetFunctionList(Types::InputAlpha), nullptr);
    EXPECT_EQ(matrix1.GetFunctionList(Types::SPCL)->functionCount(), 0) << "only matrix 0 has the special functions";
    EXPECT_EQ(root.matrixCount(), 2);
}

TEST(VizedoMatrixTest, PendingMatrixHasItsParentsListsOnly) {
    IntercomConfiguration root;
    root.obtainMatrix(2);
    IntercomConfiguration pending(&root);
    EXPECT_EQ(pending.matrix(2), root.matrix(2)) << "found in the base until the pending one exists";
    VizedoMatrix& matrix2 = *pending.obtainMatrix(2);
    EXPECT_NE(&matrix2, root.matrix(2));
    EXPECT_EQ(matrix2.base(), root.matrix(2));
    EXPECT_EQ(typesOf(matrix2), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 9, 14}));
    // A pending matrix does not create a list that its base lacks. The count of nine after the
    // call shows that nothing was added on the way.
    EXPECT_EQ(matrix2.GetOrCreateFunctionList(Types::MatrixName), nullptr);
    EXPECT_EQ(typesOf(matrix2).size(), 9u);
    EXPECT_EQ(matrix2.GetFunctionList(Types::Port)->base(), root.matrix(2)->GetFunctionList(Types::Port));
    EXPECT_EQ(pending.obtainMatrix(7), nullptr) << "the base has no matrix 7";
    // Three covers the indexes 0 to 2, although matrix 1 was never asked for.
    EXPECT_EQ(pending.matrixCount(), 3) << "the root's count";
}

TEST(VizedoMatrixTest, CompletenessIgnoresNameGroupAndLookupLists) {
    IntercomConfiguration root;
    VizedoMatrix& matrix1 = *root.obtainMatrix(1);
    EXPECT_FALSE(matrix1.AreFunctionListsComplete()) << "no colours received yet";
    for (const auto& [type, list] : matrix1.functionLists()) {
        // The list is looked up again because the loop binds its entries as const. The update
        // changes lists but adds none, so the iteration stays valid.
        matrix1.GetFunctionList(type)->updateFromModel(Testing::namedList(type, 0));
    }
    EXPECT_TRUE(matrix1.AreFunctionListsComplete());
    // A MatrixName list that is incomplete does not count.
    VizedoMatrix& matrix0 = *root.matrix(0);
    Tessel::Model::FunctionListModel names(Types::MatrixName);
    // Announces three names without delivering one, which keeps the list incomplete while all the
    // others are filled.
    names.functionCount = 3;
    matrix0.GetFunctionList(Types::MatrixName)->updateFromModel(names);
    EXPECT_FALSE(matrix0.GetFunctionList(Types::MatrixName)->isDataComplete());
    for (const auto& [type, list] : matrix0.functionLists()) {
        if (type != Types::MatrixName) {
            // SPCL gets its full twelve functions; the other lists are complete with none.
            matrix0.GetFunctionList(type)->updateFromModel(Testing::namedList(type, type == Types::SPCL ? 12 : 0));
        }
    }
    EXPECT_TRUE(matrix0.AreFunctionListsComplete());
}

TEST(VizedoMatrixTest, RootMatrixPreviewsNothing) {
    IntercomConfiguration root;
    PreviewChangeItems items;
    root.matrix(0)->GeneratePreviewItems(items);
    EXPECT_TRUE(items.empty());
}

TEST(VizedoMatrixTest, AlphaInUseIgnoresTheFunctionAndItsInputAlphaTwin) {
    IntercomConfiguration root;
    Tessel::Model::FunctionModel port5(Types::Port, 5);
    port5.alpha(1).text = "ABCD";
    root.matrix(0)->GetFunctionList(Types::Port)->updateFunction(port5);
    const VizedoMatrix& matrix0 = *root.matrix(0);
    EXPECT_FALSE(matrix0.IsAlphaInUse(Types::InputAlpha, 5, "ABCD"));
    EXPECT_FALSE(matrix0.IsAlphaInUse(Types::Port, 5, "ABCD"));
    EXPECT_TRUE(matrix0.IsAlphaInUse(Types::Port, 6, "ABCD"));
    EXPECT_TRUE(matrix0.IsAlphaInUse(Types::PartyLine, 5, "ABCD"));
    EXPECT_FALSE(matrix0.IsAlphaInUse(Types::PartyLine, 5, "WXYZ"));
}

TEST(VizedoMatrixTest, ShrinkingARootListLeavesPendingFunctionsABase) {
    IntercomConfiguration root;
    FunctionList& rootPorts = *root.matrix(0)->GetFunctionList(Types::Port);
    for (std::uint16_t index = 0; index < 3; ++index) {
        Tessel::Model::FunctionModel port(Types::Port, index);
        port.alpha(1).text = "P" + std::to_string(index);
        rootPorts.updateFunction(port);
    }
    IntercomConfiguration pending(&root);
    // The new pending function keeps a pointer to port 2 of the root, which is the function
    // trimmed below.
    Function& edited = pending.matrix(0)->GetFunctionList(Types::Port)->getOrCreateFunction(2);
    ASSERT_NE(edited.base(), nullptr);
    Tessel::Model::FunctionListModel smaller(Types::Port);
    // A count of 2 leaves indexes 0 and 1, so index 2 falls away.
    smaller.functionCount = 2;
    rootPorts.updateFromModel(smaller);
    EXPECT_EQ(rootPorts.function(2), nullptr);
    // Reads through the pointer taken before the trim. If the root destroyed the function, base()
    // would dangle here.
    EXPECT_FALSE(edited.base()->isPresent()) << "the trimmed root function is still there to read";
}

} // namespace
} // namespace ArdoVizedo::Model
