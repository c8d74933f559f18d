#include "desktop/services/application_settings.h"

#include "desktop/services/gateway_endpoint.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

namespace tavro_desktopclient {

namespace {

using Settings = ApplicationSettingsRecord;
using Record = IntercomConnectionHistoryRecord;

// Level names in ascending byte order, as the file's writer picks the first
// name of a number.
const std::map<QByteArray, qint32>& logLevelNames() {
    static const std::map<QByteArray, qint32> names{
        {"DEBUG", 2}, {"ERROR", 5}, {"FATAL", 6}, {"INFO", 3}, {"NONE", 7}, {"WARNING", 4},
    };
    return names;
}

// The plain keys: read only from their own JSON type, written as they are.
struct FlagKey {
    QLatin1StringView key;
    bool Settings::*member;
};
constexpr FlagKey flagKeys[] = {
    {QLatin1StringView("isSortedByAlpha"), &Settings::isSortedByAlpha},
    {QLatin1StringView("useKeyPanelAlphaLength"), &Settings::useKeyPanelAlphaLength},
    {QLatin1StringView("forceUpperCaseAlphasAscii"), &Settings::forceUpperCaseAlphasAscii},
    {QLatin1StringView("forceUpperCaseAlphasUnicode"), &Settings::forceUpperCaseAlphasUnicode},
};
template <class Owner>
struct TextKey {
    QLatin1StringView key;
    QString Owner::*member;
};
constexpr TextKey<Settings> textKeys[] = {
    {QLatin1StringView("startupLayout"), &Settings::startupLayout},
    {QLatin1StringView("defaultFileLocation"), &Settings::defaultFileLocation},
};
constexpr TextKey<Record> recordTextKeys[] = {
    {QLatin1StringView("intercomName"), &Record::intercomName},
    {QLatin1StringView("connectionString"), &Record::connectionString},
    {QLatin1StringView("partnerConnectionString"), &Record::partnerConnectionString},
};
struct RecordNumberKey {
    QLatin1StringView key;
    qint32 Record::*member;
};
constexpr RecordNumberKey recordNumberKeys[] = {
    {QLatin1StringView("intercomType"), &Record::intercomType},
    {QLatin1StringView("intercomPortCount"), &Record::intercomPortCount},
};

constexpr QLatin1StringView connectionStringKey("vizedoConnectionString");
constexpr QLatin1StringView alphaLengthKey("preferredAlphaLength");
constexpr QLatin1StringView logLevelKey("logLevel");
constexpr QLatin1StringView searchHistoryKey("resourceSearchHistory");
constexpr QLatin1StringView connectionHistoryKey("intercomConnectionHistory");
constexpr QLatin1StringView timestampKey("lastConnectionTimestamp");
constexpr QLatin1StringView pinsKey("vizedoCertificatePins");
constexpr QLatin1StringView pinUseKey("vizedoCertificatePinsByUse");

constexpr int highestAlphaFormat = 3;

// A JSON number that is whole and within [low, high].
std::optional<qint32> wholeNumber(const QJsonValue& value, qint32 low, qint32 high) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < low || number > high) return std::nullopt;
    return static_cast<qint32>(number);
}

quint32 timestampOf(const QJsonValue& element) {
    bool ok = false;
    const quint32 value = element.toObject().value(timestampKey).toString().toUInt(&ok, 10);
    return ok ? value : 0;
}

