/*
 * Holds the intercom-wide state in two layers: a root, and pending configurations over it whose
 * unset values fall through to the root's. Getters read this merged view through effective(),
 * matrix() and capabilities(), while the buildChanged functions pick out what differs from the
 * root. Sizing values run through one table of cells and record fields, so reading, applying,
 * clearing, copying and preview walk the same rows. The layers share the root's lock, and waits
 * for data are made outside it. When root entities are replaced, relayerResourceLists lays the
 * pending ones over the new ones and keeps their edits.
 */
#include "gateway/model/intercom_configuration.h"

#include "api/key_messages.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"
#include "protocol/model/map_lookup.h"

#include <stdexcept>

namespace ArdoVizedo::Model {

using Tessel::Model::IntercomCapabilitiesModel;
using Tessel::Model::IntercomConfigurationModel;
namespace Types = IntercomDefinitions;

// The fourteen sizing values in storage order. The library names relays and
// digital inputs after the GPI outputs and inputs, DIMs after the interpanel
// DIMs; the fourteenth value is the record's count after the Tramsel-5032 count.
const std::array<IntercomConfiguration::SizingValue, 14> IntercomConfiguration::sizingValues{{
    {"PartyLines", &IntercomConfiguration::partyLines_, &IntercomConfigurationModel::partyLineCount},
    {"SLs", &IntercomConfiguration::specialLists_, &IntercomConfigurationModel::specialListCount},
    {"IFBs", &IntercomConfiguration::ifbs_, &IntercomConfigurationModel::ifbCount},
    {"IFBSLs", &IntercomConfiguration::ifbSpecialLists_, &IntercomConfigurationModel::ifbSpecialListCount},
    {"Relays", &IntercomConfiguration::relays_, &IntercomConfigurationModel::gpiOutputCount},
    {"ISOs", &IntercomConfiguration::isos_, &IntercomConfigurationModel::isoCount},
    {"AssignmentGroups", &IntercomConfiguration::assignmentGroups_, &IntercomConfigurationModel::assignmentGroupCount},
    {"Autodials", &IntercomConfiguration::autodials_, &IntercomConfigurationModel::autoDialCount},
    {"DigitalInputs", &IntercomConfiguration::digitalInputs_, &IntercomConfigurationModel::gpiInputCount},
    {"UPLResources", &IntercomConfiguration::uplResources_, &IntercomConfigurationModel::uplResourceCount},
    {nullptr, &IntercomConfiguration::fourteenthValue_, &IntercomConfigurationModel::settingAF},
    {"UPLStatements", &IntercomConfiguration::uplStatements_, &IntercomConfigurationModel::uplStatementCount},
    {"DIMs", &IntercomConfiguration::dims_, &IntercomConfigurationModel::interpanelDimCount},
    {"Tramsel5032s", &IntercomConfiguration::tramsel5032s_, &IntercomConfigurationModel::tramsel5032Count},
}};

namespace {

/// The preview lists the UPL resources before the digital inputs.
constexpr std::array<std::size_t, 13> kPreviewOrder{0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 11, 12, 13};

// An empty set, given to a new layer so that capabilities() passes over it until the layer
// receives its own.
IntercomCapabilitiesModel unknownCapabilities() { return IntercomCapabilitiesModel(IntercomCapabilitiesModel::Map{}); }

} // namespace

// ---- construction ----------------------------------------------------------------

IntercomConfiguration::IntercomConfiguration()
    : IDerivedConfiguration(nullptr), IPreviewChangeItemGenerator(11, -1), lock_(std::make_unique<ConfigurationLock>()),
      waitControl_(std::make_shared<WaitControl>()), configurationData_(nullptr, *this), functionsData_(nullptr, *this),
      sizingData_(nullptr, *this) {
    // Assigned before the subscription below, so this first value raises no configuration event.
    capabilities_.assign(unknownCapabilities());
    frameTable_ = std::make_unique<FrameTable>(*this, nullptr);
    options_ = std::make_unique<ConfigurationOptions>(*this, nullptr);
    sizeStatistics_ = std::make_unique<ConfigurationSizeStatistics>(*this, nullptr);
    portConfiguration_ = std::make_unique<PortConfiguration>(*this, nullptr);
    colors_ = std::make_unique<ColorConfiguration>(*this, nullptr);
    // Matrix 0 is made here and in each pending layer, and much of the code relies on it through
    // matrices_.at(0) without a test.
    matrices_.emplace(0, std::make_unique<VizedoMatrix>(this, 0, nullptr));
    capabilities_.subscribe([this](bool gained, bool lost) {
        if (gained || lost) raiseConfigurationEventB();
    });
}

// Lays a pending configuration over a root. Most values start unset and are read from the root
// through effective(). The wait control is shared with the base, and the three data states are
// linked to the base's.
IntercomConfiguration::IntercomConfiguration(IntercomConfiguration* base, TaskPoster toWorker)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), waitControl_(base->waitControl_),
      configurationData_(&base->configurationData_, *this), functionsData_(&base->functionsData_, *this),
      sizingData_(&base->sizingData_, *this), toWorker_(std::move(toWorker)) {
    // Two layers are the limit: root() takes a single step down, so a third layer would find a
    // pending configuration where it expects the root, its lock included.
    if (base->base() != nullptr) throw std::logic_error("a pending configuration lies over a root");
    capabilities_.assign(unknownCapabilities());
    const auto guard = lock();
    partnerIpAddress_ = base->partnerIpAddress_;
    matrixCount_ = base->matrixCount_;
    frameTable_ = std::make_unique<FrameTable>(*this, base->frameTable_.get());
    options_ = std::make_unique<ConfigurationOptions>(*this, base->options_.get());
    sizeStatistics_ = std::make_unique<ConfigurationSizeStatistics>(*this, base->sizeStatistics_.get());
    portConfiguration_ = std::make_unique<PortConfiguration>(*this, base->portConfiguration_.get());
    colors_ = std::make_unique<ColorConfiguration>(*this, base->colors_.get());
    // Other matrices are not laid over here; matrix() finds them in the base until ensureMatrix
    // makes a pending one.
    matrices_.emplace(0, std::make_unique<VizedoMatrix>(this, 0, base->matrices_.at(0).get()));
    // Makes a pending entity for each entity the root has now. Subscribing follows as the last
    // step, once the parts of this layer are in place.
    relayerResourceLists();
    subscribeToBase();
}

