// The IFB gain tables of the views: output gain codes in half decibels,
// the DIM codes with their fader positions, and no result outside them.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient::testing {
namespace {

// The fixture is built anew for each test, so every test runs its calls against its own engine and
// its own copy of the harness object.
class GainTables : public ::testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQuick
import "qrc:/qml/gainTables.js" as GainTables
QtObject { function call(name, value) { var r = GainTables[name](value); return r === undefined ? "none" : String(r) } }
)",
                          QUrl("qrc:/qml/gain_tables_harness.qml"));
        // A fatal failure in SetUp() keeps the test body from running, so call() never meets a
        // null object_.
        object_.reset(component.create());
        ASSERT_TRUE(object_) << component.errorString().toStdString();
    }
    // Results come back as text, so whole and half decibels compare the same way: -19.5 arrives as
    // "-19.5". "none" stands for a function that returned undefined, which keeps it apart from an
    // empty text or a zero.
    QString call(const char* name, const QVariant& value) {
        QVariant result;
        QMetaObject::invokeMethod(object_.get(), "call", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, QString(name)),
                                  Q_ARG(QVariant, value));
        return result.toString();
    }

    // Declared before object_ so that it is destroyed after it; the object must not outlive its
    // engine.
    QQmlEngine engine_;
    std::unique_ptr<QObject> object_;
};

TEST_F(GainTables, OutputGainCodesAreHalfDecibelsFrom152To232) {
    const std::vector<std::pair<int, QString>> toDb = {{152, "-20"},  {153, "-19.5"}, {180, "-6"},
                                                       {192, "0"},    {212, "10"},    {232, "20"},
                                                       {151, "none"}, {233, "none"},  {255, "none"}};
    for (const auto& [code, db] : toDb) EXPECT_EQ(call("convertOutputGainValue", code), db) << code;
    // Halves are exact in a double, so the division brings no rounding: code 153 gives (153 - 192)
    // / 2.0 = -19.5.
    for (int code = 152; code <= 232; ++code)
        EXPECT_EQ(call("convertDbtoTesselEditOutputGain", (code - 192) / 2.0), QString::number(code)) << code;
    EXPECT_EQ(call("convertDbtoTesselEditOutputGain", 20.5), "none");
}

TEST_F(GainTables, DimCodesMapToDecibelsAndFaderPositionsBothWays) {
    const std::vector<std::tuple<int, QString, int>> rows = {
        {7, "-1", 20},  {8, "-2", 19},  {12, "-6", 15}, {16, "-10", 11}, {17, "-12", 10},
        {19, "-18", 8}, {20, "-21", 7}, {22, "-30", 5}, {23, "-36", 4},  {24, "-48", 3},
        {25, "-64", 2}, {26, "-80", 1}, {255, "255", 0}};
    // The last row lies apart from the run 7 to 26: code 255 has the text "255" and position 0,
    // and the number 255 leads back to it.
    for (const auto& [code, db, position] : rows) {
        EXPECT_EQ(call("convertDimGainValue", code), db) << code;
        EXPECT_EQ(call("convertDimGainValueToIndex", code), QString::number(position)) << code;
        EXPECT_EQ(call("convertIndextoTesselEditDimGain", position), QString::number(code)) << code;
        EXPECT_EQ(call("convertDbLeveltoTesselEditDimGain", db.toDouble()), QString::number(code)) << code;
    }
    // Covers the codes that the rows leave out, such as 9, which must give position 18.
    for (int code = 7; code <= 26; ++code)
        EXPECT_EQ(call("convertDimGainValueToIndex", code), QString::number(27 - code));
    EXPECT_EQ(call("convertDimGainValue", 6), "none");
    EXPECT_EQ(call("convertDimGainValue", 27), "none");
    // Position 20, for code 7, is the highest, so 21 is the first one without a code.
    EXPECT_EQ(call("convertIndextoTesselEditDimGain", 21), "none");
}

} // namespace
} // namespace tavro_desktopclient::testing
