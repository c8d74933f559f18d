// The intercom's resource catalogue: the matrix list, the key assignment
// resource list it leads to, and the updates that keep both current.

#include "api/message_types.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "desktop/handlers/api_catalogue_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/resource_address_lookup.h"
#include "desktop/handlers/resource_utilities.h"
#include "desktop/handlers/singletons.h"
#include "desktop/handlers/told_resource_rows.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/visual_state_model.h"

#include <QDebug>
#include <QHash>
#include <QMetaEnum>
#include <QPointer>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;
using Record = QM::Data::Resource;

constexpr int kForms = 4;

// Alpha codes 1 to 4 pick the forms 4, 6, 8 and 8U.
const QM::AlphaEntry& formOf(const QM::AlphaSet& alphas, int form) { return alphas.GetAlpha(form + 1); }

QString textOr(const std::optional<std::string>& text) { return text ? keptRecordText(*text) : QString(); }

QString typeName(int type) {
    const char* const name = QMetaEnum::fromType<ResourceType::Type>().valueToKey(type);
    return name ? QString::fromLatin1(name) : QString::number(type);
}

template <class E>
using TextSetter = void (E::*)(const QString&);
template <class E>
using FlagSetter = void (E::*)(bool);

// The four forms of a kind's alphas and trunked alphas, with their pending flags.
template <class E>
struct Alphas {
    static constexpr std::array<TextSetter<E>, kForms> text = {&E::setAlpha_4, &E::setAlpha_6, &E::setAlpha_8,
                                                               &E::setAlpha_8U};
    static constexpr std::array<FlagSetter<E>, kForms> changed = {&E::setAlpha_4_changed, &E::setAlpha_6_changed,
                                                                  &E::setAlpha_8_changed, &E::setAlpha_8U_changed};
};
template <class E>
struct TrunkedAlphas {
    static constexpr std::array<TextSetter<E>, kForms> text = {&E::setTrunkedAlpha_4, &E::setTrunkedAlpha_6,
                                                               &E::setTrunkedAlpha_8, &E::setTrunkedAlpha_8U};
    static constexpr std::array<FlagSetter<E>, kForms> changed = {
        &E::setTrunkedAlpha_4_changed, &E::setTrunkedAlpha_6_changed, &E::setTrunkedAlpha_8_changed,
        &E::setTrunkedAlpha_8U_changed};
};
constexpr std::array<FlagSetter<AlphaChangeViewModel>, kForms> kInputAlphaChanged = {
    &AlphaChangeViewModel::setInputAlpha_4_changed, &AlphaChangeViewModel::setInputAlpha_6_changed,
    &AlphaChangeViewModel::setInputAlpha_8_changed, &AlphaChangeViewModel::setInputAlpha_8U_changed};
constexpr std::array<FlagSetter<NameModel>, kForms> kAlphaDuplicate = {
    &NameModel::setAlpha4_isDuplicate, &NameModel::setAlpha6_isDuplicate, &NameModel::setAlpha8_isDuplicate,
    &NameModel::setAlpha8U_isDuplicate};
constexpr std::array<FlagSetter<NameModel>, kForms> kInputAlphaDuplicate = {
    &NameModel::setInputAlpha4_isDuplicate, &NameModel::setInputAlpha6_isDuplicate,
    &NameModel::setInputAlpha8_isDuplicate, &NameModel::setInputAlpha8U_isDuplicate};
constexpr std::array<FlagSetter<NameModel>, kForms> kTrunkAlphaDuplicate = {
    &NameModel::setTrunkAlpha4_isDuplicate, &NameModel::setTrunkAlpha6_isDuplicate,
    &NameModel::setTrunkAlpha8_isDuplicate, &NameModel::setTrunkAlpha8U_isDuplicate};

// Every form as the record gives it, absent forms as empty texts.
template <template <class> class Table, class E>
void setAllForms(E& entity, const QM::AlphaSet& alphas) {
    for (int form = 0; form < kForms; ++form) (entity.*Table<E>::text[form])(textOr(formOf(alphas, form).text));
}

template <class E>
void setDuplicates(E& row, const std::array<FlagSetter<E>, kForms>& flags, const QM::AlphaSet& alphas) {
    for (int form = 0; form < kForms; ++form)
        if (const std::optional<bool>& duplicate = formOf(alphas, form).isDuplicate) (row.*flags[form])(*duplicate);
}

