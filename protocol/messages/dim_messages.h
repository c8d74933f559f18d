#pragma once
// Digital inputs and DIMs (membership over the ports, name and volume).

#include "protocol/messages/message_shapes.h"
#include "protocol/model/device_records.h"

#include <map>
#include <string>

namespace Tessel::Message {

class DigitalInputRequestExtended final
    : public HandReadValues<DigitalInputRequestExtended, 151, std::map<std::uint16_t, Model::DigitalInputModel>,
                            IUsesRange16x16> {
public:
    using HandReadValues::HandReadValues;

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;
};

class DIMMembershipRequestExtended final
    : public BasicMessage<DIMMembershipRequestExtended, 153, IUsesDIMIndex, IUsesPortRange> {
public:
    using BasicMessage::BasicMessage;

    /// Port -> the port belongs to the DIM.
    const std::map<std::uint16_t, bool>& GetValues() const { return values_; }
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<std::uint16_t, bool> values_;
};

class DIMVolumeRequestExtended final
    : public SingleIndexRequest<DIMVolumeRequestExtended, 155, IUsesDIMIndex, &IUsesDIMIndex::GetDIMIndex, U16Value> {
public:
    using SingleIndexRequest::SingleIndexRequest;
    std::uint16_t GetVolume() const { return GetValue(); }
};

/// Eight bytes cut at the first zero byte; trailing blanks stay.
struct DIMNameText {
    using Value = std::string;
    static constexpr std::size_t kMinWireBytes = 8;
    static Value read(ReadCursor& c) { return readText(c, kMinWireBytes); }
};

class DIMNameRequestExtended final
    : public SingleIndexRequest<DIMNameRequestExtended, 163, IUsesDIMIndex, &IUsesDIMIndex::GetDIMIndex, DIMNameText> {
public:
    using SingleIndexRequest::SingleIndexRequest;
    const std::string& GetName() const { return GetValue(); }
};

} // namespace Tessel::Message
