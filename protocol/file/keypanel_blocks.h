#pragma once

// What a port's keypanels show and do: key assignments per setup page and
// level, key flags, the keypanels on each port and their types, the port's
// keypanel options, key labels, and the intercom-wide screensaver texts and
// keypanel passwords.

#include "protocol/file/model_bindings.h"

#include <cstdint>
#include <string>

namespace Tessel::File {

/// Key assignments and options of every port. Every entry starts with the
/// five dimensions it was written with (pages, keypanels, talk and listen
/// levels, keys), except in the older 824-byte form.
class ExtendedKeypanelBlock : public BoundBlock<ISerializeIntercomConfiguration, ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    static constexpr std::uint16_t olderEntryBytes = 824;

    struct Dimensions {
        std::size_t pages, keypanels, talkLevels, listenLevels, keys;
        /// Bytes of one entry with these dimensions, header included.
        std::size_t entryBytes() const;
    };

    ExtendedKeypanelBlock();

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

private:
    Dimensions configuredDimensions() const;
};

/// Configured and detected types of keypanels 0 to 3 (one byte each) or,
/// extended, 0 to 7 (16 bits each), and the port's default view.
class KeypanelConfigurationBlock : public BoundBlock<ISerializePorts> {
public:
    std::size_t maximumEntryCount() const override { return maximumPortCount; }
    KeypanelConfigurationBlock() : KeypanelConfigurationBlock(40) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    explicit KeypanelConfigurationBlock(std::uint16_t blockType);
    bool isExtended() const { return getBlockType() == 108; }
    std::size_t keypanelCount() const { return isExtended() ? 8 : 4; }
    std::uint16_t entryBytes() const { return isExtended() ? 40 : 16; }
};

class ExtendedKeypanelConfigurationBlock : public KeypanelConfigurationBlock {
public:
    ExtendedKeypanelConfigurationBlock() : KeypanelConfigurationBlock(108) {}
};

/// The key labels of one port: 8-bit (Latin-1) or, wide, 8 UTF-16 units.
class KeylabelBlock : public BoundBlock<ISerializePorts> {
public:
    explicit KeylabelBlock(std::uint16_t portIndex) : KeylabelBlock(80, portIndex) {}

    std::uint16_t portIndex() const { return portIndex_; }
    std::size_t minimumEntryBytes() const override { return 4; }
    void print(std::ostream& os) const override;
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;

protected:
    KeylabelBlock(std::uint16_t blockType, std::uint16_t portIndex);
    bool isWide() const { return getBlockType() == 81; }
    std::size_t labelBytes() const { return isWide() ? 16 : 8; }

private:
    std::uint16_t portIndex_;
};

class WideKeylabelBlock : public KeylabelBlock {
public:
    explicit WideKeylabelBlock(std::uint16_t portIndex) : KeylabelBlock(81, portIndex) {}
    void print(std::ostream& os) const override { ConfigurationFileBlock::print(os); }
};

/// Two 40-character lines the keypanels show when idle.
class KeypanelScreensaverBlock
    : public BoundBlock<ISerializeIntercomConfiguration, ISerializeCapabilities, ISerializeKeypanelScreensaver> {
public:
    static constexpr std::uint16_t entryBytes = 84;
    static constexpr std::size_t lineBytes = 40;
    KeypanelScreensaverBlock() : BoundBlock(45) {}

    /// The first line keypanels show when the record has no lines of its own.
    std::string defaultFirstLine() const;
    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

/// One 32-byte keypanel password per entry.
class KeypanelPasswordBlock : public BoundBlock<ISerializeKeypanelPasswords> {
public:
    static constexpr std::uint16_t entryBytes = 34;
    static constexpr std::size_t passwordBytes = 32;
    KeypanelPasswordBlock() : BoundBlock(46) {}

    void write(FileWriter& out) override;
    void writeEntry(std::uint16_t index, FileWriter& out) override;
    void readEntry(std::uint16_t index, FileReader& in) override;
};

} // namespace Tessel::File
