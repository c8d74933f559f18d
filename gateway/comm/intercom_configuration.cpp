#include "gateway/comm/intercom_configuration.h"

#include "gateway/comm/apply_support.h"

#include "protocol/model/comm_log.h"
#include "protocol/model/enumerations.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;

namespace {

// Capabilities that decide which function types are read.
constexpr std::int16_t kUpl = 22;
constexpr std::int16_t kInOutAlphas = 31;
constexpr std::int16_t kLookupAlphas = 33;
constexpr std::int16_t kAssignmentGroups = 73;
constexpr std::int16_t kIfbSpecialLists = 75;
// Capabilities that shape the reconfigure record.
constexpr std::int16_t kAlphaSizeConfigurable = 53;
constexpr std::int16_t kKeyLabels = 77;
constexpr std::int16_t kRusket = 79;
constexpr std::int16_t kConfigurationRev3 = 125;
constexpr std::int16_t kNineFrames = 135;
constexpr std::int16_t kRemoteVolumeAdjust = 182;

constexpr std::uint32_t kMatrixCount = 256;

} // namespace

IntercomConfiguration::IntercomConfiguration() { matrices_.emplace(0, std::make_unique<MatrixFunctions>(*this, 0)); }

IntercomConfiguration::~IntercomConfiguration() = default;

// ---- received messages ----------------------------------------------------------

void IntercomConfiguration::guarded(const std::string& what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        Tessel::commLog(Tessel::CommLogLevel::Warning, "Dropped " + what + ": " + failure.what());
    } catch (...) {
        Tessel::commLog(Tessel::CommLogLevel::Warning, "Dropped " + what);
    }
}

namespace {

std::string fromTheFrame(const Tessel::TesselMessage& message) {
    return Tessel::messageTypeName(message.messageType()) + " from the frame";
}

} // namespace

template <typename Request>
void IntercomConfiguration::Apply(const Request& message) {
    guarded(fromTheFrame(message), [&] { step(message); });
}

void IntercomConfiguration::Apply(const Message::SingleByteRequest& reply) {
    guarded(fromTheFrame(reply), [&] { step(reply); });
}

void IntercomConfiguration::Apply(const Message::IPParametersRequest& reply, std::uint32_t frameAddress) {
    guarded(fromTheFrame(reply), [&] { step(reply, frameAddress); });
}

#define ARDO_INSTANTIATE_APPLY(Name) template void IntercomConfiguration::Apply(const Message::Name&);
ARDO_CONFIGURATION_MESSAGES(ARDO_INSTANTIATE_APPLY)
#undef ARDO_INSTANTIATE_APPLY

namespace {

template <typename Typed>
bool applyAs(IntercomConfiguration& configuration, const Tessel::TesselMessage& message) {
    const auto* typed = dynamic_cast<const Typed*>(&message);
    if (!typed) {
        Tessel::commLog(Tessel::CommLogLevel::Warning,
                        "Dropped " + Tessel::messageTypeName(message.messageType()) + ": not of its type's class");
        return false;
    }
    configuration.Apply(*typed);
    return true;
}

} // namespace

bool IntercomConfiguration::ApplyMessage(const Tessel::TesselMessage& message) {
    switch (message.messageType()) {
#define ARDO_DISPATCH(Name)                                                                                            \
    case Message::Name::kType: return applyAs<Message::Name>(*this, message);
        ARDO_CONFIGURATION_MESSAGES(ARDO_DISPATCH)
#undef ARDO_DISPATCH
    default: return false;
    }
}

void IntercomConfiguration::step(const Message::CapabilityRequest& reply) { capabilities_.Apply(reply); }

// Function data goes to the matrix it names; the per-function replies are
// about the local matrix.
void IntercomConfiguration::step(const Message::AliasRequest& reply) {
    Matrix(reply.GetMatrixIndex()).applyAliases(reply);
}
void IntercomConfiguration::step(const Message::MatrixFunctionColorRequest& reply) {
    Matrix(reply.GetMatrixIndex()).applyDefaultColors(reply);
}
void IntercomConfiguration::step(const Message::FastDescriptionRequest& reply) { Matrix(0).applyDescriptions(reply); }
void IntercomConfiguration::step(const Message::FunctionRestrictionRequest& reply) {
    Matrix(0).applyFunctionRestrictions(reply);
}
void IntercomConfiguration::step(const Message::KeyAssignmentColorRequest& reply) { Matrix(0).applyKeyColors(reply); }
void IntercomConfiguration::step(const Message::KeyAssignmentLatchDisableRequest& reply) {
    Matrix(0).applyLatchDisable(reply);
}

