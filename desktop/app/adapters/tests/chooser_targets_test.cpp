/*
 * Runs the save and open resolvers against a real temporary folder, since their verdicts depend on
 * what exists on disk. The fixture builds the same small tree for each test: a subfolder, a file
 * with the filter's extension and one without. The tables pair a typed name with the expected
 * verdict and path; separate checks cover absolute paths and the wording of refusals.
 */
#include "desktop/app/adapters/chooser_targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tavro_desktopclient::resolveOpenTarget;
using tavro_desktopclient::resolveSaveTarget;
using Verdict = tavro_desktopclient::SaveTarget::Verdict;
using OpenVerdict = tavro_desktopclient::OpenTarget::Verdict;

class ChooserTargets : public ::testing::Test {
protected:
    // Opening for writing is what creates the two empty files. "plain" has no extension so that it
    // can be opened by its bare name and also stand in as a parent that is not a folder.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir("sub folder");
        QFile existing(dir_.filePath("kept.kwb"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        QFile plain(dir_.filePath("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // The save resolver cleans its paths, so the expected ones are cleaned too before the texts
    // are compared.
    QString in(const QString& name) const { return QDir::cleanPath(dir_.filePath(name)); }
    QTemporaryDir dir_;
};

TEST_F(ChooserTargets, TheTypedNameIsWrittenAsItStandsWithTheFiltersExtensionWhenNoneIsTyped) {
    // "kept" and "kept.kwb" end at the same existing file, one through the added extension. "sub
    // folder" is recognised before an extension is added, while "sub folder/inner" is a new file
    // in it.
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
    // The shown folder does not exist, yet the verdict is Write: the parent that gets checked is
    // the one in the absolute path.
    EXPECT_EQ(absolute.verdict, Verdict::Write);
    EXPECT_EQ(absolute.path, in("elsewhere.xlsx"));
}

TEST_F(ChooserTargets, WhatCannotBeWrittenIsRefusedWithTheReason) {
    // The names fail for different reasons: nothing typed, only blanks, a missing parent, a parent
    // that is a file, and a null character inside the name.
    for (const QString& typed :
         {QString(), QString("   "), QString("missing/x"), QString("plain/x"), QString("bad") + QChar(0) + "name"}) {
        const auto target = resolveSaveTarget(dir_.path(), typed, "kwb");
        EXPECT_EQ(target.verdict, Verdict::Refused) << typed.toStdString();
        EXPECT_FALSE(target.error.isEmpty()) << typed.toStdString();
    }
    EXPECT_TRUE(resolveSaveTarget(dir_.path(), "missing/x", "kwb").error.contains("does not exist"));
    EXPECT_TRUE(resolveSaveTarget(dir_.path(), "plain/x", "kwb").error.contains("is not a folder"));
}

// An open reads the file named as typed, or with the filter's extension
// where that is the file there; what is not there is said, not sent.
TEST_F(ChooserTargets, AnOpenReadsTheNamedFileOrSaysWhyNot) {
    // "kept" does not exist as typed, so "kept.kwb" is read; "plain" does exist and gets no
    // extension. A refusal reports the path as typed, "missing" and not "missing.kwb".
    struct Case {
        QString typed;
        OpenVerdict verdict;
        QString path; // relative to the folder
    } const cases[] = {
        {"kept", OpenVerdict::Read, "kept.kwb"},      {"kept.kwb", OpenVerdict::Read, "kept.kwb"},
        {"plain", OpenVerdict::Read, "plain"},        {"sub folder", OpenVerdict::OpenFolder, "sub folder"},
        {"missing", OpenVerdict::Refused, "missing"}, {"sub folder/kept", OpenVerdict::Refused, "sub folder/kept"},
    };
    for (const Case& c : cases) {
        const auto target = resolveOpenTarget(dir_.path(), c.typed, "kwb");
        EXPECT_EQ(target.verdict, c.verdict) << c.typed.toStdString();
        EXPECT_EQ(target.path, in(c.path)) << c.typed.toStdString();
        // An error text is expected exactly when the verdict is Refused.
        EXPECT_EQ(target.error.isEmpty(), c.verdict != OpenVerdict::Refused) << c.typed.toStdString();
    }
    EXPECT_TRUE(resolveOpenTarget(dir_.path(), "missing", "kwb").error.contains("does not exist"));
    for (const QString& typed : {QString(), QString("  "), QString("bad") + QChar(0)})
        EXPECT_EQ(resolveOpenTarget(dir_.path(), typed, "kwb").verdict, OpenVerdict::Refused) << typed.toStdString();
}

} // namespace
