/*
 * Keeps the frame mapping of an intercom in layers: a table without a base stores what the
 * hardware reports, and a table over a base stores requested values that hide those below. Getters
 * and frame lookups try the own layer first and then the base. Reports come in through
 * updateFromFrame, which renumbers the ports and may raise the readiness entities that the record
 * builders wait on. Requests come in through applyRequestedValues or applyIntercomSize and end up
 * in own cells and own frames, from which change records and previews are built.
 * clearPendingChanges drops them again, and copyFrom puts back those of a snapshot. Waits come
 * before the configuration lock is taken, because the reports that end a wait are stored under
 * that lock.
 */
#include "gateway/model/frame_table.h"

#include "gateway/comm/frame_discovery_data.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/resource_limits.h"
#include "protocol/model/enumerations.h"

#include <algorithm>

namespace ArdoVizedo::Model {

using Tessel::Model::FrameModel;
using Tessel::Model::RedundantFrameModel;
namespace Capability = Tessel::Model::Capability;

namespace {

/// Frame indexes are 8-bit: a frame count beyond 256 names no further frames.
std::uint32_t framesToWalk(std::uint16_t frameCount) { return std::min<std::uint32_t>(frameCount, 256); }

// The trailing return type follows the constness of the map, so one helper yields a Frame* for a
// mutable map and a const Frame* for a const one. The pointer leads into the map and stays valid
// until that entry is erased.
template <class Map>
auto findIn(Map& frames, std::uint8_t index) -> decltype(&frames.begin()->second) {
    const auto found = frames.find(index);
    return found != frames.end() ? &found->second : nullptr;
}

} // namespace

// Each readiness entity is given the matching entity of the base table, or null for a table that
// has no base.
FrameTable::FrameTable(IntercomConfiguration& configuration, FrameTable* base)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), configuration_(&configuration),
      frameTableReady_(base != nullptr ? &base->frameTableReady_ : nullptr, configuration),
      testResultReady_(base != nullptr ? &base->testResultReady_ : nullptr, configuration),
      portAllocationReady_(base != nullptr ? &base->portAllocationReady_ : nullptr, configuration) {}

// The configuration comes from the argument and not from the other table, so the copy takes its
// lock and its capabilities through the configuration it is handed.
FrameTable::FrameTable(const FrameTable& other, IntercomConfiguration& configuration)
    : IDerivedConfiguration(other), IPreviewChangeItemGenerator(other), PocoLogger(other),
      configuration_(&configuration), frameIndex_(other.frameIndex_), frameCount_(other.frameCount_),
      portCount_(other.portCount_), redundancyMode_(other.redundancyMode_), failoverMode_(other.failoverMode_),
      behindNat_(other.behindNat_), frames_(other.frames_), redundantFrames_(other.redundantFrames_),
      frameTableReady_(other.frameTableReady_), testResult_(other.testResult_),
      testResultReady_(other.testResultReady_), portAllocationReady_(other.portAllocationReady_) {}

// applyIntercomSize holds this guard while it calls applyRequestedValues, which takes it again, so
// the configuration lock has to allow one thread to lock it repeatedly.
ConfigurationLock::Guard FrameTable::lock() const { return configuration_->lock(); }

const Tessel::Model::IntercomCapabilitiesModel& FrameTable::capabilities() const {
    return configuration_->capabilities();
}

// The member pointer names the same cell in this table and in its base, so one helper serves all
// properties. A table without a base passes null for the lower layer.
template <typename T>
T FrameTable::effective(PropertyCell<T> FrameTable::*cell, T fallback) const {
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
}

// The frame index and count fall back to the last value this table stored.
std::uint16_t FrameTable::frameIndex() const { return effective(&FrameTable::frameIndex_, frameIndex_.value()); }
std::uint16_t FrameTable::frameCount() const { return effective(&FrameTable::frameCount_, frameCount_.value()); }
std::uint16_t FrameTable::portCount() const { return effective(&FrameTable::portCount_, std::uint16_t{0}); }
std::uint8_t FrameTable::redundancyMode() const { return effective(&FrameTable::redundancyMode_, std::uint8_t{0}); }
std::uint8_t FrameTable::failoverMode() const { return effective(&FrameTable::failoverMode_, std::uint8_t{0}); }
bool FrameTable::isBehindNat() const { return effective(&FrameTable::behindNat_, false); }

