/*
 * Checks that a caption object rewrites a filter's button text whenever the filter's index list or
 * the application's alpha length changes, taking names from the lookup function it is given and
 * showing the button's earlier text again once the list is empty.
 */
#include "desktop/models/matrix_filter_caption.h"

#include <gtest/gtest.h>

namespace tavro_desktopclient {
namespace {

// Matrix 3 is named per alpha length; no other matrix exists.
QString matrixName(int matrixIndex, AlphaFormat::Type length) {
    if (matrixIndex != 3) return QString();
    switch (length) {
    case AlphaFormat::ALPHA_4: return QStringLiteral("ST-A");
    case AlphaFormat::ALPHA_6: return QStringLiteral("STUD-A");
    case AlphaFormat::ALPHA_8: return QStringLiteral("STUDIO-A");
    default: return QStringLiteral("Studio A");
    }
}

TEST(MatrixFilterCaption, CaptionFollowsIndexesAndTheApplicationAlphaLength) {
    const auto filter = MatrixFilterModel::create();
    const auto application = ApplicationModel::create();
    filter->setButtonDisplayText(QStringLiteral("All ICs"));
    MatrixFilterCaption caption(filter.data(), application.data(), matrixName);

    // No alpha length has been set yet, so ST-A also shows that the application starts out at
    // ALPHA_4.
    filter->setMatrixIndexList({3});
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("ST-A"));
    // ALPHA_8U has no case of its own in matrixName and takes the default branch.
    application->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("Studio A"));
    application->setApplicationAlphaLength(AlphaFormat::ALPHA_6);
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("STUD-A"));
    filter->setMatrixIndexList({3, 0});
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("Multi ..."));
    filter->setMatrixIndexList({});
    EXPECT_EQ(filter->buttonDisplayText(), QStringLiteral("All ICs"));
}

} // namespace
} // namespace tavro_desktopclient
