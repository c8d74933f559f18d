// The intercom configuration, the frame mapping, the port allocation table
// and the system colours: gateway answers copied into the configuration
// model, the frame lists of the application state and the frame setup view
// model, and the colours.

#include "api/configuration_messages.h"
#include "api/data_timeouts.h"
#include "desktop/handlers/api_configuration_action_handler.h"
#include "desktop/handlers/entity_matching.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_state.h"
#include "desktop/models/channel2_w_list.h"
#include "desktop/models/channel_list.h"
#include "desktop/models/channel_model.h"
#include "desktop/models/channel_model2_w.h"
#include "desktop/models/connection_type_option.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/intercom_colors.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/key_assignment_resource_index.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/port_texts.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/models/visual_state_model.h"

#include <QDebug>

#include <algorithm>

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;

// Reads the bytes as UTF-8 and takes the length from the string itself, so an embedded zero byte
// does not cut the text short.
QString mappingText(const std::string& value) { return QString::fromStdString(value); }

// The thirteen counts: the record's getter, the model's value and its pending flag.
#define ARDO_CONFIGURATION_COUNTS(X)                                                                                   \
    X(PartyLineCount, setPartyLineCount, setIsPartyLineCount_changed)                                                  \
    X(IfbCount, setIfbCount, setIsIfbCount_changed)                                                                    \
    X(IfbSpecialListCount, setIfbSpecialListCount, setIsIfbSpecialListCount_changed)                                   \
    X(SpecialListCount, setSpecialListCount, setIsSpecialListCount_changed)                                            \
    X(GpiOutputCount, setGpiOutputCount, setIsGpiOutputCount_changed)                                                  \
    X(IsoCount, setIsoCount, setIsIsoCount_changed)                                                                    \
    X(AssignmentGroupCount, setAssignmentGroupCount, setIsAssignmentGroupCount_changed)                                \
    X(UplResourceCount, setUplResourceCount, setIsUplResourceCount_changed)                                            \
    X(UplStatementCount, setUplStatementCount, setIsUplStatementCount_changed)                                         \
    X(AutoDialCount, setAutoDialCount, setIsAutoDialCount_changed)                                                     \
    X(GpiInputCount, setGpiInputCount, setIsGpiInputCount_changed)                                                     \
    X(InterpanelDimCount, setInterpanelDimCount, setIsInterpnaelDimCount_changed)                                      \
    X(Tramsel5032Count, setTramsel5032Count, setIsTramsel5032Count_changed)

// The plain options in the order they are copied; the tally option of party
// lines is an enabled flag and goes between the off-hook and snoop tallies.
#define ARDO_CONFIGURATION_OPTIONS_BEFORE_FLAG(X)                                                                      \
    X(KeysPerPort, setKeysPerPort, setIsKeysPerPort_changed)                                                           \
    X(SetupPagesPerPort, setSetupPagesPerPort, setIsSetupPagesPerPort_changed)                                         \
    X(TalkLevels, setTalkLevelCount, setIstalkLevelCount_changed)                                                      \
    X(MaximumIfbPriority, setMaximumIfbPriority, setIsMaximumIfbPriority_changed)                                      \
    X(PanelsWithKeyLabels, setPanelsWithKeyLabelsCount, setIsPanelsWithKeyLabelsCount_changed)                         \
    X(KeyLabelsPerPanel, setKeyLabelsPerPanelCount, setIsKeyLabelsPerPanelCount_changed)                               \
    X(PanelsWithGains, setPanelsWithGainsCount, setIspanelsWithGainsCount_changed)                                     \
    X(RemoteVolumesPerPort, setRemoteVolumesPerPortCount, setIsRemoteVolumesPerPortCount_changed)                      \
    X(UseInputAlphas, setUseInputAlphas, setIsUseInputAlphas_changed)                                                  \
    X(AutoListenFunctionsPickUpAllTalkLevels, setAutoListenFunctionsPickUpAllTalkLevels,                               \
      setIsAutoListenFunctionsPickUpAllTalkLevels_changed)                                                             \
    X(AlwaysStackCallersInCallWaitingWindow, setAlwaysStackCallersInCallWaitingWindow,                                 \
      setIsAlwaysStackCallersInCallWaitingWindow_changed)                                                              \
    X(EnableUnicodeAlphas, setEnableUnicodeAlphas, setIsEnableUnicodeAlphas_changed)                                   \
    X(ForceAutonomousModeWhenNoAudioLinksUp, setForceAutonomousModeWhenNoAudioLinksUp,                                 \
      setIsForceAutonomousModeWhenNoAudioLinksUp_changed)                                                              \
    X(GenerateTalliesForInUseTrunkAssignments, setGenerateTalliesForInUseTrunkAssignments,                             \
      setIsGenerateTalliesForInUseTrunkAssignments_changed)                                                            \
    X(GenerateTalliesForOffHookTIFAssignments, setGenerateTalliesForOffHookTIFAssignments,                             \
      setIsGenerateTalliesForOffHookTIFAssignments_changed)
// The options are split in two lists so that the flag option can be handled between the two
// expansions. HandleIntercomConfiguration and raisePendingFlags both expand them, so a plain
// option added to either list is copied and marked as pending without further code.
#define ARDO_CONFIGURATION_OPTIONS_AFTER_FLAG(X)                                                                       \
    X(GenerateSnoopTallies, setGenerateSnoopTallies, setIsGenerateSnoopTallies_changed)