// One of a key assignment resource's option pairs: the record's flag, the
// entity's set and enabled values and the set value's pending flag.
struct OptionPair {
    const std::optional<QM::Data::EnabledFlag>& (Record::*flag)() const;
    FlagSetter<KeyAssignmentResource> set;
    FlagSetter<KeyAssignmentResource> enabled;
    FlagSetter<KeyAssignmentResource> changed;
};
const std::array<OptionPair, 5> kOptionPairs = {{
    {&Record::GetScrollLocal, &KeyAssignmentResource::setIsScrollLocalSet,
     &KeyAssignmentResource::setIsScrollLocalEnabled, &KeyAssignmentResource::setIsScrollLocalSet_changed},
    {&Record::GetScrollTrunk, &KeyAssignmentResource::setIsScrollTrunkSet,
     &KeyAssignmentResource::setIsScrollTrunkEnabled, &KeyAssignmentResource::setIsScrollTrunkSet_changed},
    {&Record::GetScrollTesselEdit, &KeyAssignmentResource::setIsScrollTesselEditSet,
     &KeyAssignmentResource::setIsScrollTesselEditEnabled, &KeyAssignmentResource::setIsScrollTesselEditSet_changed},
    {&Record::GetScrollTramselTovin, &KeyAssignmentResource::setIsScrollTramselTovinSet,
     &KeyAssignmentResource::setIsScrollTramselTovinEnabled,
     &KeyAssignmentResource::setIsScrollTramselTovinSet_changed},
    {&Record::GetLatch, &KeyAssignmentResource::setIsLatchSet, &KeyAssignmentResource::setIsLatchEnabled,
     &KeyAssignmentResource::setIsLatchSet_changed},
}};

bool isKeyAssignmentType(int type) {
    switch (type) {
    case ResourceType::POINT_TO_POINT:
    case ResourceType::PARTY_LINE:
    case ResourceType::IFB:
    case ResourceType::IFB_SPECIAL_LIST:
    case ResourceType::SPECIAL_LIST:
    case ResourceType::RELAY:
    case ResourceType::ISO:
    case ResourceType::UPL_RESOURCE:
    case ResourceType::SPCL: return true;
    default: return false;
    }
}

// A flood of records can repeat these lines: each kind is written at most
// once per interval, with its count.
void warnUnknownMatrix(ThrottledLog& log, const Record& record) {
    if (const std::uint64_t count = log.due("unknown matrix"))
        qWarning().noquote() << "Warning: Received Resource Update from unknown matrix: ignoring!"
                             << "Matrix=" << record.GetMatrixIndex()
                             << "ResourceType=" << typeName(record.GetResourceType())
                             << "ResourceIndex=" << record.GetResourceIndex()
                             << QString::fromStdString(ThrottledLog::countNote(count));
}

// A record the catalogue cannot place: a type without a name or an index
// below 0 (which would number an entity 0, the number of nothing).
bool isPlaceable(ThrottledLog& log, const Record& record) {
    if (!ResourceTypeOf(record.GetResourceType())) {
        if (const std::uint64_t count = log.due("unknown resource type"))
            qWarning().noquote() << "Resource record of unknown type ignored:" << record.GetResourceType()
                                 << "ResourceIndex=" << record.GetResourceIndex()
                                 << QString::fromStdString(ThrottledLog::countNote(count));
        return false;
    }
    if (record.GetResourceIndex() < 0) {
        if (const std::uint64_t count = log.due("negative resource index"))
            qWarning().noquote() << "Resource record with a negative index ignored:"
                                 << typeName(record.GetResourceType()) << "ResourceIndex=" << record.GetResourceIndex()
                                 << QString::fromStdString(ThrottledLog::countNote(count));
        return false;
    }
    return true;
}

// The port an input name belongs to: the point-to-point resource of the
// intercom's own matrix with the same number.
std::function<bool(IntercomManagerItemViewModel*)> portRowOf(int resourceIndex) {
    return rowOf(matchesLocal<KeyAssignmentResource>(resourceIndex, ResourceType::POINT_TO_POINT));
}

void setMatrixFromRecord(MatrixResource& matrix, const QM::Data::MatrixInfo& record) {
    matrix.setMatrixIndex(record.GetMatrixIndex());
    setAllForms<Alphas>(matrix, record.GetAlphas());
}

} // namespace

ResourceAddressIndex& ApiResponseHandler::resourcesByAddress() const {
    if (!resourcesByAddress_) resourcesByAddress_ = std::make_unique<ResourceAddressIndex>(entityContext());
    return *resourcesByAddress_;
}

QSharedPointer<MatrixResource> ApiResponseHandler::FindMatrixResource(int matrixIndex) const {
    MatrixResource* const matrix = entityContext()->find<MatrixResource>(matchesMatrix(matrixIndex));
    return matrix ? entityContext()->byId<MatrixResource>(matrix->id()) : nullptr;
}

