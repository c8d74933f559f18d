#pragma once

// Resources that are both a function (with its scroll and latch flags in
// matrix 0) and a device record: GPI outputs, ISOs, UPL resources and
// auto-dials; and the UPL statements. Entry index = function index =
// record index.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// Entry i carries function i of one type and record i of one collection.
template <typename Records>
class FunctionDeviceBlock : public BoundBlock<Records, ISerializeFunctions> {
public:
    using Record = typename Records::Target::mapped_type;

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    FunctionDeviceBlock(std::uint16_t blockType, std::uint8_t functionType, std::uint16_t entryBytes);

    virtual void readRecord(Model::FunctionModel& function, Record& record, FileReader& in) = 0;
    virtual void writeRecord(const Model::FunctionModel& function, const Record& record, FileWriter& out) = 0;

private:
    std::uint16_t entryBytes_;
};

class RelayBlock : public FunctionDeviceBlock<ISerializeRelays> {
public:
    RelayBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::RelayModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::RelayModel& record, FileWriter& out) override;
};

class ISOBlock : public FunctionDeviceBlock<ISerializeISOs> {
public:
    ISOBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::ISOModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::ISOModel& record, FileWriter& out) override;
};

class UPLResourceBlock : public FunctionDeviceBlock<ISerializeUPLResources> {
public:
    UPLResourceBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::UPLResourceModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::UPLResourceModel& record,
                     FileWriter& out) override;
};

/// Type 42 holds numbers of up to 32 characters, type 115 of up to 64.
class AutoDialBlock : public FunctionDeviceBlock<ISerializeAutoDials>, public ISerializeCapabilities {
public:
    explicit AutoDialBlock(std::uint16_t blockType);

    std::size_t numberWidth() const { return getBlockType() == 115 ? 64 : 32; }
    void bindToModelSet(ConfigurationModelSet& set) override;
    void write(FileWriter& out) override;

protected:
    void readRecord(Model::FunctionModel& function, Model::AutoDialModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::AutoDialModel& record,
                     FileWriter& out) override;
};

/// The UPL statements: no function part.
class UPLBlock : public BoundBlock<ISerializeUPLs> {
public:
    static constexpr std::uint16_t entryBytes = 64;
    UPLBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// The UPL statement of an index, created when absent.
Model::UPLModel& uplRecord(std::map<std::uint16_t, Model::UPLModel>& map, std::uint16_t index);

} // namespace Tessel::File