// The option name is the getter's name turned into text by the copy macro. The comparisons have to
// match the first column of the option lists; a getter renamed there would end its log line
// without a compile error.
void logBeforeCopy(const char* option, int value) {
    if (qstrcmp(option, "PanelsWithGains") == 0) qDebug() << "Setting PanelsWithGains to" << value;
    if (qstrcmp(option, "RemoteVolumesPerPort") == 0) qDebug() << "Setting RemoteVolumesPerPort to" << value;
}
// An exact match for bool options, which would otherwise convert to int and run the name
// comparisons above. With both overloads the copy macro can make the same call for each option.
void logBeforeCopy(const char* /*option*/, bool /*value*/) {}

// A change answer marks every value it holds as pending, and the tab it is on.
void raisePendingFlags(IntercomConfigurationModel& model, const QD::IntercomConfigurationData& data) {
    // The tests below ask whether a value is present, not what it is: a count of 0 that the answer
    // holds raises its flag, while an absent count leaves an earlier flag as it was. No flag is
    // lowered here.
    const QD::ResourceCounts& counts = data.GetResourceCounts();
// The setter column goes unused in this expansion. The lists carry it so that copying and marking
// work from the same rows and cannot drift apart.
#define ARDO_RAISE_COUNT(Getter, Setter, Flag)                                                                         \
    if (counts.Get##Getter()) {                                                                                        \
        model.Flag(true);                                                                                              \
        model.setHasConfigurationChanged(true);                                                                        \
    }
    ARDO_CONFIGURATION_COUNTS(ARDO_RAISE_COUNT)
#undef ARDO_RAISE_COUNT
    const QD::IntercomOptions& options = data.GetOptions();
// Options raise HasOptionsChanged where the counts raise HasConfigurationChanged, so an answer
// that holds only options leaves the mark for the counts alone.
#define ARDO_RAISE_OPTION(Getter, Setter, Flag)                                                                        \
    if (options.Get##Getter()) {                                                                                       \
        model.Flag(true);                                                                                              \
        model.setHasOptionsChanged(true);                                                                              \
    }
    ARDO_CONFIGURATION_OPTIONS_BEFORE_FLAG(ARDO_RAISE_OPTION)
    // The party line tally option is pending like every other option.
    if (options.GetGenerateIndefinitePartyLineTallies()) {
        // Only the presence of the flag record matters here; whether the option is set or enabled
        // was already copied by HandleIntercomConfiguration.
        model.setIsGenerateIndefinitePartyLineTallies_changed(true);
        model.setHasOptionsChanged(true);
    }
    ARDO_CONFIGURATION_OPTIONS_AFTER_FLAG(ARDO_RAISE_OPTION)
#undef ARDO_RAISE_OPTION
}

// Takes the first element of the list as the one setup view model. The callers test the result for
// null: HandleFrameConfiguration and HandleIntercomFrameChanges carry on and fill the application
// state without it, while HandleFrameMappingUpdate returns at once.
IntercomFrameSetupViewModel* frameSetupViewModel(const ApplicationState* state) {
    return state ? state->intercomFrameSetupVms()->getSource(0) : nullptr;
}

// The same rule for the view model that holds the selected frame; a null result makes
// HandleFrameConfiguration skip the selection step and nothing else.
IntercomFrameViewModel* frameSizeViewModel(const ApplicationState* state) {
    return state ? state->intercomFrameVms()->getSource(0) : nullptr;
}

// The element of a frame list that holds a frame number; null when none does.
template <class List>
auto listedFrame(const List* list, int frameIndex) -> decltype(list->getSource(0)) {
    // Compares the frame number held by each element, not its row, so the list may be in any
    // order. If two elements carry the same number, the first row wins.
    for (int row = 0; row < list->getSourceList().size(); ++row)
        if (auto* frame = list->getSource(row); frame->frameIndex() == frameIndex) return frame;
    return nullptr;
}

} // namespace

// Codes 1 to 4 and 5 to 9 stand for a fixed type, so 7 gives TARNEL whatever is connected. Codes
// 0, 10 and 11 take the type of the connected device, and UNKNOWN if the context holds none. Codes
// outside 0 to 11, such as 12 or -1, give UNKNOWN.
IntercomDeviceType::Type ApiConfigurationActionHandler::GetIntercomTypeForFrame(int code) const {
    if (code == 0 || code == 10 || code == 11) {
        const auto* device = singleton<IntercomDevice>(entityContext());
        return device ? device->intercomType() : IntercomDeviceType::UNKNOWN;
    }
    if (code >= 1 && code <= 4) return IntercomDeviceType::CADWIN;
    if (code >= 5 && code <= 9) return IntercomDeviceType::TARNEL;
    return IntercomDeviceType::UNKNOWN;
}