void ApiCatalogueActionHandler::process(const QuenbyApiClient::MatrixListResponseAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!admits<QuenbyApiClient::MatrixListResponseAction>()) return;
    qDebug() << "Received Matrix List Response Action";
    for (const QM::Data::MatrixInfo& record : action.message->GetMatrices()) {
        if (!indexBounds_.admits("Matrix List entry", record.GetMatrixIndex(), kMatrixIndexCount)) continue;
        // A second list (a reconnection) renames the matrices it already knows.
        if (const QSharedPointer<MatrixResource> known = FindMatrixResource(record.GetMatrixIndex())) {
            setMatrixFromRecord(*known, record);
            continue;
        }
        const auto matrix = entityContext()->createAndAttach<MatrixResource>();
        setMatrixFromRecord(*matrix, record);
        state->matrixResources()->add(matrix);
    }
    if (apiClient()) apiClient()->RequestKeyAssignmentResourceList();
}

// The list's records are applied in phases, each over every record in
// steps of a few: a catalogue of a full intercom costs the main thread
// hundreds of milliseconds, which the link spreads over its slices.
struct ApiCatalogueActionHandler::CatalogueWork {
    enum class Phase { Check, KeyAssignments, PortRows, InputNames, Rows, AssignmentGroups, Done };
    std::shared_ptr<const QM::ResourceListResponse> message;
    // Each record is checked once: its type, and its address on the intercom.
    std::vector<const Record*> placeable;
    // Each input name takes its port's row by number.
    QHash<int, QPointer<IntercomManagerItemViewModel>> portRows;
    Phase phase = Phase::Check;
    std::size_t next = 0;

    // `apply` on the phase's next records, over `count`; whether the phase
    // is done (then the next phase starts at its first record).
    template <class Apply>
    bool each(std::size_t count, const Apply& apply) {
        constexpr std::size_t kRecordsPerStep = 32;
        const std::size_t end = std::min(count, next + kRecordsPerStep);
        for (; next < end; ++next) apply(next);
        if (next < count) return false;
        next = 0;
        return true;
    }
};

void ApiCatalogueActionHandler::process(const QuenbyApiClient::KeyAssignmentResourceListResponseAction& action) const {
    auto* vs = singleton<VisualStateModel>(entityContext());
    if (!admits<QuenbyApiClient::KeyAssignmentResourceListResponseAction>()) return;
    ForgetDroppedAnswer(QuenbyMessages::ToInt(QuenbyMessages::MessageType::ResourceListResponse));
    vs->setIsIntercomConnectingWindowVisible(false);
    if (!singleton<FileModeModel>(entityContext())->isInFileMode()) vs->setIsIntercomConnectSuccessWindowVisible(true);
    qDebug() << "Received Key Assignment Resource List Response Action";
    if (entityContext()->find<KeyAssignmentResource>([](KeyAssignmentResource* r) { return r != nullptr; })) {
        qDebug() << "Ignoring duplicate Key Assignment Resource List response";
        return;
    }
    auto work = std::make_shared<CatalogueWork>();
    work->message = action.message;
    work->placeable.reserve(action.message->GetResource().size());
    const auto step = [this, work] { return ApplyCatalogueStep(*work); };
    if (apiClient()) {
        apiClient()->ContinueInSlices(step);
    } else {
        while (step()) {
        }
    }
}