// ---- lookups --------------------------------------------------------------------------------

Frame* FrameTable::frame(std::uint8_t index) {
    // The result may be a frame of the base table, and a write through it then changes the lower
    // layer. Use pendingFrame to get a frame that belongs to this table.
    if (Frame* own = findIn(frames_, index)) return own;
    return base() != nullptr ? base()->frame(index) : nullptr;
}

const Frame* FrameTable::frame(std::uint8_t index) const {
    if (const Frame* own = findIn(frames_, index)) return own;
    return base() != nullptr ? base()->frame(index) : nullptr;
}

const RedundantFrame* FrameTable::redundantFrame(std::uint8_t index) const {
    if (const RedundantFrame* own = findIn(redundantFrames_, index)) return own;
    return base() != nullptr ? base()->redundantFrame(index) : nullptr;
}

Frame& FrameTable::pendingFrame(std::uint8_t index) {
    // Looks in the base table's own map and gets null when that map lacks the index. std::map does
    // not move its elements on insertion, so the pointer given to the new frame is not disturbed
    // when the base table gains other frames.
    const Frame* under = base() != nullptr ? findIn(base()->frames_, index) : nullptr;
    // try_emplace builds a frame only when the index is missing. Asking twice for frame 3 returns
    // the same object with its pending values intact.
    return frames_.try_emplace(index, &capabilities(), index, under).first->second;
}

RedundantFrame& FrameTable::pendingRedundantFrame(std::uint8_t index) {
    const RedundantFrame* under = base() != nullptr ? findIn(base()->redundantFrames_, index) : nullptr;
    return redundantFrames_.try_emplace(index, &capabilities(), index, under).first->second;
}

// Adds up port counts until the range of a frame covers the port. With 64 ports in frame 0 and 32
// in frame 1, port 70 fails 0 to 63, then matches 64 to 95 and gives frame 1; port 96 gives null.
const Frame* FrameTable::frameForPort(std::uint16_t port) const {
    const auto guard = lock();
    std::uint32_t first = 0;
    const std::uint32_t frames = framesToWalk(frameCount());
    for (std::uint32_t index = 0; index < frames; ++index) {
        const Frame* found = frame(static_cast<std::uint8_t>(index));
        // A missing frame takes up no port numbers, which agrees with numberPorts, where just the
        // frames in the map are counted.
        if (found == nullptr) continue;
        const std::uint32_t end = first + found->portCount();
        if (port >= first && port < end) return found;
        first = end;
    }
    return nullptr;
}

bool FrameTable::isCloudPort(std::uint16_t port) const {
    const Frame* found = frameForPort(port);
    // A port outside all frames gives null above and counts as not in the cloud, so the null test
    // has to come first.
    return found != nullptr && capabilities().supportsPortAllocationCloud() && found->isCloud();
}

// Looks at the device type alone. It says nothing about the frame count, so callers that need the
// last frame have to consider a count of 0 themselves.
bool FrameTable::hasCloudFrame() const {
    const auto type = configuration_->deviceType();
    return type == 14 || type == 15;
}

const Frame* FrameTable::cloudFrame() const {
    const auto guard = lock();
    const std::uint16_t count = frameCount();
    const auto type = configuration_->deviceType();
    if (!((type == 14 && count != 0) || type == 15)) return nullptr;
    // The last index is one below the count: with 3 frames this is frame 2, looked up in this
    // table and then in the base. The result is null when neither holds it.
    return frame(static_cast<std::uint8_t>(count - 1u));
}

std::uint16_t FrameTable::coreFrameCount() const {
    const std::uint16_t count = frameCount();
    // The test for a count above 0 keeps the subtraction from wrapping to 65535. With a cloud
    // frame 4 frames give 3, and 0 stays 0.
    return hasCloudFrame() && count > 0 ? static_cast<std::uint16_t>(count - 1u) : count;
}

// ---- records for the sessions ----------------------------------------------------------------

