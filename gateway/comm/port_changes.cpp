#include "gateway/comm/port_changes.h"

#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/model/comm_log.h"

#include <algorithm>
#include <string>

namespace ArdoComm {

namespace {

using namespace Tessel::Message;
using Tessel::Model::KeyModel;
using Tessel::Model::KeypanelModel;
using Tessel::Model::OptionalValue;
using Tessel::Model::PageModel;

std::uint8_t pageIndexOf(const PageModel& page) { return static_cast<std::uint8_t>(page.pageIndex() & 0xFF); }

/// One set message and its read-back request for one port, when the
/// setting is changed.
template <typename Set, typename ReadBack, typename V>
void addPortSetting(MessageList& sets, MessageList& readBacks, std::uint16_t port, const OptionalValue<V>& setting) {
    if (setting.isSet()) {
        RangePairs<Set, ReadBack>(sets, readBacks).at(port).SetValue(port, *setting);
    }
}

/// Runs `add(pairs, port, panels)` for every port whose panels all carry the
/// value that `carries` looks for, as one pair over all those ports.
template <typename Set, typename ReadBack, typename Carries, typename Add>
void buildPanelPairs(MessageList& sets, MessageList& readBacks, const KeypanelChange::Keypanels& keypanels,
                     Carries carries, Add add) {
    RangePairs<Set, ReadBack> pairs(sets, readBacks);
    for (const auto& [port, panels] : keypanels) {
        if (!panels.empty() && std::all_of(panels.begin(), panels.end(), carries)) {
            add(pairs, port, panels);
        }
    }
}

} // namespace

PageChange::PageChange(std::uint16_t portIndex, const PageModel* page) : page_(page) { SetFunctionIndex(portIndex); }

void PageChange::BuildMessages() {
    if (page_ == nullptr) {
        return;
    }
    const std::uint16_t port = GetFunctionIndex();
    const std::uint8_t page = pageIndexOf(*page_);

    KeyAssignmentSetExtended* assignments = nullptr;
    for (const auto& [keyIndex, key] : page_->keys) {
        for (const auto& level : key.levels) {
            if (assignments == nullptr) {
                assignments = &addSet<KeyAssignmentSetExtended>();
                assignments->SetPortNumber(port);
                assignments->SetPageIndex(page);
                auto& readBack = addReadBack<KeyAssignmentRequestExtended>();
                readBack.SetPortNumber(port);
                readBack.SetPageIndex(page);
            }
            Tessel::KeyLevelAssignment assignment(level.direction, level.level);
            assignment.SetKeyAssignmentFunctionType(level.functionType);
            assignment.SetMatrixIndex(level.matrixIndex);
            assignment.SetFunctionIndex(level.functionIndex);
            assignments->AddLevelAssignment(keyIndex, assignment);
        }
    }

    // Keys whose labels are removed travel in a set without texts, keys
    // with new labels in a set with texts.
    auto clearing = std::make_unique<KeyLabelSet>();
    auto setting = std::make_unique<KeyLabelSet>();
    clearing->SetLabelsIncluded(false);
    for (auto* labels : {clearing.get(), setting.get()}) {
        labels->SetPortNumber(port);
        labels->SetPageIndex(page);
    }
    for (const auto& [keyIndex, key] : page_->keys) {
        if (key.label.isSet()) {
            const bool hasText = !key.label->empty();
            (hasText ? setting : clearing)->AddLabel(keyIndex, hasText, hasText ? *key.label : std::string());
        }
    }
    if (clearing->HasEntries() || setting->HasEntries()) {
        auto& readBack = addReadBack<KeyLabelRequest>();
        readBack.SetPortNumber(port);
        readBack.SetPageIndex(page);
    }
    for (auto* labels : {&clearing, &setting}) {
        if ((*labels)->HasEntries()) {
            setMessages_.push_back(std::move(*labels));
        }
    }
}

PortChange::PortChange(std::uint16_t portIndex, std::unique_ptr<Tessel::Model::PortModel> portModel,
                       std::vector<PageModel> pages)
    : portModel_(std::move(portModel)), pages_(std::move(pages)) {
    SetFunctionIndex(portIndex);
}

void PortChange::BuildMessages() {
    if (portModel_) {
        addPortSetting<KeyLabelStateSet, KeyLabelStateRequest>(setMessages_, readBackMessages_, port(),
                                                               portModel_->keyLabels);
    }
    for (const PageModel& page : pages_) {
        PageChange pageChange(port(), &page);
        pageChange.BuildMessages();
        auto& pageMessages = pageChange.GetSetMessages();
        std::move(pageMessages.begin(), pageMessages.end(), std::back_inserter(setMessages_));
    }
    buildKeyFlags<DigitalLockSet, DigitalLockRequest>(KeyFlagKind::LatchDisable, &KeyModel::talkLatchDisabled,
                                                      &KeyModel::listenLatchDisabled);
    buildKeyFlags<KeyRestrictedSet, KeyRestrictedRequest>(KeyFlagKind::Restriction, &KeyModel::talkRestricted,
                                                          &KeyModel::listenRestricted);
    if (portModel_) {
        buildOptions();
    }
}

// A key flag set overwrites both flags of every key on every page of its
// port, so the keys and flags this change leaves alone carry what the frame
// reported for them. When the frame has not reported a flag that the set
// would overwrite, the set is not sent rather than clearing that flag.
template <typename Set, typename ReadBack>
void PortChange::buildKeyFlags(KeyFlagKind kind, OptionalValue<std::uint8_t> KeyModel::*talk,
                               OptionalValue<std::uint8_t> KeyModel::*listen) {
    const auto changes = [&](const KeyModel& key) { return (key.*talk).isSet() || (key.*listen).isSet(); };
    const bool anyChange = std::any_of(pages_.begin(), pages_.end(), [&](const PageModel& page) {
        return std::any_of(page.keys.begin(), page.keys.end(), [&](const auto& key) { return changes(key.second); });
    });
    if (!anyChange) {
        return;
    }
    ReportedValues::PortKeyFlags flags;
    if (reportedValues() != nullptr) {
        flags = reportedValues()->KeyFlags(kind, port());
    }
    for (const PageModel& page : pages_) {
        for (const auto& [keyIndex, key] : page.keys) {
            const auto reported = flags.find({pageIndexOf(page), keyIndex});
            const bool known = reported != flags.end();
            if ((!(key.*talk).isSet() || !(key.*listen).isSet()) && !known) {
                Tessel::commLog(Tessel::CommLogLevel::Warning,
                                "Port " + std::to_string(port()) + ": key " +
                                    (kind == KeyFlagKind::Restriction ? "restriction" : "latch-disable") +
                                    " flags not sent: the frame has not reported the flags of page " +
                                    std::to_string(pageIndexOf(page)) + " key " + std::to_string(keyIndex) +
                                    " that they would overwrite");
                return;
            }
            const TalkListen base = known ? reported->second : TalkListen{};
            flags.insert_or_assign({pageIndexOf(page), keyIndex},
                                   TalkListen{(key.*talk).isSet() ? *(key.*talk) != 0 : base.talk,
                                              (key.*listen).isSet() ? *(key.*listen) != 0 : base.listen});
        }
    }
    auto& set = RangePairs<Set, ReadBack>(setMessages_, readBackMessages_).at(port());
    for (const auto& [pageKey, value] : flags) {
        set.SetTalkKey(port(), pageKey.first, pageKey.second, value.talk ? 1 : 0);
        set.SetListenKey(port(), pageKey.first, pageKey.second, value.listen ? 1 : 0);
    }
}

void PortChange::buildOptions() {
    const auto& model = *portModel_;
    auto& sets = setMessages_;
    auto& readBacks = readBackMessages_;
    addPortSetting<KeypanelDisplayOptionSet, KeypanelDisplayOptionRequest>(sets, readBacks, port(),
                                                                           model.displayOptions);
    addPortSetting<SoftwareRestrictionSet, SoftwareRestrictionRequest>(sets, readBacks, port(),
                                                                       model.setupPageRestrict);
    addPortSetting<ToneSet, ToneRequest>(sets, readBacks, port(), model.toneEnabled);
    addPortSetting<KeypanelPrivacySet, KeypanelPrivacyRequest>(sets, readBacks, port(), model.keypanelPrivacy);
    addPortSetting<TIFPortSet, TIFPortRequest>(sets, readBacks, port(), model.portIsTIF);
    addPortSetting<TIFRestrictionSet, TIFRestrictionRequest>(sets, readBacks, port(), model.tifDialOutRestrict);
    addPortSetting<DoNotInterruptSet, DoNotInterruptRequest>(sets, readBacks, port(), model.doNotInterrupt);
    addPortSetting<VolumePriorityEnabledSet, VolumePriorityEnabledRequest>(sets, readBacks, port(),
                                                                           model.priorityCallMinimumVolumeEnabled);
    addPortSetting<VolumePriorityMinimumSet, VolumePriorityMinimumRequest>(sets, readBacks, port(),
                                                                           model.priorityCallMinimumVolume);
    addPortSetting<MirrorSupervisorSet, MirrorSupervisorRequest>(sets, readBacks, port(), model.keypanelMirroring);
    addPortSetting<RemoteVolumeEnableSet, RemoteVolumeEnableQuery>(sets, readBacks, port(), model.remoteVolumeEnable);
    if (model.toneStatus.isSet()) {
        auto& forward = addSet<ForwardToKeypanel>();
        forward.SetPortNumber(port());
        forward.SetCommand(ForwardToKeypanel::kTestToneCommand);
        forward.SetCommandFlag(*model.toneStatus != 0);
        addReadBack<ToneStatusRequest>().SetRange(port(), 1);
    }
    // Both gains travel together; one alone cannot be sent.
    if (model.inputGain.isSet() && model.outputGain.isSet()) {
        RangePairs<TrimSetSave, TrimRequest>(sets, readBacks)
            .at(port())
            .SetGains(port(), *model.inputGain, *model.outputGain);
    }
}

KeypanelChange::KeypanelChange(Keypanels&& keypanels) : keypanels_(std::move(keypanels)) { keypanels.clear(); }

void KeypanelChange::BuildMessages() {
    buildPanelPairs<SoftwareSet, SoftwareRequestExtended>(
        setMessages_, readBackMessages_, keypanels_, [](const KeypanelModel& panel) { return panel.software.isSet(); },
        [](auto& pairs, std::uint16_t port, const std::vector<KeypanelModel>& panels) {
            auto& set = pairs.at(port);
            for (std::size_t i = 0; i < panels.size(); ++i) {
                if (i > 0xFF || !set.SetSoftware(port, static_cast<std::uint8_t>(i), *panels[i].software)) {
                    Tessel::commLog(Tessel::CommLogLevel::Warning, "Port " + std::to_string(port) +
                                                                       ": software of keypanel " + std::to_string(i) +
                                                                       " not sent: a port has 8 keypanels");
                }
            }
        });
    buildPanelPairs<ConfigurableKeypanelTypeSetExtended2, ConfigurableKeypanelTypeRequestExtended2>(
        setMessages_, readBackMessages_, keypanels_,
        [](const KeypanelModel& panel) { return panel.configuredType.isSet(); },
        [](auto& pairs, std::uint16_t port, const std::vector<KeypanelModel>& panels) {
            auto& set = pairs.at(port);
            for (std::size_t i = 0; i < panels.size() && i <= 0xFF; ++i) {
                set.SetKeypanelType(port, static_cast<std::uint8_t>(i), *panels[i].configuredType);
            }
            const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(panels.size(), 0xFF));
            set.SetKeypanelCount(count);
            pairs.openReadBack().SetKeypanelCount(count);
        });
}

KeyActivityChange::KeyActivityChange(std::uint16_t portIndex, std::uint8_t keyPanelIndex, std::uint8_t keyIndex,
                                     int direction, bool active)
    : portIndex_(portIndex), keyPanelIndex_(keyPanelIndex), keyIndex_(keyIndex), direction_(direction),
      active_(active) {}

void KeyActivityChange::BuildMessages() {
    auto& set = addSet<KeyStateSet>();
    set.SetPortNumber(portIndex_);
    set.SetKeypanelIndex(keyPanelIndex_);
    set.SetKeyIndex(keyIndex_);
    if (direction_ == Talk) {
        set.SetTalkState(active_ != 0);
    } else if (direction_ == Listen) {
        set.SetListenState(active_ != 0);
    }
    // The state is read back right after it is set, in the same batch.
    addSet<KeyStateRequest>().SetPortNumber(portIndex_);
}

} // namespace ArdoComm