// Copies a pending configuration with its edits, as restorePendingChanges needs it. The copy lies
// over the same root but gets new parts of its own, so later edits to the source do not reach it.
// It is not subscribed to the base here.
IntercomConfiguration::IntercomConfiguration(const IntercomConfiguration& other)
    : IDerivedConfiguration(other), ICancellationSource(other), IPreviewChangeItemGenerator(other), PocoLogger(other),
      waitControl_(other.waitControl_), description_(other.description_), deviceType_(other.deviceType_),
      partnerIpAddress_(other.partnerIpAddress_), matrixCount_(other.matrixCount_), extraTable_(other.extraTable_),
      nameAlphaFormat_(other.nameAlphaFormat_), portFeatureFlag1_(other.portFeatureFlag1_),
      portFeatureFlag2_(other.portFeatureFlag2_), redundantAudio_(other.redundantAudio_),
      ringWiring_(other.ringWiring_), testAudio_(other.testAudio_), configurationData_(other.configurationData_),
      functionsData_(other.functionsData_), sizingData_(other.sizingData_), sourceType_(other.sourceType_) {
    if (other.base() == nullptr) throw std::logic_error("only a pending configuration is copied");
    // The source's capabilities are not copied; the copy starts with none and capabilities() looks
    // further down for them.
    capabilities_.assign(unknownCapabilities());
    const auto guard = lock();
    // The fourteen sizing cells are copied through the table, so a row added there is carried
    // along without a change to the initializer list.
    for (const auto& value : sizingValues) this->*value.cell = other.*value.cell;
    frameTable_ = std::make_unique<FrameTable>(*other.frameTable_, *this);
    options_ = std::make_unique<ConfigurationOptions>(*other.options_, *this);
    sizeStatistics_ = std::make_unique<ConfigurationSizeStatistics>(*other.sizeStatistics_);
    portConfiguration_ = std::make_unique<PortConfiguration>(*other.portConfiguration_, *this);
    colors_ = std::make_unique<ColorConfiguration>(*other.colors_, *this);
    for (const auto& [index, matrix] : other.matrices_) {
        matrices_.emplace(index, std::make_unique<VizedoMatrix>(*matrix, this));
    }
    std::apply(
        [&](auto&... mine) {
            const auto copyList = [&](auto& list) {
                using Entity = typename std::remove_reference_t<decltype(list)>::mapped_type::element_type;
                // The entity type is worked out from the map's shared_ptr, so one lambda serves
                // each list in the tuple. New entities are made rather than pointers shared, or an
                // edit to the source would change the copy too.
                for (const auto& [index, entity] : other.entities<Entity>()) {
                    list.emplace(index, std::make_shared<Entity>(*entity, *this));
                }
            };
            (copyList(mine), ...);
        },
        resourceLists_);
}

// Makes the light form that createKeySnapshot uses: no matrices and no pending entities are built
// here, and the port configuration has no base. With keySnapshot set, copyFrom stops after the
// ports and does not touch the parts that are not filled.
IntercomConfiguration::IntercomConfiguration(IntercomConfiguration* base, bool keySnapshot)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), waitControl_(base->waitControl_),
      configurationData_(&base->configurationData_, *this), functionsData_(&base->functionsData_, *this),
      sizingData_(&base->sizingData_, *this), keySnapshot_(keySnapshot) {
    capabilities_.assign(unknownCapabilities());
    frameTable_ = std::make_unique<FrameTable>(*this, base->frameTable_.get());
    options_ = std::make_unique<ConfigurationOptions>(*this, base->options_.get());
    sizeStatistics_ = std::make_unique<ConfigurationSizeStatistics>(*this, base->sizeStatistics_.get());
    portConfiguration_ = std::make_unique<PortConfiguration>(*this, nullptr);
    colors_ = std::make_unique<ColorConfiguration>(*this, base->colors_.get());
}