// Copies a count or an option only when the message holds it, so an absent one keeps its earlier
// value. That lets the same code serve full answers and change answers with a few values. The
// pending flags are not touched here; the change answer raises them afterwards through
// raisePendingFlags.
void ApiConfigurationActionHandler::HandleIntercomConfiguration(const QD::IntercomConfigurationData& data) const {
    auto* model = singleton<IntercomConfigurationModel>(entityContext());
    if (!model) return;
    const QD::ResourceCounts& counts = data.GetResourceCounts();
#define ARDO_COPY_COUNT(Getter, Setter, Flag)                                                                          \
    if (const auto value = counts.Get##Getter()) model->Setter(*value);
    ARDO_CONFIGURATION_COUNTS(ARDO_COPY_COUNT)
#undef ARDO_COPY_COUNT
    const QD::IntercomStatistics& statistics = data.GetStatistics();
    // Unlike the counts, the statistics are copied without a presence test, so each call
    // overwrites all of them.
    model->setRamUsage(statistics.GetRamUsage());
    model->setRamAvailable(statistics.GetRamAvailable());
    model->setFlashUsage(statistics.GetFlashUsage());
    model->setFlashAvailable(statistics.GetFlashAvailable());
    model->setCurrentPoolSize(statistics.GetCurrentPoolSize());
    model->setNewPoolSize(statistics.GetNewPoolSize());
    model->setCurrentAllocated(statistics.GetCurrentAllocated());
    // These three values arrive as one group: either all of them are copied or none is.
    if (const auto& flags = data.GetFlags()) {
        model->setHasRedundantAudio(flags->GetRedundantAudio());
        model->setHasRingWiring(flags->GetRingWiring());
        model->setHasTestAudio(flags->GetTestAudio());
    }
    const QD::IntercomOptions& options = data.GetOptions();
// The getter's name goes to logBeforeCopy as text, and the type of the value picks the overload.
// The log line comes before the setter, so it is written even if the model already has that value.
#define ARDO_COPY_OPTION(Getter, Setter, Flag)                                                                         \
    if (const auto value = options.Get##Getter()) {                                                                    \
        logBeforeCopy(#Getter, *value);                                                                                \
        model->Setter(*value);                                                                                         \
    }
    ARDO_CONFIGURATION_OPTIONS_BEFORE_FLAG(ARDO_COPY_OPTION)
    if (const auto flag = options.GetGenerateIndefinitePartyLineTallies()) {
        // This option holds two values, set and enabled, and so does not fit the macro, which
        // knows one setter per option.
        model->setGenerateIndefinitePartyLineTallies(flag->GetIsSet());
        model->setGenerateIndefinitePartyLineTallies_enabled(flag->GetIsEnabled());
    }
    ARDO_CONFIGURATION_OPTIONS_AFTER_FLAG(ARDO_COPY_OPTION)
#undef ARDO_COPY_OPTION
}

// Makes one list of each kind, which BuildFrame then gives to each row of a frame that is not a
// cloud frame. Because the rows share them, the context holds 3 two-wire entries and 17 channel
// entries however many ports there are.
void ApiConfigurationActionHandler::BuildChannelLists(QSharedPointer<ChannelList>& channels,
                                                      QSharedPointer<Channel2WList>& twoWire) const {
    // Both constants are codes for the first argument of channelName, the place where BuildFrame
    // passes an entry's connection code. The names in the lists therefore come from the same
    // function as the channel text of a row.
    constexpr int twoWireType = 3;
    constexpr int aioType = 5;
    const QString none = QStringLiteral("<no channel>");
    twoWire = entityContext()->createAndAttach<Channel2WList>();
    // The entry for no channel has index -1 and comes last, so rows 0 and 1 of the list have the
    // same number as their channel.
    for (const int index : {0, 1, -1}) {
        const auto entry = entityContext()->createAndAttach<ChannelModel2W>();
        entry->setChannelIndex(index);
        entry->setChannelName(index < 0 ? none : channelName(twoWireType, index));
        twoWire->channelModel2Ws()->add(entry);
    }
    channels = entityContext()->createAndAttach<ChannelList>();
    for (int index = 0; index <= 16; ++index) {
        // Seventeen passes give channels 0 to 15 and then the entry for no channel: index 15 stays
        // 15, index 16 becomes -1.
        const int channel = index < 16 ? index : -1;
        const auto entry = entityContext()->createAndAttach<ChannelModel>();
        entry->setChannelIndex(channel);
        entry->setChannelName(channel < 0 ? none : channelName(aioType, channel));
        channels->channelModels()->add(entry);
    }
}

// Creates the frame entity, its port rows and its connection options and attaches them all to the
// context; adding the frame to the lists is left to the caller. The result's frameSize tells the
// caller where the next frame starts.
QSharedPointer<IntercomFrameModel> ApiConfigurationActionHandler::BuildFrame(
    const QD::Frame& frame, int firstPort, const QSharedPointer<ChannelList>& channels,
    const QSharedPointer<Channel2WList>& twoWire, const KeyAssignmentResourceIndex& ports, bool& anyBlocking) const {
    auto* context = entityContext();
    const auto model = context->createAndAttach<IntercomFrameModel>();
    // The port count, the address, the MAC address and the cloud flag are read without a presence
    // test, so a record passed to this method has to carry all four.
    const int portCount = *frame.GetPortCount();
    model->setFrameIndex(frame.GetFrameIndex());
    model->setIntercomType(GetIntercomTypeForFrame(frame.GetType()));
    model->setConnectionString(mappingText(*frame.GetFrameIP()));
    model->setFrameSize(portCount);
    model->setStartingPortIndex(firstPort);
    // The range includes both ends: firstPort 17 with 16 ports ends at 32. A frame with 0 ports
    // ends one before its start, and the next frame then starts at the same port.
    model->setEndingPortIndex(portCount + firstPort - 1);
    // Has to be set before the rows and the options are built, because both parts read isCloud
    // back from the model to choose their fields.
    model->setIsCloud(*frame.GetIsCloud());
    model->setMacAddress(mappingText(*frame.GetFrameMAC()));
    for (const QD::PortAllocationEntry& entry : frame.GetPortAllocationTable()) {
        const auto row = context->createAndAttach<PortAllocationTablePort>();
        row->setFrameIndex(frame.GetFrameIndex());
        // The gateway counts ports from 0 and the model from 1, so entry 0 becomes row 1.
        // HandleFrameMappingUpdate applies the same shift when it looks for a row; the two must
        // stay in step.
        row->setPortIndex(entry.GetPortIndex() + 1);
        // The row's port is the intercom's own point-to-point resource.
        if (entry.GetPortIndex() >= 0)
            if (const auto port = ports.find({ResourceType::POINT_TO_POINT, entry.GetPortIndex() + 1, 0}))
                row->setPortDetail(port);
        // A cloud entry fills the connection type and the reserve mark only. It sets no channel,
        // no channel lists and no warning, so a cloud frame cannot make the port allocation
        // invalid.
        if (model->isCloud()) {
            row->setConnectionType(cloudPortTypeName(*entry.GetCloudConnection()));
            row->setCloudConnectionIndex(static_cast<CloudConnectionType::Type>(*entry.GetCloudConnection()));
            row->setIsReserve(*entry.GetReserve());
        } else {
            const int connection = *entry.GetConnection();
            const int allocation = *entry.GetAllocationIndex();
            row->setConnectionType(connectionTypeName(connection));
            row->setConnectionIndex(static_cast<ConnectionType::Type>(connection));
            // An allocation index says little without its connection type, so the channel text is
            // made from both.
            row->setChannel(channelName(connection, allocation));
            row->setAllocationIndex(allocation);
            row->setChannel2WList(twoWire);
            row->setChannelList(channels);
            // An entry without a warning (-1) has none.
            const PortWarning warning = portWarningOf(*entry.GetWarning());
            // One row with a warning is enough to mark the frame. The loop only raises the mark,
            // so a later row without a warning does not take it away.
            if (warning.hasWarning) model->setHasWarning(true);
            row->setHasWarning(warning.hasWarning);
            row->setHasBlockingWarning(warning.isBlocking);
            row->setWarningText(warning.text);
            // Collects over the rows of all frames, since the caller passes the same variable for
            // each. HandleFrameConfiguration turns the result into a single verdict after the last
            // frame.
            anyBlocking = anyBlocking || warning.isBlocking;
        }
        model->portAllocationTablePorts()->add(row);
    }
    // The two kinds of connection have separate enums and separate fields on the option. The cloud
    // argument picks the field, so it has to agree with the function that made the name.
    const auto addOption = [&](const QString& name, int code, bool cloud) {
        const auto option = context->createAndAttach<ConnectionTypeOption>();
        option->setConnectionType(name);
        if (cloud)
            option->setCloudConnectionTypeEnum(static_cast<CloudConnectionType::Type>(code));
        else
            option->setConnectionTypeEnum(static_cast<ConnectionType::Type>(code));
        model->connectionTypeOptions()->add(option);
    };
    if (model->isCloud())
        for (const int code : frame.GetAvailableCloudConnectionTypes()) addOption(cloudPortTypeName(code), code, true);
    else
        for (const int code : frame.GetAvailableConnectionTypes()) addOption(connectionTypeName(code), code, false);
    return model;
}

// Rebuilds the frame entities from a full mapping. The order matters: the old rows and channel
// lists go, new channel lists are made, the frames are built on them, and the view models follow
// from the finished lists. An empty list of frames or of redundant frames leaves the present ones
// in place.
void ApiConfigurationActionHandler::HandleFrameConfiguration(QD::FrameMapping& mapping) const {
    auto* context = entityContext();
    auto* state = singleton<ApplicationState>(context);
    if (!state) return;
    IntercomFrameSetupViewModel* const setup = frameSetupViewModel(state);
    // detachAll works by type, so these calls have to come before anything is built; made later,
    // they would take the new rows and lists away as well.
    context->detachAll<PortAllocationTablePort>();
    context->detachAll<ChannelModel>();
    context->detachAll<ChannelModel2W>();
    context->detachAll<ChannelList>();
    context->detachAll<Channel2WList>();
    // Starts out as valid and is withdrawn below only if a row has a blocking warning. A mapping
    // without frames builds no rows and so leaves it valid.
    if (setup) setup->setIsValidPortAllocation(true);
    QSharedPointer<ChannelList> channels;
    QSharedPointer<Channel2WList> twoWire;
    BuildChannelLists(channels, twoWire);

    bool anyBlocking = false;
    if (!mapping.GetFrames().empty()) {
        // The frame entities go only when the mapping brings others to replace them. Both lists
        // are emptied along with them, so that neither goes on showing a detached frame.
        context->detachAll<IntercomFrameModel>();
        state->intercomFrameModels()->clear();
        if (setup) setup->intercomFrameModels()->clear();
        state->intercomFrameModels()->flushUpdate();
        // One walk over the resources, then one lookup per row.
        KeyAssignmentResourceIndex ports;
        // Only point-to-point resources of matrix 0 are indexed, because the rows look up nothing
        // else. The test for a null matrix resource has to come before its index is read. byId
        // then gives the shared pointer that belongs to the raw one found here.
        for (KeyAssignmentResource* port : context->findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) {
                 return r->role() == ResourceType::POINT_TO_POINT && r->matrixResource() &&
                        r->matrixResource()->matrixIndex() == 0;
             }))
            ports.insert(context->byId<KeyAssignmentResource>(port->id()));
        // Port numbers run on from one frame to the next, starting at 1: frames of 16 and 32 ports
        // cover 1 to 16 and 17 to 48. The order of the frames in the mapping therefore decides the
        // numbers.
        int nextPort = 1;
        for (const QD::Frame& frame : mapping.GetFrames()) {
            const auto model = BuildFrame(frame, nextPort, channels, twoWire, ports, anyBlocking);
            nextPort += model->frameSize();
            // The application state and the setup view model get the same frame object, not one
            // each.
            state->intercomFrameModels()->add(model);
            if (setup) setup->intercomFrameModels()->add(model);
        }
        state->intercomFrameModels()->flushUpdate();
        if (setup) setup->intercomFrameModels()->flushUpdate();
    } else {
        // The rows just detached leave the frames that stay.
        for (int row = 0; row < state->intercomFrameModels()->getSourceList().size(); ++row)
            state->intercomFrameModels()->getSource(row)->portAllocationTablePorts()->clear();
    }
    // Only a blocking warning withdraws the validity; a plain warning marks its row and its frame
    // and nothing more.
    if (setup && anyBlocking) setup->setIsValidPortAllocation(false);

    // Separate from the frames above: a mapping can replace one list and leave the other. The view
    // lists are cleared before the entities are detached, so they do not hold entities that have
    // left the context.
    if (!mapping.GetRedundancyFrames().empty()) {
        state->redundantFrameModels()->clear();
        if (setup) setup->redundantFrameModels()->clear();
        context->detachAll<RedundantFrameModel>();
        if (setup) setup->redundantFrameWarnings()->clear();
        context->detachAll<RedundantFrameWarning>();
        for (const QD::RedundancyFrame& record : mapping.GetRedundancyFrames()) {
            const auto frame = context->createAndAttach<RedundantFrameModel>();
            frame->setFrameIndex(record.GetFrameIndex());
            frame->setConnectionString(mappingText(*record.GetFrameIP()));
            frame->setMacAddress(mappingText(*record.GetFrameMAC()));
            frame->setGuardInt(*record.GetGuardBitmap());
            for (const QD::FrameMappingWarning& w : record.GetFrameMappingWarnings()) {
                const auto warning = context->createAndAttach<RedundantFrameWarning>();
                // The core frame is optional in a warning; without one the field keeps the value
                // it had when the entity was created.
                if (w.GetFrameIndex()) warning->setCoreFrameIndex(*w.GetFrameIndex());
                warning->setRedundantFrameIndex(frame->frameIndex());
                warning->setRedundantWarning(static_cast<RedundantFrameWarningCode::Type>(w.GetWarningCode()));
                // This one code also marks the redundant frame itself. A warning with another code
                // is listed but leaves the guard error as it is.
                if (w.GetWarningCode() == RedundantFrameWarningCode::FRAME_NOT_GUARDING_CORE_FRAMES)
                    frame->setGuardError(true);
                // The warning is already attached to the context, so without a setup view model it
                // exists but is not listed.
                if (setup) setup->redundantFrameWarnings()->add(warning);
            }
            state->redundantFrameModels()->add(frame);
            if (setup) setup->redundantFrameModels()->add(frame);
        }
        state->redundantFrameModels()->flushUpdate();
        if (setup) setup->redundantFrameModels()->flushUpdate();
    }

    if (IntercomFrameViewModel* sizes = frameSizeViewModel(state)) {
        const int frames = static_cast<int>(state->intercomFrameModels()->getSourceList().size());
        // Compares the mapping's own frame index with the last frame. With 3 frames, index 2
        // counts as the last and is selected; index 0 or 1 sets the cloud flag to false and
        // selects frame 0. The count is read after the rebuild, so it covers the new frames.
        const bool cloudLast = *mapping.GetFrameIndex() == frames - 1;
        sizes->setIsCloud(cloudLast);
        sizes->setSelectedFrameIndex(cloudLast ? frames - 1 : 0);
    }
    if (!setup) return;
    if (const auto failOver = mapping.GetRedundancyFailover())
        setup->setFailOverMode(static_cast<IntercomFailOver::Type>(*failOver));
    // Absence has a meaning here: without a redundancy value the mode falls back to OFF and is
    // disabled. An absent fail-over value, in contrast, keeps the earlier mode.
    const auto redundancy = mapping.GetRedundancy();
    setup->setRedundancyMode(redundancy ? static_cast<IntercomRedundancy::Type>(*redundancy) : IntercomRedundancy::OFF);
    setup->setRedundancyModeEnabled(redundancy.has_value());
    if (const auto nat = mapping.GetIsBehindNat()) setup->setIsBehindNat(*nat);
    // An absent NAT value disables the setting but does not reset it, so the last known value
    // stays in the view model.
    setup->setIsBehindNatEnabled(mapping.GetIsBehindNat().has_value());
    // Each rebuild withdraws this mark, whatever the mapping holds. It is separate from the
    // validity of the port allocation decided above.
    setup->setIsValidConfiguration(false);
}

