// Ports, their keypanels, setup pages and keys: the answers to a port
// editor's requests, the answers to its changes, and the gateway's updates
// that keep every loaded port current.

#include "api/data_timeouts.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/port_messages.h"
#include "desktop/handlers/api_port_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/entity_rows.h"
#include "desktop/handlers/page_search_entries.h"
#include "desktop/handlers/resource_utilities.h"
#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/merge_key_assignment_change_model.h"
#include "desktop/models/merge_key_panel_key_change_model.h"
#include "desktop/models/merge_port_change_model.h"
#include "desktop/models/merge_port_keypanel_change_model.h"
#include "desktop/models/merge_port_setup_change_model.h"
#include "desktop/models/merge_setup_page_change_model.h"
#include "desktop/models/outside_text.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/visual_state_model.h"

#include <QDebug>

#include <array>
#include <optional>
#include <utility>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;

// What the intercom's configuration allows a port: a port answer beyond it
// is refused before anything is built from it.
constexpr int kMaxKeyPanels = 15;
// The bound is used in two ways: a setup page answer with more keys is refused whole, while an
// intercom that claims more keys per page only has its activity slots cut to this number.
constexpr int kMaxKeysPerPage = 128;
// An answer carrying this request id goes to the property editor; any other id is compared with
// the widget ids of the open port editors.
constexpr int kPropertyEditorRequest = 1;

// The source list is searched, so a row that a view has not picked up yet still counts as held.
// Null entries are passed over, and rows are compared by id rather than by address.
template <class X>
bool holds(const EntityListModel<X>* list, const QUuid& id) {
    for (const auto& entry : list->getSourceList())
        if (entry && entry->id() == id) return true;
    return false;
}

// A missing device and the unknown and none types are treated alike, so callers may pass the
// effective device without testing it first.
bool isRealPanel(const PanelDevice* device) {
    return device && device->panelType() != KeyPanelType::KP_UNKNOWN && device->panelType() != KeyPanelType::KP_NONE;
}

// A lower row starts a hardware keypanel of its own. Main panels and expansion extensions both do
// so, while a plain expansion is stacked on top of one.
bool isLowerRow(const PanelDevice* device) {
    return isRealPanel(device) &&
           (device->usage() == PanelUsage::MAIN || device->usage() == PanelUsage::EXPANSION_EXTENSION);
}

// An upper row has no hardware keypanel of its own: it is paired with the lower row whose keypanel
// index is one less, so keypanel 3 goes above keypanel 2.
bool isUpperRow(const PanelDevice* device) { return isRealPanel(device) && device->usage() == PanelUsage::EXPANSION; }

// Zero stands for a missing keypanel or device, so a comparison such as "above 298" is simply
// false there.
int effectiveType(const KeyPanel* keyPanel) {
    return keyPanel && keyPanel->effectiveKeyPanel() ? keyPanel->effectiveKeyPanel()->panelType() : 0;
}

// One device of a keypanel record: configured or detected, each value only
// when the record carries it.
struct DeviceFields {
    // The members point at getters that return a reference to an optional. That lets one routine,
    // applyDevice, fill a device from either half of the record and tell an absent value from a
    // false or zero one.
    const std::optional<int>& (QM::Data::KeyPanelInfo::*type)() const;
    const std::optional<std::string>& (QM::Data::KeyPanelInfo::*text)() const;
    const std::optional<int>& (QM::Data::KeyPanelInfo::*usage)() const;
    const std::optional<bool>& (QM::Data::KeyPanelInfo::*software)() const;
    const std::optional<bool>& (QM::Data::KeyPanelInfo::*hide)() const;
    const std::optional<bool>& (QM::Data::KeyPanelInfo::*rightAlignment)() const;
};
// The order must follow the members of DeviceFields. The getters for software, hide and right
// alignment share one signature, so swapping them still compiles and puts one flag's value into
// another.
constexpr DeviceFields kConfigured{
    &QM::Data::KeyPanelInfo::GetConfiguredKeypanelType, &QM::Data::KeyPanelInfo::GetConfiguredKeypanelTypeText,
    &QM::Data::KeyPanelInfo::GetConfiguredUsage,        &QM::Data::KeyPanelInfo::GetConfiguredSoftware,
    &QM::Data::KeyPanelInfo::GetConfiguredHide,         &QM::Data::KeyPanelInfo::GetConfiguredRightAlignment};
// For the detected device the type and its text come from the "Detected" getters, while usage and
// the three flags come from the "Reported" ones.
constexpr DeviceFields kDetected{
    &QM::Data::KeyPanelInfo::GetDetectedKeypanelType, &QM::Data::KeyPanelInfo::GetDetectedKeypanelTypeText,
    &QM::Data::KeyPanelInfo::GetReportedUsage,        &QM::Data::KeyPanelInfo::GetReportedSoftware,
    &QM::Data::KeyPanelInfo::GetReportedHide,         &QM::Data::KeyPanelInfo::GetReportedRightAlignment};

// A value the record lacks leaves the device as it was. This is what allows the same routine to
// fill a new device in CreatePortForResponse and to apply a partial port update to a device
// already shown.
void applyDevice(PanelDevice& device, const QM::Data::KeyPanelInfo& record, const DeviceFields& fields) {
    if (const auto& v = (record.*fields.type)()) device.setPanelType(static_cast<KeyPanelType::Type>(*v));
    if (const auto& v = (record.*fields.text)()) device.setTypeAsString(QString::fromStdString(*v));
    if (const auto& v = (record.*fields.usage)()) device.setUsage(static_cast<PanelUsage::Type>(*v));
    if (const auto& v = (record.*fields.software)()) device.setIsSoftware(*v);
    if (const auto& v = (record.*fields.hide)()) device.setIsHiddenPanel(*v);
    if (const auto& v = (record.*fields.rightAlignment)()) device.setIsRightAlignment(*v);
}

// The configured device wins unless it is missing, unknown or none; then the detected one stands
// in, even if that is none as well. With a configured type of KP_NONE and a real panel detected,
// the detected panel becomes the effective one. The choice is made at the time of the call, so it
// has to be repeated after either device's type changes.
void chooseEffectiveDevice(KeyPanel& keyPanel) {
    const PanelDevice* configured = keyPanel.configuredKeyPanel();
    const bool configuredNone = !configured || configured->panelType() == KeyPanelType::KP_UNKNOWN ||
                                configured->panelType() == KeyPanelType::KP_NONE;
    keyPanel.setEffectiveKeyPanel(configuredNone ? keyPanel.detectedKeyPanelShared()
                                                 : keyPanel.configuredKeyPanelShared());
}

// The port's switchable options, one row each: the record's flag and the
// port's value, visibility and pending mark.
struct FlagOption {
    // The record's flag holds two answers: whether the option is enabled, which drives the
    // visibility, and whether it is set, which drives the value.
    const std::optional<QM::Data::EnabledFlag>& (QM::Data::Port::*flag)() const;
    void (Port::*setValue)(bool);
    void (Port::*setVisible)(bool);
    // This setter is used when a change answer is applied. Port answers and updates fill the value
    // and visibility without it.
    void (Port::*setChanged)(bool);
};
// The first argument names the record's getter and the second the port's three setters. With
// KeyLabels and KeyLabelsEnabled the row holds GetKeyLabels, setKeyLabelsEnabled,
// setKeyLabelsEnabled_visible and setKeyLabelsEnabled_changed, so the port's setters must keep
// that naming pattern.
#define ARDO_PORT_FLAG(Record, Property)                                                                               \
    FlagOption {                                                                                                       \
        &QM::Data::Port::Get##Record, &Port::set##Property, &Port::set##Property##_visible,                            \
            &Port::set##Property##_changed                                                                             \
    }
const FlagOption kKeyLabels = ARDO_PORT_FLAG(KeyLabels, KeyLabelsEnabled);
const FlagOption kSetupPageRestrict = ARDO_PORT_FLAG(SetupPageRestrict, SetupPageRestrictEnabled);
const FlagOption kDoNotInterrupt = ARDO_PORT_FLAG(DoNotInterrupt, DoNotInterruptEnabled);
const FlagOption kKeyPanelPrivacy = ARDO_PORT_FLAG(KeyPanelPrivacy, KeyPanelPrivacyEnabled);
const FlagOption kKeyPanelMirroring = ARDO_PORT_FLAG(KeyPanelMirroring, KeyPanelMirroringEnabled);
const FlagOption kRemoteAssignmentGains = ARDO_PORT_FLAG(RemoteAssignmentGains, RemoteAssignmentGainsEnabled);
// The record and the port use different names for this option, so the second argument is not the
// first with a suffix added.
const FlagOption kToneEnabled = ARDO_PORT_FLAG(ToneEnabled, ForceTonesEnabled);
const FlagOption kPriorityCallVolume = ARDO_PORT_FLAG(PriorityCallVolume, PriorityCallVolumeEnabled);
const FlagOption kPortIsTif = ARDO_PORT_FLAG(PortIsTif, PortIsTifEnabled);
const FlagOption kTifDialOutRestrict = ARDO_PORT_FLAG(TifDialOutRestrict, TifDialOutRestrictEnabled);
#undef ARDO_PORT_FLAG

// Value and visibility of an option the record holds; `markChanged` raises
// its pending mark too.
void applyFlag(Port& port, const QM::Data::Port& record, const FlagOption& option, bool markChanged) {
    const auto& flag = (record.*option.flag)();
    // An option the record does not mention keeps its value, its visibility and its pending mark.
    if (!flag) return;
    (port.*option.setVisible)(flag->GetIsEnabled());
    (port.*option.setValue)(flag->GetIsSet());
    // The mark is raised here and not lowered, so passing false leaves an earlier mark standing.
    if (markChanged) (port.*option.setChanged)(true);
}

// Gains by position; rows the port does not have are left out.
void applyGains(const GainModelProxyListModel* volumes, const std::vector<int>& gains) {
    // The rows are changed in place and not replaced, because keys hold these same gain models: a
    // key listening to a port shows the new gain without being touched. A list shorter than the
    // rows leaves the remaining rows as they were.
    for (std::size_t k = 0; k < gains.size(); ++k)
        if (GainModel* volume = volumes->getSource(static_cast<int>(k))) volume->setGainValue(gains[k]);
}

// The gain's own index says where it would sit if it were a row of the port. Comparing addresses
// there tells a shared row from a private gain that happens to carry the same index.
bool isVolumeOf(const Port& port, const GainModel* gain) {
    return gain && (port.portVolumes()->getSource(gain->portIndex()) == gain ||
                    port.partyLineVolumes()->getSource(gain->portIndex()) == gain);
}

// These numbers count from one, as keyAssignmentIndex does. A caller holding a record's zero-based
// index adds one first, so index 2 is looked up as 3.
constexpr std::array<int, 5> kTalkGainSpecialFunctions = {3, 4, 5, 6, 8};

} // namespace

// --- small operations -------------------------------------------------------