std::unique_ptr<Tessel::Model::FrameTableModel> FrameTable::createFrameTableModel(bool desktopView) {
    // The wait must not run under the lock: the writer needs that lock to store the very report
    // that makes the table ready, and would be held up until the time-out.
    if (!frameTableReady_.waitForDataReady(waitSeconds)) return nullptr;
    const auto guard = lock();
    auto model = std::make_unique<FrameTableModel>();
    model->frameTableValue = frameIndex();
    const std::uint16_t count = frameCount();
    const std::uint32_t frames = framesToWalk(count);
    for (std::uint32_t index = 0; index < frames; ++index) {
        // A frame that neither layer holds is left out, so the record can carry fewer frames than
        // the count says.
        if (const Frame* found = frame(static_cast<std::uint8_t>(index)))
            model->frames.push_back(found->createFrameModel());
    }
    if (capabilities().supportsRedundancy()) {
        for (std::uint32_t index = 0; index < frames; ++index) {
            // The desktop does not show a redundant frame beside the cloud frame.
            if (desktopView && hasCloudFrame() && index + 1 == count) continue;
            if (const RedundantFrame* found = redundantFrame(static_cast<std::uint8_t>(index)))
                model->redundantFrames.push_back(found->createRedundantFrameModel(redundancyMode()));
        }
        // Both values stay unset in the record when the intercom has no redundancy, so a reader
        // can tell "not supported" from mode 0.
        model->redundancyMode = redundancyMode();
        model->redundancyFailure = failoverMode();
    }
    if (capabilities().isBraskBehindNat()) model->braskFrameBehindNat = isBehindNat();
    return model;
}

std::unique_ptr<Tessel::Model::FrameTableModel> FrameTable::createPortAllocationModel() {
    // Port allocation has its own readiness entity, so this record does not have to wait for
    // redundancy or NAT data. It carries just the count and the frame index.
    if (!portAllocationReady_.waitForDataReady(waitSeconds)) return nullptr;
    const auto guard = lock();
    auto model = std::make_unique<FrameTableModel>();
    model->frameCount = frameCount();
    model->frameTableValue = frameIndex();
    return model;
}

std::unique_ptr<Tessel::Model::FrameTableModel> FrameTable::applyFrameMapping(const FrameTableModel& requested) {
    auto output = std::make_unique<FrameTableModel>();
    applyRequestedValues(*output, requested);
    return output;
}

void FrameTable::applyRequestedValues(FrameTableModel& output, const FrameTableModel& requested) {
    const auto guard = lock();
    if (capabilities().supportsRedundancy()) {
        if (requested.redundancyMode.isSet()) {
            // The new mode has to be stored before the loop, because addWarnings gets
            // redundancyMode(), which reads this cell. With the order reversed the warnings would
            // be about the former mode.
            redundancyMode_ = requested.redundancyMode.value();
            output.redundancyMode = requested.redundancyMode.value();
            // Leaves the cloud frame out and stops at 256, so that the cast of the index to 8 bits
            // below cannot wrap.
            const std::uint32_t coreFrames = std::min<std::uint32_t>(coreFrameCount(), 256);
            for (std::uint32_t index = 0; index < coreFrames; ++index) {
                const auto at = static_cast<std::uint8_t>(index);
                auto& models = output.redundantFrames;
                // Reuses the record of this frame index when the output already has one, so no
                // second record for the same index is added here.
                auto found = std::find_if(models.begin(), models.end(),
                                          [at](const RedundantFrameModel& model) { return model.frameIndex() == at; });
                // Inserting may move the vector's elements, so the iterator is taken anew from the
                // result of insert.
                if (found == models.end()) found = models.insert(models.end(), RedundantFrameModel(at));
                // A frame without a redundant frame in either layer keeps its bare record in the
                // output, without warnings.
                if (const RedundantFrame* redundant = redundantFrame(at))
                    redundant->addWarnings(*found, redundancyMode());
            }
        }
        if (requested.redundancyFailure.isSet()) {
            failoverMode_ = requested.redundancyFailure.value();
            output.redundancyFailure = requested.redundancyFailure.value();
        }
    }
    for (const FrameModel& frame : requested.frames)
        pendingFrame(frame.frameIndex()).applyRequestedValues(output, frame);
    for (const RedundantFrameModel& redundant : requested.redundantFrames) {
        // The mode passed here is the one taken above, or the effective one when the request
        // leaves it open. This loop therefore has to follow the redundancy block.
        pendingRedundantFrame(redundant.frameIndex()).applyRequestedValues(output, redundant, redundancyMode());
    }
    if (requested.braskFrameBehindNat.isSet()) {
        behindNat_ = requested.braskFrameBehindNat.value();
        output.braskFrameBehindNat = requested.braskFrameBehindNat.value();
    }
}