// Applies the frame records of a change answer in three passes: frames are added or resized, then
// removed, then the port ranges are counted afresh over the frames that remain. The device is
// required because its type decides how the last pass treats cloud frames.
void ApiConfigurationActionHandler::HandleIntercomFrameChanges(QD::FrameMapping& mapping) const {
    auto* context = entityContext();
    auto* state = singleton<ApplicationState>(context);
    const auto* device = singleton<IntercomDevice>(context);
    if (!state || !device) return;
    IntercomFrameSetupViewModel* const setup = frameSetupViewModel(state);
    auto* frames = state->intercomFrameModels();
    // Removals are only noted during the loop. Taking a frame out at once would shift the rows
    // that later records use for their lookup.
    QList<int> removals;
    for (const QD::Frame& record : mapping.GetFrames()) {
        const int index = record.GetFrameIndex();
        // The frame number serves as the position in the list here and again in the removals, so
        // this method relies on the frames standing in number order from 0.
        IntercomFrameModel* const model = frames->getSource(index);
        const auto portCount = record.GetPortCount();
        if (!model) {
            const auto added = context->createAndAttach<IntercomFrameModel>();
            added->setFrameIndex(index);
            // A frame added here starts with this address; the record's own address is not read.
            // It has no port rows either, as those are built by HandleFrameConfiguration from a
            // full mapping.
            added->setConnectionString(QStringLiteral("0.0.0.0"));
            if (portCount) added->setFrameSize(*portCount);
            // A record that adds a frame has to carry the cloud flag, while the port count may be
            // absent.
            const bool cloud = *record.GetIsCloud();
            added->setIsCloud(cloud);
            added->setIntercomType(cloud ? IntercomDeviceType::KINTREL : IntercomDeviceType::BRASK);
            frames->add(added);
            frames->flushUpdate();
            // Both frame lists show the same frames.
            if (setup) {
                setup->intercomFrameModels()->add(added);
                setup->intercomFrameModels()->flushUpdate();
            }
        } else if (portCount) {
            // For a known frame a count of 0 asks for its removal, an equal count leaves the model
            // untouched, and an absent count changes nothing.
            if (*portCount == 0)
                removals.append(index);
            else if (*portCount != model->frameSize())
                model->setFrameSize(*portCount);
        }
    }
    // Sorted upwards and walked backwards, so the highest position goes first and the lower ones
    // stay true. For removals 1 and 3, taking out 1 first would move frame 3 to position 2, and
    // the step for 3 would miss it.
    std::sort(removals.begin(), removals.end());
    for (auto it = removals.crbegin(); it != removals.crend(); ++it) {
        IntercomFrameModel* const removed = frames->getSource(*it);
        if (!removed) continue;
        // The id is copied before the frame leaves the list, so the later steps do not need the
        // pointer. The setup list and the context are then addressed by id, which does not depend
        // on their order.
        const QUuid id = removed->id();
        frames->removeAt(*it);
        frames->flushUpdate();
        if (setup) {
            setup->intercomFrameModels()->removeById(id);
            setup->intercomFrameModels()->flushUpdate();
        }
        // A removed frame is gone from the intercom, so from the context too.
        context->detach(id);
    }
    const bool cloudIntercom = device->intercomType() == IntercomDeviceType::KINTREL ||
                               device->intercomType() == IntercomDeviceType::KINTREL_HYBRID;
    const int rows = static_cast<int>(frames->getSourceList().size());
    int nextPort = 1;
    for (int row = 0; row < rows; ++row) {
        IntercomFrameModel* const model = frames->getSource(row);
        if (cloudIntercom) {
            // With 3 rows, the frame numbered 2 is the last. On a cloud intercom that frame alone
            // is the cloud frame, and as additions and removals move the last place, the flag and
            // type of every frame are set again. On other intercoms they stay as they are.
            const bool last = rows == model->frameIndex() + 1;
            model->setIsCloud(last);
            model->setIntercomType(last ? IntercomDeviceType::KINTREL : IntercomDeviceType::BRASK);
        }
        // Counts the ranges the way HandleFrameConfiguration and BuildFrame do, starting at 1 with
        // both ends included. If the first frame grows from 16 to 32 ports, the second now starts
        // at 33 instead of 17.
        model->setStartingPortIndex(nextPort);
        model->setEndingPortIndex(model->frameSize() - 1 + nextPort);
        nextPort = model->endingPortIndex() + 1;
    }
}

