#pragma once
// The requests with which the gateway polls a frame for what changes behind
// its back (machine status and versions, alpha and description change
// counters, matrix function colours), and the set that renames the intercom.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/enumerations.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Tessel::Message {

/// Bit 7 of a machine status byte, the only part the gateway uses.
inline std::uint8_t statusHighBit(std::uint8_t status) { return status >> 7; }

class MachineStatusRequest final : public BasicMessage<MachineStatusRequest, 35, IUsesMachineType, IUsesRange16x16> {
public:
    using Statuses = std::map<std::uint16_t, std::uint8_t>;

    MachineStatusRequest() { SetRange(0xFFFF, 0xFFFF); }
    MachineStatusRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
        SetRange(0xFFFF, 0xFFFF);
    }

    /// Throws std::out_of_range for an index the last read did not fill.
    std::uint8_t GetStatus(std::uint16_t index) const;
    const Statuses& GetStatuses() const { return statuses_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    bool parametersMissing() const { return GetMachineType() == kNoneMachineType || rangeIsNone(); }
    Statuses statuses_;
};

class MachineVersionRequest final
    : public BasicMessage<MachineVersionRequest, 38, IUsesMachineType, IUsesFunctionIndex> {
public:
    using BasicMessage::BasicMessage;

    const std::string& GetVersion() const { return version_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::string version_;
};

class BraskVersionInspect final : public BasicMessage<BraskVersionInspect, 414, IUsesFrameIndex> {
public:
    using Versions = std::map<std::uint8_t, std::string>;
    using BasicMessage::BasicMessage;

    void SetInspectSelector(std::uint8_t selector) {
        selector_ = selector;
        hasSelector_ = true;
    }
    std::uint8_t GetInspectSelector() const { return selector_; }
    bool HasInspectSelector() const { return hasSelector_; }
    const Versions& GetVersions() const { return versions_; }

    void copyParameters(const TesselMessage& from) override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t selector_ = 0;
    bool hasSelector_ = false;
    Versions versions_;
};

class AlphaCounterRequest final : public BasicMessage<AlphaCounterRequest, 209, IUsesAlphaSize, IUsesMatrixRange> {
public:
    using Counters = std::map<std::pair<std::uint16_t, std::uint8_t>, std::uint16_t>;
    using BasicMessage::BasicMessage;

    /// 0 for a key the reply did not carry.
    std::uint16_t GetCounter(std::uint16_t matrix, std::uint8_t functionType) const;
    std::uint16_t GetFunctionTypeCount() const { return functionTypeCount_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint16_t functionTypeCount_ = 0;
    Counters counters_;
};

class AlphaCounterRequestExtended final
    : public BasicMessage<AlphaCounterRequestExtended, 337, IUsesAlphaSize, IUsesMatrixRange> {
public:
    using Counters = std::map<std::uint16_t, std::uint16_t>;
    using BasicMessage::BasicMessage;

    /// 0 for a matrix the reply did not carry.
    std::uint16_t GetCounter(std::uint16_t matrix) const;

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Counters counters_;
};

class DescriptionCounterRequest final : public BasicMessage<DescriptionCounterRequest, 407, IUsesFunctionTypeRange> {
public:
    static constexpr std::uint32_t kPrimaryDescriptions = 2;
    static constexpr std::uint32_t kSecondaryDescriptions = 5;
    using Counters = std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint16_t>;

    DescriptionCounterRequest() { SetFunctionTypeRange(0, 65); }
    DescriptionCounterRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
        SetFunctionTypeRange(0, 65);
    }

    /// Throws std::out_of_range for a key the last read did not fill.
    std::uint16_t GetCounter(std::uint8_t functionType, std::uint32_t kind) const;

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Counters counters_;
};

class MatrixFunctionColorRequest final
    : public BasicMessage<MatrixFunctionColorRequest, 303, IUsesMatrixIndex, IUsesFunctionTypeRange> {
public:
    using Colors = std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t>;

    MatrixFunctionColorRequest() { SetFunctionTypeRange(0, 15); }
    MatrixFunctionColorRequest(const std::uint8_t* bytes, std::size_t length) : BasicMessage(bytes, length) {
        SetFunctionTypeRange(0, 15);
    }

    void SetColorMask(std::uint8_t mask) { colorMask_ = mask; }
    std::uint8_t GetColorMask() const { return colorMask_; }
    /// Requests every type of the range that has a function list.
    void AddFunctionListTypes();
    const std::set<std::uint8_t>& GetRequestedTypes() const { return requested_; }
    /// Throws std::out_of_range for a key the last read did not fill.
    std::uint32_t GetColor(std::uint8_t functionType, std::uint8_t maskBit) const;
    const Colors& GetColors() const { return colors_; }

    void copyParameters(const TesselMessage& from) override;
    /// Refused when a requested type lies at or past the range end.
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::uint8_t colorMask_ = 0;
    std::set<std::uint8_t> requested_;
    Colors colors_;
};

class IntercomNameSet final : public BasicMessage<IntercomNameSet, 382> {
public:
    using Names = std::map<std::uint8_t, std::string>; ///< by alpha size
    using BasicMessage::BasicMessage;

    void SetName(std::uint8_t alphaSize, std::string name) { names_[alphaSize] = std::move(name); }
    void SetName(Model::AlphaSize alphaSize, std::string name) {
        SetName(static_cast<std::uint8_t>(alphaSize), std::move(name));
    }
    const Names& GetNames() const { return names_; }
    std::uint8_t GetResult() const { return result_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Names names_;
    std::uint8_t result_ = 0xFF;
};

} // namespace Tessel::Message
