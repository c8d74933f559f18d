// The factory builds exactly the listed classes: each code gives an object
// of its own class that reports that code, every other code gives nothing,
// and clones keep the class (or are refused by the classes never kept).

#include "parameter_filler.h"
#include "protocol/messages/factory.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

struct ListedClass {
    std::uint16_t code;
    const char* name;
};

// Every code a frame may send that has a class, with the class name.
constexpr ListedClass kListedClasses[] = {
    {3, "ActivateAll"},
    {4, "AbortAll"},
    {5, "IFBPriorityRequest"},
    {8, "SoftwareSet"},
    {9, "AlphaRequest"},
    {10, "AlphaSet"},
    {21, "ToneRequest"},
    {22, "ToneSet"},
    {23, "FunctionRestrictionRequest"},
    {24, "FunctionRestrictionSet"},
    {25, "KeyRestrictedRequest"},
    {26, "KeyRestrictedSet"},
    {29, "CrosspointForceInhibitInputRequest"},
    {31, "CrosspointForceInhibitOutputRequest"},
    {35, "MachineStatusRequest"},
    {38, "MachineVersionRequest"},
    {41, "FindByKeyAssignment"},
    {42, "Tovin102AssignmentRequest"},
    {44, "Tovin102SetupRequest"},
    {46, "ExclusiveControlRequest"},
    {47, "ExclusiveControlClear"},
    {48, "SoftwareRestrictionRequest"},
    {49, "SoftwareRestrictionSet"},
    {50, "AliasRequest"},
    {51, "AliasSet"},
    {52, "TrunkPriorityRequest"},
    {54, "TrunkIFBPriorityRequest"},
    {56, "ActivateQuery"},
    {67, "LoggingStatusRequest"},
    {68, "LoggingStatusSet"},
    {69, "LogDTSet"},
    {71, "TrimRequest"},
    {73, "TrimSetSave"},
    {79, "DescriptionSet"},
    {91, "ActiveMasterControllerRequest"},
    {93, "CapabilityRequest"},
    {94, "VolumeRequest"},
    {96, "VolumeTableRequest"},
    {98, "PriorityRangeRequest"},
    {103, "KeyStateRequest"},
    {104, "KeyStateSet"},
    {109, "TIFRestrictionRequest"},
    {110, "TIFRestrictionSet"},
    {111, "PollDelayRequest"},
    {114, "PartyLineLocalTallyRequest"},
    {115, "PartyLineLocalTallySet"},
    {120, "TIFPortRequest"},
    {121, "TIFPortSet"},
    {122, "TIFStatusRequest"},
    {127, "IFBDIMRequest"},
    {128, "IFBDIMSet"},
    {129, "UPLRequest"},
    {137, "RelayRequestExtended"},
    {139, "IFBRequestExtended"},
    {140, "IFBSetExtended"},
    {141, "ISORequestExtended"},
    {143, "PartyLineRequestExtended"},
    {144, "PartyLineSetExtended"},
    {145, "SpecialListRequestExtended"},
    {146, "SpecialListSetExtended"},
    {147, "SpecialListGeneralFunctionRequestExtended"},
    {148, "SpecialListGeneralFunctionSetExtended"},
    {149, "ISOSelfRequestExtended"},
    {151, "DigitalInputRequestExtended"},
    {153, "DIMMembershipRequestExtended"},
    {155, "DIMVolumeRequestExtended"},
    {163, "DIMNameRequestExtended"},
    {165, "PartyLineKeyRequestExtended"},
    {170, "UPLConflictRequest"},
    {172, "KeypanelPrivacyRequest"},
    {173, "KeypanelPrivacySet"},
    {174, "DigitalLockRequest"},
    {175, "DigitalLockSet"},
    {177, "LocalLogicRequest"},
    {178, "HeadsetStatusRequest"},
    {179, "KeyAssignmentRequestExtended"},
    {180, "KeyAssignmentSetExtended"},
    {184, "KeypanelDisplayOptionRequest"},
    {185, "KeypanelDisplayOptionSet"},
    {186, "TovinModeRestrictRequest"},
    {188, "PartyLineTrunkTallyRequest"},
    {189, "PartyLineTrunkTallySet"},
    {190, "IFBListenSourceRequest"},
    {191, "IFBListenSourceSet"},
    {192, "IFBListenDestinationRequest"},
    {194, "AutoDialPhoneNumberRequest"},
    {197, "TrunkPortRequest"},
    {202, "FastDescriptionRequest"},
    {203, "KeypanelScreensaverRequest"},
    {207, "KeypanelPasswordRequest"},
    {209, "AlphaCounterRequest"},
    {218, "EstablishConnection"},
    {219, "SingleByteRequest"},
    {220, "IPParametersRequest"},
    {222, "NetworkBroadcast"},
    {224, "AssignmentGroupRequest"},
    {225, "AssignmentGroupSet"},
    {226, "IFBSpecialListRequest"},
    {227, "IFBSpecialListSet"},
    {231, "Tramsel32AssignmentRequest"},
    {233, "Tramsel32KeyRestrictRequest"},
    {235, "Tramsel32PageLockRequest"},
    {237, "Tramsel32PageMapRequest"},
    {240, "KeyLabelStateRequest"},
    {241, "KeyLabelStateSet"},
    {242, "KeyLabelRequest"},
    {243, "KeyLabelSet"},
    {244, "DoNotInterruptRequest"},
    {245, "DoNotInterruptSet"},
    {246, "VoxEnableRequest"},
    {248, "VoxThresholdRequest"},
    {250, "VoxHoldTimeRequest"},
    {257, "LoginLogout"},
    {258, "AuthTableRequest"},
    {261, "ConnectionsRequest"},
    {264, "Gessa32AssignmentRequest"},
    {266, "Gessa32KeyRestrictRequest"},
    {268, "Gessa32PageLockRequest"},
    {270, "Gessa32PageMapRequest"},
    {276, "GPIOConfigRequest"},
    {278, "ProgramListenSourceRequest"},
    {280, "WexamDiscovery"},
    {281, "FrameMappingRequest"},
    {282, "FrameMappingSet"},
    {286, "AlarmPoolRequest"},
    {287, "AlarmTextRequest"},
    {296, "AssignmentGroupSelfRequest"},
    {297, "AssignmentGroupSelfSet"},
    {298, "UPLResourceRequest"},
    {301, "KeyAssignmentColorRequest"},
    {302, "KeyAssignmentColorSet"},
    {303, "MatrixFunctionColorRequest"},
    {307, "SystemColorRequest"},
    {311, "MADIConfigRequest"},
    {317, "ReconfigureIntercomRev3"},
    {318, "PortAllocationRequest"},
    {323, "IFBTrunkTallyRequest"},
    {324, "IFBTrunkTallySet"},
    {325, "MasterControllerToTrunkmasterMapRequest"},
    {327, "IFBSpecialListTrunkTallyRequest"},
    {328, "IFBSpecialListTrunkTallySet"},
    {329, "SoftwareRequestExtended"},
    {331, "KeypanelTypeRequestExtended"},
    {332, "ConfigurableKeypanelTypeRequestExtended"},
    {337, "AlphaCounterRequestExtended"},
    {346, "TallyDefinitionRequest"},
    {349, "MicMuteRequest"},
    {352, "ForwardToKeypanel"},
    {353, "AFKRequest"},
    {355, "VolumePriorityEnabledRequest"},
    {356, "VolumePriorityEnabledSet"},
    {357, "VolumePriorityMinimumRequest"},
    {358, "VolumePriorityMinimumSet"},
    {360, "SIPPortRequestExtended"},
    {364, "ToneStatusRequest"},
    {365, "MirrorStatusRequest"},
    {366, "MirrorSupervisorRequest"},
    {367, "MirrorSupervisorSet"},
    {368, "PexleyPortAllocationTableRequest"},
    {369, "PexleyPortAllocationTableSet"},
    {370, "PexleyWANRequest"},
    {372, "PexleyValtrixRequest"},
    {376, "IFBSpecialListListenSourceRequest"},
    {377, "IFBSpecialListListenSourceSet"},
    {378, "KeyAssignmentLatchDisableRequest"},
    {379, "KeyAssignmentLatchDisableSet"},
    {380, "LogTokenAcquire"},
    {382, "IntercomNameSet"},
    {384, "AutoDialPhoneNumberRequestExtended"},
    {391, "ReconfigureIntercomRev4"},
    {396, "LastFilenameRequest"},
    {400, "AuditLogCompleteSet"},
    {401, "AuditLogUserSet"},
    {407, "DescriptionCounterRequest"},
    {414, "BraskVersionInspect"},
    {449, "Tramsel5032AssignmentRequest"},
    {451, "Tramsel5032KeyRestrictRequest"},
    {453, "Tramsel5032PageLockRequest"},
    {455, "Tramsel5032PageMapRequest"},
    {457, "Tramsel5032TableRequest"},
    {463, "KeypanelTypeRequestExtended2"},
    {464, "ConfigurableKeypanelTypeRequestExtended2"},
    {465, "ConfigurableKeypanelTypeSetExtended2"},
    {474, "RemoteVolumeEnableQuery"},
    {475, "RemoteVolumeEnableSet"},
    {476, "RemoteVolumeQuery"},
    {488, "ReplicateStart"},
    {489, "ReplicateApply"},
    {493, "PexleyRedundancyStatus"},
    {505, "PortAllocationCloudRequest"},
    {507, "ReservedPortRequest"},
    {508, "ReservedPortSet"},
};