bool ApiCatalogueActionHandler::ApplyCatalogueStep(CatalogueWork& work) const {
    using Phase = CatalogueWork::Phase;
    auto* state = singleton<ApplicationState>(entityContext());
    // A disconnection between two steps cleared what the list had made.
    if (singleton<ApplicationModel>(entityContext())->intercomConnectionStatus() !=
        IntercomConnectionState::CONNECTED) {
        qDebug() << "Key Assignment Resource List left unapplied: the intercom was disconnected meanwhile";
        return false;
    }
    const std::vector<Record>& records = work.message->GetResource();
    const std::vector<const Record*>& placeable = work.placeable;
    switch (work.phase) {
    case Phase::Check:
        if (work.each(records.size(), [&](std::size_t i) {
                if (isPlaceable(floodLog_, records[i]) && AdmitsResource("Resource List entry", records[i]))
                    work.placeable.push_back(&records[i]);
            }))
            work.phase = Phase::KeyAssignments;
        return true;
    case Phase::KeyAssignments:
        if (work.each(placeable.size(), [&](std::size_t i) {
                if (isKeyAssignmentType(placeable[i]->GetResourceType())) AddKeyAssignmentResource(*placeable[i]);
            }))
            work.phase = Phase::PortRows;
        return true;
    case Phase::PortRows:
        // One pass over the rows, not one search per name.
        for (IntercomManagerItemViewModel* row : entityContext()->findAll<IntercomManagerItemViewModel>(
                 [](IntercomManagerItemViewModel* r) { return r && r->keyAssignmentResource(); })) {
            const int index = row->keyAssignmentResource()->keyAssignmentIndex() - 1;
            if (!work.portRows.contains(index) && portRowOf(index)(row)) work.portRows.insert(index, row);
        }
        work.phase = Phase::InputNames;
        return true;
    case Phase::InputNames:
        if (work.each(placeable.size(), [&](std::size_t i) {
                if (placeable[i]->GetResourceType() == ResourceType::INPUT_NAME)
                    AddInputAlphaResource(*placeable[i], work.portRows.value(placeable[i]->GetResourceIndex()));
            }))
            work.phase = Phase::Rows;
        return true;
    case Phase::Rows: {
        state->inputAlphaResources()->flushUpdate();
        // The list was empty: every row is new.
        ToldResourceRows told(*entityContext());
        told.addEveryRow();
        told.tell();
        work.phase = Phase::AssignmentGroups;
        return true;
    }
    case Phase::AssignmentGroups:
        if (work.each(placeable.size(), [&](std::size_t i) {
                if (placeable[i]->GetResourceType() == ResourceType::ASSIGNMENT_GROUP)
                    AddAssignmentGroupResource(*placeable[i]);
            }))
            work.phase = Phase::Done;
        return true;
    case Phase::Done: break;
    }
    RequestPortsForOpenEditors();
    return false;
}

void ApiCatalogueActionHandler::AddKeyAssignmentResource(const Record& record) const {
    auto* state = singleton<ApplicationState>(entityContext());
    const QSharedPointer<MatrixResource> matrix = FindMatrixResource(record.GetMatrixIndex());
    if (!matrix) {
        warnUnknownMatrix(floodLog_, record);
        return;
    }
    const auto resource = entityContext()->createAndAttach<KeyAssignmentResource>();
    resource->setKeyAssignmentIndex(record.GetResourceIndex() + 1);
    resource->setRole(record.GetResourceType());
    setAllForms<Alphas>(*resource, record.GetAlphas());
    setAllForms<TrunkedAlphas>(*resource, record.GetTrunkedAlphas());
    resource->setDescription(textOr(record.GetDescription()));
    if (record.GetDescriptionEx()) resource->setDescriptionEx(textOr(record.GetDescriptionEx()));
    resource->setMatrixResource(matrix);
    for (const OptionPair& pair : kOptionPairs) {
        const QM::Data::EnabledFlag flag = (record.*pair.flag)().value_or(QM::Data::EnabledFlag{});
        ((*resource).*pair.set)(flag.GetIsSet());
        ((*resource).*pair.enabled)(flag.GetIsEnabled());
    }
    resource->setTextColor(textOr(record.GetTextColor()));
    resource->setBackgroundColor(textOr(record.GetBackgroundColor()));
    const auto row = entityContext()->createAndAttach<IntercomManagerItemViewModel>();
    row->setKeyAssignmentResource(resource);
    state->intercomManagerItemViewModels()->add(row);
    if (matrix->matrixIndex() != 0) return;
    const auto name = entityContext()->createAndAttach<NameModel>();
    name->setIntercomManagerItemViewModel(row);
    state->nameModels()->add(name);
}

void ApiCatalogueActionHandler::AddInputAlphaResource(const Record& record, IntercomManagerItemViewModel* port) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!port) {
        qWarning() << "Input name without its port ignored: ResourceIndex=" << record.GetResourceIndex();
        return;
    }
    const auto input = entityContext()->createAndAttach<InputAlphaResource>();
    input->setKeyAssignmentIndex(record.GetResourceIndex() + 1);
    setAllForms<Alphas>(*input, record.GetAlphas());
    state->inputAlphaResources()->add(input);
    port->setInputAlphaResource(input);
}

void ApiCatalogueActionHandler::AddAssignmentGroupResource(const Record& record) const {
    auto* state = singleton<ApplicationState>(entityContext());
    // Assignment groups belong to the intercom itself, whatever matrix the record names.
    const QSharedPointer<MatrixResource> local = FindMatrixResource(0);
    if (!local) {
        warnUnknownMatrix(floodLog_, record);
        return;
    }
    const auto group = entityContext()->createAndAttach<AssignmentGroupResource>();
    group->setKeyAssignmentIndex(record.GetResourceIndex() + 1);
    group->setRole(ResourceType::ASSIGNMENT_GROUP);
    group->setTextColor(QStringLiteral("#bec8d3"));
    group->setBackgroundColor(QStringLiteral("#131518"));
    setAllForms<Alphas>(*group, record.GetAlphas());
    group->setDescription(textOr(record.GetDescription()));
    const QM::Data::EnabledFlag scroll = record.GetScrollLocal().value_or(QM::Data::EnabledFlag{});
    group->setIsScrollLocalSet(scroll.GetIsSet());
    group->setIsScrollLocalEnabled(scroll.GetIsEnabled());
    group->setMatrixResource(local);
    state->agrpResources()->add(group);
    const auto name = entityContext()->createAndAttach<NameModel>();
    name->setIntercomManagerItemViewModel(CreateAssignmentGroupNameRow(record));
    state->nameModels()->add(name);
}

