#pragma once
// The desktop's user settings as values, and their JSON form in the settings
// file: the one place that lists the file's keys and the rules reading them.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavro_desktopclient {

// One intercom logged in to before.
struct IntercomConnectionHistoryRecord {
    quint32 lastConnectionTimestamp = 0; // Unix seconds of the last login
    QString intercomName;
    QString connectionString;
    qint32 intercomType = 0; // an IntercomDeviceType::Type value
    qint32 intercomPortCount = 0;
    QString partnerConnectionString; // empty without a redundant partner

    friend bool operator==(const IntercomConnectionHistoryRecord&, const IntercomConnectionHistoryRecord&) = default;
};

// Log level numbers handed to the logging library, by their names in the file.
namespace LogLevels {
constexpr qint32 debug = 2;
// The level for a name in upper or lower case; nothing for an unknown name.
std::optional<qint32> fromName(const QString& name);
// The name written for a level: the first in name order with that number,
// "DEBUG" when none has it.
QString nameOf(qint32 level);
} // namespace LogLevels

struct ApplicationSettingsRecord {
    static constexpr qsizetype maxSearchHistory = 10;
    static constexpr qsizetype maxConnectionHistory = 20;
    static constexpr qsizetype maxCertificatePins = 32;

    QString vizedoConnectionString = QStringLiteral("127.0.0.1:7882");
    qint32 preferredAlphaLength = 0; // AlphaFormat, 0 to 3
    bool isSortedByAlpha = false;
    qint32 logLevel = LogLevels::debug;
    QStringList resourceSearchHistory; // oldest first
    bool useKeyPanelAlphaLength = true;
    bool forceUpperCaseAlphasAscii = true;
    bool forceUpperCaseAlphasUnicode = true;
    QList<IntercomConnectionHistoryRecord> intercomConnectionHistory;
    QString startupLayout;
    QString defaultFileLocation;
    // Gateway endpoint to the SHA-256 fingerprint of the certificate it showed
    // first ("AB:CD:..." upper-case hex pairs).
    QMap<QString, QString> certificatePins;
    // The pinned endpoints, least recently used first: at the bound of pins
    // the first gives way to a new one.
    QStringList certificatePinUse;
};

// True for a SHA-256 fingerprint in the gateway's form: 32 upper-case hex
// pairs joined by ':'.
bool isCertificateFingerprint(const QString& text);

// The records to keep of a connection history: the `keep` most recent by
// login time (the earlier record first among equal times), in list order.
QList<IntercomConnectionHistoryRecord> mostRecentConnections(const QList<IntercomConnectionHistoryRecord>& records,
                                                             qsizetype keep);

struct SettingsReadOutcome {
    // The file's connection string (empty when missing or not a string) when
    // it was refused; the previous value then stays.
    std::optional<QString> refusedConnectionString;
    // The keys present with a value of another JSON type than theirs.
    QStringList wrongTypeKeys;
};

// Reads the keys of a settings object into `settings`. A key that is missing
// or of another JSON type leaves its value unchanged; lists are bounded, and
// malformed certificate pins are dropped with a log line. Pins the order of
// use does not name (a file from before it was kept) count as used least.
SettingsReadOutcome readSettingsObject(const QJsonObject& object, ApplicationSettingsRecord& settings);

// The settings object written to the file, every key present.
QJsonObject settingsObject(const ApplicationSettingsRecord& settings);

} // namespace tavro_desktopclient