// Classes the session never keeps a copy of after sending.
constexpr std::string_view kUncloneable[] = {
    "NetworkBroadcast",       "KeyAssignmentColorSet", "ConfigurableKeypanelTypeSetExtended2",
    "SoftwareRestrictionSet", "SoftwareSet",           "PartyLineLocalTallySet",
    "PartyLineTrunkTallySet", "AuditLogUserSet",       "LogDTSet",
    "LoggingStatusSet",       "ReplicateApply",        "ReplicateStart",
};

const ListedClass* listed(std::uint16_t code) {
    const auto it = std::find_if(std::begin(kListedClasses), std::end(kListedClasses),
                                 [code](const ListedClass& c) { return c.code == code; });
    return it == std::end(kListedClasses) ? nullptr : it;
}

bool isUncloneable(std::string_view name) {
    return std::find(std::begin(kUncloneable), std::end(kUncloneable), name) != std::end(kUncloneable);
}

std::string dynamicClassName(const Tessel::TesselMessage& message) {
    const char* mangled = typeid(message).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::unique_ptr<Tessel::TesselMessage> fromEmptyFrame(std::uint16_t code) {
    const auto frame = MessageFuzz::frameAround(code, {});
    return Tessel::createMessage(frame.data(), frame.size());
}

} // namespace