// The names table shows an assignment group through a key assignment
// resource of its own; the row is in no list.
QSharedPointer<IntercomManagerItemViewModel>
ApiResponseHandler::CreateAssignmentGroupNameRow(const Record& record) const {
    const auto resource = entityContext()->createAndAttach<KeyAssignmentResource>();
    resource->setKeyAssignmentIndex(record.GetResourceIndex() + 1);
    resource->setRole(ResourceType::ASSIGNMENT_GROUP);
    resource->setTextColor(QStringLiteral("#bec8d3"));
    resource->setBackgroundColor(QStringLiteral("#131518"));
    setAllForms<Alphas>(*resource, record.GetAlphas());
    resource->setDescription(textOr(record.GetDescription()));
    const QM::Data::EnabledFlag scroll = record.GetScrollLocal().value_or(QM::Data::EnabledFlag{});
    resource->setIsScrollLocalSet(scroll.GetIsSet());
    resource->setIsScrollLocalEnabled(scroll.GetIsEnabled());
    if (const QSharedPointer<MatrixResource> matrix = FindMatrixResource(record.GetMatrixIndex()))
        resource->setMatrixResource(matrix);
    const auto row = entityContext()->createAndAttach<IntercomManagerItemViewModel>();
    row->setKeyAssignmentResource(resource);
    return row;
}

void ApiCatalogueActionHandler::RequestPortsForOpenEditors() const {
    const QList<PortEditorViewModel*> editors =
        entityContext()->findAll<PortEditorViewModel>([](PortEditorViewModel* e) { return e != nullptr; });
    if (editors.isEmpty()) return;
    const QSharedPointer<KeyAssignmentResource> port = GetInitialPortResource();
    for (const PortEditorViewModel* editor : editors) {
        if (!port) {
            qDebug() << "Port Not found";
            continue;
        }
        qDebug() << "Requesting Port # " << port->keyAssignmentIndex() << " for Port Editor" << editor->widgetId();
        if (apiClient()) apiClient()->RequestPort(port->keyAssignmentIndex() - 1, editor->widgetId());
    }
}

QSharedPointer<KeyAssignmentResource> ApiCatalogueActionHandler::GetInitialPortResource() const {
    KeyAssignmentResource* first = nullptr;
    if (singleton<ApplicationSettings>(entityContext())->isSortedByAlpha()) {
        QList<KeyAssignmentResource*> ports = entityContext()->findAll<KeyAssignmentResource>([](auto* r) {
            return r->role() == ResourceType::POINT_TO_POINT && r->matrixResource() &&
                   r->matrixResource()->matrixIndex() == 0;
        });
        SortKeyAssignmentResourcesByAlpha(ports,
                                          singleton<ApplicationModel>(entityContext())->applicationAlphaLength());
        if (!ports.isEmpty()) first = ports.first();
    } else {
        first = entityContext()->find<KeyAssignmentResource>(
            [](auto* r) { return r->role() == ResourceType::POINT_TO_POINT && r->keyAssignmentIndex() == 1; });
    }
    return first ? entityContext()->byId<KeyAssignmentResource>(first->id()) : nullptr;
}

QSharedPointer<KeyAssignmentResource> ApiResponseHandler::GetNullAssignmentResource() const {
    KeyAssignmentResource* const null = entityContext()->find<KeyAssignmentResource>(
        [](auto* r) { return r->role() == ResourceType::SPCL && r->keyAssignmentIndex() == 1; });
    if (!null) {
        qWarning() << "Unable to assign NULL Assignment";
        return nullptr;
    }
    return entityContext()->byId<KeyAssignmentResource>(null->id());
}

