// The simulated-intercom address grammar: which texts name a simulation,
// and which class, kind and options they choose.

#include "gateway/clients/virtual_intercom_address.h"

#include <gtest/gtest.h>

#include <string>

namespace ArdoVizedo {
namespace {

using Variant = VirtualIntercomAddress::Variant;

// One address with every field the parser must produce for it, so a row also catches an option
// that was set by mistake.
struct AddressCase {
    std::string address;
    Variant variant;
    VirtualIntercomAddress::Kind kind;
    std::uint16_t frameIndex;
    bool useInputAlphas;
    std::uint16_t matrixCount;
};

// Runs the parser over accepted spellings and compares all five result fields.
TEST(VirtualIntercomAddressTest, WordsChooseClassKindAndOptions) {
    using K = VirtualIntercomAddress;
    // A row ending in Standard, Plain, 0, false, 1 expects the plain defaults.
    // "mockdata-\tbrask\t" still gives Brask because blanks around a word are trimmed, while
    // "mockdata-tar nel" stays plain because a blank inside a word is kept and "tar nel" matches
    // nothing. Only the two hybriddunbrae outcomes and their mixed-case form expect frame index 8.
    const AddressCase cases[] = {
        {"mockdata", Variant::Standard, K::Plain, 0, false, 1},
        {"MockData", Variant::Standard, K::Plain, 0, false, 1},
        {"mockdata-", Variant::Standard, K::Plain, 0, false, 1},
        {"-mockdata-brask", Variant::Standard, K::Brask, 0, false, 1},
        {"  mockdata  ", Variant::Standard, K::Plain, 0, false, 1},
        {"mockdata-brask", Variant::Standard, K::Brask, 0, false, 1},
        {"MOCKDATA-BRASK", Variant::Standard, K::Brask, 0, false, 1},
        {"mockdata--brask", Variant::Standard, K::Brask, 0, false, 1},
        {"mockdata - brask", Variant::Standard, K::Brask, 0, false, 1},
        {"mockdata-\tbrask\t", Variant::Standard, K::Brask, 0, false, 1},
        {"mockdata-hybridbrask", Variant::Standard, K::Hybrid, 0, false, 1},
        {"mockdata-hybriddunbrae", Variant::Standard, K::Hybrid, 8, false, 1},
        {"mockdata-tarnel", Variant::Tarnel, K::Plain, 0, false, 1},
        {"mockdata-dunbrae", Variant::Dunbrae, K::Plain, 0, false, 1},
        // Precedence: tarnel, brask, hybridbrask, hybriddunbrae, dunbrae,
        // whatever the order of the words in the address.
        {"mockdata-brask-tarnel", Variant::Tarnel, K::Plain, 0, false, 1},
        {"mockdata-dunbrae-hybridbrask", Variant::Standard, K::Hybrid, 0, false, 1},
        {"mockdata-hybriddunbrae-hybridbrask", Variant::Standard, K::Hybrid, 0, false, 1},
        {"mockdata-dunbrae-hybriddunbrae", Variant::Standard, K::Hybrid, 8, false, 1},
        {"mockdata-hybridbrask-brask", Variant::Standard, K::Brask, 0, false, 1},
        // Option words combine with every class and with each other.
        {"mockdata-trunk-ialpha", Variant::Standard, K::Plain, 0, true, 2},
        {"mockdata-ialpha", Variant::Standard, K::Plain, 0, true, 1},
        {"mockdata-tarnel-trunk", Variant::Tarnel, K::Plain, 0, false, 2},
        {"mockdata-ialpha-dunbrae", Variant::Dunbrae, K::Plain, 0, true, 1},
        {"Mockdata-Trunk-HybridDunbrae-IALPHA", Variant::Standard, K::Hybrid, 8, true, 2},
        // Unknown words, and words that only contain a known one, are ignored.
        {"mockdata-foo-bar", Variant::Standard, K::Plain, 0, false, 1},
        {"mockdata-braskx-trunks-brask ", Variant::Standard, K::Brask, 0, false, 1},
        {"mockdata-tar nel", Variant::Standard, K::Plain, 0, false, 1},
        {"mockdata-mockdata", Variant::Standard, K::Plain, 0, false, 1},
    };
    for (const auto& c : cases) {
        // Shows the address of the failing row, since all rows run through the same assertions.
        SCOPED_TRACE(c.address);
        const auto parsed = ParseVirtualIntercomAddress(c.address);
        // Stops the test on an empty result, because the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->variant, c.variant);
        EXPECT_EQ(parsed->kind, c.kind);
        EXPECT_EQ(parsed->frameIndex, c.frameIndex);
        EXPECT_EQ(parsed->useInputAlphas, c.useInputAlphas);
        EXPECT_EQ(parsed->matrixCount, c.matrixCount);
    }
}

// The first word must equal "mockdata" exactly. "mock-data" starts with the word "mock",
// "brask-mockdata" has the right word in the wrong place, and "mockdata.local" is a single longer
// word since only "-" separates. The texts "", " " and "-" leave no word at all.
TEST(VirtualIntercomAddressTest, OtherAddressesNameNoSimulation) {
    // The list holds character pointers; each is turned into a std::string for the trace and the
    // parser.
    for (const std::string address :
         {"", " ", "-", "--mock", "mock", "mock-data", "mockdatax", "mockdata2-brask", "xmockdata", "brask-mockdata",
          "host-mockdata", "mock data", "mockdata.local", "127.0.0.1", "frame.example"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(ParseVirtualIntercomAddress(address).has_value());
    }
}

} // namespace
} // namespace ArdoVizedo