TEST(FactoryCoverage, ListIsCompleteAndAscending) {
    ASSERT_EQ(std::size(kListedClasses), 192u);
    EXPECT_TRUE(std::is_sorted(std::begin(kListedClasses), std::end(kListedClasses),
                               [](const ListedClass& a, const ListedClass& b) { return a.code < b.code; }));
    for (const auto name : kUncloneable) {
        EXPECT_TRUE(std::any_of(std::begin(kListedClasses), std::end(kListedClasses), [name](const ListedClass& c) {
            return c.name == name;
        })) << name;
    }
}

TEST(FactoryCoverage, EveryCodeNamesItsClassOrNone) {
    for (unsigned code = 0; code < 1024; ++code) {
        const ListedClass* entry = listed(static_cast<std::uint16_t>(code));
        const char* registered = Tessel::messageClassName(static_cast<std::uint16_t>(code));
        if (entry) {
            ASSERT_NE(registered, nullptr) << code;
            EXPECT_STREQ(registered, entry->name) << code;
        } else {
            EXPECT_EQ(registered, nullptr) << code << " " << registered;
            EXPECT_EQ(fromEmptyFrame(static_cast<std::uint16_t>(code)), nullptr) << code;
        }
    }
}

TEST(FactoryCoverage, BuiltClassesCarryTheirCodeAndCloneAsThemselves) {
    for (const auto& entry : kListedClasses) {
        auto message = fromEmptyFrame(entry.code);
        if (!message) {
            continue; // a failure of EveryListedClassIsBuilt
        }
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(message->parseHeader());
        EXPECT_EQ(message->messageType(), entry.code);
        const std::string expectedClass = std::string("Tessel::Message::") + entry.name;
        EXPECT_EQ(dynamicClassName(*message), expectedClass);

        const auto copy = message->clone();
        if (isUncloneable(entry.name)) {
            EXPECT_EQ(copy, nullptr);
        } else {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(dynamicClassName(*copy), expectedClass);
            EXPECT_EQ(copy->messageType(), entry.code);
        }
    }
}

TEST(FactoryCoverage, EveryListedClassIsBuilt) {
    std::string missing;
    for (const auto& entry : kListedClasses) {
        if (!fromEmptyFrame(entry.code)) {
            missing += std::string(missing.empty() ? "" : ", ") + entry.name;
        }
    }
    EXPECT_TRUE(missing.empty()) << "the factory does not build: " << missing;
}
