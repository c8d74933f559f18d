/*
 * Turns the actions into gateway requests, built from the rows that the view model holds at that
 * moment. An edit first sets the test result back to UNKNOWN and then sends its request; the rows
 * keep their old addresses, and a reorder or swap marks just its two rows as changed.
 * CheckTestResultAction asks the gateway for a check while the result is UNKNOWN, and on a later
 * call turns a successful result into the valid flag. ApplyFrameMappingChangesAction sends nothing
 * without that flag, so the working order is edit, check, check again once the result is in,
 * apply.
 */
#include "desktop/handlers/intercom_frame_setup_action_handler.h"

#include "api/frame_messages.h"
#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/redundant_frame_model.h"

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;

// Width of the guard bitmap, and the modulus that keeps the shift in ChangeGuardAction within 0 to
// 31.
constexpr int kGuardBits = 32;

// The record of a frame number holding another frame's addresses.
template <class TRecord, class TFrame>
TRecord recordWithAddressesOf(int frameIndex, const TFrame& addresses) {
    // The number stays and the addresses move: frameIndex 2 with frame 5 as addresses gives record
    // 2 with frame 5's IP and MAC. An exchange therefore takes two calls with the frames crossed.
    TRecord record(frameIndex);
    record.SetFrameIP(addresses.connectionString().toStdString());
    record.SetFrameMAC(addresses.macAddress().toStdString());
    return record;
}

// The two records in ascending frame order.
template <class TRecord>
std::vector<TRecord> ascending(TRecord a, TRecord b) {
    if (a.GetFrameIndex() <= b.GetFrameIndex()) return {std::move(a), std::move(b)};
    return {std::move(b), std::move(a)};
}

// A success that still needs a reboot counts as well; UNKNOWN and any other result do not.
bool isSuccess(FrameMappingChangeResult::Type result) {
    return result == FrameMappingChangeResult::SUCCESS ||
           result == FrameMappingChangeResult::APPLY_SUCCESS_INTERCOM_WILL_REBOOT ||
           result == FrameMappingChangeResult::PREVIEW_SUCCESS_INTERCOM_NEEDS_REBOOT;
}

} // namespace

IntercomFrameSetupViewModel* IntercomFrameSetupActionHandler::viewModel() const {
    const auto* state = singleton<ApplicationState>(entityContext());
    return state ? state->intercomFrameSetupVms()->getSource(0) : nullptr;
}

// Every edit of the mapping makes the last test stale, so Apply waits for a new one.
void IntercomFrameSetupActionHandler::markUntested() const {
    // Without a view model nothing is marked, and the edits that read no row still send their
    // request.
    if (auto* vm = viewModel()) vm->setTestResult(FrameMappingChangeResult::UNKNOWN);
}

void IntercomFrameSetupActionHandler::process(const ChangeConnectionStringAction& action) const {
    markUntested();
    if (apiClient())
        apiClient()->RequestFrameConnectionStringChange(action.frameIndex, action.newConnectionString.toStdString(),
                                                        action.redundant);
}

void IntercomFrameSetupActionHandler::process(const ReorderFramesAction& action) const {
    auto* vm = viewModel();
    if (!vm) return;
    markUntested();
    QD::FrameMapping mapping;
    if (action.redundant) {
        // The action names list positions; the records below carry the rows' own frame numbers.
        RedundantFrameModel* const selected = vm->redundantFrameModels()->getSource(action.selectedIndex);
        RedundantFrameModel* const other = vm->redundantFrameModels()->getSource(action.newIndex);
        if (selected && other) {
            // If frame 1 has address A and frame 3 has B, the request holds 1 with B and 3 with A.
            auto a = recordWithAddressesOf<QD::RedundancyFrame>(selected->frameIndex(), *other);
            auto b = recordWithAddressesOf<QD::RedundancyFrame>(other->frameIndex(), *selected);
            // In intelligent redundancy the guard sets travel with the addresses.
            if (vm->redundancyMode() == IntercomRedundancy::INTELLIGENT) {
                a.SetGuardBitmap(other->guardInt());
                b.SetGuardBitmap(selected->guardInt());
            }
            mapping.SetRedundancyFrames(ascending(std::move(a), std::move(b)));
            selected->setFrameIndex_changed(true);
            other->setFrameIndex_changed(true);
        }
    } else {
        IntercomFrameModel* const selected = vm->intercomFrameModels()->getSource(action.selectedIndex);
        IntercomFrameModel* const other = vm->intercomFrameModels()->getSource(action.newIndex);
        // A cloud frame takes no part in a reorder, on either side.
        if (selected && other && !selected->isCloud() && !other->isCloud()) {
            mapping.SetFrames(ascending(recordWithAddressesOf<QD::Frame>(selected->frameIndex(), *other),
                                        recordWithAddressesOf<QD::Frame>(other->frameIndex(), *selected)));
            selected->setFrameIndex_changed(true);
            other->setFrameIndex_changed(true);
        }
    }
    if (apiClient()) apiClient()->RequestFrameReorder(mapping);
}