IntercomConfiguration::~IntercomConfiguration() {
    // The body runs before any member is destroyed, so the subscriptions are let go while the
    // object is still whole.
    subscriptions_.clear();
    lifeline_.reset();
}

std::unique_ptr<IntercomConfiguration>
IntercomConfiguration::createKeySnapshot(const QuenbyMessages::KeyChangeRequest& request) const {
    // Keys are saved for a pending configuration only; a root gives null.
    if (base() == nullptr) return nullptr;
    std::unique_ptr<IntercomConfiguration> snapshot(new IntercomConfiguration(base(), true));
    // The constructor above takes no lock, as it just links to the base. The copying of keys reads
    // pending state and needs it.
    const auto guard = lock();
    portConfiguration_->snapshotKeys(request, *snapshot->portConfiguration_);
    return snapshot;
}

// May be called on any layer; the writer is kept on the root, where requestTrunkFunction looks for
// it.
void IntercomConfiguration::setRootWriter(TaskPoster writer) {
    const auto guard = lock();
    root().rootWriter_ = std::move(writer);
}

// ---- lookups -----------------------------------------------------------------------

const IntercomConfiguration& IntercomConfiguration::root() const { return base() != nullptr ? *base() : *this; }

// One step is enough because a pending configuration lies directly over a root.
IntercomConfiguration& IntercomConfiguration::root() { return base() != nullptr ? *base() : *this; }

// Layers share the root's lock, since a merged read touches both of them. Callers nest it freely:
// intercomName() holds it while intercomNameAlpha() and then matrix() take it again, so the lock
// must stay re-entrant on one thread.
ConfigurationLock& IntercomConfiguration::rootLock() const { return *root().lock_; }

template <class Entity>
Entity& IntercomConfiguration::entityAt(std::uint16_t index) const {
    const auto guard = lock();
    // The guard ends with this call but the reference lives on. relayerResourceLists may put
    // another entity at the same index, so look the entity up again rather than keep the reference
    // across that.
    return *Tessel::Model::mapAt(entities<Entity>(), index);
}

PartyLine& IntercomConfiguration::partyLine(std::uint16_t index) const { return entityAt<PartyLine>(index); }
IFB& IntercomConfiguration::ifb(std::uint16_t index) const { return entityAt<IFB>(index); }
SpecialList& IntercomConfiguration::specialList(std::uint16_t index) const { return entityAt<SpecialList>(index); }
IFBSpecialList& IntercomConfiguration::ifbSpecialList(std::uint16_t index) const {
    return entityAt<IFBSpecialList>(index);
}
AssignmentGroup& IntercomConfiguration::assignmentGroup(std::uint16_t index) const {
    return entityAt<AssignmentGroup>(index);
}

VizedoMatrix* IntercomConfiguration::matrix(std::uint8_t index) const {
    const auto guard = lock();
    // A pending matrix hides the root's. Null means that neither layer has this index, which can
    // happen below matrixCount() as well.
    if (const auto own = matrices_.find(index); own != matrices_.end()) return own->second.get();
    return base() != nullptr ? base()->matrix(index) : nullptr;
}

// Makes sure this layer has its own matrix at the index. A root creates a missing one; a pending
// configuration lays one over the root's and does nothing when the root has none.
void IntercomConfiguration::ensureMatrix(std::uint8_t index) {
    const auto guard = lock();
    if (matrices_.contains(index)) return;
    if (base() == nullptr) {
        matrices_.emplace(index, std::make_unique<VizedoMatrix>(this, index, nullptr));
    } else if (const auto found = base()->matrices_.find(index); found != base()->matrices_.end()) {
        matrices_.emplace(index, std::make_unique<VizedoMatrix>(this, index, found->second.get()));
    } else {
        return;
    }
    // The count is the highest index plus one and not the number of matrices: adding matrix 4 to
    // matrix 0 gives 5, with 1 to 3 absent. Index 255 gives 256, which no longer fits in a byte.
    matrixCount_ = std::max<std::uint16_t>(matrixCount_, static_cast<std::uint16_t>(index + 1u));
}

// Null is possible only on a pending configuration whose root lacks the matrix; on a root the
// matrix is created.
VizedoMatrix* IntercomConfiguration::obtainMatrix(std::uint8_t index) {
    const auto guard = lock();
    ensureMatrix(index);
    const auto own = matrices_.find(index);
    return own != matrices_.end() ? own->second.get() : nullptr;
}

