#pragma once
// Further configuration tables of a frame: the crosspoint force and inhibit
// flags of an input port, auto-dial phone numbers, program listen sources,
// the master controller to trunkmaster map and the MADI configurations.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/device_records.h"

#include <map>
#include <string>
#include <utility>

namespace Tessel::Message {

class CrosspointForceInhibitInputRequest final
    : public BasicMessage<CrosspointForceInhibitInputRequest, 29, IUsesPortNumber, IUsesPortRange> {
public:
    using BasicMessage::BasicMessage;

    /// The first and the second flag field of the reply, keyed from 0.
    const std::map<std::uint16_t, bool>& GetValues() const { return first_; }
    const std::map<std::uint16_t, bool>& GetSecondValues() const { return second_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, bool> first_;
    std::map<std::uint16_t, bool> second_;
};

/// Phone numbers of a range of auto-dials in fields of Width bytes.
template <typename Self, std::uint16_t Type, std::size_t Width>
class AutoDialRequestBase : public BasicMessage<Self, Type, IUsesFunctionRange> {
public:
    using Values = std::map<std::uint16_t, std::string>;
    using BasicMessage<Self, Type, IUsesFunctionRange>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        return true;
    }
    bool ReadPayload(ReadCursor& c) override {
        if (this->rangeIsEmpty()) {
            return false;
        }
        Values values;
        if (!readIndexedValues<NarrowText<Width>>(c, this->GetRangeStart(), this->GetRangeCount(), values)) {
            return false;
        }
        values_ = std::move(values);
        return true;
    }

private:
    Values values_;
};

class AutoDialPhoneNumberRequest final : public AutoDialRequestBase<AutoDialPhoneNumberRequest, 194, 32> {
public:
    using AutoDialRequestBase::AutoDialRequestBase;
};

class AutoDialPhoneNumberRequestExtended final
    : public AutoDialRequestBase<AutoDialPhoneNumberRequestExtended, 384, 64> {
public:
    using AutoDialRequestBase::AutoDialRequestBase;
};

class ProgramListenSourceRequest final
    : public RangeValuesRequest<ProgramListenSourceRequest, 278, U16Value, IUsesPortRange> {
public:
    using RangeValuesRequest::RangeValuesRequest;
};

class MasterControllerToTrunkmasterMapRequest final
    : public HandReadValues<MasterControllerToTrunkmasterMapRequest, 325,
                            std::map<std::uint8_t, std::pair<std::uint8_t, std::uint8_t>>, IUsesRange8x8> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class MADIConfigRequest final : public BasicMessage<MADIConfigRequest, 311, IUsesFunctionIndex> {
public:
    using BasicMessage::BasicMessage;

    const Model::MADIConfigurationModel& GetConfiguration() const { return configuration_; }
    bool WritePayload(WriteCursor& cursor) const override;
    /// Items of tags the reader does not know are skipped by their length
    /// (unescaped bytes); channel items beyond 64 entries fill 64 and skip
    /// the rest.
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Model::MADIConfigurationModel configuration_;
};

} // namespace Tessel::Message