int ApiResponseHandler::GetResourceLabelWidth(int type) {
    // The width is a minimum, not a limit: at width 3 the number 7 becomes "007", while 1234 keeps
    // its four digits.
    switch (type) {
    case ResourceType::POINT_TO_POINT:
    case ResourceType::GROUP_NAME: return 3;
    // A width of zero means no padding, so 5 stays "5".
    case ResourceType::SPCL: return 0;
    case ResourceType::PARTY_LINE:
    case ResourceType::IFB:
    case ResourceType::SPECIAL_LIST:
    case ResourceType::RELAY:
    case ResourceType::ISO:
    case ResourceType::MATRIX_NAME:
    case ResourceType::UPL_RESOURCE:
    case ResourceType::INPUT_NAME:
    case ResourceType::LOOKUP_NAME:
    case ResourceType::AUTO_DIAL:
    case ResourceType::ASSIGNMENT_GROUP:
    case ResourceType::IFB_SPECIAL_LIST: return 2;
    // Type numbers that arrive from the intercom without a case here still need a label for their
    // placeholder, so they get a width too.
    default: return 3;
    }
}

// The label is the zero-padded number followed by the type's suffix. A type outside the suffix
// table, negative ones included, gives the digits alone.
std::string ApiResponseHandler::GetResourceLabel(int type, int number) {
    // The type's integer value is the position in this table, so the order is tied to the
    // numbering of ResourceType: an entry inserted in the middle shifts the suffix of those after
    // it.
    static const char* const suffixes[] = {"N", "PL", "IF", "SL", "RY", "IS",   "",   "MTX",
                                           "G", "UR", "IN", "LN", "AD", "AGRP", "IFS"};
    const QString digits = QStringLiteral("%1").arg(number, GetResourceLabelWidth(type), 10, QLatin1Char('0'));
    const char* const suffix = type >= 0 && type < static_cast<int>(std::size(suffixes)) ? suffixes[type] : "";
    return digits.toStdString() + suffix;
}

// True for the special functions whose listen gain follows what the key talks to. The second
// argument counts from one; the page answer and ProcessKeyUpdate rely on this test to pick a key's
// gain model.
bool ApiResponseHandler::IsTalkGainSpecialFunction(int role, int keyAssignmentIndex) {
    return role == ResourceType::SPCL && std::find(kTalkGainSpecialFunctions.begin(), kTalkGainSpecialFunctions.end(),
                                                   keyAssignmentIndex) != kTalkGainSpecialFunctions.end();
}

QSharedPointer<KeyAssignmentResource>
ApiResponseHandler::UnknownAssignmentResource(const QM::Data::KeyAssignment& assignment) const {
    const int type = assignment.GetResourceType();
    // A type that ResourceTypeOf recognises must also have an admissible address; if not, the
    // level gets the null resource instead of a placeholder. An unrecognised type skips the
    // address check and goes on to a placeholder.
    if (ResourceTypeOf(type) &&
        !AdmitsResource("Key assignment", assignment.GetMatrixIndex(), type, assignment.GetResourceIndex()))
        return GetNullAssignmentResource();
    // Records count resources from zero and the models from one, so index 0 becomes number 1.
    return CreateUnknownResource(type, assignment.GetResourceIndex() + 1);
}

// A placeholder carries the type and number it stands for but no matrix, so
// no lookup by address ever takes it for the real resource; the next update
// naming the same unknown finds it again instead of making another.
QSharedPointer<KeyAssignmentResource> ApiResponseHandler::CreateUnknownResource(int type, int number) const {
    const QString label = QString::fromStdString(GetResourceLabel(type, number));
    // A placeholder is recognised by several signs together: not assignable, no matrix, the same
    // type and number, and the generated label. The label keeps an unassignable resource with a
    // name of its own from being mistaken for one.
    if (KeyAssignmentResource* known = entityContext()->find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
            return r && !r->isAssignable() && !r->matrixResource() && r->role() == type &&
                   r->keyAssignmentIndex() == number && r->alpha_4() == label;
        }))
        return entityContext()->byId<KeyAssignmentResource>(known->id());
    const auto resource = entityContext()->createAndAttach<KeyAssignmentResource>();
    resource->setRole(type);
    resource->setKeyAssignmentIndex(number);
    // The same label goes into the short, long and trunked forms, so a view shows the same text
    // whichever length it picks.
    resource->setAlpha_4(label);
    resource->setAlpha_6(label);
    resource->setAlpha_8(label);
    resource->setAlpha_8U(label);
    resource->setTrunkedAlpha_4(label);
    resource->setTrunkedAlpha_6(label);
    resource->setTrunkedAlpha_8(label);
    resource->setTrunkedAlpha_8U(label);
    // The search above looks for this mark; a placeholder left assignable would not be found again
    // and the next update would add another.
    resource->setIsAssignable(false);
    return resource;
}

namespace {

// The resource of an assignment record, or its placeholder.
struct ResolvedResource {
    QSharedPointer<KeyAssignmentResource> resource;
    bool matched = false;
};

// A key's gain model replaced: a private one (not a row of the port's
// volumes) belongs to that key alone and leaves the context with it.
void replaceGain(dravikclient::EntityContext& context, const Port& port, KeyPanelKey& key,
                 const QSharedPointer<GainModel>& gain) {
    // The old gain is held by a shared pointer because it is still inspected after the key has let
    // go of it.
    const QSharedPointer<GainModel> old = key.gainModelShared();
    // Without this test, setting the same private gain again would detach the very model the key
    // goes on using.
    if (old == gain) return;
    key.setGainModel(gain);
    // A row of the port's volumes is shared by the port and its other keys, so it stays attached.
    // The lookup by id confirms that the context still holds this very object before it is
    // detached.
    if (old && !isVolumeOf(port, old.get()) && context.byId<GainModel>(old->id()) == old) context.detach(old->id());
}

} // namespace

// --- building a port ---------------------------------------------------------

namespace {
// A loaded port's number; 0 is the blank port an editor shows before its answer.
std::optional<int> portNumber(const Port& port) {
    // Giving no number keeps blank ports out of the index, so a search for a port cannot return an
    // editor's empty one.
    if (port.portIndex() < 1) return std::nullopt;
    return port.portIndex();
}
} // namespace

// The index is created on the first call and kept for later ones. The number counts from one, so
// callers holding a record's port index add one: index 4 is port 5.
QSharedPointer<Port> ApiResponseHandler::FindPort(int number) const {
    if (!portsByNumber_) portsByNumber_ = std::make_unique<AttachedEntityIndex<Port, int>>(entityContext(), portNumber);
    return portsByNumber_->find(number);
}

