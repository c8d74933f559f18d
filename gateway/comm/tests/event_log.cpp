#include "event_log.h"

namespace CommTest {

namespace Model = Tessel::Model;

std::string describe(const Model::PortModel& p) {
    Fields f;
    f.add("displayOptions", p.displayOptions)
        .add("setupPageRestrict", p.setupPageRestrict)
        .add("toneEnabled", p.toneEnabled)
        .add("keypanelPrivacy", p.keypanelPrivacy)
        .add("portIsTIF", p.portIsTIF)
        .add("tifDialOutRestrict", p.tifDialOutRestrict)
        .add("keyLabels", p.keyLabels)
        .add("doNotInterrupt", p.doNotInterrupt)
        .add("priorityCallMinimumVolumeEnabled", p.priorityCallMinimumVolumeEnabled)
        .add("priorityCallMinimumVolume", p.priorityCallMinimumVolume)
        .add("keypanelMirroring", p.keypanelMirroring)
        .add("remoteVolumeEnable", p.remoteVolumeEnable)
        .add("toneStatus", p.toneStatus)
        .add("inputGain", p.inputGain)
        .add("outputGain", p.outputGain)
        .add("trunkPort", p.trunkPort)
        .add("tramsel5032Table", p.tramsel5032Table)
        .add("online", p.online)
        .add("firmwareVersion", p.firmwareVersion)
        .add("ifbPriority", p.ifbPriority)
        .add("trunkIfbPriority", p.trunkIfbPriority)
        .add("trunkPriority", p.trunkPriority)
        .add("ifbListenDestination", p.ifbListenDestination)
        .add("pollDelay", p.pollDelay)
        .add("voxEnabled", p.voxEnabled)
        .add("voxThreshold", p.voxThreshold)
        .add("voxHoldTime", p.voxHoldTime)
        .add("localLogicSetA", p.localLogicSetA)
        .add("localLogicSetB", p.localLogicSetB)
        .add("crossPointGains", p.crossPointGains)
        .add("partyLineGains", p.partyLineGains)
        .add("connectionType", p.allocation.connectionType)
        .add("allocationChannel", p.allocation.allocationChannel)
        .add("cloudConnectionType", p.allocation.cloudConnectionType)
        .add("reserved", p.allocation.reserved);
    for (const auto& [position, gain] : p.remoteAssignmentGains) {
        f.raw("remoteGain", std::to_string(position) + ":" + std::to_string(gain.function.matrixIndex) + "/" +
                                std::to_string(gain.function.functionType) + "/" +
                                std::to_string(gain.function.functionIndex) + "@" + std::to_string(gain.gain));
    }
    if (p.wanSettings.hasValues()) f.add("wanNumber16", p.wanSettings.number16).add("wanText", p.wanSettings.text);
    if (p.valtrixSettings.hasValues()) f.add("valtrixText1", p.valtrixSettings.text1);
    return f.str();
}

std::string describe(const Model::KeyModel& k) {
    Fields f;
    f.add("talkLatchDisabled", k.talkLatchDisabled)
        .add("listenLatchDisabled", k.listenLatchDisabled)
        .add("talkRestricted", k.talkRestricted)
        .add("listenRestricted", k.listenRestricted)
        .add("label", k.label);
    for (const auto& level : k.levels) {
        f.raw("level", std::to_string(level.direction) + "." + std::to_string(level.level) + "->" +
                           std::to_string(level.matrixIndex) + "/" + std::to_string(level.functionType) + "/" +
                           std::to_string(level.functionIndex));
    }
    return f.str();
}

std::string describe(const Model::FunctionModel& fn) {
    Fields f;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        const std::string alpha = "alpha" + std::to_string(size);
        const std::string trunked = "trunked" + std::to_string(size);
        f.add(alpha.c_str(), fn.alpha(size).text).add(trunked.c_str(), fn.trunkedAlpha(size).text);
    }
    f.add("description", fn.description())
        .add("extendedDescription", fn.extendedDescription())
        .add("localScroll", fn.localScroll())
        .add("trunkScroll", fn.trunkScroll())
        .add("tesselEditScroll", fn.tesselEditScroll())
        .add("tramselScroll", fn.tramselScroll())
        .add("latchDisable", fn.latchDisable())
        .add("background", fn.backgroundColor())
        .add("text", fn.textColor());
    if (fn.isNullified()) f.always("placeholder", true);
    return f.str();
}