// Takes the nearest layer that has capabilities, beginning with this one. If none has any, the
// root's empty set is returned, so callers get a usable reference in either case.
const IntercomCapabilitiesModel& IntercomConfiguration::capabilities() const {
    for (const IntercomConfiguration* layer = this; layer != nullptr; layer = layer->base()) {
        if (layer->capabilities_.capabilities().hasCapabilities()) return layer->capabilities_.capabilities();
    }
    return root().capabilities_.capabilities();
}

std::uint16_t IntercomConfiguration::matrixCount() const {
    const auto guard = lock();
    // Read from the root, so a pending layer sees matrices added after it was made; its own
    // matrixCount_ was copied at construction.
    return root().matrixCount_;
}

std::int32_t IntercomConfiguration::sourceType() const {
    const auto guard = lock();
    return root().sourceType_;
}

// ---- intercom-wide values ----------------------------------------------------------------

std::string IntercomConfiguration::intercomDescription() const {
    const auto guard = lock();
    return effective(&IntercomConfiguration::description_, std::string());
}

std::uint8_t IntercomConfiguration::deviceType() const {
    const auto guard = lock();
    return effective(&IntercomConfiguration::deviceType_, std::uint8_t{0});
}

std::uint32_t IntercomConfiguration::partnerIpAddress() const {
    const auto guard = lock();
    return effective(&IntercomConfiguration::partnerIpAddress_, std::uint32_t{0});
}

bool IntercomConfiguration::portFeatureFlag1() const {
    const auto guard = lock();
    return effective(&IntercomConfiguration::portFeatureFlag1_, false);
}

bool IntercomConfiguration::portFeatureFlag2() const {
    const auto guard = lock();
    return effective(&IntercomConfiguration::portFeatureFlag2_, false);
}

std::uint16_t IntercomConfiguration::sizingValue(std::uint8_t number) const {
    const auto guard = lock();
    // Numbers count from 1 in table order: 3 reads row 2, the IFBs. For 0 the subtraction wraps to
    // a huge index and at() throws, as it does for 15.
    return effective(sizingValues.at(number - 1u).cell, std::uint16_t{0});
}

// The numbers here and below are row positions plus one, so moving a row of sizingValues means
// changing them too.
std::uint16_t IntercomConfiguration::partyLineCount() const { return sizingValue(1); }
std::uint16_t IntercomConfiguration::specialListCount() const { return sizingValue(2); }
std::uint16_t IntercomConfiguration::ifbCount() const { return sizingValue(3); }
std::uint16_t IntercomConfiguration::ifbSpecialListCount() const { return sizingValue(4); }
std::uint16_t IntercomConfiguration::assignmentGroupCount() const { return sizingValue(7); }

// ---- intercom name ---------------------------------------------------------------------

Function* IntercomConfiguration::intercomNameFunction() const {
    const VizedoMatrix* matrix0 = matrix(0);
    FunctionList* names = matrix0 != nullptr ? matrix0->GetFunctionList(Types::MatrixName) : nullptr;
    return names != nullptr ? names->function(0) : nullptr;
}

std::optional<std::string> IntercomConfiguration::intercomNameAlpha(std::uint8_t format) const {
    // Alphas exist in formats 1 to 4. An unknown format and a text that was not set both give no
    // value, which callers can tell from a set but empty text.
    if (format < 1 || format > 4) return std::nullopt;
    const auto guard = lock();
    const Function* name = intercomNameFunction();
    if (name == nullptr) return std::nullopt;
    const auto& entry = name->alpha(format);
    return entry.text.isSet() ? std::optional(entry.text.value()) : std::nullopt;
}

std::string IntercomConfiguration::intercomName() const {
    const auto guard = lock();
    // Uses the alpha format in effect; where that yields no text the name is empty.
    return intercomNameAlpha(effective(&IntercomConfiguration::nameAlphaFormat_, noAlphaFormat))
        .value_or(std::string());
}

bool IntercomConfiguration::isIntercomNameChangeSupported() const {
    const auto guard = lock();
    return capabilities().supportsIntercomName() && !isTrunkingActive();
}

bool IntercomConfiguration::isTrunkingActive() const {
    // A root answers false, so the question has meaning on a pending configuration, which then
    // looks at the root's names.
    if (base() == nullptr) return false;
    const auto guard = lock();
    if (!capabilities().supportsTrunkInspect()) return false;
    const FunctionList* names = base()->matrices_.at(0)->GetFunctionList(Types::MatrixName);
    if (names == nullptr) return false;
    for (const auto& [index, function] : names->functions()) {
        // One present name is enough, and isIntercomNameChangeSupported then refuses a change of
        // name.
        if (function->isPresent()) return true;
    }
    return false;
}