// This either finds the loaded port or builds the whole tree for a new one: options, volumes,
// pages, keypanels with their devices and activity slots, and the hardware panels. Keys are not
// part of it; the setup page answers add them later. The result is null when the record exceeds
// the limits.
QSharedPointer<Port> ApiPortActionHandler::CreatePortForResponse(const QM::PortResponse& response) const {
    const QM::Data::Port& record = response.GetPort();
    const int number = record.GetPortIndex() + 1;
    auto* intercom = singleton<IntercomDevice>(entityContext());
    // A port that is already loaded is shared by its editors, so it is returned as it stands. The
    // record's options, gains and keypanels are not applied again; the gateway's updates keep
    // those current.
    if (const QSharedPointer<Port> port = FindPort(number)) {
        // An answer without a count (-1) leaves the one shown.
        if (response.GetPendingPortChangeCount() >= 0)
            port->setPendingChangesCount(ShownCount(*entityContext(), response.GetPendingPortChangeCount()));
        return port;
    }
    // A record without a page count gives a port without setup pages.
    const int pageCount = record.GetPageCount().value_or(0);
    const std::vector<QM::Data::KeyPanelInfo> panels = record.GetKeyPanelInfo();
    // The test comes before the first entity is created, so a refused answer leaves nothing
    // attached in the context. Fifteen keypanels pass and sixteen are refused; a negative page
    // count is refused too.
    if (pageCount < 0 || pageCount > kMaxSetupPages || panels.size() > static_cast<std::size_t>(kMaxKeyPanels)) {
        qWarning() << "Port answer refused: port" << number << "has" << pageCount << "pages and" << panels.size()
                   << "keypanels, more than an intercom allows";
        return {};
    }
    // Without an intercom the count is zero and the keypanels get no activity slots.
    const int keyCount = intercom ? intercom->keyCountPerPage() : 0;
    if (keyCount > kMaxKeysPerPage)
        qWarning() << "Port answer: the intercom's" << keyCount << "keys per page are cut to" << kMaxKeysPerPage;
    // The slot count is bounded at both ends: 200 keys per page give 128 slots, and a negative
    // count gives none.
    const int activitySlots = std::clamp(keyCount, 0, kMaxKeysPerPage);

    const auto port = entityContext()->createAndAttach<Port>();
    port->setPortIndex(number);
    port->setPageCount(pageCount);
    port->setPendingChangesCount(ShownCount(*entityContext(), response.GetPendingPortChangeCount()));
    // The default view mode has no flag of its own, so its mere presence in the record makes it
    // visible.
    port->setDefaultViewMode_visible(record.GetDefaultViewMode().has_value());
    if (record.GetDefaultViewMode())
        port->setDefaultViewMode(static_cast<PortDefaultViewMode::Type>(*record.GetDefaultViewMode()));
    // An option the record lacks reads as offered by nobody and off.
    const auto flagOf = [&record](const FlagOption& option) {
        return (record.*option.flag)().value_or(QM::Data::EnabledFlag());
    };
    // Visibility and value are written here even for options the record lacks, because a new port
    // has no earlier state to preserve. Pending marks are not set in this loop; the merged changes
    // bring them at the end.
    for (const FlagOption* option :
         {&kKeyLabels, &kSetupPageRestrict, &kDoNotInterrupt, &kKeyPanelPrivacy, &kKeyPanelMirroring,
          &kRemoteAssignmentGains, &kToneEnabled, &kPriorityCallVolume}) {
        ((*port).*option->setVisible)(flagOf(*option).GetIsEnabled());
        ((*port).*option->setValue)(flagOf(*option).GetIsSet());
    }
    // The level has no flag either and is shown whenever the priority call volume option is
    // offered.
    port->setPriorityCallVolumeLevel_visible(flagOf(kPriorityCallVolume).GetIsEnabled());
    if (record.GetPriorityCallVolumeGain()) port->setPriorityCallVolumeLevel(*record.GetPriorityCallVolumeGain());
    for (const FlagOption* option : {&kPortIsTif, &kTifDialOutRestrict}) {
        ((*port).*option->setVisible)(flagOf(*option).GetIsEnabled());
        ((*port).*option->setValue)(flagOf(*option).GetIsSet());
    }

    // The position in the list becomes the gain's index, counted from zero unlike the port's own
    // number. The fourth gain gets index 3 and sits in row 3, which is the agreement isVolumeOf
    // relies on.
    const auto fillVolumes = [this](GainModelProxyListModel* volumes, const std::vector<int>& gains) {
        for (std::size_t i = 0; i < gains.size(); ++i) {
            const auto gain = entityContext()->createAndAttach<GainModel>();
            gain->setPortIndex(static_cast<int>(i));
            gain->setGainValue(gains[i]);
            volumes->add(gain);
        }
    };
    fillVolumes(port->portVolumes(), record.GetCrossPointGains());
    fillVolumes(port->partyLineVolumes(), record.GetPartyLineGains());

    // The port's own resource: the point-to-point one of the local matrix,
    // not whichever resource happens to carry the same number.
    if (KeyAssignmentResource* detail = entityContext()->find<KeyAssignmentResource>(
            matchesLocal<KeyAssignmentResource>(record.GetPortIndex(), ResourceType::POINT_TO_POINT)))
        port->setPortDetail(entityContext()->byId<KeyAssignmentResource>(detail->id()));

    port->setupPages()->clear();
    port->keyPanels()->clear();
    // Page i is put in row i with index i. Later answers look a page up by row, and several of
    // them then check that its index agrees.
    for (int i = 0; i < pageCount; ++i) {
        const auto page = entityContext()->createAndAttach<SetupPage>();
        page->setSetupPageIndex(i);
        port->setupPages()->add(page);
    }
    for (const QM::Data::KeyPanelInfo& info : panels) {
        const auto keyPanel = entityContext()->createAndAttach<KeyPanel>();
        // Later messages find a keypanel by using its index as a row number, so the rows have to
        // follow the order of the indexes, starting with 0.
        keyPanel->setKeyPanelIndex(info.GetKeypanelIndex());
        const auto configured = entityContext()->createAndAttach<PanelDevice>();
        applyDevice(*configured, info, kConfigured);
        keyPanel->setConfiguredKeyPanel(configured);
        const auto detected = entityContext()->createAndAttach<PanelDevice>();
        applyDevice(*detected, info, kDetected);
        keyPanel->setDetectedKeyPanel(detected);
        // Both devices must be filled before this call, since the choice depends on the configured
        // type.
        chooseEffectiveDevice(*keyPanel);
        // Slot i belongs to key i. The slots exist before the keys do; a setup page answer links
        // each key to the slot with its key index where there is one.
        for (int i = 0; i < activitySlots; ++i) {
            const auto activity = entityContext()->createAndAttach<KeyActivity>();
            activity->setKeyIndex(i);
            keyPanel->keyActivitys()->add(activity);
        }
        // A negative value, or one that matches no page, means that the keypanel shows no setup
        // page.
        const int shown = info.GetSetupPageIndex().value;
        QSharedPointer<SetupPage> page;
        for (const auto& candidate : sourceRows(port->setupPages()))
            if (shown >= 0 && candidate->setupPageIndex() == shown) {
                page = candidate;
                break;
            }
        if (!page) {
            // The keypanel gets a blank page with index -1 that is not in the port's list. Code
            // that follows keyPanel->setupPage() therefore finds a page after an answer, and the
            // -1 tells later steps to detach this page when a real one takes its place.
            page = entityContext()->createAndAttach<SetupPage>();
            page->setSetupPageIndex(-1);
        }
        page->setAssignedKeypanelIndex(info.GetKeypanelIndex());
        keyPanel->setSetupPage(page);
        port->keyPanels()->add(keyPanel);
    }

    // Hardware panels are built in two passes, lower rows first and expansions second, so an
    // expansion finds its lower row whatever order the keypanels came in.
    const QList<QSharedPointer<KeyPanel>> keyPanels = sourceRows(port->keyPanels());
    for (const auto& keyPanel : keyPanels) {
        if (!isLowerRow(keyPanel->effectiveKeyPanel())) continue;
        const auto hardware = entityContext()->createAndAttach<HardwareKeyPanel>();
        hardware->setLowerRow(keyPanel);
        // The blank upper row keeps upperRow() from being null; UpdateHardwareKeyPanels reads its
        // index without a test.
        hardware->setUpperRow(entityContext()->createAndAttach<KeyPanel>());
        port->hardwareKeyPanels()->add(hardware);
    }
    for (const auto& keyPanel : keyPanels) {
        if (!isUpperRow(keyPanel->effectiveKeyPanel())) continue;
        // An expansion belongs above the lower row just before it, so keypanel 1 is placed over
        // keypanel 0. Where no lower row has that index, the expansion joins no hardware panel.
        for (const auto& hardware : sourceRows(port->hardwareKeyPanels()))
            if (hardware->lowerRow()->keyPanelIndex() + 1 == keyPanel->keyPanelIndex()) {
                hardware->setUpperRow(keyPanel);
                break;
            }
    }
    // The new port may already have merged changes waiting in the context. Their marks can be
    // placed now that the keypanels exist.
    UpdatePortChangeIndicatorsWithMergeChanges(*port);
    return port;
}

// Applies the options of a successful change and raises their pending marks. The record carries
// the options that changed; those absent keep both value and mark.
void ApiResponseHandler::ApplyPortOptionChanges(const QM::Data::Port& record, Port& port) const {
    for (const FlagOption* option :
         {&kSetupPageRestrict, &kDoNotInterrupt, &kKeyPanelPrivacy, &kKeyPanelMirroring, &kKeyLabels}) {
        applyFlag(port, record, *option, true);
    }
    // With no flag to consult, the presence of the value alone makes the mode visible, sets it and
    // marks it as changed.
    if (record.GetDefaultViewMode()) {
        port.setDefaultViewMode_visible(true);
        port.setDefaultViewMode(static_cast<PortDefaultViewMode::Type>(*record.GetDefaultViewMode()));
        port.setDefaultViewMode_changed(true);
    }
    for (const FlagOption* option : {&kRemoteAssignmentGains, &kToneEnabled, &kPriorityCallVolume})
        applyFlag(port, record, *option, true);
    // The level's visibility is left alone here; just its value and its mark change.
    if (record.GetPriorityCallVolumeGain()) {
        port.setPriorityCallVolumeLevel(*record.GetPriorityCallVolumeGain());
        port.setPriorityCallVolumeLevel_changed(true);
    }
    for (const FlagOption* option : {&kPortIsTif, &kTifDialOutRestrict}) applyFlag(port, record, *option, true);
}

// Marks from a merge are added to the port and none is taken away, so marks already raised by a
// change answer survive. A port without a merged change is left untouched.
void ApiPortActionHandler::UpdatePortChangeIndicatorsWithMergeChanges(Port& port) const {
    const int number = port.portIndex();
    const MergePortChangeModel* merged = entityContext()->find<MergePortChangeModel>(
        [number](MergePortChangeModel* m) { return m->portIndex() == number; });
    if (!merged) return;
    // Each row pairs a flag of the merge with the port's setter for the same option. An option
    // added to the merge model needs a row here, and the array's size has to grow with it.
    const std::array<std::pair<bool, void (Port::*)(bool)>, 12> marks = {{
        {merged->defaultViewMode_changed(), &Port::setDefaultViewMode_changed},
        {merged->setupPageRestrictEnabled_changed(), &Port::setSetupPageRestrictEnabled_changed},
        {merged->doNotInterruptEnabled_changed(), &Port::setDoNotInterruptEnabled_changed},
        {merged->keyPanelPrivacyEnabled_changed(), &Port::setKeyPanelPrivacyEnabled_changed},
        {merged->keyPanelMirroringEnabled_changed(), &Port::setKeyPanelMirroringEnabled_changed},
        {merged->keyLabelsEnabled_changed(), &Port::setKeyLabelsEnabled_changed},
        {merged->remoteAssignmentGainsEnabled_changed(), &Port::setRemoteAssignmentGainsEnabled_changed},
        {merged->forceTonesEnabled_changed(), &Port::setForceTonesEnabled_changed},
        {merged->priorityCallVolumeEnabled_changed(), &Port::setPriorityCallVolumeEnabled_changed},
        {merged->priorityCallVolumeLevel_changed(), &Port::setPriorityCallVolumeLevel_changed},
        {merged->portIsTifEnabled_changed(), &Port::setPortIsTifEnabled_changed},
        {merged->tifDialOutRestrictEnabled_changed(), &Port::setTifDialOutRestrictEnabled_changed},
    }};
    for (const auto& [set, raise] : marks)
        if (set) (port.*raise)(true);
    // The keypanels are matched by their index and not by row; a merged change for a keypanel the
    // port lacks has no effect.
    for (const auto& keyPanelChange : sourceRows(merged->mergePortKeypanelChangeModels()))
        for (const auto& keyPanel : sourceRows(port.keyPanels()))
            if (keyPanel->keyPanelIndex() == keyPanelChange->keypanelIndex()) {
                keyPanel->setChangedSetupPage(true);
                break;
            }
}

// The counterpart for one key, called for each key of a setup page answer. The key's assignments
// must already be in its lists, because the marks are placed on those rows. It looks for the
// port's merge first and then for the page's, and returns at the first one missing.
void ApiPortActionHandler::UpdateSetupPageChangeIndicatorsWithMergeChanges(const Port& port, SetupPage& page,
                                                                           KeyPanelKey& key) const {
    const int number = port.portIndex();
    const MergePortSetupChangeModel* merged = entityContext()->find<MergePortSetupChangeModel>(
        [number](MergePortSetupChangeModel* m) { return m->portIndex() == number; });
    if (!merged) return;
    QSharedPointer<MergeSetupPageChangeModel> mergedPage;
    for (const auto& candidate : sourceRows(merged->mergeSetupPageChangeModels()))
        if (candidate->setupPageIndex() == page.setupPageIndex()) {
            mergedPage = candidate;
            break;
        }
    if (!mergedPage) return;
    for (const auto& m : sourceRows(mergedPage->mergeKeyPanelKeyChangeModels())) {
        if (m->keyIndex() != key.keyIndex()) continue;
        if (m->isListenKeyRestricted_changed()) key.setIsListenKeyRestricted_changed(true);
        if (m->isListenLatchDisabled_changed()) key.setIsListenLatchDisabled_changed(true);
        if (m->isTalkKeyRestricted_changed()) key.setIsTalkKeyRestricted_changed(true);
        if (m->isTalkLatchDisabled_changed()) key.setIsTalkLatchDisabled_changed(true);
        if (m->label_changed()) key.setLabel_changed(true);
        // Levels are matched by level index, not by position. For a key with levels 0, 1 and 2 and
        // a merge that names level 1, the second assignment alone is marked.
        const auto markLevels = [](const KeyAssignmentProxyListModel* assignments,
                                   const MergeKeyAssignmentChangeModelProxyListModel* levels) {
            for (const auto& assignment : sourceRows(assignments))
                for (const auto& level : sourceRows(levels))
                    if (level->levelIndex() == assignment->levelIndex()) assignment->setAssignmentChanged(true);
        };
        if (m->listenAssignments_changed()) {
            key.setListenAssignments_changed(true);
            markLevels(key.listenAssignments(), m->tempListenKeys());
        }
        if (m->talkAssignments_changed()) {
            key.setTalkAssignments_changed(true);
            markLevels(key.talkAssignments(), m->tempTalkKeys());
        }
        // The first merged entry for this key settles it; further entries with the same key index
        // are not read.
        break;
    }
    // This is reached once the page has a merged change, even if this particular key has no entry
    // in it. The 1 marks the page as changed and is not a tally.
    page.setPendingChangesCount(1);
    // Editors are matched by port number and page index rather than by object, and the page they
    // show gets the same mark.
    for (PortEditorViewModel* editor : entityContext()->findAll<PortEditorViewModel>([&](PortEditorViewModel* e) {
             return e->activePort() && e->activePort()->portIndex() == number && e->activeSetupPage() &&
                    e->activeSetupPage()->setupPageIndex() == page.setupPageIndex();
         }))
        editor->activeSetupPage()->setPendingChangesCount(1);
}