std::string describe(const Model::IntercomConfigurationModel& r) {
    Fields f;
    if (!r.names.empty()) f.always("names", r.names);
    f.add("deviceType", r.deviceType)
        .add("deviceTypeText", r.deviceTypeText)
        .add("partnerAddress", r.partnerAddress)
        .add("portCount", r.portCount)
        .add("partyLineCount", r.partyLineCount)
        .add("keysPerPort", r.keysPerPort)
        .add("alphaSize", r.alphaSize)
        .add("settingD", r.settingD)
        .add("useInputAlphas", r.useInputAlphas)
        .add("generateTalliesForInUseTrunkAssignments", r.generateTalliesForInUseTrunkAssignments)
        .add("ringWiring", r.ringWiring)
        .add("keyLabelsActive", r.keyLabelsActive)
        .add("remoteVolumesActive", r.remoteVolumesActive)
        .add("priorityRange1Minimum", r.priorityRange1Minimum)
        .add("priorityRange1Maximum", r.priorityRange1Maximum)
        .add("priorityRange2Minimum", r.priorityRange2Minimum)
        .add("priorityRange2Maximum", r.priorityRange2Maximum)
        .add("priorityRange3Minimum", r.priorityRange3Minimum)
        .add("priorityRange3Maximum", r.priorityRange3Maximum)
        .add("systemColor0", r.systemColor[0])
        .add("systemColor1", r.systemColor[1]);
    if (!r.volumeTables.empty()) f.always("volumeTables", r.volumeTables);
    if (r.frameTable.hasValues()) f.raw("frameTable", "[" + describe(r.frameTable) + " ]");
    return f.str();
}

std::string describe(const Model::FrameTableModel& r) {
    Fields f;
    f.add("value", r.frameTableValue)
        .add("count", r.frameCount)
        .add("redundancyMode", r.redundancyMode)
        .add("redundancyFailure", r.redundancyFailure)
        .add("behindNat", r.braskFrameBehindNat)
        .add("redundancyValue", r.redundancyValue);
    for (const auto& frame : r.frames) {
        Fields one;
        if (frame.macAddress) one.raw("mac", frame.macAddress->toString());
        one.add("ip", frame.ipAddress)
            .add("ports", frame.portCount)
            .add("mapping", frame.mappingValue)
            .add("version", frame.versionText)
            .add("cloud", frame.lastCloudFrame);
        if (!frame.versions.empty()) one.always("versions", frame.versions);
        f.raw("frame", std::to_string(frame.frameIndex()) + "[" + one.str() + " ]");
    }
    for (const auto& frame : r.redundantFrames) {
        Fields one;
        if (frame.macAddress) one.raw("mac", frame.macAddress->toString());
        one.add("ip", frame.ipAddress).add("guard", frame.guardBitmap).add("online", frame.online);
        f.raw("partner", std::to_string(frame.frameIndex()) + "[" + one.str() + " ]");
    }
    return f.str();
}

namespace {

std::string members(const Model::PartyLineModel& pl) {
    Fields f;
    for (const auto& [port, m] : pl.members) {
        Fields one;
        one.add("member", m.member)
            .add("talk", m.talk)
            .add("listen", m.listen)
            .add("keyTalk", m.keyTalk)
            .add("keyListen", m.keyListen);
        f.raw("port", std::to_string(port) + "[" + one.str() + " ]");
    }
    return f.add("localTally", pl.localTally).add("trunkTally", pl.trunkTally).str();
}

} // namespace