bool IntercomConfiguration::waitForIntercomName() {
    FunctionList* names = nullptr;
    {
        // The lock covers the lookup and is released at the end of this block. Waiting with it
        // held would keep out other threads that need it.
        const auto guard = lock();
        names = root().matrices_.at(0)->GetFunctionList(Types::MatrixName);
    }
    return names != nullptr && names->waitForData();
}

void IntercomConfiguration::clearPendingIntercomName(bool notify) {
    std::optional<Tessel::Model::FunctionModel> restored;
    {
        const auto guard = lock();
        FunctionList* names = matrices_.at(0)->GetFunctionList(Types::MatrixName);
        Function* pending = names != nullptr && base() != nullptr ? names->ownFunction(0) : nullptr;
        if (pending == nullptr) return;
        // The revert data must be taken first, because removeFunction drops the pending function
        // it comes from.
        restored = pending->takeRevertModel();
        names->removeFunction(0);
    }
    // Raised after the lock is released, so listeners do not run under it.
    if (notify) raiseResourceChanged(ResourceChangedEventParameters(0, *restored));
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::buildIntercomNameModel() const {
    if (base() == nullptr) return nullptr;
    const auto guard = lock();
    auto model = std::make_unique<IntercomConfigurationModel>();
    for (const auto format : capabilities().alphaSizes()) {
        // Each supported format gets an entry, with an empty text where none is set.
        // fillConfigurationModel leaves such formats out instead.
        model->names[format] = intercomNameAlpha(format).value_or(std::string());
    }
    return model;
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::buildChangedIntercomNameModel() const {
    if (base() == nullptr) return nullptr;
    const auto guard = lock();
    const FunctionList* names = matrices_.at(0)->GetFunctionList(Types::MatrixName);
    const Function* pending = names != nullptr ? names->ownFunction(0) : nullptr;
    if (pending == nullptr) return nullptr;
    const Function* stored = pending->base();
    auto model = std::make_unique<IntercomConfigurationModel>();
    for (const auto format : capabilities().alphaSizes()) {
        const auto& own = pending->ownAlpha(format).text;
        // Without a stored function, any text that is set counts as different. Otherwise a pending
        // text equal to the stored one is left out, and with no format left the result is null.
        const bool differs = stored == nullptr || stored->ownAlpha(format).text.value() != own.value();
        if (own.isSet() && differs) model->names[format] = own.value();
    }
    if (model->names.empty()) return nullptr;
    return model;
}

// ---- function types ---------------------------------------------------------------------

std::vector<std::uint8_t> IntercomConfiguration::functionTypes() const {
    std::vector<std::uint8_t> types{Types::Port,  Types::PartyLine, Types::IFB,        Types::SpecialList,
                                    Types::Relay, Types::ISO,       Types::UPLResource};
    // Input alphas come before the last two types, so those move from positions 7 and 8 to 8 and 9
    // when they are in use.
    if (useInputAlphas()) types.push_back(Types::InputAlpha);
    types.insert(types.end(), {Types::AssignmentGroup, Types::IFBSL});
    return types;
}

std::vector<std::uint8_t> IntercomConfiguration::functionTypesReduced() const {
    return {Types::Port,  Types::PartyLine, Types::IFB,         Types::SpecialList,
            Types::Relay, Types::ISO,       Types::UPLResource, Types::IFBSL};
}

std::array<std::uint16_t, 13> IntercomConfiguration::functionCounts() const {
    // The order fixes the result: counts[i] belongs to kTypes[i], so IFBs are at position 2 and a
    // type without a list leaves 0 in its place.
    constexpr std::array<std::uint8_t, 13> kTypes{
        Types::Port, Types::PartyLine, Types::IFB,         Types::SpecialList, Types::Relay,    Types::ISO,
        Types::SPCL, Types::Group,     Types::UPLResource, Types::InputAlpha,  Types::AutoDial, Types::AssignmentGroup,
        Types::IFBSL};
    const auto guard = lock();
    std::array<std::uint16_t, 13> counts{};
    // Not tested for null: the root's constructor makes matrix 0, and matrix() falls through to
    // the root.
    const VizedoMatrix* matrix0 = matrix(0);
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        const FunctionList* list = matrix0->GetFunctionList(kTypes[i]);
        counts[i] = list != nullptr ? list->functionCount() : 0;
    }
    return counts;
}

bool IntercomConfiguration::isAlphaInUse(std::uint8_t type, std::uint16_t index, const std::string& text) {
    if (base() != nullptr) {
        const auto guard = lock();
        return matrices_.at(0)->IsAlphaInUse(type, index, text);
    }
    // Asked on the worker only: the pending configurations answer from their
    // own matrix 0 at once.
    bool answer = false;
    // answer starts as false, and that remains the result when no handler changes it.
    alphaQuery_.Emit(answer, static_cast<Types::FunctionType>(type), index, text);
    return answer;
}

bool IntercomConfiguration::checkDuplicateAlphas(Function::Results& results, Tessel::Model::FunctionModel& changed,
                                                 const Function::Texts& texts) const {
    const VizedoMatrix* matrix0 = matrix(0);
    // Without matrix 0 nothing can be compared and no duplicate is reported.
    return matrix0 != nullptr && matrix0->CheckDuplicateAlphas(results, changed, texts);
}

bool IntercomConfiguration::checkDuplicateAlphasReduced(Function::Results& results,
                                                        Tessel::Model::FunctionModel& changed,
                                                        const Function::Texts& texts) const {
    const VizedoMatrix* matrix0 = matrix(0);
    return matrix0 != nullptr && matrix0->CheckDuplicateAlphasReduced(results, changed, texts);
}

void IntercomConfiguration::collectResources(std::vector<ResourceData>& out) const {
    const auto guard = lock();
    const std::uint32_t count = matrixCount();
    // The counter is wider than the matrix index because the count can reach 256, which a byte
    // counter would never get to. Gaps in the numbering come back as null and are skipped.
    for (std::uint32_t index = 0; index < count; ++index) {
        if (const VizedoMatrix* found = matrix(static_cast<std::uint8_t>(index))) found->CollectResources(out);
    }
}

void IntercomConfiguration::refreshFunctionListInTrunkMatrices(std::uint8_t functionType) {
    const auto guard = lock();
    const std::uint32_t count = matrixCount();
    // Starts at 1, as matrix 0 is the intercom itself. Trunk matrices whose lists are not complete
    // yet are passed over.
    for (std::uint32_t index = 1; index < count; ++index) {
        VizedoMatrix* trunk = matrix(static_cast<std::uint8_t>(index));
        if (trunk == nullptr || !trunk->AreFunctionListsComplete()) continue;
        if (FunctionList* list = trunk->GetFunctionList(functionType)) list->ensureDefaultColors();
    }
}

void IntercomConfiguration::requestTrunkFunction(int matrixIndex, int functionType, int functionIndex) {
    if (base() == nullptr) return;
    // Checked before the casts below, which would cut the values down: matrix 256 would become 0
    // and function index 65536 would become 0 as well.
    if (matrixIndex < 0 || matrixIndex > 0xFF || functionType < 0 || functionType > 0xFF || functionIndex < 0 ||
        functionIndex > 0xFFFF) {
        logStream().warning() << "  Warning: trunk function request (" << matrixIndex << ", " << functionType << ", "
                              << functionIndex << ") exceeds valid ranges. Ignoring request..." << std::endl;
        return;
    }
    IntercomConfiguration* rootConfiguration = base();
    // The values are captured by copy, since the task may run after this call has returned. It
    // works on the root, which must still exist then.
    auto place = [rootConfiguration, matrixIndex, functionType, functionIndex] {
        rootConfiguration->placeTrunkFunction(static_cast<std::uint8_t>(matrixIndex),
                                              static_cast<std::uint8_t>(functionType),
                                              static_cast<std::uint16_t>(functionIndex));
    };
    TaskPoster writer;
    {
        const auto guard = lock();
        // Copied under the lock and called after its release, so neither the writer nor the task
        // starts with this guard held. Without a writer the task runs at once on the calling
        // thread.
        writer = rootConfiguration->rootWriter_;
    }
    if (writer) {
        writer(std::move(place));
    } else {
        place();
    }
}

// Enters a trunk function in the root before its real data is known. The result of obtainMatrix is
// used without a test, so this must run on a root, where a missing matrix is created.
void IntercomConfiguration::placeTrunkFunction(std::uint8_t matrixIndex, std::uint8_t functionType,
                                               std::uint16_t functionIndex) {
    const auto guard = lock();
    VizedoMatrix* trunkMatrix = obtainMatrix(matrixIndex);
    FunctionList* names = matrices_.at(0)->GetFunctionList(Types::MatrixName);
    const Function* name = names != nullptr ? names->function(matrixIndex) : nullptr;
    // This comes before the next test, which reads the flag, so a matrix just switched to its
    // default name has it announced in the same call.
    if (name != nullptr && !name->isPresent()) trunkMatrix->SetUsesDefaultName(true);
    if (name != nullptr && trunkMatrix->UsesDefaultName()) name->announceDefaultAlphas();
    FunctionList* list = trunkMatrix->GetFunctionList(functionType);
    if (list == nullptr) return;
    const Function* existing = list->function(functionIndex);
    // A function that is already present is kept; a placeholder would replace its data.
    if (existing != nullptr && existing->isPresent()) return;
    list->setPlaceholder(functionIndex);
    // The list is asked again because setPlaceholder may have put a new function there, which
    // makes the pointer from before unfit for use.
    list->function(functionIndex)->announceDefaultAlphas();
}

// ---- reconfigure data -------------------------------------------------------------------

void IntercomConfiguration::fillConfigurationModel(IntercomConfigurationModel& model) const {
    const auto guard = lock();
    for (const auto format : capabilities().alphaSizes()) {
        if (auto alpha = intercomNameAlpha(format)) model.names[format] = std::move(*alpha);
    }
    model.portCount = portCount();
    for (const auto& value : sizingValues) {
        // The row without a preview name is left out of the record, while applyConfigurationModel
        // does take it when it arrives.
        if (value.previewName != nullptr) model.*value.field = effective(value.cell, std::uint16_t{0});
    }
    frameTable_->fillReconfigureData(model);
    options_->fillReconfigureData(model);
    model.deviceType = effective(&IntercomConfiguration::deviceType_, std::uint8_t{0});
    model.redundantAudio = effective(&IntercomConfiguration::redundantAudio_, false);
    model.ringWiring = effective(&IntercomConfiguration::ringWiring_, false);
    model.testAudio = effective(&IntercomConfiguration::testAudio_, false);
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::buildReconfigureData() {
    if (!waitForConfigurationData()) return nullptr;
    auto model = std::make_unique<IntercomConfigurationModel>();
    fillConfigurationModel(*model);
    return model;
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::buildReconfigureDataWhenSized() {
    // Both waits share one deadline: the request never waits longer than one time-out.
    const Deadline deadline = sizingData_.deadlineIn(dataWaitSeconds);
    // If the sizing data does not arrive, the second wait is not begun and the result is null.
    if (!sizingData_.waitUntil(deadline) || !configurationData_.waitUntil(deadline)) return nullptr;
    auto model = std::make_unique<IntercomConfigurationModel>();
    fillConfigurationModel(*model);
    return model;
}

void IntercomConfiguration::fillConfigurationModelWhenSized(IntercomConfigurationModel& model) {
    // On a time-out the model is left as it was and the caller is not told.
    if (waitForSizingData(dataWaitSeconds)) fillConfigurationModel(model);
}

std::unique_ptr<IntercomConfigurationModel> IntercomConfiguration::buildChangedReconfigureData() const {
    if (base() == nullptr) return nullptr;
    const auto guard = lock();
    auto model = std::make_unique<IntercomConfigurationModel>();
    frameTable_->fillPendingStructureChanges(*model);
    for (const auto& value : sizingValues) {
        const auto& pending = this->*value.cell;
        // A pending value equal to the root's is left out: root 64 and pending 64 give no field,
        // pending 80 gives 80. Even with no field filled the record is returned, not null.
        if (value.previewName != nullptr && pending.isSet() && pending.value() != (base()->*value.cell).value()) {
            (*model).*value.field = pending.value();
        }
    }
    options_->fillPendingStructureChanges(*model);
    return model;
}

std::unique_ptr<IntercomConfigurationModel>
IntercomConfiguration::applyConfigurationModel(const IntercomConfigurationModel& requested) {
    const auto guard = lock();
    auto applied = std::make_unique<IntercomConfigurationModel>();
    FunctionList* names = matrices_.at(0)->GetFunctionList(Types::MatrixName);
    // Names are taken only when function 0 can already be found, in this layer or below it;
    // getOrCreateFunction then gives this layer its own.
    if (!requested.names.empty() && names != nullptr && names->function(0) != nullptr) {
        Function& name = names->getOrCreateFunction(0);
        for (const auto& [format, text] : requested.names) {
            // Formats outside 1 to 4 are skipped one by one and do not appear in the returned
            // record, which lists what was applied.
            if (format < 1 || format > 4) continue;
            name.setAlpha(format, text, false);
            applied->names[format] = text;
        }
    }
    frameTable_->applyIntercomSize(*applied, requested);
    for (const auto& value : sizingValues) {
        const auto& field = requested.*value.field;
        // An unset field leaves the cell as it is, so a partial record changes just what it
        // carries.
        if (!field.isSet()) continue;
        this->*value.cell = field.value();
        (*applied).*value.field = field.value();
    }
    options_->applyIntercomSize(*applied, requested);
    return applied;
}

// ---- clearing and copying -----------------------------------------------------------------

void IntercomConfiguration::clearPendingConfigurationChanges(bool) {
    const auto guard = lock();
    for (const auto& value : sizingValues) {
        // The unnamed row is not treated as a pending edit: it is not cleared here, nor copied in
        // copyFrom, nor shown in the preview.
        if (value.previewName != nullptr) clearCell(this->*value.cell);
    }
    frameTable_->clearPendingChanges();
    options_->clearPendingChanges();
}

// Makes the pending state here equal to the other's and tells whether anything changed.
bool IntercomConfiguration::copyFrom(const IntercomConfiguration& other) {
    const auto guard = lock();
    bool changed = portConfiguration_->copyFrom(*other.portConfiguration_);
    // A key snapshot carries nothing but keys. Going on would overwrite the other pending values
    // with its empty ones.
    if (other.keySnapshot_) return changed;
    // The intercom name's pending state is restored exactly: the snapshot's
    // pending name function, or none.
    FunctionList* names = matrices_.at(0)->GetFunctionList(Types::MatrixName);
    const FunctionList* otherNames =
        other.matrices_.contains(0) ? other.matrices_.at(0)->GetFunctionList(Types::MatrixName) : nullptr;
    if (names != nullptr && base() != nullptr) {
        const Function* snapshotName = otherNames != nullptr ? otherNames->ownFunction(0) : nullptr;
        if (snapshotName != nullptr) {
            // The copy stands to the left of ||, here and below, so that it runs even when changed
            // is already true; the other way round it would be skipped.
            changed = names->getOrCreateFunction(0).copyFrom(*snapshotName) || changed;
        } else if (Function* pendingName = names->ownFunction(0)) {
            // Asked before the removal, which destroys the pending name. A name function without
            // pending values goes without counting as a change.
            changed = changed || pendingName->hasPendingValues();
            names->removeFunction(0);
        }
    }
    changed = frameTable_->copyFrom(*other.frameTable_) || changed;
    for (const auto& value : sizingValues) {
        if (value.previewName != nullptr) changed = copyCell(this->*value.cell, other.*value.cell) || changed;
    }
    changed = options_->copyFrom(*other.options_) || changed;
    return colors_->copyFrom(*other.colors_) || changed;
}

void IntercomConfiguration::restorePendingChanges(const IntercomConfiguration& snapshot) {
    const auto guard = lock();
    // Restores the values, keys and intercom name; the loops below add the function lists and the
    // resource entities.
    copyFrom(snapshot);
    for (const auto& [index, saved] : snapshot.matrices_) {
        const auto mine = matrices_.find(index);
        // A matrix that this configuration does not hold is not created for the sake of the
        // snapshot.
        if (mine == matrices_.end()) continue;
        for (const auto& [type, list] : saved->functionLists()) {
            if (FunctionList* target = mine->second->GetFunctionList(type)) target->restorePendingChanges(list);
        }
    }
    // In place: the history's actions hold these entities.
    forEachResourceList([&](auto& mine) {
        using Entity = typename std::remove_reference_t<decltype(mine)>::mapped_type::element_type;
        for (const auto& [index, saved] : snapshot.entities<Entity>()) {
            const auto found = mine.find(index);
            // An entity is restored only if it still lies over the same root entity as the saved
            // one. After a replacement in the root the saved values belong to something else and
            // are not applied.
            if (found != mine.end() && found->second->base() == saved->base()) found->second->copyFrom(*saved);
        }
    });
}

// ---- resource lists ---------------------------------------------------------------------------

void IntercomConfiguration::relayerResourceLists() {
    const auto guard = lock();
    forEachResourceList([&](auto& mine) {
        using Map = std::remove_reference_t<decltype(mine)>;
        using Entity = typename Map::mapped_type::element_type;
        // Built beside the old map, which is still read for edits, and swapped in at the end. Say
        // the root had entities 0, 1 and 2 and now has 0 and a new 1: the pending 0 is kept, 1 is
        // made anew with the old edits, and 2 is dropped.
        Map relayered;
        for (const auto& [index, rootEntity] : base()->entities<Entity>()) {
            auto pending = std::make_shared<Entity>(*this, index, rootEntity);
            if (const auto old = mine.find(index); old != mine.end()) {
                // The root entity is unchanged, so the same pending object stays and pointers held
                // elsewhere remain good.
                if (old->second->base() == rootEntity.get()) {
                    relayered.emplace(index, old->second);
                    continue;
                }
                // The root entity was replaced, so the edits are moved to a pending entity over
                // the new one.
                pending->copyFrom(*old->second);
            }
            relayered.emplace(index, std::move(pending));
        }
        mine.swap(relayered);
    });
}

// ---- preview -------------------------------------------------------------------------------------

void IntercomConfiguration::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = lock();
    for (const auto& [index, matrix] : matrices_) matrix->GeneratePreviewItems(items);
    portConfiguration_->generatePreviewItems(items);
    std::apply(
        [&](const auto&... lists) {
            const auto preview = [&](const auto& list) {
                for (const auto& [index, entity] : list) entity->generatePreviewItems(items);
            };
            (preview(lists), ...);
        },
        resourceLists_);
    frameTable_->generatePreviewItems(items);
    // Position 10 is missing from the order because that row has no name to show; makePreviewItem
    // would get a null name.
    for (const auto position : kPreviewOrder) {
        const auto& value = sizingValues[position];
        const auto& pending = this->*value.cell;
        // Being set is enough to be listed, while buildChangedReconfigureData also asks that the
        // value differs from the root's.
        if (pending.isSet())
            items.push_back(makePreviewItem(value.previewName, (base()->*value.cell).value(), pending.value()));
    }
    options_->generatePreviewItems(items);
    colors_->generatePreviewItems(items);
}

} // namespace ArdoVizedo::Model
