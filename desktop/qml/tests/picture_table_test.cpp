/*
 * Checks the picture table against what depends on it: the names in the views, the embedded
 * images, the icon font and the palette. The PictureTable fixture parses the table from the source
 * tree before each test, and its tests then compare the rows with the embedded files. The reader
 * is also tested alone on small faulty tables. The renderer is run as a separate process on tables
 * that ask for something that does not exist.
 */
#include "desktop/qml/images/picture_table.h"
#include "desktop/qml/tests/view_picture_names.h"
#include "testing/support/child_process.h"

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavro_desktopclient::testing {
namespace {

using pictures::PictureRow;

QString sourceDir() { return QString(std::getenv("ARDO_SOURCE_DIR")); }

// A file that can't be opened gives the same empty text as an empty one, so the tests check that
// the parsed result has content before relying on it.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The search goes through the subfolders and takes the first match, so the palette may move within
// desktop/qml, but a second Colors.qml there would make the choice uncertain.
QString paletteFile() {
    QDirIterator found(sourceDir() + "/desktop/qml", {"Colors.qml"}, QDir::Files, QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
}

QString tableFile() { return sourceDir() + "/desktop/qml/images/picture_table.txt"; }

class PictureTable : public ::testing::Test {
protected:
    void SetUp() override {
        const pictures::PictureTable table = pictures::readPictureTable(readText(tableFile()));
        ASSERT_EQ(table.error, QString());
        rows_ = table.rows;
        // An empty table parses without an error, and every loop over the rows would then pass
        // without checking anything.
        ASSERT_FALSE(rows_.isEmpty());
    }
    QList<PictureRow> rows_;
};

TEST_F(PictureTable, EveryNameTheViewsWriteHasARowAndEveryRowIsEmbedded) {
    QSet<QString> files;
    for (const PictureRow& row : rows_)
        for (const auto& state : row.states) {
            // The file names are gathered in the same pass, so that the names from the views can
            // be looked up afterwards; a file that is embedded but has no row still fails there.
            files.insert(state.file);
            EXPECT_TRUE(QFile::exists(":/qml/" + state.file)) << state.file.toStdString();
        }
    for (const QString& name : viewPictureNames()) EXPECT_TRUE(files.contains(name)) << name.toStdString();
}

// Screens of device pixel ratio 2 take the twin, drawn at twice the pixels.
TEST_F(PictureTable, EveryPictureHasATwinAtTwiceItsPixels) {
    for (const PictureRow& row : rows_)
        for (const auto& state : row.states) {
            if (!state.file.endsWith(".png")) continue;
            const QString twin = QString(state.file).replace(QRegularExpression("\\.png$"), "@2x.png");
            // A missing twin loads as a null image of size 0x0 and fails this comparison too,
            // because the reader refuses a size of 0.
            EXPECT_EQ(QImage(":/qml/" + twin).size(), row.size * 2) << twin.toStdString();
        }
}

TEST_F(PictureTable, EveryGlyphIsInTheFontAndEveryColourInThePalette) {
    const QHash<QString, char32_t> codepoints = pictures::readCodepoints(readText(ARDO_ICON_CODEPOINTS));
    const QHash<QString, QString> palette = pictures::readPalette(readText(paletteFile()));
    const QRawFont font(QString(ARDO_ICON_FONT), 24);
    ASSERT_TRUE(font.isValid());
    // These checks stop the test when a source file could not be read, instead of reporting every
    // row as a fault.
    ASSERT_GT(codepoints.size(), 1000);
    ASSERT_TRUE(palette.contains("white"));
    for (const PictureRow& row : rows_) {
        for (const auto& state : row.states) EXPECT_TRUE(palette.contains(state.colour)) << state.file.toStdString();
        // Only rows of this kind name a glyph in `what`; the colours above are checked for every
        // kind.
        if (row.kind != "icon") continue;
        // Must come before the lookup below, where a missing key would quietly yield code point 0.
        ASSERT_TRUE(codepoints.contains(row.what)) << row.what.toStdString();
        EXPECT_TRUE(font.supportsCharacter(codepoints[row.what])) << row.what.toStdString();
    }
}

// Same size, the same coverage pixel by pixel, each drawn in its state's
// colour alone, and no two states in one colour.
TEST_F(PictureTable, StatesOfOneRowDifferOnlyInColour) {
    const QHash<QString, QString> palette = pictures::readPalette(readText(paletteFile()));
    // Counts the images examined, so that a table without any row of several states fails instead
    // of passing unexamined.
    int compared = 0;
    for (const PictureRow& row : rows_) {
        if (row.states.size() < 2) continue;
        QSet<QRgb> colours;
        QImage first;
        for (const auto& state : row.states) {
            SCOPED_TRACE(state.file.toStdString());
            // One common format makes the pixels comparable, and this one stores colour not
            // multiplied by alpha.
            const QImage image = QImage(":/qml/" + state.file).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), row.size);
            // Colours are compared by value, so two palette names for the same colour count as a
            // repeat.
            const QRgb colour = QColor(palette.value(state.colour)).rgb();
            EXPECT_FALSE(colours.contains(colour)) << "a second state in " << state.colour.toStdString();
            colours.insert(colour);
            if (first.isNull()) first = image;
            // The sizes must agree before the loop reads `first` at the same coordinates. The
            // first state is compared with itself, which leaves its own colour as the real check.
            bool sameCoverage = image.size() == first.size();
            bool ownColour = true;
            for (int y = 0; sameCoverage && y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    sameCoverage = sameCoverage && qAlpha(pixel) == qAlpha(first.pixel(x, y));
                    // Only fully opaque pixels must match the colour exactly; the mask drops the
                    // alpha byte from both sides. Partly covered pixels are held to equal alpha
                    // alone.
                    if (qAlpha(pixel) == 255) ownColour = ownColour && (pixel & 0xffffff) == (colour & 0xffffff);
                }
            EXPECT_TRUE(sameCoverage);
            EXPECT_TRUE(ownColour);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(PictureTableReader, AFaultyRowNamesItsLineAndFault) {
    struct Case {
        const char* table;
        const char* fault;
    };
    const Case cases[] = {
        {"icon close 24\n", "line 1: no state"},
        {"# note\nbadge close 24 | default white a.png\n", "line 2: unknown kind \"badge\""},
        {"icon close 24x | default white a.png\n", "bad size \"24x\""},
        {"icon close 0 | default white a.png\n", "bad size \"0\""},
        {"icon close 24 | pressed white a.png\n", "unknown state \"pressed\""},
        {"icon close 24 | default white a.png | default grey b.png\n", "state \"default\" twice"},
        {"icon close 24 | default white\n", "expected <state> <colour> <file>"},
        {"icon close 24 | default white a.png\nicon add 24 | default white a.png\n", "line 2: \"a.png\" named twice"},
    };
    for (const Case& c : cases) {
        const pictures::PictureTable table = pictures::readPictureTable(c.table);
        EXPECT_TRUE(table.error.contains(c.fault)) << c.table << " gave: " << table.error.toStdString();
    }
    // The file name runs to the end of its entry, blanks included, and a size of two numbers is
    // width by height.
    const pictures::PictureTable blanks =
        pictures::readPictureTable("device trunk 64x40 | default grey_text_2 TRUNK Thumbnail firmware update.png\n");
    ASSERT_EQ(blanks.error, QString());
    EXPECT_EQ(blanks.rows.first().states.first().file, "TRUNK Thumbnail firmware update.png");
    EXPECT_EQ(blanks.rows.first().size, QSize(64, 40));
}

// The build's renderer refuses what does not exist, naming the file whose
// row asks for it.
TEST(PictureRenderer, AGlyphColourOrFamilyThatDoesNotExistFailsNamingTheFile) {
    const char* rows[] = {
        "icon no_such_glyph 24 | default white close_white.png",
        "icon close 24 | default no_such_colour close_white.png",
        "device no_such_family 64x40 | default white close_white.png",
    };
    for (const char* row : rows) {
        QTemporaryDir folder;
        QFile table(folder.filePath("table.txt"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(QByteArray("icon add 24 | default white greyPlus.png\n") + row + "\n");
        // Closing writes out the buffered text before the other process opens the file.
        table.close();
        QProcess renderer;
        renderer.setChildProcessModifier(ArdoTesting::EndingWithThisProcess());
        renderer.start(ARDO_PICTURE_RENDERER,
                       {table.fileName(), paletteFile(), ARDO_ICON_FONT, ARDO_ICON_CODEPOINTS, folder.path()});
        // False when the program did not start or ran past a minute; the exit code below would
        // then mean nothing.
        ASSERT_TRUE(renderer.waitForFinished(60000));
        EXPECT_NE(renderer.exitCode(), 0) << row;
        const QString message = QString::fromUtf8(renderer.readAllStandardError());
        EXPECT_TRUE(message.contains("line 2 (close_white.png)")) << message.toStdString();
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