// A keypanel moved to another page: page search entries, the pages' keypanel
// numbers and the keys' activity slots follow it.
void ApiResponseHandler::HandleKeyPanelChangeIndicators(const QM::Data::KeyPanelInfo& record, const Port& port,
                                                        const PageSearchEntries& entries) const {
    const QSharedPointer<KeyPanel> keyPanel = sourceRow(port.keyPanels(), record.GetKeypanelIndex());
    // A keypanel that cannot be found, or that has no page to leave, ends the move before anything
    // has changed.
    if (!keyPanel || !keyPanel->setupPage()) return;
    // The old page may be detached below, so a shared pointer keeps it alive until the end of the
    // method.
    const QSharedPointer<SetupPage> old = keyPanel->setupPageShared();
    // The old page's search entries get a blank keypanel instead of a null one, so they no longer
    // point at the keypanel that is leaving.
    for (const auto& key : sourceRows(old->keyPanelKeys()))
        for (const auto* assignments : {key->listenAssignments(), key->talkAssignments()})
            for (const auto& assignment : sourceRows(assignments))
                if (PageSearchViewModel* entry = entries.ofAssignment(assignment->id()))
                    entry->setKeyPanel(KeyPanel::create());
    // An index of -1 marks a blank page made for this keypanel alone. A numbered page stays in the
    // port's list, since another keypanel may show it later.
    if (old->setupPageIndex() == -1) entityContext()->detach(old->id());
    const int shown = record.GetSetupPageIndex().value;
    // The old page's own keypanel number is not reset here. PortChangeResponseAction calls
    // UpdateUnassignedSetupPages after the moves, which sets it to -1 if no keypanel shows the
    // page any more.
    if (const QSharedPointer<SetupPage> page = sourceRow(port.setupPages(), shown)) {
        page->setAssignedKeypanelIndex(record.GetKeypanelIndex());
        for (const auto& key : sourceRows(page->keyPanelKeys()))
            if (PageSearchViewModel* entry = entries.ofKey(key->id())) entry->setKeyPanel(keyPanel);
        keyPanel->setSetupPage(page);
        RefreshEntityRow(*port.setupPages(), page.get());
        const QList<QSharedPointer<KeyPanelKey>> keys = sourceRows(page->keyPanelKeys());
        // Keys and activity slots are linked row by row: the key in row 5 takes slot 5 of the new
        // keypanel, so its lamps follow the panel it is now on.
        for (qsizetype i = 0; i < keys.size(); ++i) keys[i]->setKeyActivity(sourceRow(keyPanel->keyActivitys(), i));
    } else {
        // With no such page the keypanel still gets a blank one, which keeps its setupPage()
        // filled for the next move.
        const auto placeholder = entityContext()->createAndAttach<SetupPage>();
        placeholder->setSetupPageIndex(-1);
        placeholder->setAssignedKeypanelIndex(record.GetKeypanelIndex());
        keyPanel->setSetupPage(placeholder);
    }
    keyPanel->setChangedSetupPage(true);
}

// Brings the hardware panels in line with a keypanel's effective device, so chooseEffectiveDevice
// has to run first. A real lower row without a panel gets one, a real expansion is set above the
// row before it, a lower row that is gone takes its panel along, and an expansion that is gone
// leaves a blank in its place. Other combinations change nothing.
void ApiPortActionHandler::UpdateHardwareKeyPanels(const Port& port, const KeyPanel& keyPanel) const {
    const PanelDevice* device = keyPanel.effectiveKeyPanel();
    if (!device) return;
    const int index = keyPanel.keyPanelIndex();
    QSharedPointer<HardwareKeyPanel> hardware;
    // The keypanel may be either row of its hardware panel, so both indexes are compared.
    for (const auto& candidate : sourceRows(port.hardwareKeyPanels()))
        if (candidate->lowerRow()->keyPanelIndex() == index || candidate->upperRow()->keyPanelIndex() == index) {
            hardware = candidate;
            break;
        }
    const bool lowerUsage = device->usage() == PanelUsage::MAIN || device->usage() == PanelUsage::EXPANSION_EXTENSION;
    const bool real = isRealPanel(device);
    // The caller passes a plain reference, while the hardware panel's rows take shared pointers;
    // the context supplies the one that belongs to this id.
    const QSharedPointer<KeyPanel> shared = entityContext()->byId<KeyPanel>(keyPanel.id());
    if (!hardware && lowerUsage && real) {
        const auto created = entityContext()->createAndAttach<HardwareKeyPanel>();
        created->setLowerRow(shared);
        created->setUpperRow(entityContext()->createAndAttach<KeyPanel>());
        port.hardwareKeyPanels()->add(created);
    } else if (!hardware && device->usage() == PanelUsage::EXPANSION && real) {
        // Keypanel 3 looks for the lower row with index 2. If there is none, the expansion is left
        // without a hardware panel.
        for (const auto& candidate : sourceRows(port.hardwareKeyPanels()))
            if (candidate->lowerRow()->keyPanelIndex() + 1 == index) {
                candidate->setUpperRow(shared);
                break;
            }
    } else if (hardware && lowerUsage && !real) {
        const int number = port.portIndex();
        // Editors showing the vanished keypanel are moved away before its hardware panel is
        // removed. Losing the main panel also takes them out of the device view, and they fall
        // back to the port's first keypanel.
        for (PortEditorViewModel* editor : entityContext()->findAll<PortEditorViewModel>([&](PortEditorViewModel* e) {
                 return e->activePort() && e->activePort()->portIndex() == number && e->activeKeyPanel() &&
                        e->activeKeyPanel()->keyPanelIndex() == index;
             })) {
            if (device->usage() == PanelUsage::MAIN && editor->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE)
                editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
            editor->setActiveKeyPanel(sourceRow(port.keyPanels(), 0));
            editor->setActiveKeyPanelIndex(0);
        }
        // The panel leaves the port's list first and the context second, so the list does not hold
        // a detached entity in between.
        port.hardwareKeyPanels()->removeById(hardware->id());
        entityContext()->detach(hardware->id());
    } else if (hardware && device->usage() == PanelUsage::EXPANSION && !real) {
        // The hardware panel stays because its lower row is still there; a blank keypanel takes
        // the upper place again.
        hardware->setUpperRow(entityContext()->createAndAttach<KeyPanel>());
    }
}

// Gives the number -1 to each page that no keypanel shows, comparing by page index. Blank pages
// have index -1 and so do not make a numbered page look occupied. It has to follow the keypanel
// moves, when the final assignment is known.
void ApiPortActionHandler::UpdateUnassignedSetupPages(Port& port) const {
    const QList<QSharedPointer<KeyPanel>> keyPanels = sourceRows(port.keyPanels());
    for (const auto& page : sourceRows(port.setupPages())) {
        const bool shown = std::any_of(keyPanels.begin(), keyPanels.end(), [&page](const QSharedPointer<KeyPanel>& k) {
            return k->setupPage() && k->setupPage()->setupPageIndex() == page->setupPageIndex();
        });
        if (shown) continue;
        page->setAssignedKeypanelIndex(-1);
        RefreshEntityRow(*port.setupPages(), page.get());
    }
}

void ApiPortActionHandler::UpdateDeviceViewSupport(Port& port) const {
    const QSharedPointer<KeyPanel> first = sourceRow(port.keyPanels(), 0);
    // A port without keypanels keeps the flag it had.
    if (!first) return;
    const int type = effectiveType(first.get());
    bool supported = isDeviceViewSupportedType(type);
    // For types numbered above 298 the type alone is not enough: the port's setup pages must also
    // have no gap. Supported types up to 298 do not depend on the pages.
    if (supported && type > 298 && port.hasSetupPageGap()) supported = false;
    port.setIsDeviceViewSupported(supported);
}

// Adds a search row without looking for an existing one, so callers check first that the
// assignment is not yet listed.
void ApiPortActionHandler::AddKeyAssignmentToPageSearch(const PortEditorViewModel& editor,
                                                        const QSharedPointer<KeyPanelKey>& key,
                                                        const QSharedPointer<KeyAssignment>& assignment,
                                                        const QSharedPointer<SetupPage>& page) const {
    const QUuid pageId = page->id();
    // The keypanel is found through the page it shows. A page that is on no keypanel still gets an
    // entry, just without a keypanel.
    const KeyPanel* keyPanel = entityContext()->find<KeyPanel>(
        [pageId](KeyPanel* k) { return k->setupPage() && k->setupPage()->id() == pageId; });
    const auto entry = entityContext()->createAndAttach<PageSearchViewModel>();
    entry->setKeyPanelKey(key);
    entry->setKeyAssignment(assignment);
    entry->setSetupPage(page);
    if (keyPanel) entry->setKeyPanel(entityContext()->byId<KeyPanel>(keyPanel->id()));
    // The entry joins the editor's list last, when its key, assignment and page are in place.
    editor.pageSearchViewModels()->add(entry);
}

// --- port, keypanel and setup page answers -----------------------------------