Record readRecord(const QJsonObject& object) {
    Record record;
    record.lastConnectionTimestamp = timestampOf(object);
    for (const auto& [key, member] : recordTextKeys) record.*member = object.value(key).toString();
    for (const auto& [key, member] : recordNumberKeys)
        record.*member =
            wholeNumber(object.value(key), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                .value_or(0);
    return record;
}

QJsonObject recordObject(const Record& record) {
    QJsonObject object;
    object.insert(timestampKey, QString::number(record.lastConnectionTimestamp));
    for (const auto& [key, member] : recordTextKeys) object.insert(key, record.*member);
    for (const auto& [key, member] : recordNumberKeys) object.insert(key, record.*member);
    return object;
}

// The indexes of the `keep` largest keys, earlier first among equal keys,
// returned in ascending index order.
std::vector<qsizetype> mostRecentIndexes(const std::vector<quint32>& times, qsizetype keep) {
    std::vector<qsizetype> order(times.size());
    std::iota(order.begin(), order.end(), qsizetype{0});
    if (static_cast<qsizetype>(order.size()) > keep) {
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return times[a] > times[b]; });
        order.resize(keep);
        std::sort(order.begin(), order.end());
    }
    return order;
}

void readSearchHistory(const QJsonArray& array, QStringList& history) {
    history.clear();
    const qsizetype count = std::min(array.size(), Settings::maxSearchHistory);
    for (qsizetype i = 0; i < count; ++i)
        if (array.at(i).isString()) history.append(array.at(i).toString());
}

void readConnectionHistory(const QJsonArray& array, QList<Record>& history) {
    std::vector<quint32> times;
    times.reserve(array.size());
    for (const QJsonValue element : array) times.push_back(timestampOf(element));
    history.clear();
    for (const qsizetype index : mostRecentIndexes(times, Settings::maxConnectionHistory))
        history.append(readRecord(array.at(index).toObject()));
}

void readCertificatePins(const QJsonObject& pins, QMap<QString, QString>& into) {
    into.clear();
    qsizetype beyondBound = 0;
    for (auto it = pins.begin(); it != pins.end(); ++it) {
        const QString fingerprint = it.value().toString();
        if (!GatewayEndpoint::isValid(it.key()) || !isCertificateFingerprint(fingerprint)) {
            qWarning() << "Dropped a malformed certificate pin in the settings file:" << it.key();
            continue;
        }
        if (into.size() == Settings::maxCertificatePins) {
            ++beyondBound;
            continue;
        }
        into.insert(it.key(), fingerprint);
    }
    if (beyondBound > 0)
        qWarning() << "Dropped" << beyondBound << "certificate pins beyond the first" << Settings::maxCertificatePins
                   << "in the settings file";
}

// The pinned endpoints in the order of use the file gives, those it does not
// name first.
QStringList pinUseOf(const QJsonArray& use, const QMap<QString, QString>& pins) {
    QStringList listed;
    for (const QJsonValue endpoint : use)
        if (pins.contains(endpoint.toString()) && !listed.contains(endpoint.toString()))
            listed.append(endpoint.toString());
    QStringList order;
    for (auto it = pins.keyBegin(); it != pins.keyEnd(); ++it)
        if (!listed.contains(*it)) order.append(*it);
    return order + listed;
}

} // namespace

std::optional<qint32> LogLevels::fromName(const QString& name) {
    const auto found = logLevelNames().find(name.toUpper().toUtf8());
    if (found == logLevelNames().end()) return std::nullopt;
    return found->second;
}

QString LogLevels::nameOf(qint32 level) {
    for (const auto& [name, number] : logLevelNames())
        if (number == level) return QString::fromLatin1(name);
    return QStringLiteral("DEBUG");
}

bool isCertificateFingerprint(const QString& text) {
    constexpr qsizetype pairs = 32;
    if (text.size() != pairs * 3 - 1) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool ok = i % 3 == 2 ? c == u':' : (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        if (!ok) return false;
    }
    return true;
}

QList<Record> mostRecentConnections(const QList<Record>& records, qsizetype keep) {
    std::vector<quint32> times;
    times.reserve(records.size());
    for (const Record& record : records) times.push_back(record.lastConnectionTimestamp);
    QList<Record> kept;
    for (const qsizetype index : mostRecentIndexes(times, keep)) kept.append(records.at(index));
    return kept;
}

