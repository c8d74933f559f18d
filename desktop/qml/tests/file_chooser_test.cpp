// The program's file chooser as a person uses it: a name typed and Return
// pressed writes or reads that file, an existing file is written over only
// once confirmed, what cannot be written or read is said in the chooser, and
// each use starts afresh.
#include "desktop/app/adapters/qml_file_path_adapter.h"
#include "desktop/app/layout_audit.h"
#include "desktop/app/qml_type_registration.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tavro_desktopclient::testing {
namespace {

class FileChooser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerStyleSingletons();
        qmlRegisterType<QmlFilePathAdapter>("FilePathAdapter", 1, 0, "QFilePathAdapter");
    }
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QQmlComponent component(&engine_, QUrl("qrc:/qml/FileChooser.qml"));
        chooser_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(chooser_) << component.errorString().toStdString();
        chooser_->setProperty("extension", "kwb");
        chooser_->setProperty("startFolder", QUrl::fromLocalFile(folder_.path()));
    }
    QQuickItem* item(const char* name) const { return chooser_->findChild<QQuickItem*>(name); }
    // Opens the chooser, types into its name field as a keyboard does, and presses Return.
    void typeAndReturn(const QString& typed) {
        QMetaObject::invokeMethod(chooser_.get(), "open");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser_.get()));
        QQuickItem* field = item("chooserName");
        ASSERT_TRUE(field);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }));
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, chooser_.get(), Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(chooser_.get(), Qt::Key_Return);
    }
    QString message() const { return item("chooserMessage")->property("text").toString(); }

    QTemporaryDir folder_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> chooser_;
};

TEST_F(FileChooser, ReturnWritesTheTypedNameWithTheExtensionAddedAndSaysSave) {
    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    EXPECT_EQ(item("chooserAccept")->property("contentText").toString(), "Save");
    typeAndReturn(QString::fromUtf8("Studio Größe"));
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toString(), QDir(folder_.path()).filePath(QString::fromUtf8("Studio Größe.kwb")));
    EXPECT_FALSE(chooser_->isVisible());
}