void ApiPortActionHandler::process(const QuenbyApiClient::PortResponseAction& action) const {
    if (!admits<QuenbyApiClient::PortResponseAction>()) return;
    const QM::PortResponse& response = *action.message;
    const int number = response.GetPort().GetPortIndex() + 1;
    qDebug() << "Received Port Response Action ( Port =" << number << ")";
    const int requestId = response.GetResponseId();
    // A timeout answer carries no port data to build from, so it is dealt with before
    // CreatePortForResponse is reached.
    if (QM::IsDataTimeout(response)) {
        ShowPortDataTimeout(requestId, number, "data");
        return;
    }

    if (requestId == kPropertyEditorRequest) {
        PropertyEditorViewModel* editor = entityContext()->find<PropertyEditorViewModel>(
            [requestId](PropertyEditorViewModel* e) { return e->widgetId() == requestId; });
        // The editor may have moved to another resource while the answer was on its way. Its
        // current resource must still have this port's number, counted from one, or the answer is
        // dropped.
        if (!editor || !editor->resource() || editor->resource()->keyAssignmentIndex() != number) return;
        const QSharedPointer<Port> port = CreatePortForResponse(response);
        if (!port) return;
        // The property editor needs the port's own data and requests no pages or keypanels. The
        // mark records that, and a port editor's answer for the same port clears it below.
        port->setPartialRequest(true);
        editor->setPort(port);
        return;
    }

    PortEditorViewModel* editor = entityContext()->find<PortEditorViewModel>(
        [requestId](PortEditorViewModel* e) { return e->widgetId() == requestId; });
    // The port is built even if the editor has closed meanwhile; it then stays loaded, but its
    // pages and keypanels are not requested.
    const QSharedPointer<Port> port = CreatePortForResponse(response);
    if (!port) return;
    port->setPartialRequest(false);
    if (!editor) return;
    // Zero means no failed port, so this takes back an earlier timeout notice now that the data
    // has come.
    editor->setFailedReadPort(0);
    editor->pageSearchViewModels()->requestUpdate();
    // An editor asked for a port while the answer for another was on its
    // way (the catalogue asks every open editor for the first port): the
    // page and keypanel it chose were the other port's.
    if (editor->activePort() != port.get()) {
        // The search entries belong to the port shown before, so they go before the new port is
        // set. The two -1 values mean "not chosen yet": the first setup page answer and the first
        // keypanel answer that find them there fill in the choice.
        dropPageSearch(*entityContext(), *editor);
        editor->setActiveSetupPageIndex(-1);
        editor->setActiveKeyPanelIndex(-1);
    }
    editor->setActivePort(port);
    const QSharedPointer<KeyPanel> first = sourceRow(port->keyPanels(), 0);
    if (!first) {
        qWarning() << "Port" << number << "has no keypanel: no setup page or keypanel is requested";
        return;
    }
    // Both devices of the first keypanel are passed on, because either of them may be the panel in
    // use.
    editor->setHasSetupPages(
        panelTypeHasSetupPages(first->detectedKeyPanel()->panelType(), first->configuredKeyPanel()->panelType()));
    // The first keypanel has at least a blank page since the port was built, so setupPage() can be
    // followed here; the index may then be -1.
    const int shown = first->setupPage()->setupPageIndex();
    // Requests use the intercom's zero-based port index, so port 5 is asked for as 4.
    const int wire = port->portIndex() - 1;
    // The page on the first keypanel is requested ahead of the others and even when its keys are
    // loaded, because its answer is meant to become the editor's active page.
    apiClient()->RequestSetupPage(wire, shown, requestId);
    for (int i = 0; i < port->pageCount(); ++i) {
        if (i == shown) continue;
        const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), i);
        if (!page || page->setupPageIndex() != i) {
            qWarning() << "Port" << number << "lacks its setup page" << i + 1 << "; it is not requested";
            continue;
        }
        // A page that already has keys was answered before, for this editor or another, and is not
        // requested again.
        if (page->keyPanelKeys()->getSourceList().isEmpty()) apiClient()->RequestSetupPage(wire, i, requestId);
    }
    // Pages another editor loaded already are not asked for again: their
    // assignments join this editor's search now.
    for (const auto& page : sourceRows(port->setupPages()))
        for (const auto& key : sourceRows(page->keyPanelKeys()))
            for (const auto* list : {key->talkAssignments(), key->listenAssignments()})
                for (const auto& assignment : sourceRows(list)) {
                    const QUuid id = assignment->id();
                    const auto& entries = editor->pageSearchViewModels()->getSourceList();
                    // The check by assignment id is needed when the editor already shows this
                    // port: its entries were kept above and would otherwise be doubled.
                    const bool searched = std::any_of(entries.begin(), entries.end(), [id](const auto& entry) {
                        const auto* search = static_cast<const PageSearchViewModel*>(entry.get());
                        return search && search->keyAssignment() && search->keyAssignment()->id() == id;
                    });
                    if (!searched) AddKeyAssignmentToPageSearch(*editor, key, assignment, page);
                }
    // The first keypanel is requested ahead of the rest, since the first answer to find no active
    // keypanel makes its own the active one.
    apiClient()->RequestKeyPanel(wire, first->keyPanelIndex(), requestId);
    port->keyPanels()->queueUpdate();
    // Every keypanel the port has, not only the rows its views show so far.
    const int keyPanelRows = static_cast<int>(port->keyPanels()->getSourceList().size());
    for (int j = 0; j < keyPanelRows; ++j)
        if (j != first->keyPanelIndex()) apiClient()->RequestKeyPanel(wire, j, requestId);
}

// Shared by keypanel answers and updates. Values the record lacks keep what is shown, and activity
// entries are matched by key index, so their order does not matter.
void ApiPortActionHandler::ApplyKeyPanelActivity(const QM::Data::KeyActivityInfo& record, KeyPanel& keyPanel) const {
    if (const auto alpha = record.GetAlphaLength()) keyPanel.setDeviceAlphaSize(static_cast<AlphaSize::Type>(*alpha));
    if (const auto count = record.GetKeyCount()) keyPanel.setKeyCount(*count);
    if (const auto start = record.GetDisplayedStartingKeyIndex()) keyPanel.setDisplayedStartingKeyIndex(*start);
    const QList<QSharedPointer<KeyActivity>> activities = sourceRows(keyPanel.keyActivitys());
    for (const QM::Data::KeyActivityEntry& entry : record.GetKeyActivity()) {
        const auto found = std::find_if(activities.begin(), activities.end(),
                                        [&entry](const auto& a) { return a->keyIndex() == entry.GetKeyIndex(); });
        // An entry beyond the slots made for the keypanel is passed over: with 32 slots, one for
        // key 40 has no effect.
        if (found == activities.end()) continue;
        // Listening and talking are reported separately, so an entry that carries one of them
        // leaves the other unchanged.
        if (entry.GetIsListenActive()) (*found)->setListenActive(*entry.GetIsListenActive());
        if (entry.GetIsTalkActive()) (*found)->setTalkActive(*entry.GetIsTalkActive());
    }
}

// The text in "what" is used for the log alone. The number counts from one, which leaves 0 free to
// mean that nothing failed.
void ApiPortActionHandler::ShowPortDataTimeout(int requestId, int number, const char* what) const {
    qWarning().nospace() << "The intercom did not send the " << what << " of port " << number << " in time (request "
                         << requestId << ")";
    PortEditorViewModel* editor = entityContext()->find<PortEditorViewModel>(
        [requestId](PortEditorViewModel* e) { return e->widgetId() == requestId; });
    // The property editor (and an editor closed meanwhile) shows nothing new.
    if (editor) editor->setFailedReadPort(number);
}

void ApiPortActionHandler::process(const QuenbyApiClient::KeyPanelResponseAction& action) const {
    if (!admits<QuenbyApiClient::KeyPanelResponseAction>()) return;
    const QM::Data::KeyActivityInfo& record = action.message->GetKeyPanel();
    // The index is checked before the timeout branch too, so the notice cannot show a port number
    // made from an impossible index.
    if (!AdmitsIndex("Keypanel Update", record.GetPortIndex(), ResourceType::POINT_TO_POINT)) return;
    qDebug() << "Received Keypanel Response Action (Port=" << record.GetPortIndex()
             << ", KeypanelIndex=" << record.GetKeyPanelIndex() << ")";
    const int number = record.GetPortIndex() + 1;
    const int requestId = action.message->GetResponseId();
    if (QM::IsDataTimeout(*action.message)) {
        ShowPortDataTimeout(requestId, number, "keypanel data");
        return;
    }
    const QSharedPointer<Port> port = FindPort(number);
    if (!port) return;
    const QSharedPointer<KeyPanel> keyPanel = sourceRow(port->keyPanels(), record.GetKeyPanelIndex());
    if (!keyPanel) return;
    // The activity is applied before the editor is looked up, so the port stays current even when
    // the editor has closed.
    ApplyKeyPanelActivity(record, *keyPanel);
    PortEditorViewModel* editor = entityContext()->find<PortEditorViewModel>(
        [requestId](PortEditorViewModel* e) { return e->widgetId() == requestId; });
    if (!editor) {
        // The editor closed while its keypanels were on their way.
        qWarning() << "Keypanel answer for keypanel editor" << requestId << "which is closed";
        return;
    }
    // An editor that has gone on to another port keeps that port's keypanel.
    if (editor->activePort() != port.get() || editor->activeKeyPanelIndex() != -1) return;
    // This part runs for the first keypanel answer that finds no active keypanel. The later ones
    // stop above, after their activity has been applied.
    editor->setActiveKeyPanel(keyPanel);
    editor->setActiveKeyPanelIndex(keyPanel->keyPanelIndex());
    editor->setKeypanelType(effectiveType(keyPanel.get()));
    UpdateDeviceViewSupport(*port);
}

