#pragma once
// The desktop's user settings: read from the settings file once at start,
// announced as one action, written back at an orderly exit. Also keeps the
// gateway certificate pins, which are written as soon as one is added.
// Main thread only.

#include "desktop/services/application_settings.h"
#include "desktop/services/profile_folder.h"
#include "desktop/services/settings_file.h"

#include <QMetaType>
#include <QObject>

#include <functional>

namespace tavro_desktopclient {

class ApplicationSettingsService : public QObject {
    Q_OBJECT

public:
    enum AlphaFormat { Alpha_4 = 0, Alpha_6 = 1, Alpha_8 = 2, Alpha_8U = 3 };
    Q_ENUM(AlphaFormat)

    // The settings in effect after reading (the log level stays here).
    struct ApplicationSettingsChangedAction {
        QString vizedoConnectionString;
        qint32 preferredAlphaLength = 0;
        QStringList resourceSearchHistory;
        QList<IntercomConnectionHistoryRecord> intercomConnectionHistory;
        bool isSortedByAlpha = false;
        bool useKeyPanelAlphaLength = true;
        bool forceUpperCaseAlphasAscii = true;
        bool forceUpperCaseAlphasUnicode = true;
        QString startupLayout;
        QString defaultFileLocation;
    };
    // The file's connection string was refused; it carries the rejected text.
    struct VizedoConnectionStringInvalidAction {
        QString connectionString;
    };

    // Hands a log level number to the logging library.
    using LogLevelSink = std::function<void(qint32)>;

    // Registers the two action types under their names for queued use.
    static void registerActionTypes();

    // Creates the default file folder of the profile when it is missing.
    ApplicationSettingsService(const platform::ProfileFolder& profile, LogLevelSink applyLogLevel);

    // Reads the settings file once and emits the settings (and a refused
    // connection string first); the handlers run before this returns.
    void load();
    // Writes the settings file (atomically).
    void save();

    const QString& vizedoConnectionString() const { return settings_.vizedoConnectionString; }
    qint32 preferredAlphaLength() const { return settings_.preferredAlphaLength; }
    bool isSortedByAlpha() const { return settings_.isSortedByAlpha; }
    qint32 logLevel() const { return settings_.logLevel; }
    const QStringList& resourceSearchHistory() const { return settings_.resourceSearchHistory; }
    bool useKeyPanelAlphaLength() const { return settings_.useKeyPanelAlphaLength; }
    bool forceUpperCaseAlphasAscii() const { return settings_.forceUpperCaseAlphasAscii; }
    bool forceUpperCaseAlphasUnicode() const { return settings_.forceUpperCaseAlphasUnicode; }
    const QList<IntercomConnectionHistoryRecord>& intercomConnectionHistory() const {
        return settings_.intercomConnectionHistory;
    }
    const QString& startupLayout() const { return settings_.startupLayout; }
    const QString& defaultFileLocation() const { return settings_.defaultFileLocation; }

    void setPreferredAlphaLength(qint32 value) { settings_.preferredAlphaLength = value; }
    void setIsSortedByAlpha(bool value) { settings_.isSortedByAlpha = value; }
    void setResourceSearchHistory(const QStringList& value) { settings_.resourceSearchHistory = value; }
    void setUseKeyPanelAlphaLength(bool value) { settings_.useKeyPanelAlphaLength = value; }
    void setForceUpperCaseAlphasAscii(bool value) { settings_.forceUpperCaseAlphasAscii = value; }
    void setForceUpperCaseAlphasUnicode(bool value) { settings_.forceUpperCaseAlphasUnicode = value; }
    void setStartupLayout(const QString& value) { settings_.startupLayout = value; }
    void setDefaultFileLocation(const QString& value) { settings_.defaultFileLocation = value; }
    void setIntercomConnectionHistory(const QList<IntercomConnectionHistoryRecord>& value) {
        settings_.intercomConnectionHistory = value;
    }

    // The fingerprint pinned for a gateway endpoint; empty when none is.
    QString certificatePin(const QString& endpoint) const;
    // The same for a connection about to check it: the pin becomes the most
    // recently used (written with the file's next write).
    QString useCertificatePin(const QString& endpoint);
    // Pins a fingerprint for an endpoint and writes the file at once, so a
    // crash cannot lose it. Call after `load`. A new endpoint at the bound of
    // pins takes the place of the least recently used pin (logged). False
    // (logged) for a malformed endpoint or fingerprint, or a failed write (the
    // pin is then kept for the write at exit).
    bool setCertificatePin(const QString& endpoint, const QString& fingerprint);

signals:
    void
    applicationSettingsChanged(tavro_desktopclient::ApplicationSettingsService::ApplicationSettingsChangedAction data);
    void vizedoConnectionStringInvalid(
        tavro_desktopclient::ApplicationSettingsService::VizedoConnectionStringInvalidAction data);

private:
    bool write();

    SettingsFile file_;
    LogLevelSink applyLogLevel_;
    ApplicationSettingsRecord settings_;
};

} // namespace tavro_desktopclient

Q_DECLARE_METATYPE(tavro_desktopclient::ApplicationSettingsService::ApplicationSettingsChangedAction)
Q_DECLARE_METATYPE(tavro_desktopclient::ApplicationSettingsService::VizedoConnectionStringInvalidAction)