// Patches the entities that exist and marks the edited settings as changed. It creates no frames;
// the only entities it adds are warnings of redundant frames. Without a setup view model nothing
// is applied, not even to the entities in the context.
void ApiConfigurationActionHandler::HandleFrameMappingUpdate(QD::FrameMapping& mapping) const {
    auto* context = entityContext();
    IntercomFrameSetupViewModel* const setup = frameSetupViewModel(singleton<ApplicationState>(context));
    if (!setup) return;
    // Here an absent value means no change: the mode and its mark both stay.
    // HandleFrameConfiguration treats the same absence as redundancy being OFF.
    if (const auto redundancy = mapping.GetRedundancy()) {
        setup->setRedundancyMode(static_cast<IntercomRedundancy::Type>(*redundancy));
        setup->setRedundancyMode_changed(true);
    }
    if (const auto failOver = mapping.GetRedundancyFailover()) {
        setup->setFailOverMode(static_cast<IntercomFailOver::Type>(*failOver));
        setup->setFailOverMode_changed(true);
    }
    if (const auto nat = mapping.GetIsBehindNat()) {
        setup->setIsBehindNat(*nat);
        setup->setIsBehindNat_changed(true);
    }
    // The frame warnings and the port verdict are worked out again only if the mapping holds
    // frames; a change of the redundant frames or the mode alone leaves them as they are.
    if (!mapping.GetFrames().empty()) {
        for (const QD::Frame& record : mapping.GetFrames()) {
            const int index = record.GetFrameIndex();
            // The frame has to be found both in the context and in the setup list. If either
            // lookup fails, only this record is skipped and the next one is still applied.
            IntercomFrameModel* const frame =
                context->find<IntercomFrameModel>([index](IntercomFrameModel* f) { return f->frameIndex() == index; });
            if (!frame) {
                qWarning() << "HandleFrameMappingUpdate: Frame not found at index" << index;
                continue;
            }
            IntercomFrameModel* const shown = listedFrame(setup->intercomFrameModels(), index);
            if (!shown) {
                qWarning() << "HandleFrameMappingUpdate: Intercom frame map does not contain a frame at index" << index;
                continue;
            }
            if (const auto ip = record.GetFrameIP()) {
                // After a rebuild both pointers lead to the same object, and the second pass just
                // repeats the first. Writing through both keeps the two in step if they ever
                // differ.
                for (IntercomFrameModel* f : {frame, shown}) {
                    f->setConnectionString(mappingText(*ip));
                    f->setConnectionString_changed(true);
                }
            }
            if (const auto mac = record.GetFrameMAC()) {
                for (IntercomFrameModel* f : {frame, shown}) {
                    f->setMacAddress(mappingText(*mac));
                    f->setMacAddress_changed(true);
                }
            }
            for (const QD::PortAllocationEntry& entry : record.GetPortAllocationTable()) {
                // The shift by one matches the row numbers given in BuildFrame. The row is found
                // by this number alone, without its frame.
                const int port = entry.GetPortIndex() + 1;
                PortAllocationTablePort* const row = context->find<PortAllocationTablePort>(
                    [port](PortAllocationTablePort* r) { return r->portIndex() == port; });
                // Only the warning is taken from the entry; its connection and channel are not
                // copied. An entry without a warning value leaves the row alone, while one with
                // the code for no warning clears what the row showed before.
                const auto code = entry.GetWarning();
                if (!row || !code) continue;
                const PortWarning warning = portWarningOf(*code);
                row->setWarningText(warning.text);
                row->setHasWarning(warning.hasWarning);
                row->setHasBlockingWarning(warning.isBlocking);
            }
        }
        // Collected after all records are applied, because the frame marks and the verdict below
        // must both see the new warnings.
        const QList<PortAllocationTablePort*> rows =
            context->findAll<PortAllocationTablePort>([](PortAllocationTablePort*) { return true; });
        for (IntercomFrameModel* frame :
             context->findAll<IntercomFrameModel>([](IntercomFrameModel*) { return true; })) {
            // Each frame is judged by its own rows, including frames the mapping did not mention.
            // The mark is set either way, so it also goes away once the last warning of a frame is
            // cleared.
            const int index = frame->frameIndex();
            frame->setHasWarning(std::any_of(rows.cbegin(), rows.cend(), [index](PortAllocationTablePort* r) {
                return r->frameIndex() == index && r->hasWarning();
            }));
        }
        // Looks at the rows of all frames, since a blocking warning in one the mapping left out
        // still counts. With no rows at all the result is valid.
        setup->setIsValidPortAllocation(std::none_of(
            rows.cbegin(), rows.cend(), [](PortAllocationTablePort* r) { return r->hasBlockingWarning(); }));
    }

    for (const QD::RedundancyFrame& record : mapping.GetRedundancyFrames()) {
        const int index = record.GetFrameIndex();
        // The same rule as for the frames: the redundant frame must be in the context and in the
        // setup list, or its record is skipped.
        RedundantFrameModel* const frame =
            context->find<RedundantFrameModel>([index](RedundantFrameModel* f) { return f->frameIndex() == index; });
        if (!frame) {
            qDebug() << "Redundant frame not found";
            continue;
        }
        RedundantFrameModel* const shown = listedFrame(setup->redundantFrameModels(), index);
        if (!shown) {
            qDebug() << "Redundant frame not found in View Model";
            continue;
        }
        if (const auto ip = record.GetFrameIP()) {
            for (RedundantFrameModel* f : {frame, shown}) {
                f->setConnectionString(mappingText(*ip));
                f->setConnectionString_changed(true);
            }
        }
        if (const auto mac = record.GetFrameMAC()) {
            for (RedundantFrameModel* f : {frame, shown}) {
                f->setMacAddress(mappingText(*mac));
                f->setMacAddress_changed(true);
            }
        }
        if (const auto guard = record.GetGuardBitmap()) {
            for (RedundantFrameModel* f : {frame, shown}) {
                f->setGuardInt(*guard);
                f->setGuard_changed(true);
            }
        }
        // Removes the warnings listed for this redundant frame and no other. The ids are gathered
        // first, so that the removal loop does not use pointers to entities it is detaching. Each
        // warning leaves the setup list before it leaves the context.
        const auto removeCurrentWarnings = [&] {
            const QList<RedundantFrameWarning*> current = context->findAll<RedundantFrameWarning>(
                [index](RedundantFrameWarning* w) { return w->redundantFrameIndex() == index; });
            QList<QUuid> ids;
            for (RedundantFrameWarning* w : current) ids.append(w->id());
            for (const QUuid& id : ids) {
                setup->redundantFrameWarnings()->removeById(id);
                context->detach(id);
            }
        };
        const std::vector<QD::FrameMappingWarning> warnings = record.GetFrameMappingWarnings();
        if (warnings.empty()) {
            if (frame->guardError()) {
                removeCurrentWarnings();
                setup->redundantFrameWarnings()->flushUpdate();
            }
            frame->setGuardError(false);
            continue;
        }
        // Lowered before the new warnings are read, so that the mark depends on this record alone;
        // the loop below raises it again if the matching code is among them.
        frame->setGuardError(false);
        // The record's warnings replace the earlier ones. Without this step, a second answer with
        // the same warning would list it twice.
        removeCurrentWarnings();
        for (const QD::FrameMappingWarning& w : warnings) {
            const auto warning = context->createAndAttach<RedundantFrameWarning>();
            if (w.GetWarningCode() == RedundantFrameWarningCode::FRAME_NOT_GUARDING_CORE_FRAMES)
                frame->setGuardError(true);
            warning->setRedundantFrameIndex(index);
            warning->setRedundantWarning(static_cast<RedundantFrameWarningCode::Type>(w.GetWarningCode()));
            warning->setCoreFrameIndex(*w.GetFrameIndex());
            setup->redundantFrameWarnings()->add(warning);
        }
    }
}

