#pragma once
// The device tables of an emulated frame (relays, ISOs, UPL resources,
// DIMs, GPIO units): the answers to their read requests, installed on an emulator with
// FrameEmulator::setAnswer. Entries a table does not hold answer as zeros.

#include "protocol/model/configuration_model_set.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ArdoTesting {

struct EmulatedDim {
    std::vector<bool> members; ///< by port index; ports past the end are no members
    std::string name;          ///< up to 8 bytes
    std::uint16_t volume = 0;
};

struct EmulatedDevices {
    /// Relay index -> its two words as sent.
    std::map<std::uint16_t, std::pair<std::uint16_t, std::uint16_t>> relays;
    std::map<std::uint16_t, std::uint16_t> isos;
    struct UplResource {
        std::uint16_t first = 0; ///< references as sent: the index plus one, 0 for none
        std::uint16_t second = 0;
        bool flag = false;
    };
    std::map<std::uint16_t, UplResource> uplResources;
    std::map<std::uint16_t, EmulatedDim> dims;
    /// GPIO unit index -> its flag and configuration word.
    std::map<std::uint16_t, std::pair<bool, std::uint32_t>> gpios;
};

/// Answers the device tables' read requests of `emulator` from `devices`.
void answerDeviceRequests(FrameEmulator& emulator, const EmulatedDevices& devices);

/// Answers each read request type with zero bytes: every value and every
/// count the frame reports is zero (settings a fixture leaves alone, for a
/// test that needs their values, such as a save). A reply carries no copy
/// of its request's parameters, so the zeros are read as values. Without
/// an answer the emulator acknowledges the read without data.
void answerWithZeros(FrameEmulator& emulator, const std::vector<std::uint16_t>& types);

/// A frame small enough to save live in a test: four ports, two relays on a
/// GPIO unit, two ISOs, a UPL resource, a DIM, no tallies.
EmulatedIntercom smallDeviceFrame();
/// The device tables of smallDeviceFrame.
EmulatedDevices smallDeviceFrameDevices();
/// Answers what a live save of smallDeviceFrame asks for: the device tables,
/// and every port file parameter as zeros.
void answerSmallDeviceFrame(FrameEmulator& emulator);
/// The setup file a save answered with, read back; none when it does not read.
std::optional<Tessel::Model::ConfigurationModelSet> readSavedFile(const std::vector<std::uint8_t>& bytes);

} // namespace ArdoTesting