// ---- intercom structure ----------------------------------------------------------------------

void FrameTable::applyIntercomSize(IntercomConfigurationModel& output, const IntercomConfigurationModel& requested) {
    // Held from the size check to the recount, so no report can change a port count between the
    // check and the values it was made for.
    const auto guard = lock();
    const FrameTableModel& table = requested.frameTable;
    // A request without frames leaves the structure alone: the check is skipped, the other mapping
    // values are still applied below, and the method returns before the recount.
    if (!table.frames.empty()) {
        // Computed wide before anything is taken: a total that does not fit is refused whole.
        std::uint32_t total = 0;
        // A frame counts with its requested ports, or with its present ones when the request does
        // not give any. With 64 and 64 ports now and a request of 128 for frame 1 and 32 for frame
        // 2, the total is 64 + 128 + 32 = 224.
        for (std::uint8_t index = 0; index < sizedFrames; ++index) {
            const auto asked = std::find_if(table.frames.begin(), table.frames.end(),
                                            [index](const FrameModel& frame) { return frame.frameIndex() == index; });
            const Frame* found = frame(index);
            if (asked != table.frames.end() && asked->portCount) {
                total += *asked->portCount;
            } else if (found != nullptr) {
                total += found->portCount();
            }
        }
        const std::uint16_t limit = configuration_->limits().maximumCount(IntercomDefinitions::Port);
        // A total equal to the limit is still accepted.
        if (total > limit) {
            logStream().warning() << "  Warning: intercom size of " << total << " ports exceeds the limit of " << limit
                                  << ". Ignoring frames..." << std::endl;
            // Leaves before applyRequestedValues runs, so the redundancy and NAT values of the
            // same request are dropped too and the output stays as it was.
            return;
        }
        // Gives this table an own frame for each index from 0 to 9, asked for or not, so the
        // values applied next and the recount below work on own frames and not on those of the
        // base.
        for (std::uint8_t index = 0; index < sizedFrames; ++index) pendingFrame(index);
    }
    applyRequestedValues(output.frameTable, table);
    if (table.frames.empty()) return;
    std::uint16_t frames = 0;
    std::uint32_t total = 0;
    for (std::uint8_t index = 0; index < sizedFrames; ++index) {
        const Frame* found = frame(index);
        // Own frames were created for unused indexes too, so a frame without ports must not count.
        // Frames of 64 and 32 ports beside eight empty ones give 2 frames and 96 ports.
        if (found == nullptr || found->portCount() == 0) continue;
        ++frames;
        total += found->portCount();
    }
    // Written just when it differs from the effective count. Otherwise an unchanged count would
    // become a pending value and turn up in the preview.
    if (frames != frameCount()) {
        frameCount_ = frames;
        output.frameTable.frameCount = frames;
    }
    if (total != portCount()) {
        portCount_ = static_cast<std::uint16_t>(total);
        output.portCount = static_cast<std::uint16_t>(total);
    }
    if (hasCloudFrame()) {
        // Has to follow the update of the count above, since it reads the new one: after a change
        // from 2 to 3 frames the cloud frame is 2 and no longer 1.
        const std::uint32_t cloud = frameCount() - 1u; // no frame when the count is 0
        // Writes 0 as well as 1, so each frame record in the output says whether it is the last
        // cloud frame, including one that has just stopped being it.
        for (FrameModel& frame : output.frameTable.frames) frame.lastCloudFrame = frame.frameIndex() == cloud ? 1 : 0;
    }
}

// Writes the whole effective structure, pending values over reported ones, and not just the
// differences as fillPendingStructureChanges does. Frames are appended to those already in the
// record.
void FrameTable::fillReconfigureData(IntercomConfigurationModel& record) const {
    const auto guard = lock();
    record.frameTable.frameTableValue = frameIndex();
    record.frameTable.frameCount = frameCount();
    const std::uint32_t frames = framesToWalk(frameCount());
    for (std::uint32_t index = 0; index < frames; ++index) {
        if (const Frame* found = frame(static_cast<std::uint8_t>(index)))
            record.frameTable.frames.push_back(found->createReconfigureModel());
    }
}