int ApiResponseHandler::IntercomSizeOf(int resourceType) const {
    const auto* intercom = singleton<IntercomDevice>(entityContext());
    switch (resourceType) {
    case ResourceType::POINT_TO_POINT:
    case ResourceType::INPUT_NAME: return intercom->portCount();
    case ResourceType::PARTY_LINE: return intercom->partyLineCount();
    case ResourceType::IFB: return intercom->ifbCount();
    case ResourceType::SPECIAL_LIST: return intercom->specialListCount();
    case ResourceType::RELAY: return intercom->gpiOutputCount();
    case ResourceType::ISO: return intercom->isoCount();
    case ResourceType::UPL_RESOURCE: return intercom->uplResourceCount();
    case ResourceType::AUTO_DIAL: return intercom->autoDialCount();
    case ResourceType::ASSIGNMENT_GROUP: return intercom->assignmentGroupCount();
    case ResourceType::IFB_SPECIAL_LIST: return intercom->ifbSpecialListCount();
    default: return 0;
    }
}

bool ApiResponseHandler::IsResourceIndexValid(const Record& record) const {
    return record.GetResourceIndex() >= 0 && record.GetResourceIndex() < IntercomSizeOf(record.GetResourceType());
}

bool ApiResponseHandler::AdmitsIndex(const char* kind, std::int64_t index, int resourceType) const {
    return indexBounds_.admits(kind, index, IntercomSizeOf(resourceType));
}

std::int64_t ApiResponseHandler::ResourceIndexCount(int resourceType, int matrixIndex) const {
    if (matrixIndex != 0) return kFrameResourceIndexCount;
    switch (resourceType) {
    case ResourceType::SPCL:
    case ResourceType::MATRIX_NAME:
    case ResourceType::GROUP_NAME:
    case ResourceType::LOOKUP_NAME: return kFrameResourceIndexCount;
    default: return IntercomSizeOf(resourceType);
    }
}

bool ApiResponseHandler::AdmitsResource(const char* kind, int matrixIndex, int resourceType,
                                        std::int64_t resourceIndex) const {
    return indexBounds_.admits(kind, matrixIndex, kMatrixIndexCount) &&
           indexBounds_.admits(kind, resourceIndex, ResourceIndexCount(resourceType, matrixIndex));
}

bool ApiResponseHandler::AdmitsResource(const char* kind, const Record& record) const {
    return AdmitsResource(kind, record.GetMatrixIndex(), record.GetResourceType(), record.GetResourceIndex());
}

void ApiCatalogueActionHandler::process(const QuenbyApiClient::MatrixResourceUpdateAction& action) const {
    auto* state = singleton<ApplicationState>(entityContext());
    if (!admits<QuenbyApiClient::MatrixResourceUpdateAction>()) return;
    const QM::Data::MatrixInfo& record = action.message->GetMatrix();
    if (!indexBounds_.admits("Matrix Resource Update", record.GetMatrixIndex(), kMatrixIndexCount)) return;
    QSharedPointer<MatrixResource> matrix = FindMatrixResource(record.GetMatrixIndex());
    const bool created = !matrix;
    if (created) {
        matrix = entityContext()->createAndAttach<MatrixResource>();
        matrix->setMatrixIndex(record.GetMatrixIndex());
        matrix->setIsTrunkMasterDefined(false);
    }
    for (int form = 0; form < kForms; ++form) {
        const QM::AlphaEntry& entry = formOf(record.GetAlphas(), form);
        if (!entry.text) continue;
        ((*matrix).*Alphas<MatrixResource>::text[form])(keptRecordText(*entry.text));
        ((*matrix).*Alphas<MatrixResource>::changed[form])(false);
    }
    if (created) state->matrixResources()->add(matrix);
}

void ApiCatalogueActionHandler::process(const QuenbyApiClient::ResourceUpdateAction& action) const {
    if (!admits<QuenbyApiClient::ResourceUpdateAction>()) return;
    const Record& record = action.message->GetResourceUpdate();
    if (const std::uint64_t count = floodLog_.due("Resource Update"))
        qDebug().nospace().noquote() << "Received Resource Update Action (Matrix=" << record.GetMatrixIndex()
                                     << ", ResourceType=" << typeName(record.GetResourceType())
                                     << ", ResourceIndex=" << record.GetResourceIndex() << ")"
                                     << QString::fromStdString(ThrottledLog::countNote(count));
    if (!AdmitsResource("Resource Update", record)) return;
    HandleResourceChange(record, false);
}

void ApiCatalogueActionHandler::HandleResourceChange(const Record& record, bool markChanged) const {
    KeptResourceLookup::Use use(updateLookup_);
    ResourceAddressLookup& lookup = use.lookup();
    HandleResourceChange(record, markChanged, lookup);
    // One record changes one resource's rows: each is re-placed alone.
    ToldResourceRows told(*entityContext());
    told.add(record.GetResourceIndex(), record.GetResourceType(), record.GetMatrixIndex(), lookup);
    told.tell();
}