TEST_F(FileChooser, AnExistingFileIsWrittenOverOnlyOnceConfirmed) {
    QFile existing(QDir(folder_.path()).filePath("show.kwb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    typeAndReturn("show");
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(chooser_->property("confirmingOverwrite").toBool());
    EXPECT_TRUE(message().contains("already exists"));
    QTest::keyClick(chooser_.get(), Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toString(), existing.fileName());
}

TEST_F(FileChooser, WhatCannotBeWrittenIsSaidAndTheChooserStays) {
    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    QSignalSpy rejected(chooser_.get(), SIGNAL(rejected()));
    typeAndReturn("no such folder/x");
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(chooser_->isVisible());
    EXPECT_TRUE(message().contains("does not exist"));
    QTest::keyClick(chooser_.get(), Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(chooser_->isVisible());
}

// To open, the typed name is read as it stands or with the filter's
// extension; a name that is not there is said and nothing is taken.
TEST_F(FileChooser, ToOpenReturnTakesAFileThatIsThereAndSaysOpen) {
    QFile existing(QDir(folder_.path()).filePath("show.kwb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    chooser_->setProperty("opening", true);
    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    EXPECT_EQ(item("chooserAccept")->property("contentText").toString(), "Open");
    typeAndReturn("missing");
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(message().contains("does not exist"));
    QTest::keyClick(chooser_.get(), Qt::Key_Escape);
    typeAndReturn("show");
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toString(), existing.fileName());
    EXPECT_FALSE(chooser_->property("confirmingOverwrite").toBool());
}

// A use called off leaves nothing for the next: not the folder it went to,
// not the name typed, not the question it was asking.
TEST_F(FileChooser, EachUseStartsInItsStartFolderWithNothingOfTheUseBefore) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("inner"));
    QFile existing(QDir(folder_.path()).filePath("inner/show.kwb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    typeAndReturn("inner");
    EXPECT_EQ(chooser_->property("currentFolder").toUrl(), QUrl::fromLocalFile(QDir(folder_.path()).filePath("inner")));
    for (const QChar character : QString("show"))
        QTest::sendKeyEvent(QTest::Click, chooser_.get(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::keyClick(chooser_.get(), Qt::Key_Return);
    ASSERT_TRUE(chooser_->property("confirmingOverwrite").toBool());
    QTest::keyClick(chooser_.get(), Qt::Key_Escape);
    ASSERT_FALSE(chooser_->isVisible());

    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    QMetaObject::invokeMethod(chooser_.get(), "open");
    EXPECT_EQ(chooser_->property("currentFolder").toUrl(), QUrl::fromLocalFile(folder_.path()));
    EXPECT_EQ(item("chooserName")->property("text").toString(), "");
    EXPECT_FALSE(chooser_->property("confirmingOverwrite").toBool());
    EXPECT_EQ(message(), "");
    QTest::keyClick(chooser_.get(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
}

// By keys alone: Down from the name field and Tab reach the list, the
// arrows move in it with the name field following a file's row, Return on a
// folder opens it and on a file takes that file.
TEST_F(FileChooser, TheListIsReachedByDownAndTabAndReturnTakesItsRow) {
    chooser_->setProperty("opening", true);
    QDir dir(folder_.path());
    ASSERT_TRUE(dir.mkdir("inner"));
    for (const char* name : {"alpha.kwb", "beta.kwb", "inner/deep.kwb"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
    }
    QSignalSpy accepted(chooser_.get(), SIGNAL(accepted(QString)));
    QMetaObject::invokeMethod(chooser_.get(), "open");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser_.get()));
    QQuickItem* list = item("chooserEntries");
    QQuickItem* field = item("chooserName");
    ASSERT_TRUE(list && field);
    // The folder is read in the background: rows first.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() == 3; }));
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }));
    QTest::keyClick(chooser_.get(), Qt::Key_Down);
    ASSERT_TRUE(list->hasActiveFocus());
    // Folders first: "inner", then the files.
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    QTest::keyClick(chooser_.get(), Qt::Key_Down);
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_EQ(field->property("text").toString(), "alpha.kwb");
    // The row the reader hears is the current one.
    auto* heard = list->property("announcedItem").value<QQuickItem*>();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->property("fileName").toString(), "alpha.kwb");
    QTest::keyClick(chooser_.get(), Qt::Key_End);
    EXPECT_EQ(field->property("text").toString(), "beta.kwb");
    QTest::keyClick(chooser_.get(), Qt::Key_Home);
    QTest::keyClick(chooser_.get(), Qt::Key_Return);
    EXPECT_EQ(chooser_->property("currentFolder").toUrl(), QUrl::fromLocalFile(dir.filePath("inner")));
    EXPECT_EQ(accepted.count(), 0);

    // Tab from the name field goes round to the list.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() == 1; }));
    field->forceActiveFocus();
    for (int stop = 0; stop < 6 && !list->hasActiveFocus(); ++stop) QTest::keyClick(chooser_.get(), Qt::Key_Tab);
    ASSERT_TRUE(list->hasActiveFocus());
    QTest::keyClick(chooser_.get(), Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toString(), dir.filePath("inner/deep.kwb"));
}

// Every stop Tab reaches shows the focus mark, the list's included: its
// rows take no focus, so the list draws its own.
TEST_F(FileChooser, EveryTabStopShowsItsFocusMark) {
    chooser_->setProperty("opening", true);
    QFile file(QDir(folder_.path()).filePath("alpha.kwb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QMetaObject::invokeMethod(chooser_.get(), "open");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser_.get()));
    QQuickItem* list = item("chooserEntries");
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->property("count").toInt() == 1; }));
    bool reachedList = false;
    for (int stop = 0; stop < 6; ++stop) {
        QTest::keyClick(chooser_.get(), Qt::Key_Tab);
        const QQuickItem* focused = chooser_->activeFocusItem();
        ASSERT_TRUE(focused);
        reachedList = reachedList || list->hasActiveFocus();
        EXPECT_EQ(focusMarkFault(chooser_.get()).toStdString(), "") << focused->objectName().toStdString();
    }
    EXPECT_TRUE(reachedList);
}

} // namespace
} // namespace tavro_desktopclient::testing