EventLog::EventLog(ArdoComm::IntercomConfiguration& c) {
    using std::to_string;
    auto& t = tokens_;
    t.push_back(c.ConfigurationChanged.Subscribe(
        [this](const Model::IntercomConfigurationModel* r) { note("configuration" + describe(*r)); }));
    t.push_back(
        c.FrameTableChanged.Subscribe([this](const Model::FrameTableModel* r) { note("frameTable" + describe(*r)); }));
    t.push_back(c.FunctionListChanged.Subscribe([this](std::uint8_t matrix, const Model::FunctionListModel* r) {
        note("functionList " + to_string(matrix) + "/" + to_string(r->functionType()) +
             Fields()
                 .add("count", r->functionCount)
                 .add("background", r->backgroundColor)
                 .add("text", r->textColor)
                 .str());
    }));
    t.push_back(c.FunctionChanged.Subscribe([this](std::uint8_t matrix, const Model::FunctionModel* r) {
        note("function " + to_string(matrix) + "/" + to_string(r->functionType()) + "/" +
             to_string(r->functionIndex()) + describe(*r));
    }));
    t.push_back(c.PortChanged.Subscribe(
        [this](std::uint16_t port, const Model::PortModel* r) { note("port " + to_string(port) + describe(*r)); }));
    t.push_back(c.KeypanelChanged.Subscribe([this](std::uint16_t port, std::uint8_t kp, const Model::KeypanelModel* r) {
        note("keypanel " + to_string(port) + "." + to_string(kp) +
             Fields()
                 .add("software", r->software)
                 .add("configuredType", r->configuredType)
                 .add("detectedType", r->detectedType)
                 .str());
    }));
    t.push_back(c.KeyChanged.Subscribe(
        [this](std::uint16_t port, std::uint8_t page, std::uint8_t key, const Model::KeyModel* r) {
            note("key " + to_string(port) + "." + to_string(page) + "." + to_string(key) + describe(*r));
        }));
    t.push_back(c.KeyActivityChanged.Subscribe(
        [this](std::uint16_t port, std::uint8_t page, std::uint8_t key, const ArdoComm::KeyActivityModel* r) {
            note("activity " + to_string(port) + "." + to_string(page) + "." + to_string(key) +
                 Fields().always("talk", r->talk).always("listen", r->listen).str());
        }));
    t.push_back(c.PartyLineChanged.Subscribe(
        [this](std::uint16_t i, const Model::PartyLineModel* r) { note("partyLine " + to_string(i) + members(*r)); }));
    t.push_back(c.IFBChanged.Subscribe([this](std::uint16_t i, const Model::IFBModel* r) {
        note("ifb " + to_string(i) +
             Fields()
                 .add("input", r->input)
                 .add("output", r->output)
                 .add("listenSource", r->listenSource)
                 .add("dimLevel", r->dimLevel)
                 .add("remoteTally", r->remoteTally)
                 .str());
    }));
    t.push_back(c.SpecialListChanged.Subscribe([this](std::uint16_t i, const Model::SpecialListModel* r) {
        Fields f;
        if (!r->members.empty()) f.always("members", r->members);
        for (const auto& [slot, key] : r->functions) {
            f.raw("function", to_string(slot) + ":" + to_string(key.matrixIndex) + "/" + to_string(key.functionType) +
                                  "/" + to_string(key.functionIndex));
        }
        note("specialList " + to_string(i) + f.str());
    }));
    t.push_back(c.IFBSpecialListChanged.Subscribe([this](std::uint16_t i, const Model::IFBSpecialListModel* r) {
        Fields f;
        if (!r->members.empty()) f.always("members", r->members);
        note("ifbSpecialList " + to_string(i) +
             f.add("trunkTally", r->trunkTally).add("listenSource", r->listenSource).str());
    }));
    t.push_back(c.AssignmentGroupChanged.Subscribe([this](std::uint16_t i, const Model::AssignmentGroupModel* r) {
        Fields f;
        if (r->members.isSet()) {
            std::string list;
            for (const auto& entry : r->members.value()) {
                list += to_string(entry.key.matrixIndex) + "/" + to_string(entry.key.functionType) + "/" +
                        to_string(entry.key.functionIndex) + "+" + to_string(entry.action) + ";";
            }
            f.raw("members", list);
        }
        note("assignmentGroup " + to_string(i) + f.add("memberOnlyScroll", r->memberOnlyScroll).str());
    }));
    t.push_back(c.RelayChanged.Subscribe([this](std::uint16_t i, const Model::RelayModel* r) {
        note("relay " + to_string(i) + Fields().add("first", r->firstNumber).add("second", r->secondNumber).str());
    }));
    t.push_back(c.ISOChanged.Subscribe([this](std::uint16_t i, const Model::ISOModel* r) {
        note("iso " + to_string(i) + Fields().add("port", r->port).add("self", r->self).str());
    }));
    t.push_back(c.UPLChanged.Subscribe([this](std::uint16_t i, const Model::UPLModel* r) {
        note("upl " + to_string(i) + Fields().add("flag", r->flag).add("code", r->code).add("text", r->text).str());
    }));
    t.push_back(c.UPLResourceChanged.Subscribe([this](std::uint16_t i, const Model::UPLResourceModel* r) {
        note("uplResource " + to_string(i) +
             Fields().add("first", r->firstNumber).add("second", r->secondNumber).add("flag", r->flag).str());
    }));
    t.push_back(c.KeypanelScreensaverChanged.Subscribe([this](const Model::KeypanelScreensaverModel* r) {
        note("screensaver" + Fields().add("line1", r->lines[0]).add("line2", r->lines[1]).str());
    }));
    t.push_back(c.KeypanelPasswordChanged.Subscribe([this](std::uint16_t i, const Model::KeypanelPasswordModel* r) {
        note("password " + to_string(i) + Fields().add("text", r->password).str());
    }));
    t.push_back(c.PlimmetChanged.Subscribe([this](std::uint16_t i, const Model::PlimmetModel* r) {
        note("plimmet " + to_string(i) + Fields().add("flag", r->flag).add("value", r->value).str());
    }));
    t.push_back(c.TallyDefinitionsChanged.Subscribe([this](const std::vector<Model::TallyModel>* list) {
        Fields f;
        for (const auto& tally : *list) f.add("tally", tally.index);
        note("tallies" + f.str());
    }));
    t.push_back(c.DIMChanged.Subscribe([this](std::uint16_t i, const Model::DIMModel* r) {
        note("dim " + to_string(i) +
             Fields().add("members", r->members).add("name", r->name).add("volume", r->volume).str());
    }));
    t.push_back(c.Tovin102Changed.Subscribe([this](std::uint8_t i, const Model::Tovin102Model* r) {
        Fields f;
        for (std::size_t mode = 0; mode < r->modes.size(); ++mode) {
            const std::string name = "setup" + to_string(mode);
            f.add(name.c_str(), r->modes[mode].setupValue);
        }
        note("tovin102 " + to_string(i) + f.add("modeRestriction", r->modeRestriction).str());
    }));
    const auto lever = [this](const char* family) {
        return [this, family](std::uint16_t i, const auto* r) {
            Fields f;
            for (std::size_t block = 0; block < r->modeBlocks.size(); ++block) {
                for (std::size_t page = 0; page < r->modeBlocks[block].size(); ++page) {
                    const auto& p = r->modeBlocks[block][page];
                    const std::string at = to_string(block) + "." + to_string(page);
                    if (p.keys[0].isSet) f.raw(("keys" + at).c_str(), to_string(p.keys[0].number));
                    f.add(("restrict" + at).c_str(), p.restrictMask).add(("lock" + at).c_str(), p.pageLock);
                }
            }
            for (std::size_t slot = 0; slot < r->pageMap.size(); ++slot) {
                f.add(("map" + to_string(slot) + "a").c_str(), r->pageMap[slot].mode1)
                    .add(("map" + to_string(slot) + "b").c_str(), r->pageMap[slot].mode2);
            }
            note(std::string(family) + " " + to_string(i) + f.str());
        };
    };
    t.push_back(c.Gessa32Changed.Subscribe(lever("gessa32")));
    t.push_back(c.Tramsel32Changed.Subscribe(lever("tramsel32")));
    t.push_back(c.Tramsel5032Changed.Subscribe(lever("tramsel5032")));
    t.push_back(c.DigitalInputChanged.Subscribe([this](std::uint16_t i, const Model::DigitalInputModel* r) {
        note("digitalInput " + to_string(i) +
             Fields().add("first", r->firstNumber).add("second", r->secondNumber).add("setting", r->setting).str());
    }));
    t.push_back(c.XPTFIChanged.Subscribe([this](std::uint16_t i, const Model::XPTFIModel* r) {
        note("xptfi " + to_string(i) +
             Fields().always("forces", r->forces.count()).always("inhibits", r->inhibits.count()).str());
    }));
    t.push_back(c.AutoDialChanged.Subscribe([this](std::uint16_t i, const Model::AutoDialModel* r) {
        note("autoDial " + to_string(i) + Fields().add("number", r->phoneNumber).str());
    }));
    t.push_back(c.PGMListenSourceChanged.Subscribe([this](std::uint16_t i, const Model::PGMListenSourceModel* r) {
        note("pgmListenSource " + to_string(i) + Fields().add("source", r->source).str());
    }));
    t.push_back(c.MADIConfigurationChanged.Subscribe([this](std::uint16_t i, const Model::MADIConfigurationModel* r) {
        note("madi " + to_string(i) + Fields().add("index", r->index).add("option0", r->option0).str());
    }));
    t.push_back(c.MasterControllerTrunkmasterMapChanged.Subscribe(
        [this](const Model::MasterControllerTrunkmasterMapModel* map) {
            Fields f;
            for (const auto& e : *map) {
                f.raw("entry", std::string(e.enabled ? "on" : "off") + "/" + to_string(e.trunkmasterIndex) + "/" +
                                   to_string(e.matrixIndex));
            }
            note("trunkmasterMap" + f.str());
        }));
    t.push_back(c.IntercomSizeChanged.Subscribe([this](const ArdoComm::IntercomSizeModel* r) {
        note("size" + Fields()
                          .add("result", r->resultCode)
                          .add("ramUsage", r->ramUsage)
                          .add("secondExtra", r->secondExtraByte)
                          .str());
    }));
}

void EventLog::note(std::string line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<std::string> EventLog::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

} // namespace CommTest
