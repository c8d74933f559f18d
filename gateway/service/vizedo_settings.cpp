#include "gateway/service/vizedo_settings.h"

#include <Poco/Dynamic/Var.h>
#include <Poco/Exception.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "gateway/service/platform/atomic_file.h"
#include "gateway/service/platform/profile_folder.h"

namespace ArdoVizedo {
namespace {

namespace fs = std::filesystem;
using Poco::Dynamic::Var;

constexpr const char* kLoggingLevelKey = "loggingLevel";
constexpr const char* kAllowRemoteConnectionsKey = "allowRemoteConnections";
constexpr const char* kTimeoutKey = "timeout";
constexpr const char* kMaximumFileSizeKey = "maximumFileSize";

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWhole(const std::string& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::nullopt;
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    } catch (const std::exception&) { // a read error, such as a folder in the file's place
        return std::nullopt;
    }
}

// Each reader gives the value for its field, or nothing and why not.
std::optional<std::string> ReadText(const Var& value, std::string&) { return value.convert<std::string>(); }

// Only a JSON boolean: a text or number that merely converts to true must not
// open the gateway to other machines.
std::optional<bool> ReadFlag(const Var& value, std::string& refusal) {
    if (value.isBoolean()) return value.extract<bool>();
    refusal = "is not true or false";
    return std::nullopt;
}

std::optional<int> ReadPositive(const Var& value, std::string& refusal) {
    const int number = value.convert<Poco::Int32>();
    if (number > 0) return number;
    refusal = "must be above zero (is " + std::to_string(number) + ")";
    return std::nullopt;
}

// Stores the key's value in `field` when the object has the key and the value
// serves; otherwise reports it and leaves the field at its default.
template <class T, class Reader>
void ReadSetting(const Poco::JSON::Object& root, const char* key, T& field, Reader read, std::ostream& err) {
    if (!root.has(key)) return;
    std::string refusal;
    try {
        if (auto value = read(root.get(key), refusal)) {
            field = *value;
            return;
        }
    } catch (const Poco::Exception& e) {
        refusal = "cannot be read (" + e.displayText() + ")";
    }
    std::ostringstream fallback;
    fallback << std::boolalpha << field;
    err << "Error: setting \"" << key << "\" " << refusal << "; using " << fallback.str() << '\n';
}

} // namespace

VizedoSettings::VizedoSettings() : VizedoSettings(GetHomePath(), std::cout, std::cerr) {}

VizedoSettings::VizedoSettings(const std::string& profileFolder, std::ostream& out, std::ostream& err) {
    const fs::path folder = fs::path(profileFolder) / "ardo";
    configFilePath_ = (folder / "vizedo.conf").string();
    logFilePath_ = (folder / "logs" / "vizedo.log").string();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) err << "Error: could not create folder " << folder.string() << " (" << error.message() << ")\n";
    // It holds the key and the logs: the user's alone, also when made by an older version.
    if (!error) fs::permissions(folder, fs::perms::owner_all, error);
    RemoveLeftoverTemporaries(configFilePath_);
    Load(out, err);
}

void VizedoSettings::Load(std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!fs::exists(configFilePath_, error) && !error) {
        out << "Warning: configuration file does not exist\n"
            << "Creating configuration file with default values\n";
        Save(err);
        return;
    }
    const std::optional<std::string> text = error ? std::nullopt : ReadWhole(configFilePath_);
    if (!text) {
        err << "Error: could not open configuration file\n"
            << "Keeping " << configFilePath_ << " as it is and using the default values\n";
        return;
    }

    Poco::JSON::Object::Ptr root;
    try {
        Poco::JSON::Parser parser;
        root = parser.parse(*text).extract<Poco::JSON::Object::Ptr>();
    } catch (const Poco::Exception& e) {
        err << "Error: configuration file is not a valid settings object (" << e.displayText() << ")\n"
            << "Keeping " << configFilePath_ << " as it is and using the default values\n";
        return;
    }
    ReadSetting(*root, kLoggingLevelKey, loggingLevel_, ReadText, err);
    ReadSetting(*root, kAllowRemoteConnectionsKey, allowRemoteConnections_, ReadFlag, err);
    ReadSetting(*root, kTimeoutKey, timeout_, ReadPositive, err);
    ReadSetting(*root, kMaximumFileSizeKey, maximumFileSize_, ReadPositive, err);
}

void VizedoSettings::Save(std::ostream& err) const {
    std::string error;
    if (!WriteFileAtomically(configFilePath_, ToJsonText(), error)) {
        err << "Error: could not create file\n" << configFilePath_ << ": " << error << '\n';
    }
}

std::string VizedoSettings::ToJsonText() const {
    Poco::JSON::Object object; // keeps its keys sorted, as the file has them
    object.set(kLoggingLevelKey, loggingLevel_);
    object.set(kAllowRemoteConnectionsKey, allowRemoteConnections_);
    object.set(kTimeoutKey, timeout_);
    object.set(kMaximumFileSizeKey, maximumFileSize_);
    std::ostringstream text;
    object.stringify(text);
    return text.str();
}

} // namespace ArdoVizedo
