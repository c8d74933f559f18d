#include "desktop/services/application_settings_service.h"

#include "desktop/services/gateway_endpoint.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace tavro_desktopclient {

void ApplicationSettingsService::registerActionTypes() {
    qRegisterMetaType<ApplicationSettingsChangedAction>("ApplicationSettingsService::ApplicationSettingsChangedAction");
    qRegisterMetaType<VizedoConnectionStringInvalidAction>(
        "ApplicationSettingsService::VizedoConnectionStringInvalidAction");
}

ApplicationSettingsService::ApplicationSettingsService(const platform::ProfileFolder& profile,
                                                       LogLevelSink applyLogLevel)
    : file_(profile.settingsFile()), applyLogLevel_(std::move(applyLogLevel)) {
    settings_.defaultFileLocation = profile.intercomFilesFolder();
    if (!QFileInfo::exists(settings_.defaultFileLocation)) {
        qDebug().noquote() << "Creating file path " + settings_.defaultFileLocation;
        QDir().mkpath(settings_.defaultFileLocation);
    }
}

void ApplicationSettingsService::load() {
    const SettingsFile::ReadResult read = file_.read();
    if (read.state == SettingsFile::ReadState::Missing || read.state == SettingsFile::ReadState::Unopenable) {
        qDebug() << "Unable to open Application setting file";
    } else {
        qDebug() << "Opening Application setting file";
        // A malformed file reads as an empty object: defaults, and the
        // missing connection string is reported as refused.
        const SettingsReadOutcome outcome = readSettingsObject(read.object, settings_);
        // Replaced at exit by the values in effect, they would be lost.
        if (!outcome.wrongTypeKeys.isEmpty())
            file_.keepAside(QStringLiteral("values of the wrong type: %1").arg(outcome.wrongTypeKeys.join(", ")));
        if (outcome.refusedConnectionString)
            emit vizedoConnectionStringInvalid(VizedoConnectionStringInvalidAction{*outcome.refusedConnectionString});
        if (applyLogLevel_) applyLogLevel_(settings_.logLevel);
    }
    emit applicationSettingsChanged(ApplicationSettingsChangedAction{
        settings_.vizedoConnectionString, settings_.preferredAlphaLength, settings_.resourceSearchHistory,
        settings_.intercomConnectionHistory, settings_.isSortedByAlpha, settings_.useKeyPanelAlphaLength,
        settings_.forceUpperCaseAlphasAscii, settings_.forceUpperCaseAlphasUnicode, settings_.startupLayout,
        settings_.defaultFileLocation});
}

bool ApplicationSettingsService::write() { return file_.write(settingsObject(settings_)); }

void ApplicationSettingsService::save() {
    if (write()) qDebug() << "Writing ApplicationSettings to file";
}

QString ApplicationSettingsService::certificatePin(const QString& endpoint) const {
    return settings_.certificatePins.value(endpoint);
}

QString ApplicationSettingsService::useCertificatePin(const QString& endpoint) {
    const QString pin = certificatePin(endpoint);
    QStringList& use = settings_.certificatePinUse;
    if (!pin.isEmpty() && (use.isEmpty() || use.constLast() != endpoint)) {
        use.removeOne(endpoint);
        use.append(endpoint);
    }
    return pin;
}

bool ApplicationSettingsService::setCertificatePin(const QString& endpoint, const QString& fingerprint) {
    if (!GatewayEndpoint::isValid(endpoint) || !isCertificateFingerprint(fingerprint)) {
        qWarning() << "Refused a malformed certificate pin for" << endpoint;
        return false;
    }
    // A gateway linked without a pin would be met as a first contact every
    // time: the pin used least gives way instead.
    if (!settings_.certificatePins.contains(endpoint) &&
        settings_.certificatePins.size() >= ApplicationSettingsRecord::maxCertificatePins) {
        const QString leastUsed = settings_.certificatePinUse.isEmpty() ? settings_.certificatePins.firstKey()
                                                                        : settings_.certificatePinUse.takeFirst();
        settings_.certificatePins.remove(leastUsed);
        qWarning() << "Unpinned the certificate of" << leastUsed << ", the least recently used of"
                   << ApplicationSettingsRecord::maxCertificatePins << "pins, to pin" << endpoint;
    }
    settings_.certificatePins.insert(endpoint, fingerprint);
    settings_.certificatePinUse.removeOne(endpoint);
    settings_.certificatePinUse.append(endpoint);
    return write();
}

} // namespace tavro_desktopclient