// ---- range checks ------------------------------------------------------------------

void requireBelow(std::uint32_t index, std::uint32_t count, const char* what) {
    if (index >= count) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is beyond the configured " +
                                std::to_string(count));
    }
}

void IntercomConfiguration::requirePort(std::uint32_t port) const {
    requireBelow(port, Identity().structureValue1, "port");
}

void IntercomConfiguration::requireFunction(std::uint32_t index, std::uint8_t functionType) const {
    requireBelow(index, Matrix0FunctionCount(functionType), Model::functionTypeText(functionType).c_str());
}

// ---- queries ---------------------------------------------------------------------------

IdentityValues IntercomConfiguration::Identity() const {
    const std::lock_guard lock(mutex_);
    return identity_;
}

MatrixFunctions& IntercomConfiguration::Matrix(std::uint32_t matrixIndex) {
    requireBelow(matrixIndex, kMatrixCount, "matrix");
    const std::lock_guard lock(mutex_);
    auto& record = matrices_[matrixIndex];
    if (!record) record = std::make_unique<MatrixFunctions>(*this, static_cast<std::uint8_t>(matrixIndex));
    return *record;
}

const MatrixFunctions* IntercomConfiguration::FindMatrix(std::uint32_t matrixIndex) const {
    const std::lock_guard lock(mutex_);
    const auto found = matrices_.find(matrixIndex);
    return found == matrices_.end() ? nullptr : found->second.get();
}

std::vector<const MatrixFunctions*> IntercomConfiguration::Matrices() const {
    const std::lock_guard lock(mutex_);
    std::vector<const MatrixFunctions*> records;
    records.reserve(matrices_.size());
    for (const auto& [index, record] : matrices_) records.push_back(record.get());
    return records;
}

std::uint16_t IntercomConfiguration::Matrix0FunctionCount(std::uint8_t functionType) const {
    const MatrixFunctions* matrix0 = FindMatrix(0);
    if (!matrix0) throw std::out_of_range("invalid map<K, T> key");
    return matrix0->functionCount(functionType);
}

bool IntercomConfiguration::MatrixIsPrimary(std::uint32_t matrixIndex) const {
    const MatrixFunctions* matrix = FindMatrix(matrixIndex);
    return matrix && matrix->isPresent();
}

std::vector<std::uint8_t> IntercomConfiguration::AlphaSizes() const {
    std::vector<std::uint8_t> sizes{1, 2, 3};
    if (capabilities_.SupportsUnicodeAlphas()) sizes.push_back(4);
    return sizes;
}

std::vector<std::uint8_t> IntercomConfiguration::localTypesWhere(bool (*qualifies)(std::uint8_t)) const {
    std::vector<std::uint8_t> types;
    for (const std::uint8_t type : Model::matrixFunctionTypes()) {
        if (qualifies(type) && Matrix0FunctionCount(type) != 0) types.push_back(type);
    }
    return types;
}

std::vector<std::uint8_t> IntercomConfiguration::PresentFunctionTypes() const {
    return localTypesWhere(Model::hasFunctionList);
}

std::vector<std::uint8_t> IntercomConfiguration::DescriptionFunctionTypes() const {
    return localTypesWhere(Model::hasDescriptions);
}

std::vector<std::pair<std::uint8_t, std::uint16_t>> IntercomConfiguration::FunctionTypeCounts() const {
    std::vector<std::pair<std::uint8_t, std::uint16_t>> counts;
    if (!capabilities_.SupportsFrameTrunkInspect()) return counts;
    for (const std::uint8_t type : {0, 1, 2, 3, 4, 5, 9, 14}) {
        if (const std::uint16_t count = Matrix0FunctionCount(type)) counts.emplace_back(type, count);
    }
    return counts;
}

