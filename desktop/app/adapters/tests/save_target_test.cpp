/*
 * Checks how a name typed in a save dialog is turned into a path and a verdict: write, overwrite,
 * open a folder or refuse. Each test gets its own temporary folder holding a subfolder, an
 * existing .kwb file and a file without an extension, and compares the resolved target with paths
 * inside it.
 */
#include "desktop/app/adapters/save_target.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tavro_desktopclient::resolveSaveTarget;
using Verdict = tavro_desktopclient::SaveTarget::Verdict;

class SaveTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir("sub folder");
        // Opening for writing is enough to create the empty file; the handle closes when SetUp
        // returns.
        QFile existing(dir_.filePath("kept.kwb"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        QFile plain(dir_.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // Cleaned, so that the comparison does not fail on separators or redundant parts of the
    // temporary path.
    QString in(const QString& name) const { return QDir::cleanPath(dir_.filePath(name)); }
    QTemporaryDir dir_;
};

// The extension is added before the file is looked for: "kept" becomes "kept.kwb", which exists,
// so it is an overwrite. A folder is recognised by the name as typed, so "sub folder" is opened
// and gets no extension, and "show.backup" already has one.
TEST_F(SaveTargets, TheTypedNameIsWrittenAsItStandsWithTheFiltersExtensionWhenNoneIsTyped) {
    struct Case {
        QString typed;
        Verdict verdict;
        QString path; // relative to the folder
    } const cases[] = {
        {"show", Verdict::Write, "show.kwb"},
        {"Studio 4 – Größe", Verdict::Write, "Studio 4 – Größe.kwb"},
        {"  leading blanks", Verdict::Write, "  leading blanks.kwb"},
        {"show.kwb", Verdict::Write, "show.kwb"},
        {"show.backup", Verdict::Write, "show.backup"},
        {"kept", Verdict::Overwrite, "kept.kwb"},
        {"kept.kwb", Verdict::Overwrite, "kept.kwb"},
        {"sub folder", Verdict::OpenFolder, "sub folder"},
        {"sub folder/inner", Verdict::Write, "sub folder/inner.kwb"},
    };
    for (const Case& c : cases) {
        const auto target = resolveSaveTarget(dir_.path(), c.typed, "kwb");
        EXPECT_EQ(target.verdict, c.verdict) << c.typed.toStdString();
        EXPECT_EQ(target.path, in(c.path)) << c.typed.toStdString();
        EXPECT_TRUE(target.error.isEmpty()) << c.typed.toStdString();
    }
    // An absolute path stands for itself, whatever folder is shown.
    const auto absolute = resolveSaveTarget("/nonexistent", in("elsewhere"), "xlsx");
    EXPECT_EQ(absolute.verdict, Verdict::Write);
    EXPECT_EQ(absolute.path, in("elsewhere.xlsx"));
}

TEST_F(SaveTargets, WhatCannotBeWrittenIsRefusedWithTheReason) {
    for (const QString& typed :
         {QString(), QString("   "), QString("missing/x"), QString("plain/x"), QString("bad") + QChar(0) + "name"}) {
        // The null character in the last name is joined on as a QChar, because a plain literal
        // would end there.
        const auto target = resolveSaveTarget(dir_.path(), typed, "kwb");
        EXPECT_EQ(target.verdict, Verdict::Refused) << typed.toStdString();
        EXPECT_FALSE(target.error.isEmpty()) << typed.toStdString();
    }
    // A parent that is missing and a parent that is a file are told apart in the message.
    EXPECT_TRUE(resolveSaveTarget(dir_.path(), "missing/x", "kwb").error.contains("does not exist"));
    EXPECT_TRUE(resolveSaveTarget(dir_.path(), "plain/x", "kwb").error.contains("is not a folder"));
}

} // namespace