void ApiConfigurationActionHandler::process(const QuenbyApiClient::IntercomConfigurationResponseAction& action) const {
    // Kept in a local object that is not const, because HandleFrameConfiguration takes the mapping
    // by non-const reference and the configuration that owns it must outlive the call.
    QD::IntercomConfigurationData data = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(data);
    HandleFrameConfiguration(data.GetFrameMapping());
}

// Handled like a full answer: the frames are rebuilt, and no value is marked as pending.
void ApiConfigurationActionHandler::process(const QuenbyApiClient::IntercomConfigurationUpdateAction& action) const {
    QD::IntercomConfigurationData data = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(data);
    HandleFrameConfiguration(data.GetFrameMapping());
}

// Patches the frames instead of rebuilding them, then marks what the answer held as pending.
// Without a configuration model the frame changes still take effect, but no flag and no result is
// stored.
void ApiConfigurationActionHandler::process(
    const QuenbyApiClient::IntercomConfigurationChangeResponseAction& action) const {
    QD::IntercomConfigurationData data = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(data);
    HandleIntercomFrameChanges(data.GetFrameMapping());
    auto* model = singleton<IntercomConfigurationModel>(entityContext());
    if (!model) return;
    raisePendingFlags(*model, data);
    // The result number is taken over as an enum value, so the numbering of the message and of the
    // model's enum have to agree.
    model->setTestResult(static_cast<ConfigurationChangeResult::Type>(action.message->GetResult()));
}

