#pragma once

// Blocks of the intercom's resource lists: party-line, special-list and
// IFB-special-list members, IFB settings, special-list functions and
// assignment-group members. Every entry but a special-list function entry
// starts with the flags byte of the resource's own function.

#include "protocol/file/model_bindings.h"

#include <cstdint>

namespace Tessel::File {

/// A block whose entry i carries function i of one type and the resource
/// record i of one collection; a derived class reads and writes the record.
template <typename Resources>
class ResourceListBlock : public BoundBlock<Resources, ISerializeFunctions> {
public:
    using Record = typename Resources::Target::mapped_type;

    std::size_t minimumEntryBytes() const override { return entryBytes_; }
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    ResourceListBlock(std::uint16_t blockType, std::uint8_t functionType, std::uint16_t entryBytes);

    virtual void readRecord(Model::FunctionModel& function, Record& record, FileReader& in) = 0;
    virtual void writeRecord(const Model::FunctionModel& function, const Record& record, FileWriter& out) = 0;

private:
    std::uint16_t entryBytes_;
};

class PartyLineBlock : public ResourceListBlock<ISerializePartyLines> {
public:
    PartyLineBlock();

protected:
    PartyLineBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports);
    void readRecord(Model::FunctionModel& function, Model::PartyLineModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::PartyLineModel& record,
                     FileWriter& out) override;

private:
    std::size_t ports_;
};

/// Party lines over ports 0 to 2399, the flags before the bitmaps.
class PartyLineBlockExpanded : public PartyLineBlock {
public:
    PartyLineBlockExpanded();
};

class IFBBlock : public ResourceListBlock<ISerializeIFBs> {
public:
    IFBBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::IFBModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::IFBModel& record, FileWriter& out) override;
};

class IFBSpecialListBlock : public ResourceListBlock<ISerializeIFBSpecialLists> {
public:
    IFBSpecialListBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::IFBSpecialListModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::IFBSpecialListModel& record,
                     FileWriter& out) override;
};

class SpecialListBlock : public ResourceListBlock<ISerializeSpecialLists> {
public:
    SpecialListBlock();

protected:
    SpecialListBlock(std::uint16_t blockType, std::uint16_t entryBytes, std::size_t ports);
    void readRecord(Model::FunctionModel& function, Model::SpecialListModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::SpecialListModel& record,
                     FileWriter& out) override;

private:
    std::size_t ports_;
};

/// Special lists over ports 0 to 2399.
class SpecialListBlockExpanded : public SpecialListBlock {
public:
    SpecialListBlockExpanded();
};

class AssignmentGroupBlock : public ResourceListBlock<ISerializeAssignmentGroups> {
public:
    static constexpr std::size_t maximumMembers = 200;
    AssignmentGroupBlock();

protected:
    void readRecord(Model::FunctionModel& function, Model::AssignmentGroupModel& record, FileReader& in) override;
    void writeRecord(const Model::FunctionModel& function, const Model::AssignmentGroupModel& record,
                     FileWriter& out) override;
};

/// The non-port members of each special list; entries vary in length.
class SpecialListFunctionBlock : public BoundBlock<ISerializeSpecialLists> {
public:
    SpecialListFunctionBlock();

    std::size_t maximumEntryCount() const override {
        return maximumResourceEntries(Model::IntercomDefinitions::SpecialList);
    }
    std::size_t minimumEntryBytes() const override { return 6; }
    bool hasOwnEntryLengths() const override { return true; }
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