void ApiPortActionHandler::process(const QuenbyApiClient::SetupPageResponseAction& action) const {
    if (!admits<QuenbyApiClient::SetupPageResponseAction>()) return;
    const QM::SetupPageResponse& response = *action.message;
    qDebug() << "Received Setup Page Response Action (Port=" << response.GetPortIndex()
             << ", SetupPageIndex=" << response.GetSetupPageIndex() << ")";
    const int number = response.GetPortIndex() + 1;
    const QSharedPointer<Port> port = FindPort(number);
    if (!port) return;
    const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), response.GetSetupPageIndex());
    if (!page) return;
    // The count is tested before any key is touched, so an oversized answer leaves the page as it
    // was. 128 keys pass and 129 are refused.
    if (response.GetKeys().size() > static_cast<std::size_t>(kMaxKeysPerPage)) {
        qWarning() << "Setup page answer refused: page" << response.GetSetupPageIndex() + 1 << "of port" << number
                   << "has" << response.GetKeys().size() << "keys";
        return;
    }
    const int requestId = response.GetResponseId();
    PortEditorViewModel* editor = entityContext()->find<PortEditorViewModel>(
        [requestId](PortEditorViewModel* e) { return e->widgetId() == requestId; });
    if (!editor) qWarning() << "Setup page answer for keypanel editor" << requestId << "which is closed";
    // An editor that has gone on to another port neither shows nor searches
    // this one's page; the port's keys are still brought up to date.
    if (editor && editor->activePort() != port.get()) editor = nullptr;
    // The keypanel showing this page supplies the activity slots. A page on no keypanel leaves
    // this null, and its keys are then not linked to any slot.
    QSharedPointer<KeyPanel> keyPanel;
    for (const auto& candidate : sourceRows(port->keyPanels()))
        if (candidate->setupPage() && candidate->setupPage()->setupPageIndex() == page->setupPageIndex()) {
            keyPanel = candidate;
            break;
        }
    const QSharedPointer<Port> portShared = entityContext()->byId<Port>(port->id());

    // An assignment joins its key's list only when the key lacks it, and the
    // editor's search only when the search lacks it: a page answered twice,
    // or shown by two editors, never doubles a row.
    const auto enlist = [&](const QSharedPointer<KeyPanelKey>& key, KeyAssignmentProxyListModel* list,
                            const QSharedPointer<KeyAssignment>& assignment) {
        // An assignment reused from an earlier answer is in the list already and is not added
        // again; a new one is appended, which keeps rows and record positions in step.
        if (!holds(list, assignment->id())) list->add(assignment);
        if (!editor) return;
        const QUuid id = assignment->id();
        const bool searched =
            std::any_of(editor->pageSearchViewModels()->getSourceList().begin(),
                        editor->pageSearchViewModels()->getSourceList().end(), [id](const auto& entry) {
                            const auto* search = static_cast<const PageSearchViewModel*>(entry.get());
                            return search && search->keyAssignment() && search->keyAssignment()->id() == id;
                        });
        if (!searched) AddKeyAssignmentToPageSearch(*editor, key, assignment, page);
    };
    const auto resolve = [this](const QM::Data::KeyAssignment& record) {
        if (QSharedPointer<KeyAssignmentResource> found =
                resourcesByAddress().find(record.GetResourceIndex(), record.GetResourceType(), record.GetMatrixIndex()))
            return ResolvedResource{std::move(found), true};
        return ResolvedResource{UnknownAssignmentResource(record), false};
    };
    const auto volumeAt = [&portShared](bool partyLine, int row) {
        return sourceRow(partyLine ? portShared->partyLineVolumes() : portShared->portVolumes(), row);
    };

    const std::vector<QM::Data::Key>& keys = response.GetKeys();
    for (std::size_t d = 0; d < keys.size(); ++d) {
        const QM::Data::Key& record = keys[d];
        // Keys are matched by their position in the answer, and a key that exists is updated in
        // place, so views and search entries holding it stay valid when a page is answered twice.
        QSharedPointer<KeyPanelKey> key = sourceRow(page->keyPanelKeys(), static_cast<qsizetype>(d));
        const bool newKey = !key;
        if (newKey) key = entityContext()->createAndAttach<KeyPanelKey>();
        key->setKeyIndex(record.GetKeyIndex());
        // A page answer describes the key in full, so a missing label means an empty one. In
        // ProcessKeyUpdate a missing label leaves the old text instead.
        key->setLabel(keptRecordText(record.GetLabel().value_or(std::string())));
        if (keyPanel) {
            // The slot is looked up by the key's own index, not by its position in the answer.
            const QSharedPointer<KeyActivity> activity = sourceRow(keyPanel->keyActivitys(), record.GetKeyIndex());
            if (activity)
                key->setKeyActivity(activity);
            else
                qWarning() << "Keypanel" << keyPanel->keyPanelIndex() << "of port" << number
                           << "has no activity slot for key" << record.GetKeyIndex();
        }
        // Returns the assignment already in that row or a new one that is attached but not yet
        // listed; enlist adds it once its resource is set.
        const auto levelOf = [this](KeyAssignmentProxyListModel* list, std::size_t i,
                                    KeyAssignmentLevelDirection::Type d) {
            QSharedPointer<KeyAssignment> assignment = sourceRow(list, static_cast<qsizetype>(i));
            if (!assignment) assignment = entityContext()->createAndAttach<KeyAssignment>();
            assignment->setDirection(d);
            return assignment;
        };
        // Talk assignments come first, but the gain is chosen from the listen side further down.
        const std::vector<QM::Data::KeyAssignment>& talk = record.GetTxAssignments();
        for (std::size_t i = 0; i < talk.size(); ++i) {
            const auto assignment = levelOf(key->talkAssignments(), i, KeyAssignmentLevelDirection::TALK);
            assignment->setLevelIndex(talk[i].GetLevelIndex());
            assignment->setKeyAssignmentResource(resolve(talk[i]).resource);
            enlist(key, key->talkAssignments(), assignment);
        }
        key->setIsListenLatchDisabled(record.GetRxLatchDisabled().value_or(false));
        key->setIsListenKeyRestricted(record.GetRxKeyRestricted().value_or(false));
        const std::vector<QM::Data::KeyAssignment>& listen = record.GetRxAssignments();
        for (std::size_t i = 0; i < listen.size(); ++i) {
            const QM::Data::KeyAssignment& r = listen[i];
            const auto assignment = levelOf(key->listenAssignments(), i, KeyAssignmentLevelDirection::LISTEN);
            assignment->setLevelIndex(r.GetLevelIndex());
            const ResolvedResource resolved = resolve(r);
            assignment->setKeyAssignmentResource(resolved.resource);
            if (resolved.matched) {
                // An empty optional means "leave the key's gain as it is", which differs from
                // giving the key a new private gain.
                std::optional<QSharedPointer<GainModel>> gain;
                // The port's volume rows are used for matrix index 0. A resource of another matrix
                // gets a private gain model for this key.
                if (r.GetMatrixIndex() != 0) {
                    gain = entityContext()->createAndAttach<GainModel>();
                } else if (r.GetResourceType() == ResourceType::POINT_TO_POINT ||
                           r.GetResourceType() == ResourceType::PARTY_LINE) {
                    // The record's index is the row number directly: a party line with index 6
                    // uses row 6 of the party line volumes. A missing row leaves the gain
                    // unchanged.
                    if (auto row = volumeAt(r.GetResourceType() == ResourceType::PARTY_LINE, r.GetResourceIndex()))
                        gain = row;
                } else if (IsTalkGainSpecialFunction(r.GetResourceType(), r.GetResourceIndex() + 1)) {
                    if (talk.empty()) {
                        qWarning() << "Key" << record.GetKeyIndex() << "listens to a special function without a"
                                   << "talk assignment; its gain is left as it is";
                    } else {
                        // These special functions have no volume of their own, so the gain comes
                        // from the first talk assignment. If that is a local port with index 11,
                        // the key shares row 11 of the port volumes; for another matrix or type it
                        // gets a private gain.
                        const QM::Data::KeyAssignment& t = talk.front();
                        if (t.GetMatrixIndex() != 0 || (t.GetResourceType() != ResourceType::POINT_TO_POINT &&
                                                        t.GetResourceType() != ResourceType::PARTY_LINE)) {
                            gain = entityContext()->createAndAttach<GainModel>();
                        } else if (auto row = volumeAt(t.GetResourceType() == ResourceType::PARTY_LINE,
                                                       t.GetResourceIndex())) {
                            gain = row;
                        }
                    }
                } else {
                    // Other local resources, such as a special function outside the list, have no
                    // row in the port's volumes, so the key gets its own gain.
                    gain = entityContext()->createAndAttach<GainModel>();
                }
                // A key has one gain model for all its listen levels, so the last level that
                // yields a gain decides. A private gain from an earlier level is detached as it is
                // replaced.
                if (gain) replaceGain(*entityContext(), *portShared, *key, *gain);
            }
            enlist(key, key->listenAssignments(), assignment);
        }
        key->setIsTalkLatchDisabled(record.GetTxLatchDisabled().value_or(false));
        key->setIsTalkKeyRestricted(record.GetTxKeyRestricted().value_or(false));
        // A new key joins the page when it is filled in, so the page's list does not show it half
        // built.
        if (newKey) page->keyPanelKeys()->add(key);
        // This has to follow both assignment loops: it marks rows in the key's lists, and a new
        // key's lists are empty before them.
        UpdateSetupPageChangeIndicatorsWithMergeChanges(*portShared, *page, *key);
    }
    // The first page answered for an editor without a chosen page becomes its active one. Later
    // pages are loaded without changing what the user sees.
    if (editor && editor->activeSetupPageIndex() == -1) {
        editor->setActiveSetupPageIndex(page->setupPageIndex());
        editor->setActiveSetupPage(page);
    }
}

// --- key and port change answers ---------------------------------------------

void ApiPortActionHandler::process(const QuenbyApiClient::KeyChangeResponseAction& action) const {
    if (!admits<QuenbyApiClient::KeyChangeResponseAction>()) return;
    const QM::KeyChangeResponse& response = *action.message;
    const int result = response.GetResult();
    // A request for confirmation changes no key. It raises the matching warnings and opens the
    // dialog.
    if (result == static_cast<int>(QM::KeyAssignmentResult::NeedsConfirmation)) {
        const int warning = response.GetWarning();
        // The warning is a set of bits, so one answer can raise both notes. A value outside 1 to 3
        // opens no dialog.
        if (warning >= 1 && warning <= 3) {
            auto* confirmation = singleton<SpecialAssignmentKeyChangeViewModel>(entityContext());
            if (confirmation && (warning & QM::TrunkWarning)) confirmation->setIsTrunkWarning(true);
            if (confirmation && (warning & QM::Tramsel5032Warning)) confirmation->setIsTramsel5032Warning(true);
            if (auto* visual = singleton<VisualStateModel>(entityContext()))
                visual->setIsSpecialKeyAssignmentDialogVisible(true);
        }
    } else if (result != static_cast<int>(QM::KeyAssignmentResult::Success)) {
        qInfo() << "Received Key Assignment Validation Response with error of " << QM::KeyAssignmentResultName(result);
    } else {
        // A negative count means that the answer carries none, and the total already shown stays.
        if (response.GetPendingChangeCount() >= 0)
            singleton<ApplicationModel>(entityContext())
                ->setPendingChangesCount(ShownCount(*entityContext(), response.GetPendingChangeCount()));
        auto* rows = singleton<ApplicationState>(entityContext())->intercomManagerItemViewModels();
        for (const QM::Data::KeyChange& change : response.GetKeyChanges()) {
            qDebug() << "Received Key Assignment Validation Response for key " << change.GetKey().GetKeyIndex();
            const int number = change.GetPortIndex() + 1;
            const QSharedPointer<Port> port = FindPort(number);
            // A change for a port, page or key list row that is not found is skipped alone; the
            // remaining changes in the answer still apply.
            if (!port) continue;
            const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), change.GetPageIndex());
            // The page found by row must also carry the requested index before its keys and count
            // are changed.
            if (!page || page->setupPageIndex() != change.GetPageIndex()) continue;
            // The values are applied first and the pending marks second. They are separate calls
            // because the gateway's key updates use the first without the second.
            ProcessKeyUpdate(change.GetPortIndex(), change.GetPageIndex(), change.GetKey());
            UpdateKeyState(change.GetPortIndex(), change.GetPageIndex(), change.GetKey());
            // A record without a count leaves the one shown.
            if (change.GetPendingPortChangeCount()) {
                qDebug() << "Setting Pending Change Count to " << *change.GetPendingPortChangeCount();
                port->setPendingChangesCount(ShownCount(*entityContext(), *change.GetPendingPortChangeCount()));
            }
            if (change.GetPendingPageChangeCount())
                page->setPendingChangesCount(ShownCount(*entityContext(), *change.GetPendingPageChangeCount()));
            qDebug() << "KeyAssignmentResource change count";
            IntercomManagerItemViewModel* row = nullptr;
            // The port's list row is recognised by the id of the port's own resource. A port
            // without that resource matches no row.
            for (const auto& entry : sourceRows(rows))
                if (port->portDetail() && entry->keyAssignmentResource() &&
                    entry->keyAssignmentResource()->id() == port->portDetail()->id()) {
                    row = entry.get();
                    break;
                }
            if (!row) {
                qWarning() << "KeyChangeResponseAction: Key Assignment Resource not found for port"
                           << port->portIndex() + 1;
                continue;
            }
            // The port's row counts the port's own changes; lists ordered by
            // them re-place that row alone.
            if (row->changeCount() == port->pendingChangesCount()) continue;
            row->setChangeCount(port->pendingChangesCount());
            rows->updateEntity(row);
        }
    }
    qDebug() << "Completed KeyChangeResponseAction";
}