void ApiConfigurationActionHandler::process(const QuenbyApiClient::FrameMappingResponseAction& action) const {
    QD::FrameMapping mapping = action.message->GetFrameMapping();
    HandleFrameConfiguration(mapping);
    // The result is stored after the rebuild, and the setup view model is looked up again since
    // HandleFrameConfiguration does not return it.
    if (auto* setup = frameSetupViewModel(singleton<ApplicationState>(entityContext())))
        setup->setTestResult(static_cast<FrameMappingChangeResult::Type>(action.message->GetResult()));
}

// Patches the frames, then stores the result. The configuration validity is withdrawn here because
// HandleFrameMappingUpdate, unlike the full rebuild, does not do it.
void ApiConfigurationActionHandler::process(const QuenbyApiClient::FrameMappingChangeResponseAction& action) const {
    QD::FrameMapping mapping = action.message->GetFrameMapping();
    HandleFrameMappingUpdate(mapping);
    if (auto* setup = frameSetupViewModel(singleton<ApplicationState>(entityContext()))) {
        setup->setIsValidConfiguration(false);
        setup->setTestResult(static_cast<FrameMappingChangeResult::Type>(action.message->GetResult()));
    }
}

// Takes the same path as the change answer, but reads no result, so the last test result stays in
// the view model.
void ApiConfigurationActionHandler::process(const QuenbyApiClient::FrameMappingUpdateAction& action) const {
    QD::FrameMapping mapping = action.message->GetFrameMapping();
    HandleFrameMappingUpdate(mapping);
    if (auto* setup = frameSetupViewModel(singleton<ApplicationState>(entityContext())))
        setup->setIsValidConfiguration(false);
}