bool FrameTable::fillPendingStructureChanges(IntercomConfigurationModel& record) const {
    // A table without a base holds reported values, so it has no changes to hand out.
    if (base() == nullptr) return false;
    const auto guard = lock();
    bool written = false;
    // A cell set back to the base's value is no change: with 2 below, a pending 3 is written and a
    // pending 2 is not.
    if (frameCount_.isSet() && frameCount_.value() != base()->frameCount_.value()) {
        record.frameTable.frameCount = frameCount_.value();
        written = true;
    }
    if (portCount_.isSet() && portCount_.value() != base()->portCount_.value()) {
        record.portCount = portCount_.value();
        written = true;
    }
    for (std::uint8_t index = 0; index < sizedFrames; ++index) {
        const Frame* found = frame(index);
        if (found == nullptr) continue;
        // A frame that returns no change record adds nothing, and the result stays false when that
        // goes for all frames and both counts.
        if (auto change = found->createPendingChangeModel()) {
            record.frameTable.frames.push_back(std::move(*change));
            written = true;
        }
    }
    return written;
}

// ---- from the frame --------------------------------------------------------------------------

bool FrameTable::updateFromFrame(const IntercomConfigurationModel& configuration, const FrameTableModel& table) {
    const bool portsChanged = storeReceived(portCount_, configuration.portCount);
    // The call stands left of the || so that it runs even when the port count has already changed.
    // Swapped, a changed port count would keep the table from being stored.
    return updateFromFrame(table) || portsChanged;
}

bool FrameTable::updateFromFrame(const FrameTableModel& table) {
    bool changed = storeReceived(frameIndex_, table.frameTableValue);
    changed = storeReceived(frameCount_, table.frameCount) || changed;
    storeReceived(redundancyMode_, table.redundancyMode);
    storeReceived(failoverMode_, table.redundancyFailure);
    storeReceived(behindNat_, table.braskFrameBehindNat);
    for (const FrameModel& reported : table.frames) {
        // Reported frames are created without a frame beneath them, since they are themselves the
        // lowest layer. Known frames are updated in place, and frames missing from the report are
        // kept.
        Frame& target =
            frames_.try_emplace(reported.frameIndex(), &capabilities(), reported.frameIndex(), nullptr).first->second;
        changed = target.updateFromFrame(reported) || changed;
    }
    // Numbering waits until all reported frames are stored, because a new port count in one frame
    // shifts the first port of the frames after it.
    if (!table.frames.empty()) numberPorts();
    for (const RedundantFrameModel& reported : table.redundantFrames) {
        redundantFrames_.try_emplace(reported.frameIndex(), &capabilities(), reported.frameIndex(), nullptr)
            .first->second.updateFromFrame(reported);
    }
    if (table.redundancyValue.isSet()) {
        // The result is stored before readiness is raised, so a thread woken in waitForTestResult
        // finds the new answer.
        testResult_ = table.redundancyValue.value();
        testResultReady_.setDataReady(true);
    }
    // Comes last because the checks read the cells and frames stored above.
    updateReadiness();
    return changed;
}

void FrameTable::numberPorts() {
    std::uint32_t first = 0;
    // std::map iterates in ascending key order, which is the frame index order that frameForPort
    // relies on too. Port counts of 64, 32 and 16 give first ports 0, 64 and 96.
    for (auto& [index, frame] : frames_) {
        // The sum is kept in 32 bits and capped at 65535. A plain cast would wrap and give a high
        // frame a first port among the low ones.
        frame.setFirstPortIndex(static_cast<std::uint16_t>(std::min<std::uint32_t>(first, 0xFFFF)));
        first += frame.portCount();
    }
}

template <class Map, class Check>
bool FrameTable::ownFramesComplete(const Map& frames, Check&& check) const {
    // Reads the own cell and the own map, not effective values. A count above 256 cannot pass,
    // since 8-bit keys allow at most 256 entries; a set count of 0 with an empty map does pass.
    if (!frameCount_.isSet() || frames.size() != frameCount_.value()) return false;
    const std::uint32_t count = framesToWalk(frameCount_.value());
    for (std::uint32_t index = 0; index < count; ++index) {
        // Equal sizes do not prove that the indexes are right: with a count of 3 the frames 0, 1
        // and 3 have the right number, but index 2 is missing.
        const auto found = frames.find(static_cast<std::uint8_t>(index));
        if (found == frames.end() || !check(found->second)) return false;
    }
    return true;
}

