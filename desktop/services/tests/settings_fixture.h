/*
 * Lets a test write the settings file as raw bytes, start the service over it and read back both
 * the file and the recorded calls. The service is made at the first service() call, so a file
 * meant to be there from its start has to be written before that.
 */
#pragma once
// A temporary profile folder with the settings service over it, recording
// what the service emits and the log level it hands on.

#include "desktop/app/tests/qt_printers.h"
#include "desktop/services/application_settings_service.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavro_desktopclient::testing {

class SettingsFixture {
public:
    using ChangedAction = ApplicationSettingsService::ApplicationSettingsChangedAction;

    SettingsFixture() : profile_(folder_.path()) {}

    const platform::ProfileFolder& profile() const { return profile_; }

    void writeFile(const QByteArray& bytes) const {
        QDir().mkpath(profile_.ardoFolder());
        QFile file(profile_.settingsFile());
        // A failed open ends only this function, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileBytes() const {
        QFile file(profile_.settingsFile());
        // A missing file and an empty one both give empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file as a JSON object; fails the test when it is not one.
    QJsonObject fileObject() const {
        // Empty bytes are a parse error, so a missing file fails here too; the caller then gets an
        // empty object.
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(fileBytes(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_TRUE(document.isObject());
        return document.object();
    }

    // The files moved aside in the settings folder.
    QStringList filesKeptAside() const {
        // System adds entries such as broken links and FIFOs to the listing.
        return QDir(profile_.ardoFolder())
            .entryList({"applicationSettings.conf.unreadable-*"}, QDir::AllEntries | QDir::System);
    }

    ApplicationSettingsService& service() {
        if (!service_) {
            // The level callback goes in with the constructor, so levels handed on during
            // construction are recorded; the signals are connected only afterwards.
            service_ = std::make_unique<ApplicationSettingsService>(
                profile_, [this](qint32 level) { levelsHandedOn.push_back(level); });
            QObject::connect(service_.get(), &ApplicationSettingsService::applicationSettingsChanged,
                             [this](const ChangedAction& action) { changed.push_back(action); });
            QObject::connect(service_.get(), &ApplicationSettingsService::vizedoConnectionStringInvalid,
                             [this](const ApplicationSettingsService::VizedoConnectionStringInvalidAction& action) {
                                 refused.push_back(action.connectionString);
                             });
        }
        return *service_;
    }

    std::vector<ChangedAction> changed;
    std::vector<QString> refused;
    std::vector<qint32> levelsHandedOn;

private:
    // The order matters: profile_ is built from the path of folder_, and service_, declared last,
    // is destroyed first, while the folder and the records its callbacks write to still exist.
    QTemporaryDir folder_;
    platform::ProfileFolder profile_;
    std::unique_ptr<ApplicationSettingsService> service_;
};

} // namespace tavro_desktopclient::testing
