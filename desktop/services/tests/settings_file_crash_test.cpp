// A process killed while it saves the settings file leaves the old or the new
// file, never a part of one. The test binary itself is the saving child.
#include "desktop/services/settings_file.h"
#include "testing/support/child_process.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace tavro_desktopclient {
namespace {

const char* const childVariable = "ARDO_SETTINGS_SAVING_CHILD";

// Two versions of a settings file, large enough that a write takes a while.
QJsonObject version(int which) {
    QJsonArray history;
    for (int i = 0; i < 2000; ++i)
        history.append(QJsonObject{{"intercomName", QStringLiteral("frame %1 of version %2").arg(i).arg(which)}});
    return QJsonObject{{"version", which}, {"intercomConnectionHistory", history}};
}

TEST(SettingsFileCrash, SavingChild) {
    const QByteArray path = qgetenv(childVariable);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the child of KilledWhileSavingLeavesAWholeFile";
    SettingsFile file(QString::fromUtf8(path));
    const QJsonObject versions[] = {version(1), version(2)};
    for (unsigned n = 0;; ++n) {
        file.write(versions[n % 2]);
        if (n == 0) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
        }
    }
}

TEST(SettingsFileCrash, KilledWhileSavingLeavesAWholeFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("ardo/applicationSettings.conf");
    ASSERT_TRUE(SettingsFile(path).write(version(1)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, path);

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setChildProcessModifier(ArdoTesting::EndingWithThisProcess()); // it saves until killed
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SettingsFileCrash.SavingChild", "--gtest_brief=1"});
        ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        child.waitForFinished();

        const SettingsFile::ReadResult read = SettingsFile(path).read();
        ASSERT_EQ(read.state, SettingsFile::ReadState::Read) << read.reason.toStdString();
        const int which = read.object["version"].toInt();
        ASSERT_TRUE(which == 1 || which == 2);
        EXPECT_EQ(read.object, version(which));
    }
}

} // namespace
} // namespace tavro_desktopclient