void ApiResponseHandler::HandleResourceChange(const Record& record, bool markChanged,
                                              ResourceAddressLookup& lookup) const {
    if (!isPlaceable(floodLog_, record)) return;
    switch (record.GetResourceType()) {
    case ResourceType::INPUT_NAME: HandleInputAlphaChange(record, markChanged, lookup); break;
    case ResourceType::ASSIGNMENT_GROUP: HandleAssignmentGroupChange(record, markChanged, lookup); break;
    default: HandleKeyAssignmentChange(record, markChanged, lookup); break;
    }
}

void ApiResponseHandler::HandleInputAlphaChange(const Record& record, bool markChanged,
                                                ResourceAddressLookup& lookup) const {
    auto* alphaChange = singleton<AlphaChangeViewModel>(entityContext());
    const int index = record.GetResourceIndex();
    InputAlphaResource* const input = lookup.input(index);
    NameModel* const name = lookup.name(index, ResourceType::POINT_TO_POINT, 0);
    if (!name) {
        qDebug() << "Couldn't change input resource, index = " << index + 1;
        return;
    }
    setDuplicates(*name, kInputAlphaDuplicate, record.GetAlphas());
    auto* state = singleton<ApplicationState>(entityContext());
    if (input) {
        for (int form = 0; form < kForms; ++form) {
            const QM::AlphaEntry& entry = formOf(record.GetAlphas(), form);
            if (!entry.text) continue;
            (input->*Alphas<InputAlphaResource>::text[form])(keptRecordText(*entry.text));
            if (!markChanged) continue;
            (input->*Alphas<InputAlphaResource>::changed[form])(true);
            (alphaChange->*kInputAlphaChanged[form])(true);
        }
        RefreshEntityRow(*state->inputAlphaResources(), input);
        return;
    }
    const auto created = entityContext()->createAndAttach<InputAlphaResource>();
    created->setKeyAssignmentIndex(index + 1);
    setAllForms<Alphas>(*created, record.GetAlphas());
    state->inputAlphaResources()->add(created);
    lookup.added(created.data());
    if (auto* port = lookup.row(index, ResourceType::POINT_TO_POINT, 0)) port->setInputAlphaResource(created);
}

void ApiResponseHandler::HandleAssignmentGroupChange(const Record& record, bool markChanged,
                                                     ResourceAddressLookup& lookup) const {
    auto* alphaChange = singleton<AlphaChangeViewModel>(entityContext());
    const int index = record.GetResourceIndex();
    const int type = record.GetResourceType();
    const int matrixIndex = record.GetMatrixIndex();
    AssignmentGroupResource* group = lookup.group(index, type, matrixIndex);
    NameModel* name = lookup.name(index, type, matrixIndex);
    const bool existed = group != nullptr;
    QSharedPointer<AssignmentGroupResource> createdGroup;
    QSharedPointer<NameModel> createdName;
    if (!existed) {
        const QSharedPointer<MatrixResource> matrix = FindMatrixResource(matrixIndex);
        if (!matrix) {
            warnUnknownMatrix(floodLog_, record);
            return;
        }
        createdGroup = entityContext()->createAndAttach<AssignmentGroupResource>();
        createdGroup->setMatrixResource(matrix);
        createdGroup->setRole(type);
        createdGroup->setKeyAssignmentIndex(index + 1);
        createdName = entityContext()->createAndAttach<NameModel>();
        createdName->setIntercomManagerItemViewModel(CreateAssignmentGroupNameRow(record));
        group = createdGroup.data();
        name = createdName.data();
        lookup.added(group);
        lookup.added(name);
        lookup.added(name->intercomManagerItemViewModel());
        lookup.added(name->intercomManagerItemViewModel()->keyAssignmentResource());
    }
    KeyAssignmentResource* const row = name && name->intercomManagerItemViewModel()
                                           ? name->intercomManagerItemViewModel()->keyAssignmentResource()
                                           : nullptr;
    bool changed = false;
    for (int form = 0; form < kForms; ++form) {
        const QM::AlphaEntry& entry = formOf(record.GetAlphas(), form);
        if (!entry.text) continue;
        const QString text = keptRecordText(*entry.text);
        (group->*Alphas<AssignmentGroupResource>::text[form])(text);
        if (row) (row->*Alphas<KeyAssignmentResource>::text[form])(text);
        changed = true;
        if (!markChanged) continue;
        (group->*Alphas<AssignmentGroupResource>::changed[form])(true);
        (alphaChange->*Alphas<AlphaChangeViewModel>::changed[form])(true);
        if (row) (row->*Alphas<KeyAssignmentResource>::changed[form])(true);
    }
    if (record.GetDescription()) {
        group->setDescription(textOr(record.GetDescription()));
        if (row) row->setDescription(textOr(record.GetDescription()));
        changed = true;
        if (markChanged) {
            group->setDescription_changed(true);
            if (row) row->setDescription_changed(true);
        }
    }
    if (const auto& scroll = record.GetScrollLocal()) {
        group->setIsScrollLocalSet(scroll->GetIsSet());
        group->setIsScrollLocalEnabled(scroll->GetIsEnabled());
        if (row) {
            row->setIsScrollLocalSet(scroll->GetIsSet());
            row->setIsScrollLocalEnabled(scroll->GetIsEnabled());
        }
        if (markChanged) {
            group->setIsScrollLocalSet_changed(true);
            if (row) row->setIsScrollLocalSet_changed(true);
            changed = true;
        }
    }
    auto* state = singleton<ApplicationState>(entityContext());
    if (createdGroup) {
        state->agrpResources()->add(createdGroup);
        if (matrixIndex == 0) state->nameModels()->add(createdName);
    }
    // A new group's row is placed by the list's update; a changed one is
    // re-placed alone.
    if (changed && existed) state->agrpResources()->updateEntity(group);
}