bool IntercomConfiguration::SupportsFunctionType(std::uint32_t matrixIndex, std::uint8_t functionType) const {
    namespace Type = Model::IntercomDefinitions;
    const bool local = matrixIndex == 0;
    const std::uint32_t options = Identity().optionWord;
    switch (functionType) {
    case Type::MatrixName:
    case Type::AutoDial: return local;
    case Type::InputAlpha: return local && capabilities_.IsSupported(kInOutAlphas) && (options & 0x20) != 0;
    case Type::LookupAlpha: return local && capabilities_.IsSupported(kLookupAlphas) && (options & 0x01) != 0;
    case Type::AssignmentGroup: return local && capabilities_.IsSupported(kAssignmentGroups);
    case Type::IFBSL: return capabilities_.IsSupported(kIfbSpecialLists);
    case 42: return capabilities_.IsSupported(kUpl);
    case Type::SPCL:
    case Type::Group: return false;
    default: return Model::functionTypeDefaultSupport(functionType);
    }
}

bool IntercomConfiguration::IsKeyLabelsActive() const {
    const IdentityValues values = Identity();
    return capabilities_.IsSupported(kKeyLabels) && values.portsWithKeyLabels != 0 && values.keyLabelsPerPort != 0;
}

bool IntercomConfiguration::IsRemoteVolumeActive() const {
    const IdentityValues values = Identity();
    return capabilities_.IsSupported(kRemoteVolumeAdjust) && values.portsWithRemoteVolumes != 0 &&
           values.remoteVolumesPerPort != 0;
}

std::map<std::uint16_t, std::uint8_t> IntercomConfiguration::KeyLabelStates() const {
    const std::lock_guard lock(mutex_);
    return keyLabelStates_;
}

std::map<std::uint16_t, std::uint8_t> IntercomConfiguration::RemoteVolumeEnables() const {
    const std::lock_guard lock(mutex_);
    return remoteVolumeEnables_;
}

void IntercomConfiguration::BuildReconfigureRecord(Message::ReconfigureIntercomData& record) const {
    const auto supported = [this](std::int16_t index) { return capabilities_.IsSupported(index); };
    record.SetFormatLevel(supported(kConfigurationRev3), supported(kRusket), supported(kKeyLabels));
    record.SetNineFrames(supported(kNineFrames));
    record.SetAlphaSizeConfigurable(supported(kAlphaSizeConfigurable));

    const auto frames = frameCards_.frameModels();
    record.SetFrameCount(static_cast<std::uint16_t>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) record.SetFramePortCount(i, frames[i].portCount.value_or(0));

    namespace Type = Model::IntercomDefinitions;
    record.SetPortCount(Matrix0FunctionCount(Type::Port));
    record.SetPartyLineCount(Matrix0FunctionCount(Type::PartyLine));
    record.SetIFBCount(Matrix0FunctionCount(Type::IFB));
    record.SetSpecialListCount(Matrix0FunctionCount(Type::SpecialList));
    record.SetGpiOutputCount(Matrix0FunctionCount(Type::Relay));
    record.SetIsoCount(Matrix0FunctionCount(Type::ISO));
    record.SetGroupCount(Matrix0FunctionCount(Type::Group));
    record.SetAssignmentGroupCount(Matrix0FunctionCount(Type::AssignmentGroup));
    record.SetUplResourceCount(Matrix0FunctionCount(Type::UPLResource));
    record.SetIfbSpecialListCount(Matrix0FunctionCount(Type::IFBSL));

    const IdentityValues values = Identity();
    record.SetSpclCount(values.structureValue9);
    record.SetGpiInputCount(values.digitalInputCount);
    record.SetBlockValue10(values.structureValue11);
    record.SetUplStatementCount(values.uplCount);
    record.SetInterpanelDimCount(values.dimCount);
    record.SetBlockValue13(values.structureValue14);
    record.SetIdentificationValue(values.extensionValue30);
    record.SetAutoDialCount(values.autoDialCount);
    record.SetTramsel5032Count(values.tramsel5032TableCount);
    record.SetPanelsWithGains(values.portsWithRemoteVolumes);
    record.SetRemoteVolumesPerPort(values.remoteVolumesPerPort);
    record.SetKeypanelCount(values.keypanelsPerPort);
    record.SetPageCount(values.pagesPerPort);
    record.SetKeyCount(values.keysPerPage);
    record.SetTalkLevelCount(values.talkLevelCount);
    record.SetListenLevelCount(values.listenLevelCount);
    if (values.priorityRange1) record.SetMaximumIfbPriority(*values.priorityRange1 >> 8);
    record.SetPanelsWithKeyLabels(values.portsWithKeyLabels);
    record.SetKeyLabelsPerPanel(values.keyLabelsPerPort);
    record.SetOptions(values.optionWord);
}

} // namespace ArdoComm