void FrameTable::updateReadiness() {
    // Readiness is only raised here. An entity that is already ready is not checked again, and
    // taking readiness back is left to invalidateFrameMapping and resetDataReady.
    if (!frameTableReady_.isDataReady() && isFrameMappingComplete()) frameTableReady_.setDataReady(true);
    if (!portAllocationReady_.isDataReady() &&
        ownFramesComplete(frames_, [](const Frame& frame) { return frame.isPortAllocationDataComplete(); })) {
        portAllocationReady_.setDataReady(true);
    }
}

bool FrameTable::isFrameMappingComplete() const {
    if (!frameIndex_.isSet() ||
        !ownFramesComplete(frames_, [](const Frame& frame) { return frame.isFrameMappingComplete(); }))
        return false;
    const auto& caps = capabilities();
    // What has to arrive depends on the capabilities. Waiting for redundancy data from an intercom
    // without redundancy would keep the mapping incomplete for good.
    if (caps.supportsRedundancy()) {
        if (!redundancyMode_.isSet() || !failoverMode_.isSet()) return false;
        if (!ownFramesComplete(redundantFrames_,
                               [](const RedundantFrame& frame) { return frame.isFrameMappingComplete(); }))
            return false;
    }
    return !caps.isBraskBehindNat() || behindNat_.isSet();
}

bool FrameTable::isFrameDataComplete() const {
    // Asks for neither redundancy nor NAT data, so it can be true while isFrameMappingComplete is
    // still false.
    return frameIndex_.isSet() &&
           ownFramesComplete(frames_, [](const Frame& frame) { return frame.isFrameDataComplete(); });
}

void FrameTable::applyDiscoveryData(const ArdoComm::FrameDiscoveryData& data) {
    const auto& address = data.ipAddress;
    if (!address.isSet()) return;
    const auto guard = lock();
    // Main frames are searched before redundant ones and in index order, so an address held by
    // both goes to the main frame. The search covers this table's own maps and not the base.
    for (auto& [index, frame] : frames_) {
        if (frame.ipAddress() != address.value()) continue;
        frame.applyDiscoveryData(address, data.isActive);
        return;
    }
    for (auto& [index, redundant] : redundantFrames_) {
        if (redundant.ipAddress() != address.value()) continue;
        // The redundant frame gets no values from the discovery record, just the call that its
        // address was found.
        redundant.applyDiscoveryData();
        return;
    }
}

// ---- tests and readiness -----------------------------------------------------------------------

void FrameTable::resetTestResult() {
    // One guard covers both steps, so a report cannot store a new answer between them and have its
    // readiness taken away. Call this before starting a test, or an earlier answer may be taken
    // for the new one.
    const auto guard = lock();
    testResult_.reset(noTestResult);
    testResultReady_.resetDataReady();
}

std::uint8_t FrameTable::waitForTestResult() {
    if (!testResultReady_.waitForDataReady(waitSeconds)) return noTestResult;
    const auto guard = lock();
    // Reports are stored in the table that receives them, so a pending table has to read the
    // answer through its base.
    return effective(&FrameTable::testResult_, noTestResult);
}

void FrameTable::invalidateFrameMapping() {
    const auto guard = lock();
    if (base() != nullptr) base()->invalidateFrameMapping();
    // Resetting readiness alone would not be enough: updateReadiness would raise it again at the
    // next report with the old index. With the cell cleared, the mapping stays incomplete until a
    // new index arrives.
    clearCell(frameIndex_);
    if (capabilities().supportsRedundancy()) clearCell(redundancyMode_);
    frameTableReady_.resetDataReady();
}

// Takes readiness down in the base tables as well but keeps the stored values, so a later report
// can raise it again if the table is still complete.
void FrameTable::resetDataReady() {
    if (base() != nullptr) base()->resetDataReady();
    frameTableReady_.setDataReady(false);
    testResultReady_.setDataReady(false);
    portAllocationReady_.setDataReady(false);
}

