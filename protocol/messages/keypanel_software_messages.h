#pragma once
// Per keypanel index of a run of ports: the software setting (4 bits) and
// the configured keypanel type (16 bits).

#include "protocol/messages/message_shapes.h"

#include <array>
#include <map>
#include <utility>

namespace Tessel::Message {

using PortKeypanel = std::pair<std::uint16_t, std::uint8_t>; ///< port, keypanel index

class SoftwareRequestExtended final
    : public BasicMessage<SoftwareRequestExtended, 329, IUsesPortRange, IUsesKeypanelCount> {
public:
    SoftwareRequestExtended() = default;
    /// Reads the payload at once (the result is not kept).
    SoftwareRequestExtended(const std::uint8_t* bytes, std::size_t length);

    /// Throws std::out_of_range ("invalid map<K, T> key") for a keypanel the reply did not fill.
    std::uint8_t GetSoftware(std::uint16_t port, std::uint8_t index) const;
    const std::map<PortKeypanel, std::uint8_t>& GetSoftwareMap() const { return software_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<PortKeypanel, std::uint8_t> software_;
};

class SoftwareSet final
    : public UncloneableMessage<SoftwareSet, 8, IUsesPortRange, IUsesPortCount, IUsesKeypanelCount> {
public:
    static constexpr std::size_t kMaxKeypanels = 8;
    using Codes = std::array<std::uint8_t, kMaxKeypanels>;

    SoftwareSet() = default;
    /// Reads the payload at once (a set reads nothing).
    SoftwareSet(const std::uint8_t* bytes, std::size_t length);

    /// Stores the code of one keypanel; false (nothing stored) for an index
    /// beyond the 8 that a port carries.
    bool SetSoftware(std::uint16_t port, std::uint8_t index, std::uint8_t code);
    const std::map<std::uint16_t, Codes>& GetSoftwareMap() const { return software_; }

    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::map<std::uint16_t, Codes> software_;
};

class ConfigurableKeypanelTypeRequestExtended2 final
    : public BasicMessage<ConfigurableKeypanelTypeRequestExtended2, 464, IUsesPortRange, IUsesKeypanelCount> {
public:
    ConfigurableKeypanelTypeRequestExtended2();
    ConfigurableKeypanelTypeRequestExtended2(const std::uint8_t* bytes, std::size_t length);

    /// Throws std::out_of_range ("invalid map<K, T> key") for a keypanel the reply did not fill.
    std::uint16_t GetKeypanelType(std::uint16_t port, std::uint8_t index) const;
    const std::map<PortKeypanel, std::uint16_t>& GetTypes() const { return types_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    std::map<PortKeypanel, std::uint16_t> types_;
};

class ConfigurableKeypanelTypeSetExtended2 final
    : public UncloneableMessage<ConfigurableKeypanelTypeSetExtended2, 465, IUsesPortRange, IUsesKeypanelCount> {
public:
    ConfigurableKeypanelTypeSetExtended2() = default;
    /// Reads the payload at once (a set reads nothing).
    ConfigurableKeypanelTypeSetExtended2(const std::uint8_t* bytes, std::size_t length);

    void SetKeypanelType(std::uint16_t port, std::uint8_t index, std::uint16_t type) { types_[port][index] = type; }
    const std::map<std::uint16_t, std::map<std::uint8_t, std::uint16_t>>& GetTypes() const { return types_; }

    /// Refused (false, logged) when a port of the map lacks the type of an
    /// index below the keypanel count.
    bool WritePayload(WriteCursor& cursor) const override;

private:
    std::map<std::uint16_t, std::map<std::uint8_t, std::uint16_t>> types_;
};

} // namespace Tessel::Message