SettingsReadOutcome readSettingsObject(const QJsonObject& object, ApplicationSettingsRecord& settings) {
    SettingsReadOutcome outcome;
    // A value of another type is not read; the key is reported.
    const auto typed = [&](QLatin1StringView key, QJsonValue::Type type) {
        const QJsonValue value = object.value(key);
        if (!value.isUndefined() && value.type() != type) outcome.wrongTypeKeys.append(key);
    };
    typed(connectionStringKey, QJsonValue::String);
    typed(alphaLengthKey, QJsonValue::Double);
    typed(logLevelKey, QJsonValue::String);
    for (const auto& [key, member] : flagKeys) typed(key, QJsonValue::Bool);
    for (const auto& [key, member] : textKeys) typed(key, QJsonValue::String);
    typed(searchHistoryKey, QJsonValue::Array);
    typed(connectionHistoryKey, QJsonValue::Array);
    typed(pinsKey, QJsonValue::Object);
    typed(pinUseKey, QJsonValue::Array);
    const QJsonValue connectionString = object.value(connectionStringKey);
    if (const auto endpoint = GatewayEndpoint::normalised(connectionString.toString());
        connectionString.isString() && endpoint) {
        settings.vizedoConnectionString = *endpoint;
    } else {
        outcome.refusedConnectionString = connectionString.toString();
    }

    if (const QJsonValue length = object.value(alphaLengthKey); length.isDouble())
        settings.preferredAlphaLength = wholeNumber(length, 0, highestAlphaFormat).value_or(0);
    if (const QJsonValue level = object.value(logLevelKey); level.isString()) {
        if (const auto number = LogLevels::fromName(level.toString()))
            settings.logLevel = *number;
        else
            qWarning() << "Ignored the unknown log level" << level.toString() << "of the settings file; the level stays"
                       << LogLevels::nameOf(settings.logLevel);
    }
    for (const auto& [key, member] : flagKeys)
        if (const QJsonValue value = object.value(key); value.isBool()) settings.*member = value.toBool();
    for (const auto& [key, member] : textKeys)
        if (const QJsonValue value = object.value(key); value.isString()) settings.*member = value.toString();

    if (const QJsonValue history = object.value(searchHistoryKey); history.isArray())
        readSearchHistory(history.toArray(), settings.resourceSearchHistory);
    if (const QJsonValue history = object.value(connectionHistoryKey); history.isArray())
        readConnectionHistory(history.toArray(), settings.intercomConnectionHistory);
    if (const QJsonValue pins = object.value(pinsKey); pins.isObject())
        readCertificatePins(pins.toObject(), settings.certificatePins);
    settings.certificatePinUse = pinUseOf(object.value(pinUseKey).toArray(), settings.certificatePins);
    return outcome;
}

QJsonObject settingsObject(const ApplicationSettingsRecord& settings) {
    QJsonObject object;
    object.insert(connectionStringKey, settings.vizedoConnectionString);
    object.insert(alphaLengthKey, settings.preferredAlphaLength);
    object.insert(logLevelKey, LogLevels::nameOf(settings.logLevel));
    for (const auto& [key, member] : flagKeys) object.insert(key, settings.*member);
    for (const auto& [key, member] : textKeys) object.insert(key, settings.*member);
    object.insert(searchHistoryKey, QJsonArray::fromStringList(settings.resourceSearchHistory));
    QJsonArray history;
    for (const Record& record :
         mostRecentConnections(settings.intercomConnectionHistory, ApplicationSettingsRecord::maxConnectionHistory))
        history.append(recordObject(record));
    object.insert(connectionHistoryKey, history);
    QJsonObject pins;
    for (auto it = settings.certificatePins.begin(); it != settings.certificatePins.end(); ++it)
        pins.insert(it.key(), it.value());
    object.insert(pinsKey, pins);
    object.insert(pinUseKey, QJsonArray::fromStringList(settings.certificatePinUse));
    return object;
}

} // namespace tavro_desktopclient