void IntercomFrameSetupActionHandler::process(const SwapFramesAction& action) const {
    auto* vm = viewModel();
    if (!vm) return;
    IntercomFrameModel* const core = vm->intercomFrameModels()->getSource(action.frameIndex);
    RedundantFrameModel* const standby = vm->redundantFrameModels()->getSource(action.redundantFrameIndex);
    // A swap with a frame that does not exist would blank the other's addresses.
    if (!core || !standby) return;
    // Marked only after both rows are found, so a refused swap leaves the test result alone.
    markUntested();
    const auto frame = recordWithAddressesOf<QD::Frame>(core->frameIndex(), *standby);
    const auto redundancyFrame = recordWithAddressesOf<QD::RedundancyFrame>(standby->frameIndex(), *core);
    core->setFrameIndex_changed(true);
    standby->setFrameIndex_changed(true);
    if (apiClient()) apiClient()->RequestFrameSwap(frame, redundancyFrame);
}

void IntercomFrameSetupActionHandler::process(const ChangeRedundancyModeAction& action) const {
    markUntested();
    if (apiClient()) apiClient()->RequestFrameRedundancyModeChange(action.redundancyType);
}

void IntercomFrameSetupActionHandler::process(const ChangeFailOverModeAction& action) const {
    markUntested();
    if (apiClient()) apiClient()->RequestFrameFailOverModeChange(action.failOverType);
}

void IntercomFrameSetupActionHandler::process(const ChangeGuardAction& action) const {
    auto* vm = viewModel();
    if (!vm) return;
    const RedundantFrameModel* const standby = vm->redundantFrameModels()->getSource(action.frameIndex);
    if (!standby) return;
    markUntested();
    // Guard ids count from 1: id 1 is bit 0 and id 32 is bit 31. The unsigned remainder keeps
    // other ids in the shift's range, as 33 gives bit 0 again.
    const unsigned bit = static_cast<unsigned>(action.guardId - 1) % kGuardBits;
    // The exclusive or toggles one guard and keeps the rest: 5 with guard 3 becomes 1, and once
    // more becomes 5. It is done unsigned because bit 31 is the sign bit of the int.
    const int guard = static_cast<int>(static_cast<unsigned>(standby->guardInt()) ^ (1U << bit));
    if (apiClient()) apiClient()->RequestFrameGuardChange(action.frameIndex, guard);
}

void IntercomFrameSetupActionHandler::process(const ChangeIsBehindNatAction& action) const {
    markUntested();
    if (apiClient()) apiClient()->RequestFrameBehindNatChange(action.isBehindNat);
}

void IntercomFrameSetupActionHandler::process(const CheckTestResultAction& /*action*/) const {
    auto* vm = viewModel();
    if (!vm) return;
    // A failed result does neither: no new check is sent until the result is UNKNOWN again, as an
    // edit makes it.
    if (isSuccess(vm->testResult()))
        vm->setIsValidConfiguration(true);
    else if (vm->testResult() == FrameMappingChangeResult::UNKNOWN && apiClient())
        apiClient()->RequestFrameMappingCheck();
}

void IntercomFrameSetupActionHandler::process(const ApplyFrameMappingChangesAction& /*action*/) const {
    const auto* vm = viewModel();
    if (vm && vm->isValidConfiguration() && apiClient()) apiClient()->ApplyFrameMappingChanges();
}

void IntercomFrameSetupActionHandler::process(const ClearFrameMappingChangesAction& /*action*/) const {
    if (apiClient()) apiClient()->ClearFrameMappingChanges();
}

} // namespace tavro_desktopclient