void ApiPortActionHandler::process(const QuenbyApiClient::PortChangeResponseAction& action) const {
    if (!admits<QuenbyApiClient::PortChangeResponseAction>()) return;
    const QM::PortChangeResponse& response = *action.message;
    const QM::Data::Port& record = response.GetPort();
    const int number = record.GetPortIndex() + 1;
    qDebug() << "Received Port Change Validation Response for port index" << number;
    const QSharedPointer<Port> port = FindPort(number);
    // The editors showing this port are gathered now and have their page searches flushed at the
    // end, after a successful change has been applied.
    const QList<PortEditorViewModel*> editors = entityContext()->findAll<PortEditorViewModel>(
        [number](PortEditorViewModel* e) { return e->activePort() && e->activePort()->portIndex() == number; });
    if (!port) {
        qWarning() << "Received a Port Change Response Action.  Port data model cannot be found for Port" << number;
        return;
    }
    port->setUpdateDeviceView(false);
    const int result = response.GetResult();
    if (result != static_cast<int>(QM::PortChangeResult::Success)) {
        qInfo() << "Received Port Change Validation Response for port " << record.GetPortIndex() << " with error of "
                << QM::PortChangeResultName(result);
        return;
    }
    const QM::Data::ChangeStatistics& statistics = response.GetChangeStatistics();
    singleton<ApplicationModel>(entityContext())
        ->setPendingChangesCount(ShownCount(*entityContext(), statistics.GetPendingChangeCount()));
    // The port's own count is taken from the entry for its point-to-point resource, compared by
    // zero-based index. A port that is missing from the statistics has no pending changes, so 0 is
    // right.
    int own = 0;
    for (const QM::Data::ResourceChangeCount& count : statistics.GetResourceChanges())
        if (count.GetResourceAddress().GetResourceType() == ResourceType::POINT_TO_POINT &&
            count.GetResourceAddress().GetResourceIndex() == record.GetPortIndex()) {
            own = count.GetPendingChangeCount();
            break;
        }
    port->setPendingChangesCount(ShownCount(*entityContext(), own));
    auto* rows = singleton<ApplicationState>(entityContext())->intercomManagerItemViewModels();
    IntercomManagerItemViewModel* row = nullptr;
    for (const auto& entry : sourceRows(rows))
        if (port->portDetail() && entry->keyAssignmentResource() &&
            entry->keyAssignmentResource()->id() == port->portDetail()->id()) {
            row = entry.get();
            break;
        }
    const std::vector<QM::Data::KeyPanelInfo> panels = record.GetKeyPanelInfo();
    if (!row) {
        qWarning() << "PortChangeResponseAction: Key Assignment Resource not found for port" << port->portIndex() + 1;
    } else {
        // The old count is compared before it is overwritten, so the list is told to re-place the
        // row when the number really changed and not otherwise.
        const bool recounted = row->changeCount() != own;
        row->setChangeCount(own);
        if (recounted) rows->updateEntity(row);
        ApplyPortOptionChanges(record, *port);
        // The lookup over the search entries is made once and shared by the keypanel records of
        // this answer.
        const PageSearchEntries entries(*entityContext());
        for (const QM::Data::KeyPanelInfo& panel : panels) HandleKeyPanelChangeIndicators(panel, *port, entries);
    }
    // This follows the keypanel moves. If keypanel 0 went from page 2 to page 3, page 2 gets the
    // number -1 here unless another keypanel has taken it over.
    UpdateUnassignedSetupPages(*port);
    // A change answer moves pages but does not alter device types, so the result can differ just
    // for types above 298, where a gap between the setup pages matters. A port without keypanels
    // gives type 0 and is passed over.
    if (row && !panels.empty() && effectiveType(port->keyPanels()->getSource(0)) > 298) UpdateDeviceViewSupport(*port);
    port->setUpdateDeviceView(true);
    for (PortEditorViewModel* editor : editors) editor->pageSearchViewModels()->flushUpdate();
}

// --- updates -------------------------------------------------------------------

void ApiPortActionHandler::process(const QuenbyApiClient::PortUpdateAction& action) const {
    if (!admits<QuenbyApiClient::PortUpdateAction>()) return;
    // Updates can come in quick succession, so the throttled log decides when to write. A count of
    // zero means stay silent this time.
    if (const std::uint64_t count = floodLog_.due("Port Update"))
        qDebug().noquote() << "PortUpdate Action" << QString::fromStdString(ThrottledLog::countNote(count));
    if (!action.message) {
        qCritical() << "PortUpdateAction Unable to access QuenbyMessages::PortUpdate message!";
        return;
    }
    const QM::Data::Port& record = action.message->GetPort();
    if (!AdmitsIndex("Port Update", record.GetPortIndex(), ResourceType::POINT_TO_POINT)) return;
    const int number = record.GetPortIndex() + 1;
    const QSharedPointer<Port> port = FindPort(number);
    if (!port) {
        // An update for a port that no answer has loaded is dropped, as there is no model to
        // change.
        if (const std::uint64_t count = floodLog_.due("Port Update of a port not loaded"))
            qWarning().noquote() << "PortUpdateAction Find() Failed! Port is not found for port index of " << number
                                 << QString::fromStdString(ThrottledLog::countNote(count));
        return;
    }
    // The device view is held back while the port's parts change one by one and is released at the
    // end. The code in between skips single records but does not return, so the release is
    // reached.
    port->setUpdateDeviceView(false);
    if (record.GetPageCount()) port->setPageCount(*record.GetPageCount());
    // Updates report the state in force and not a pending change, so the options are applied here
    // without raising their marks.
    applyFlag(*port, record, kKeyLabels, false);
    if (record.GetDefaultViewMode()) {
        port->setDefaultViewMode_visible(true);
        port->setDefaultViewMode(static_cast<PortDefaultViewMode::Type>(*record.GetDefaultViewMode()));
    }
    for (const FlagOption* option : {&kSetupPageRestrict, &kDoNotInterrupt, &kKeyPanelPrivacy, &kKeyPanelMirroring,
                                     &kRemoteAssignmentGains, &kToneEnabled, &kPriorityCallVolume})
        applyFlag(*port, record, *option, false);
    if (record.GetPriorityCallVolumeGain()) port->setPriorityCallVolumeLevel(*record.GetPriorityCallVolumeGain());
    applyFlag(*port, record, kPortIsTif, false);
    applyFlag(*port, record, kTifDialOutRestrict, false);
    // The gain rows are updated in place, so keys that share them follow without further work.
    applyGains(port->portVolumes(), record.GetCrossPointGains());
    applyGains(port->partyLineVolumes(), record.GetPartyLineGains());

    // A record this port cannot place is skipped; the others still apply and
    // the update completes, so the device view is not left waiting.
    for (const QM::Data::KeyPanelInfo& info : record.GetKeyPanelInfo()) {
        const int index = info.GetKeypanelIndex();
        const QSharedPointer<KeyPanel> keyPanel = sourceRow(port->keyPanels(), index);
        if (!keyPanel) {
            qCritical() << "PortUpdateAction PortUpdateAction Find() Failed! KeyPanel is not found for index of "
                        << index;
            continue;
        }
        applyDevice(*keyPanel->configuredKeyPanel(), info, kConfigured);
        applyDevice(*keyPanel->detectedKeyPanel(), info, kDetected);
        // An update can change either device's type, so the effective one is chosen again before
        // the page and the hardware panel are dealt with.
        chooseEffectiveDevice(*keyPanel);
        // A record that says nothing about a setup page leaves the keypanel on the page it shows.
        if (const auto shown = info.GetSetupPageIndex()) {
            const int spi = *shown;
            // The keys on the page take the activity slots of this keypanel, row by row; otherwise
            // they would go on showing the activity of the keypanel that had the page before.
            const auto linkActivities = [&keyPanel](const SetupPage& page) {
                const QList<QSharedPointer<KeyPanelKey>> keys = sourceRows(page.keyPanelKeys());
                for (qsizetype k = 0; k < keys.size(); ++k)
                    keys[k]->setKeyActivity(sourceRow(keyPanel->keyActivitys(), k));
            };
            // With no panel configured, the page is replaced just when the record says "no page"
            // or names a page the port has. Another index leaves the present page in place.
            if (keyPanel->configuredKeyPanel()->panelType() == KeyPanelType::KP_NONE) {
                if (spi == QM::Data::KeyPanelInfo::kNoSetupPage) {
                    const auto placeholder = entityContext()->createAndAttach<SetupPage>();
                    placeholder->setSetupPageIndex(-1);
                    placeholder->setAssignedKeypanelIndex(index);
                    keyPanel->setSetupPage(placeholder);
                } else if (const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), spi)) {
                    page->setAssignedKeypanelIndex(index);
                    keyPanel->setSetupPage(page);
                    linkActivities(*page);
                    RefreshEntityRow(*port->setupPages(), page.get());
                }
            } else {
                if (!keyPanel->setupPage()) {
                    qCritical() << "PortUpdateAction Find() Failed! Previous Setup Page is not found for keypanel "
                                   "index of "
                                << index;
                    continue;
                }
                // The previous page is held here because setting the new one below may drop the
                // keypanel's reference to it.
                const QSharedPointer<SetupPage> previous = keyPanel->setupPageShared();
                QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), spi);
                // An index without a matching page leads to a blank page with index -1, as when
                // the port was built.
                if (page) {
                    page->setAssignedKeypanelIndex(index);
                } else {
                    page = entityContext()->createAndAttach<SetupPage>();
                    page->setSetupPageIndex(-1);
                    page->setAssignedKeypanelIndex(index);
                }
                keyPanel->setSetupPage(page);
                // The blank page is detached after the keypanel has moved on, so the keypanel does
                // not point at a detached entity. Numbered pages stay in the port's list.
                if (previous->setupPageIndex() == -1 && previous != page) entityContext()->detach(previous->id());
                linkActivities(*page);
                RefreshEntityRow(*port->setupPages(), page.get());
            }
        }
        // This works from the effective device chosen above, so a keypanel that has appeared or
        // vanished gains or loses its place in the hardware panels here.
        UpdateHardwareKeyPanels(*port, *keyPanel);
    }
    // Both calls need the final state of the keypanels: the first looks at the type of keypanel 0
    // and at gaps between pages, the second at which pages are still shown.
    UpdateDeviceViewSupport(*port);
    UpdateUnassignedSetupPages(*port);
    port->setUpdateDeviceView(true);
}

