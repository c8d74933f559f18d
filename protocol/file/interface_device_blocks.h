#pragma once

// Interface devices and device tables: GPI inputs, inter-panel DIMs,
// crosspoint forces and inhibits, Plimmet devices, program listen sources
// and enhanced tallies. Entry index = record index.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// A block over one keyed collection of device records.
template <typename Records, typename... Extra>
class DeviceRecordBlock : public BoundBlock<Records, Extra...> {
public:
    using Record = typename Records::Target::mapped_type;

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    explicit DeviceRecordBlock(std::uint16_t blockType) : BoundBlock<Records, Extra...>(blockType) {}

    /// The entry size written, 0 when the model cannot be written.
    virtual std::size_t writtenEntryBytes(FileWriter& out) const = 0;
    virtual void readRecord(Record& record, FileReader& in) = 0;
    virtual void writeRecord(const Record& record, FileWriter& out) = 0;
};

class DigitalInputBlock : public DeviceRecordBlock<ISerializeDigitalInputs> {
public:
    DigitalInputBlock() : DeviceRecordBlock(0) {}
    std::size_t maximumEntryCount() const override {
        return maximumResourceEntries(Model::IntercomDefinitions::DigitalInput);
    }

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 10; }
    void readRecord(Model::DigitalInputModel& record, FileReader& in) override;
    void writeRecord(const Model::DigitalInputModel& record, FileWriter& out) override;
};

/// Members of ports 0 to 1023.
class DIMBlock : public DeviceRecordBlock<ISerializeDIMs> {
public:
    DIMBlock() : DeviceRecordBlock(1) {}
    std::size_t maximumEntryCount() const override { return maximumResourceEntries(Model::IntercomDefinitions::DIM); }

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 142; }
    void readRecord(Model::DIMModel& record, FileReader& in) override;
    void writeRecord(const Model::DIMModel& record, FileWriter& out) override;
};

/// Members of ports 0 to 2399; the volume is held to the configured DIM levels.
class DIMBlockExpanded : public DeviceRecordBlock<ISerializeDIMs, ISerializeIntercomConfiguration> {
public:
    DIMBlockExpanded() : DeviceRecordBlock(141) {}
    std::size_t maximumEntryCount() const override { return maximumResourceEntries(Model::IntercomDefinitions::DIM); }

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 332; }
    void readRecord(Model::DIMModel& record, FileReader& in) override;
    void writeRecord(const Model::DIMModel& record, FileWriter& out) override;
};

class XPTFIBlock : public DeviceRecordBlock<ISerializeXPTFIs> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    XPTFIBlock() : DeviceRecordBlock(9) {}

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 260; }
    void readRecord(Model::XPTFIModel& record, FileReader& in) override;
    void writeRecord(const Model::XPTFIModel& record, FileWriter& out) override;
};

/// Forces and inhibits over the configuration's port count.
class XPTFIBlockExpanded : public DeviceRecordBlock<ISerializeXPTFIs, ISerializeIntercomConfiguration> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    XPTFIBlockExpanded() : DeviceRecordBlock(144) {}

protected:
    std::size_t writtenEntryBytes(FileWriter& out) const override;
    void readRecord(Model::XPTFIModel& record, FileReader& in) override;
    void writeRecord(const Model::XPTFIModel& record, FileWriter& out) override;
};

class PLIMMETBlock : public DeviceRecordBlock<ISerializePLIMMETs> {
public:
    PLIMMETBlock() : DeviceRecordBlock(90) {}

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 8; }
    void readRecord(Model::PlimmetModel& record, FileReader& in) override;
    void writeRecord(const Model::PlimmetModel& record, FileWriter& out) override;
};

class PGMListenSourceBlock : public DeviceRecordBlock<ISerializePGMListenSources> {
public:
    PGMListenSourceBlock() : DeviceRecordBlock(91) {}

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 8; }
    void readRecord(Model::PGMListenSourceModel& record, FileReader& in) override;
    void writeRecord(const Model::PGMListenSourceModel& record, FileWriter& out) override;
};

class EnhancedTallyBlock : public DeviceRecordBlock<ISerializeTallies> {
public:
    EnhancedTallyBlock() : DeviceRecordBlock(111) {}

protected:
    std::size_t writtenEntryBytes(FileWriter&) const override { return 63; }
    void readRecord(Model::TallyModel& record, FileReader& in) override;
    void writeRecord(const Model::TallyModel& record, FileWriter& out) override;
};

/// The DIM of an index, created when absent.
Model::DIMModel& dimRecord(std::map<std::uint16_t, Model::DIMModel>& map, std::uint16_t index);

} // namespace Tessel::File
