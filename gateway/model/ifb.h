#pragma once
// One IFB: its programme input port, output port, listen port, DIM level and
// remote (trunk) tally.
//
// Threads: as every resource-list entity (resource_list_entity.h).

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class IFB : public ResourceListEntity<IFB> {
public:
    using RecordType = Tessel::Model::IFBModel;
    static constexpr std::int32_t previewItemType = 7;
    static constexpr const char* dataName = "IFB";
    static constexpr std::int64_t dataWaitSeconds = 30;
    static constexpr std::uint16_t noPort = 0xFFFF;
    static constexpr std::uint8_t mute = 255;

    IFB(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<IFB> base);
    IFB(const IFB& other, IntercomConfiguration& owner);

    /// DIM levels the intercom knows: 7 to 26 (-1 to -80 dB) and 255 (mute).
    static bool isDimLevel(std::uint8_t code);

    std::unique_ptr<IFB> newSibling() const;
    std::uint16_t input() const;
    std::uint16_t output() const;
    std::uint16_t listen() const;
    std::uint8_t dimLevel() const;
    bool remoteTally() const;

    std::unique_ptr<RecordType> setValues(const RecordType& request, bool raiseEvent, bool onlyIfDifferent);
    /// Input and output travel as a pair: a change of one carries the other's value.
    std::unique_ptr<RecordType> pendingChanges() const;
    void clearPending(bool raiseEvent);
    std::unique_ptr<RecordType> model();
    void updateFromIntercom(const RecordType& received);
    /// File mode: an applied change record is taken as received data.
    void applyChange(const RecordType& change) { updateFromIntercom(change); }
    bool maskPending(RecordType& change) const;
    std::unique_ptr<IFB> snapshot(const RecordType& request) const;
    bool restore(const IFB& snapshot);
    bool copyFrom(const IFB& other);
    /// On the root: forgets the received values and makes the data not ready.
    void resetDataReady();
    void generatePreviewItems(PreviewChangeItems& items) const override;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("Input", &IFB::input_, &RecordType::input, noPort);
        visit("Output", &IFB::output_, &RecordType::output, noPort);
        visit("Listen", &IFB::listen_, &RecordType::listenSource, noPort);
        visit("DIM", &IFB::dimLevel_, &RecordType::dimLevel, mute);
        visit("RemoteTally", &IFB::remoteTally_, &RecordType::remoteTally, std::uint8_t{0});
    }

private:
    bool usesListen() const { return owner().capabilities().supportsAutoTable(); }
    bool usesRemoteTally() const { return owner().capabilities().supportsIfbTrunkTally(); }

    PropertyCell<std::uint16_t> input_{noPort};
    PropertyCell<std::uint16_t> output_{noPort};
    PropertyCell<std::uint16_t> listen_{0};
    PropertyCell<std::uint8_t> dimLevel_{mute};
    PropertyCell<std::uint8_t> remoteTally_{0};
    /// On a snapshot: the fields the change named.
    CellMask touched_;
};

} // namespace ArdoVizedo::Model