void ApiConfigurationActionHandler::process(const QuenbyApiClient::PortAllocationTableResponseAction& action) const {
    // The port allocation window says so and offers to ask again; the frames
    // it shows stay as they were.
    const bool failed = QuenbyMessages::IsDataTimeout(*action.message);
    // Written for good answers as well as failed ones, so that a table that does arrive clears the
    // mark of an earlier failure. The application model has to exist by then.
    singleton<ApplicationModel>(entityContext())->setPortAllocationReadFailed(failed);
    // Returns before the mapping is used. HandleFrameConfiguration starts by detaching all port
    // rows, so running it on a timed-out answer would empty the table on display.
    if (failed) {
        qWarning() << "The intercom did not send the port allocation table in time";
        return;
    }
    QD::FrameMapping mapping = action.message->GetFrameMapping();
    HandleFrameConfiguration(mapping);
}

// Patches the warnings first, so they show without waiting for the table. The table asked for
// afterwards comes in as a PortAllocationTableResponseAction and rebuilds the rows. With no API
// client the patch is all that happens.
void ApiConfigurationActionHandler::process(const QuenbyApiClient::PortAllocationChangeResponseAction& action) const {
    QD::FrameMapping mapping = action.message->GetFrameMapping();
    HandleFrameMappingUpdate(mapping);
    // The change answer carries warnings only: a refused edit that the dialog
    // already shows is put right by the gateway's table.
    if (apiClient()) apiClient()->RequestPortAllocationTable();
}

// The answer and the update below carry the same colour data and share ApplyColors, so both follow
// the same rule for absent colours.
void ApiConfigurationActionHandler::process(const QuenbyApiClient::ColorsResponseAction& action) const {
    ApplyColors(action.message->GetIntercomColors());
}

void ApiConfigurationActionHandler::process(const QuenbyApiClient::ColorsUpdateAction& action) const {
    ApplyColors(action.message->GetIntercomColors());
}

// Takes over the talk and the listen colour only, each on its own: if a message holds just one of
// them, the other keeps its earlier value.
void ApiConfigurationActionHandler::ApplyColors(const QD::IntercomColorsData& colors) const {
    auto* target = singleton<IntercomColors>(entityContext());
    if (!target) return;
    const QD::SystemColorsData& system = colors.GetSystemColors();
    // The text is read as UTF-8 up to the first zero byte and stored as it stands, without a check
    // that it names a colour.
    if (const auto talk = system.GetTalkActiveColor()) target->setTalkStateColor(QString::fromUtf8(talk->c_str()));
    if (const auto listen = system.GetListenActiveColor())
        target->setListenStateColor(QString::fromUtf8(listen->c_str()));
}

} // namespace tavro_desktopclient