void FrameTable::setFileDataReady() {
    // The entity for test results is left alone, since a file gives no answer to a test.
    frameTableReady_.setDataReady(true);
    portAllocationReady_.setDataReady(true);
}

// ---- pending values -------------------------------------------------------------------------------

void FrameTable::clearPendingChanges() {
    // Essential for a table without a base: its cells are the reported mapping itself, and
    // clearing them would lose it. The frame index is not cleared below because no request sets
    // it.
    if (base() == nullptr) return;
    const auto guard = lock();
    clearCell(frameCount_);
    clearCell(portCount_);
    clearCell(redundancyMode_);
    clearCell(failoverMode_);
    clearCell(behindNat_);
    for (auto& [index, frame] : frames_) frame.clearPendingChanges();
    for (auto& [index, redundant] : redundantFrames_) redundant.clearPendingChanges();
    // From here on lookups find the base's frames again, and references obtained from pendingFrame
    // no longer point to a live frame.
    frames_.clear();
    redundantFrames_.clear();
}

namespace {

/// Makes this table's own frames match other's: frames other lacks drop their
/// pending values, the others take other's.
template <class Map>
bool restoreFrames(Map& mine, const Map& theirs) {
    bool changed = false;
    // With own frames 0 and 2 and other frames 0 and 1, frame 2 is emptied and erased here, while
    // the second loop updates 0 and adds 1.
    for (auto it = mine.begin(); it != mine.end();) {
        if (theirs.contains(it->first)) {
            ++it;
            continue;
        }
        // An emptied copy serves as the model to copy from, so that copyFrom reports whether the
        // frame had anything to lose before it is erased.
        auto emptied = it->second;
        emptied.clearPendingChanges();
        changed = it->second.copyFrom(emptied) || changed;
        // erase returns the next entry. Advancing the old iterator after the erase would be
        // undefined.
        it = mine.erase(it);
    }
    for (const auto& [index, frame] : theirs) {
        const auto [entry, added] = mine.try_emplace(index, frame);
        if (added) {
            changed = true;
        } else {
            changed = entry->second.copyFrom(frame) || changed;
        }
    }
    return changed;
}

} // namespace

bool FrameTable::copyFrom(const FrameTable& other) {
    const auto guard = lock();
    // copyCell and restoreFrames stand left of the || throughout, so each part is copied even
    // after an earlier one has reported a change.
    bool changed = copyCell(frameCount_, other.frameCount_);
    changed = copyCell(portCount_, other.portCount_) || changed;
    changed = copyCell(redundancyMode_, other.redundancyMode_) || changed;
    changed = copyCell(failoverMode_, other.failoverMode_) || changed;
    changed = copyCell(behindNat_, other.behindNat_) || changed;
    changed = restoreFrames(frames_, other.frames_) || changed;
    return restoreFrames(redundantFrames_, other.redundantFrames_) || changed;
}

void FrameTable::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = lock();
    // A cell is listed as soon as it is set, even when its value equals the base's;
    // fillPendingStructureChanges compares and leaves such a cell out.
    if (frameCount_.isSet())
        items.push_back(makePreviewItem("FrameCount", base()->frameCount_.value(), frameCount_.value()));
    if (portCount_.isSet()) items.push_back(makePreviewItem("Ports", base()->portCount_.value(), portCount_.value()));
    for (const auto& [index, frame] : frames_) frame.generatePreviewItems(items);
    for (const auto& [index, redundant] : redundantFrames_) redundant.generatePreviewItems(items);
    if (redundancyMode_.isSet()) {
        items.push_back(makePreviewItem("Redundancy",
                                        Tessel::Model::redundancyModeText(base()->redundancyMode_.value()),
                                        Tessel::Model::redundancyModeText(redundancyMode_.value())));
    }
    if (failoverMode_.isSet()) {
        items.push_back(makePreviewItem("RedundancyFailure",
                                        Tessel::Model::failoverModeText(base()->failoverMode_.value()),
                                        Tessel::Model::failoverModeText(failoverMode_.value())));
    }
    if (behindNat_.isSet())
        items.push_back(makePreviewItem("BraskFrameBehindNAT", base()->behindNat_.value(), behindNat_.value()));
}

} // namespace ArdoVizedo::Model