void ApiResponseHandler::HandleKeyAssignmentChange(const Record& record, bool markChanged,
                                                   ResourceAddressLookup& lookup) const {
    auto* alphaChange = singleton<AlphaChangeViewModel>(entityContext());
    const int index = record.GetResourceIndex();
    const int type = record.GetResourceType();
    KeyAssignmentResource* resource = lookup.resource(index, type, record.GetMatrixIndex());
    if (NameModel* name = lookup.nameOnAnyMatrix(index, type)) {
        setDuplicates(*name, kAlphaDuplicate, record.GetAlphas());
        setDuplicates(*name, kTrunkAlphaDuplicate, record.GetTrunkedAlphas());
    }
    QSharedPointer<KeyAssignmentResource> created;
    if (!resource) {
        const QSharedPointer<MatrixResource> matrix = FindMatrixResource(record.GetMatrixIndex());
        if (!matrix) {
            warnUnknownMatrix(floodLog_, record);
            return;
        }
        created = entityContext()->createAndAttach<KeyAssignmentResource>();
        created->setMatrixResource(matrix);
        created->setRole(type);
        created->setKeyAssignmentIndex(index + 1);
        resource = created.data();
        lookup.added(resource);
    }
    resource->setIsAssignable(!record.GetNullified());
    for (int form = 0; form < kForms; ++form) {
        if (const auto& text = formOf(record.GetAlphas(), form).text) {
            (resource->*Alphas<KeyAssignmentResource>::text[form])(keptRecordText(*text));
            if (markChanged) {
                (resource->*Alphas<KeyAssignmentResource>::changed[form])(true);
                (alphaChange->*Alphas<AlphaChangeViewModel>::changed[form])(true);
            }
        }
        if (const auto& text = formOf(record.GetTrunkedAlphas(), form).text) {
            (resource->*TrunkedAlphas<KeyAssignmentResource>::text[form])(keptRecordText(*text));
            if (markChanged) {
                (resource->*TrunkedAlphas<KeyAssignmentResource>::changed[form])(true);
                (alphaChange->*TrunkedAlphas<AlphaChangeViewModel>::changed[form])(true);
            }
        }
    }
    if (record.GetDescription()) {
        resource->setDescription(textOr(record.GetDescription()));
        if (markChanged) resource->setDescription_changed(true);
    }
    if (record.GetDescriptionEx()) {
        resource->setDescriptionEx(textOr(record.GetDescriptionEx()));
        if (markChanged) resource->setDescriptionEx_changed(true);
    }
    for (const OptionPair& pair : kOptionPairs) {
        const std::optional<QM::Data::EnabledFlag>& flag = (record.*pair.flag)();
        if (!flag) continue;
        (resource->*pair.set)(flag->GetIsSet());
        (resource->*pair.enabled)(flag->GetIsEnabled());
        if (markChanged) (resource->*pair.changed)(true);
    }
    if (record.GetTextColor()) resource->setTextColor(textOr(record.GetTextColor()));
    if (record.GetBackgroundColor()) resource->setBackgroundColor(textOr(record.GetBackgroundColor()));
    if (!created) return;
    const auto row = entityContext()->createAndAttach<IntercomManagerItemViewModel>();
    row->setKeyAssignmentResource(created);
    lookup.added(row.data());
    singleton<ApplicationState>(entityContext())->intercomManagerItemViewModels()->add(row);
}

} // namespace tavro_desktopclient