void ApiPortActionHandler::process(const QuenbyApiClient::KeyPanelUpdateAction& action) const {
    if (!admits<QuenbyApiClient::KeyPanelUpdateAction>()) return;
    const QM::Data::KeyActivityInfo& record = action.message->GetKeyPanel();
    if (!AdmitsIndex("Keypanel Update", record.GetPortIndex(), ResourceType::POINT_TO_POINT)) return;
    if (const std::uint64_t count = floodLog_.due("Keypanel Update"))
        qDebug().noquote() << "Received Keypanel Update Action (Port=" << record.GetPortIndex()
                           << ", Keypanel=" << record.GetKeyPanelIndex()
                           << QString::fromStdString(ThrottledLog::countNote(count));
    const int number = record.GetPortIndex() + 1;
    // The keypanels are reached through the editors, so activity is applied to ports that an
    // editor currently shows. Two editors on one port write the same values twice to the same
    // keypanel.
    for (PortEditorViewModel* editor : entityContext()->findAll<PortEditorViewModel>(
             [number](PortEditorViewModel* e) { return e->activePort() && e->activePort()->portIndex() == number; }))
        if (const QSharedPointer<KeyPanel> keyPanel =
                sourceRow(editor->activePort()->keyPanels(), record.GetKeyPanelIndex()))
            ApplyKeyPanelActivity(record, *keyPanel);
}

void ApiPortActionHandler::process(const QuenbyApiClient::KeyUpdateAction& action) const {
    if (!admits<QuenbyApiClient::KeyUpdateAction>()) return;
    if (const std::uint64_t count = floodLog_.due("Key Update"))
        qDebug().noquote() << "Received Key Update Action" << QString::fromStdString(ThrottledLog::countNote(count));
    const QM::KeyUpdate& update = *action.message;
    // The index is checked before it is turned into a port number by the call below.
    if (!AdmitsIndex("Key Update", update.GetPortIndex(), ResourceType::POINT_TO_POINT)) return;
    // An update from the gateway sets values but raises no pending marks, so UpdateKeyState is not
    // called here.
    ProcessKeyUpdate(update.GetPortIndex(), update.GetPageIndex(), update.GetKey());
}

// Applies a partial record to one loaded key, both for gateway updates and for successful key
// changes. Port and page indexes count from zero. A port, page or key that is not loaded ends the
// call without a change, and the values come with a later page answer.
void ApiResponseHandler::ProcessKeyUpdate(int portIndex, int pageIndex, const QM::Data::Key& record) const {
    const QSharedPointer<Port> port = FindPort(portIndex + 1);
    if (!port) return;
    const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), pageIndex);
    if (!page || page->setupPageIndex() != pageIndex) return;
    const QSharedPointer<KeyPanelKey> key = sourceRow(page->keyPanelKeys(), record.GetKeyIndex());
    // The row must hold the key the record means, so the index stored in it is compared as well.
    if (!key || key->keyIndex() != record.GetKeyIndex()) return;
    // Just the values the record carries are set, so an update of the label alone leaves the
    // restrictions and latches untouched.
    if (record.GetLabel()) key->setLabel(keptRecordText(*record.GetLabel()));
    if (record.GetTxKeyRestricted()) key->setIsTalkKeyRestricted(*record.GetTxKeyRestricted());
    if (record.GetTxLatchDisabled()) key->setIsTalkLatchDisabled(*record.GetTxLatchDisabled());
    if (record.GetRxKeyRestricted()) key->setIsListenKeyRestricted(*record.GetRxKeyRestricted());
    if (record.GetRxLatchDisabled()) key->setIsListenLatchDisabled(*record.GetRxLatchDisabled());
    const auto find = [this](const QM::Data::KeyAssignment& a) {
        return resourcesByAddress().find(a.GetResourceIndex(), a.GetResourceType(), a.GetMatrixIndex());
    };
    // Callers pass a point-to-point or party line role, so everything other than a party line may
    // go to the port volumes.
    const auto volume = [&port](int role, int row) {
        return sourceRow(role == ResourceType::PARTY_LINE ? port->partyLineVolumes() : port->portVolumes(), row);
    };
    const auto setGain = [&](const QSharedPointer<GainModel>& gain) {
        replaceGain(*entityContext(), *port, *key, gain);
    };
    // The level the record names takes its resource, or a placeholder for an
    // unknown one; whether the resource was known.
    const auto placeLevel = [&](const auto& levels, KeyAssignmentLevelDirection::Type direction,
                                const QM::Data::KeyAssignment& a) {
        // An update fills levels that exist and adds none; the page answer is what creates them.
        const QSharedPointer<KeyAssignment> level = sourceRow(levels, a.GetLevelIndex());
        if (!level) return false;
        level->setDirection(direction);
        level->setLevelIndex(a.GetLevelIndex());
        const QSharedPointer<KeyAssignmentResource> resource = find(a);
        level->setKeyAssignmentResource(resource ? resource : UnknownAssignmentResource(a));
        // The result is false for a missing level as well as for an unknown resource, and in both
        // cases the loops below leave the gain alone.
        return !resource.isNull();
    };
    // Talk assignments are handled before listen ones because a listening special function reads
    // the talk resource that was just placed.
    for (const QM::Data::KeyAssignment& a : record.GetTxAssignments()) {
        if (!placeLevel(key->talkAssignments(), KeyAssignmentLevelDirection::TALK, a)) continue;
        // The gain follows the first talk level alone, so changes to further levels stop here.
        if (a.GetLevelIndex() != 0) continue;
        if (a.GetMatrixIndex() != 0) {
            setGain(entityContext()->createAndAttach<GainModel>());
            continue;
        }
        const QSharedPointer<KeyAssignment> listen = sourceRow(key->listenAssignments(), 0);
        const KeyAssignmentResource* l = listen ? listen->keyAssignmentResource() : nullptr;
        // The listen side decides whether talk matters: unless it is one of the special functions
        // that follow talk, a new local talk target leaves the gain as it is. The stored number
        // already counts from one, so nothing is added.
        if (!l || !IsTalkGainSpecialFunction(l->role(), l->keyAssignmentIndex())) continue;
        if (a.GetResourceType() == ResourceType::POINT_TO_POINT || a.GetResourceType() == ResourceType::PARTY_LINE)
            setGain(volume(a.GetResourceType(), a.GetResourceIndex()));
        else
            setGain(entityContext()->createAndAttach<GainModel>());
    }
    for (const QM::Data::KeyAssignment& a : record.GetRxAssignments()) {
        if (const std::uint64_t count = floodLog_.due("listen assignment update"))
            qDebug().noquote() << "Updating Listen assignments"
                               << QString::fromStdString(ThrottledLog::countNote(count));
        if (!placeLevel(key->listenAssignments(), KeyAssignmentLevelDirection::LISTEN, a)) continue;
        if (a.GetMatrixIndex() != 0) {
            setGain(entityContext()->createAndAttach<GainModel>());
        } else if (a.GetResourceType() == ResourceType::POINT_TO_POINT ||
                   a.GetResourceType() == ResourceType::PARTY_LINE) {
            // The shared row of the port is used, so changing the port's volume also changes this
            // key. If there is no such row, the old gain stays and the log says so.
            if (const auto gain = volume(a.GetResourceType(), a.GetResourceIndex()))
                setGain(gain);
            else
                qWarning() << "ProcessKeyUpdate  Unable to find Gain Model for Key" << a.GetResourceIndex()
                           << "on Port " << port->portIndex();
        } else if (IsTalkGainSpecialFunction(a.GetResourceType(), a.GetResourceIndex() + 1)) {
            // The talk level is read from the key and not from the record, because an update may
            // carry listen assignments alone.
            const QSharedPointer<KeyAssignment> talk = sourceRow(key->talkAssignments(), 0);
            const KeyAssignmentResource* t = talk ? talk->keyAssignmentResource() : nullptr;
            // The volume rows apply to point-to-point and party line resources of matrix 0. A
            // placeholder has no matrix, so it does not count as local and the key gets a private
            // gain.
            const bool localTarget =
                t && t->matrixResource() && t->matrixResource()->matrixIndex() == 0 &&
                (t->role() == ResourceType::POINT_TO_POINT || t->role() == ResourceType::PARTY_LINE);
            if (!localTarget) {
                setGain(entityContext()->createAndAttach<GainModel>());
            } else if (t->keyAssignmentIndex() < 1) {
                qWarning() << "KeyIndex was less than 1, ignoring.";
            } else if (const auto gain = volume(t->role(), t->keyAssignmentIndex() - 1)) {
                // The row came from the stored number less one: a talk target with number 12 uses
                // row 11, the same row that a page answer finds from the record's index 11.
                setGain(gain);
            } else {
                qWarning() << "ProcessKeyUpdate  Unable to find Gain Model for Key" << a.GetResourceIndex() + 1
                           << "on Port " << port->portIndex();
            }
        } else {
            setGain(entityContext()->createAndAttach<GainModel>());
        }
    }
}

// Raises the pending marks for the fields a key change carried; the values themselves were set by
// ProcessKeyUpdate. Ports are reached through the editors showing them, and no mark is lowered
// here.
void ApiResponseHandler::UpdateKeyState(int portIndex, int pageIndex, const QM::Data::Key& record) const {
    const int number = portIndex + 1;
    for (PortEditorViewModel* editor :
         entityContext()->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
        Port* port = editor->activePort();
        if (!port || port->portIndex() != number) continue;
        const QSharedPointer<SetupPage> page = sourceRow(port->setupPages(), pageIndex);
        if (!page || page->setupPageIndex() != pageIndex) continue;
        const QSharedPointer<KeyPanelKey> key = sourceRow(page->keyPanelKeys(), record.GetKeyIndex());
        if (!key || key->keyIndex() != record.GetKeyIndex()) continue;
        // The presence of a field is what counts, so a label changed to an empty text is marked
        // too.
        if (record.GetLabel()) key->setLabel_changed(true);
        if (record.GetTxKeyRestricted()) key->setIsTalkKeyRestricted_changed(true);
        if (record.GetTxLatchDisabled()) key->setIsTalkLatchDisabled_changed(true);
        if (record.GetRxKeyRestricted()) key->setIsListenKeyRestricted_changed(true);
        if (record.GetRxLatchDisabled()) key->setIsListenLatchDisabled_changed(true);
        for (const QM::Data::KeyAssignment& a : record.GetTxAssignments()) {
            // The single level is marked if the key has it, while the mark for the whole talk side
            // is raised in either case. The listen side below works the same way.
            if (const auto level = sourceRow(key->talkAssignments(), a.GetLevelIndex()))
                level->setAssignmentChanged(true);
            key->setTalkAssignments_changed(true);
        }
        for (const QM::Data::KeyAssignment& a : record.GetRxAssignments()) {
            if (const auto level = sourceRow(key->listenAssignments(), a.GetLevelIndex()))
                level->setAssignmentChanged(true);
            key->setListenAssignments_changed(true);
        }
    }
}

} // namespace tavro_desktopclient
