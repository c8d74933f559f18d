/*
 * Checks setup files from both ends: the 256-byte text header, the codes and positions the reader
 * reports, the limits on what a file may create, and the plan and output of the writer. Read tests
 * join a header and hand-built blocks into one string, pass it to readSetupFile with a set, and
 * look at the result code and at what the set then holds. Write tests fill a set, or read one
 * first, and inspect the block plan or the bytes. The reader fills the set block by block, so a
 * failed read can leave earlier content behind, whereas the writer is expected to clear its output
 * string when it refuses a model.
 */
#include "protocol/file/setup_file.h"
#include "protocol/file/tests/file_test_support.h"
#include "protocol/model/configuration_model_set.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Tessel::File {
namespace {

using Model::ConfigurationModelSet;
using Testing::blockHead;
using Testing::bytes;
using Testing::fullBlock;
using Testing::hex;
using Testing::lastEntryBlock;
using Testing::padding;
using Testing::plannedTypes;
using Testing::u16be;
using Testing::usualHeader;

TEST(SetupFileHeader, WritesTheUsualHeaderByteForByte) {
    SetupFileHeader header;
    header.setVersion("1.0.3");
    header.setBuildDate("Dec 16 2025");
    header.setFileKind('F');
    FileWriter out;
    ASSERT_TRUE(header.write(out));
    // 21 + 29 + 26 + 1 bytes of text, 173 padding bytes, then "-F-EOH".
    const std::string expected = std::string("Kwebedit setup file\r\n") + "Created with Version V1.0.3\r\n" +
                                 "Build Date:  Dec 16 2025\r\n" + "\x1A" + padding(173) + "-F-EOH";
    ASSERT_EQ(expected.size(), 256u);
    EXPECT_EQ(out.bytes(), expected);
    // The padding pattern starts at its first byte, offset 77, and not at a multiple of the file
    // position. With 173 = 57 * 3 + 2 bytes it ends in the middle of a repeat, on "KV" at offset
    // 248.
    EXPECT_EQ(out.bytes().substr(77, 3), "KVS");
    EXPECT_EQ(out.bytes().substr(248, 2), "KV");

    header.setCreator(SetupFileCreator::Product);
    FileWriter product;
    ASSERT_TRUE(header.write(product));
    // The creator line adds 25 bytes of text, so the padding shrinks from 173 to 148 and the
    // header keeps its 256 bytes.
    EXPECT_EQ(product.bytes(), std::string("Kwebedit setup file\r\n") + "Created using Ardo Pell\r\n" +
                                   "Created with Version V1.0.3\r\n" + "Build Date:  Dec 16 2025\r\n" + "\x1A" +
                                   padding(148) + "-F-EOH");
}

TEST(SetupFileHeader, PresetBuildDateHasTheFixedForm) {
    const SetupFileHeader header;
    // The form is that of "Dec 16 2025": 11 characters with spaces at positions 3 and 6. The
    // version has no preset, so a new header cannot be written until one is set.
    ASSERT_EQ(header.buildDate().size(), 11u);
    EXPECT_EQ(header.buildDate()[3], ' ');
    EXPECT_EQ(header.buildDate()[6], ' ');
    EXPECT_EQ(header.creator(), SetupFileCreator::Unknown);
    EXPECT_TRUE(header.version().empty());
}

TEST(SetupFileHeader, RefusesWhatWouldNotReadBack) {
    SetupFileHeader header;
    // With 240 characters of version the text alone runs past offset 250, where the closing
    // "-F-EOH" has to begin, so no padding could make it fit.
    header.setVersion(std::string(240, '1'));
    header.setFileKind('F');
    FileWriter tooLong;
    EXPECT_FALSE(header.write(tooLong));
    // A valid version is put back first, so that the missing file kind is the only reason left for
    // refusing. The next case does the reverse, with a valid kind and no version.
    header.setVersion("1.0.0");
    header.setFileKind(0);
    FileWriter noKind;
    EXPECT_FALSE(header.write(noKind));
    header.setFileKind('S');
    header.setVersion("");
    FileWriter noVersion;
    EXPECT_FALSE(header.write(noVersion));

    ConfigurationModelSet fresh; // no version, no kind yet
    std::string bytes;
    EXPECT_EQ(writeSetupFile(fresh, bytes).status, SetupFileWriteStatus::InvalidHeader);
}

TEST(SetupFileHeader, ParseVersion) {
    SetupFileHeader header;
    // A leading space and trailing letters are tolerated: "3b" gives revision 3.
    header.setVersion(" 5.12.3b");
    const VersionNumber number = header.parseVersion();
    EXPECT_EQ(number.major, 5);
    EXPECT_EQ(number.minor, 12);
    EXPECT_EQ(number.revision, 3);
    header.setVersion("5.1");
    // With one dot instead of two nothing is thrown and the major number is 0. The reader turns
    // that into an unsupported version, as the "one dot" case of the result codes shows.
    EXPECT_EQ(header.parseVersion().major, 0);
    header.setVersion("x.1.2");
    // Text that is no number and a number too large for the type throw different exceptions, the
    // same two that std::stoi uses, so a caller has to be ready for both.
    EXPECT_THROW(header.parseVersion(), std::invalid_argument);
    header.setVersion("99999999999.1.2");
    EXPECT_THROW(header.parseVersion(), std::out_of_range);
}

// One file image and the code it must give; the name is printed when a case fails.
struct ReadCase {
    const char* name;
    std::string file;
    SetupFileReadResult expected;
};

TEST(SetupFileReader, ResultCodes) {
    using R = SetupFileReadResult;
    std::string noCarriageReturn = usualHeader();
    noCarriageReturn.erase(19, 1); // first line ends in LF alone
    std::string creatorTwo = "Kwebedit setup file\r\nCreated using Ardo Pell\r\nCreated with Version V1.0\r\n"
                             "Build Date:  Dec 16 2025\r\n\x1A";
    // Padding up to offset 250 leaves exactly the six bytes of "-S-EOH", whatever the length of
    // the text before it.
    creatorTwo += padding(250 - creatorTwo.size()) + "-S-EOH";
    std::string badPadding = usualHeader();
    // Offset 100 lies behind the header text and before the closing mark, so only the padding is
    // damaged.
    badPadding[100] = 'X';
    std::string noVersion = "Kwebedit setup file\r\nBuild Date:  Dec 16 2025\r\n\x1A";
    noVersion += padding(250 - noVersion.size()) + "-F-EOH";

    // The version is judged by its major number, with 5 as the lowest accepted. The file with a
    // creator line is the exception: it carries version 1.0 and still reads. In the case of the
    // cut block, type 201 promises one entry of 8 bytes and only 3 follow, after a complete block
    // 200.
    const ReadCase cases[] = {
        {"header only", usualHeader("5.2.0"), R::Ok},
        {"old editor", usualHeader("4.9.1"), R::UnsupportedVersion},
        {"version 5", usualHeader("5.0.0"), R::Ok},
        {"one dot", usualHeader("5.1"), R::UnsupportedVersion},
        {"unparsable version", usualHeader("V.1.2"), R::Malformed},
        {"product file", creatorTwo, R::Ok},
        {"kind P", usualHeader("5.2.0", 'P'), R::UnsupportedFileKind},
        {"kind X", usualHeader("5.2.0", 'X'), R::Malformed},
        {"LF without CR", noCarriageReturn, R::Malformed},
        {"bad padding", badPadding, R::Malformed},
        {"no version", noVersion, R::Malformed},
        {"empty", "", R::Malformed},
        {"truncated header", usualHeader("5.2.0").substr(0, 253), R::Malformed},
        {"trailing garbage", usualHeader("5.2.0") + "XX", R::Malformed},
        {"trailing non-tag", usualHeader("5.2.0") + "YYYYYYYYYY", R::Malformed},
        {"block cut inside its entries",
         usualHeader("5.2.0") + blockHead(200, 1, 4) + bytes({1}) + "abcd" + blockHead(201, 1, 8) + bytes({1}) + "abc",
         R::Malformed},
        {"unknown blocks", usualHeader("5.2.0") + blockHead(123, 1, 4) + bytes({1}) + "abcd", R::Ok},
    };
    // A new set for each case is needed because reading adds to the set it is given, even when it
    // ends in an error.
    for (const ReadCase& c : cases) {
        ConfigurationModelSet set;
        EXPECT_EQ(readSetupFile(set, c.file), c.expected) << c.name;
    }
}

TEST(SetupFileReader, ReportsWhereAndWhyReadingStopped) {
    using R = SetupFileReadResult;
    const std::string header = usualHeader("5.2.0");
    const std::string firstBlock = blockHead(123, 1, 4) + bytes({1}) + "abcd";
    struct Case {
        std::string file;
        SetupFileReadReport expected;
    };
    // For a damaged block the offset is where that block begins, not where the data ran out. In
    // the fifth case that is the header plus 10 + 1 + 4 = 15 bytes of the first block. Header
    // problems are reported at offset 0, and a good read has offset 0 and an empty reason. The
    // last case stops after 8 of the 10 bytes of a block head.
    const Case cases[] = {
        {header + firstBlock, {R::Ok, 0, ""}},
        {"", {R::Malformed, 0, "no setup-file header"}},
        {usualHeader("4.9.1"), {R::UnsupportedVersion, 0, "version 4.9.1"}},
        {header + "XX", {R::Malformed, header.size(), "no block tag"}},
        {header + firstBlock + blockHead(201, 1, 8) + bytes({1}) + "abc",
         {R::Malformed, header.size() + firstBlock.size(), "block entries cut short or inconsistent"}},
        {header + blockHead(201, 1, 8).substr(0, 8), {R::Malformed, header.size(), "block header cut short"}},
    };
    for (const Case& c : cases) {
        ConfigurationModelSet set;
        SetupFileReadReport report;
        // The code is both returned and stored in the report, and the two have to agree.
        EXPECT_EQ(readSetupFile(set, c.file, report), c.expected.code) << c.expected.reason;
        EXPECT_EQ(report.code, c.expected.code) << c.expected.reason;
        EXPECT_EQ(report.offset, c.expected.offset) << c.expected.reason;
        EXPECT_EQ(report.reason, c.expected.reason);
    }
}

TEST(SetupFileReader, KeepsWhatWasReadBeforeADamagedBlock) {
    const std::string file =
        usualHeader("5.2.0") + blockHead(123, 1, 4) + bytes({1}) + "abcd" + blockHead(201, 1, 8) + bytes({1}) + "abc";
    ConfigurationModelSet set;
    // The set is not rolled back on an error: the header and the complete block 123 stay in it,
    // and only the cut block 201 is missing. Code that wants all or nothing must read into a
    // separate set and take it over after Ok.
    EXPECT_EQ(readSetupFile(set, file), SetupFileReadResult::Malformed);
    ASSERT_EQ(set.unknownBlocks.size(), 1u);
    EXPECT_EQ(set.header.version(), "5.2.0");
}

TEST(SetupFileReader, HeaderLineWithoutCarriageReturnLosesItsLastCharacter) {
    // Only the build date line ends in LF alone. The reader drops the character before the LF
    // without checking that it is a CR, so "2025" becomes "202" and the file still reads as Ok. On
    // the first line the same change makes the file malformed.
    std::string file = "Kwebedit setup file\r\nCreated with Version V5.0.0\r\nBuild Date:  Dec 16 2025\n\x1A";
    file += padding(250 - file.size()) + "-F-EOH";
    ConfigurationModelSet set;
    EXPECT_EQ(readSetupFile(set, file), SetupFileReadResult::Ok);
    EXPECT_EQ(set.header.buildDate(), "Dec 16 202");
    // Without a creator line the file is taken to come from the editor, not from an unknown
    // creator.
    EXPECT_EQ(set.header.creator(), SetupFileCreator::Editor);
}

TEST(SetupFileReader, KindPLeavesTheSetEmpty) {
    ConfigurationModelSet set;
    // The same empty block 123 is kept when it follows a header of an accepted kind, so the empty
    // list below shows that reading stopped at the header.
    EXPECT_EQ(readSetupFile(set, usualHeader("5.2.0", 'P') + blockHead(123, 0, 0)),
              SetupFileReadResult::UnsupportedFileKind);
    EXPECT_TRUE(set.unknownBlocks.empty());
}

TEST(SetupFileReader, CapabilityConflictIsReportedAfterAllBlocks) {
    ConfigurationModelSet set;
    // The capability is set before the read and the file has no configuration block to change it.
    // A set whose capabilities were left alone reads the same kind of file as Ok.
    set.capabilities.set(44, true); // AUTO_TABLE alone: the other required ones are missing
    std::istringstream in(usualHeader("5.2.0") + blockHead(123, 0, 0));
    EXPECT_EQ(readSetupFile(set, in), SetupFileReadResult::IncompatibleCapabilities);
    // The block was kept before the conflict was reported, so with this code the content of the
    // set is complete and the caller can decide what to do with it.
    EXPECT_EQ(set.unknownBlocks.size(), 1u);
}

TEST(SetupFileReader, StreamFormIsBounded) {
    ConfigurationModelSet set;
    std::istringstream in(usualHeader("5.2.0") + std::string(5000, 'X'));
    // More than 5000 bytes are offered against a limit of 1000. Exceeding it has no code of its
    // own and shows as Malformed.
    EXPECT_EQ(readSetupFile(set, in, SetupFileLimits{1000}), SetupFileReadResult::Malformed);
}

// ------------------------------------------------------------------- writer

ConfigurationModelSet withCapabilities(std::initializer_list<std::int16_t> supported) {
    // The listed capabilities are switched on in the record a new set already has. Starting from
    // an empty record would not do, since the writer refuses one that is incomplete.
    ConfigurationModelSet set;
    for (const std::int16_t index : supported) set.capabilities.set(index, true);
    return set;
}

bool contains(const std::vector<std::uint16_t>& types, std::uint16_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

TEST(SetupFileReader, HostileShapesStayBounded) {
    struct Case {
        const char* name;
        std::string blocks;
        SetupFileReadResult expected;
        std::size_t ports;
        std::size_t keptBlocks;
        std::size_t keptBytes;
        // Defaults to 0 so that rows without panels can leave it out.
        std::size_t panels = 0; // Gessa32 and Tramsel5032 records together
    };
    std::string repeated;
    // Fifty blocks of one unknown type with 1000 bytes each; the set must end up with one block of
    // 1000 bytes instead of 50,000.
    for (int i = 0; i < 50; ++i) repeated += fullBlock(123, 1000, 1, 'x');
    // Entries of known blocks are refused by their count: 2400 ports pass, 2401 do not, and
    // nothing is created for them. An unknown block has no such bound on its entries, so 60,000 of
    // one byte are kept, but as a single block and not as 60,000 records.
    const Case cases[] = {
        {"trims of the last port the format has", fullBlock(19, 2400, 2), SetupFileReadResult::Ok, 2400, 0, 0},
        {"trims of one port more", fullBlock(19, 2401, 2), SetupFileReadResult::Malformed, 0, 0, 0},
        {"crosspoint rows of 23200 ports", fullBlock(21, 23200, 2), SetupFileReadResult::Malformed, 0, 0, 0},
        {"ports of 23200 ports", fullBlock(5, 23200, 8), SetupFileReadResult::Malformed, 0, 0, 0},
        {"one-byte entries of an unknown block", fullBlock(123, 60000, 1, 'x'), SetupFileReadResult::Ok, 0, 1, 60000},
        {"the same unknown type again and again", repeated, SetupFileReadResult::Ok, 0, 1, 1000},
        {"four-byte panels of every port", fullBlock(121, 2400, 4), SetupFileReadResult::Ok, 0, 0, 0, 2400},
        {"four-byte panels beyond the ports", fullBlock(121, 60000, 4), SetupFileReadResult::Malformed, 0, 0, 0},
        {"Gessa32 panels beyond the ports", fullBlock(89, 2401, 4), SetupFileReadResult::Malformed, 0, 0, 0},
        {"Tramsel32 panels beyond the ports", fullBlock(79, 2401, 4), SetupFileReadResult::Malformed, 0, 0, 0},
        {"Tovin102 panels beyond the ports", fullBlock(33, 2401, 4), SetupFileReadResult::Malformed, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ConfigurationModelSet set;
        EXPECT_EQ(readSetupFile(set, usualHeader("5.2.0") + c.blocks), c.expected) << c.name;
        EXPECT_EQ(set.ports.size(), c.ports) << c.name;
        EXPECT_EQ(set.gessa32s.size() + set.tramsel5032s.size(), c.panels) << c.name;
        // This has to be an ASSERT, because the first element is used below and a wrong size must
        // end the test before that.
        ASSERT_EQ(set.unknownBlocks.size(), c.keptBlocks) << c.name;
        if (c.keptBlocks > 0) {
            EXPECT_EQ(set.unknownBlocks[0]->keptBytes(), c.keptBytes) << c.name;
        }
    }
}

/// Records a read created: functions of matrix 0 and resource records.
std::size_t recordsHeld(const ConfigurationModelSet& set) {
    // A resource usually counts twice, once as a record here and once as a function in the loop
    // below: 999 IFBs give 1998. Ports held in set.ports are not part of the sum.
    std::size_t records = set.partyLines.size() + set.ifbs.size() + set.specialLists.size() +
                          set.ifbSpecialLists.size() + set.assignmentGroups.size() + set.relays.size() +
                          set.isos.size() + set.uplResources.size() + set.autoDials.size() + set.digitalInputs.size() +
                          set.dims.size();
    // Every matrix in the set is counted, so functions created under a matrix other than 0 would
    // show in the total as well.
    for (const auto& [matrix, lists] : set.matrices) {
        for (const auto& [type, list] : lists) records += list.functions.size();
    }
    return records;
}

/// An enhanced description block of `count` functions of one type, all present.
std::string enhancedDescriptions(std::uint8_t functionType, std::uint16_t count) {
    // The head keeps only the low 16 bits of the length. For 999 entries it is 125 + 63936 + 5 =
    // 64066 and fits; for 2400 it is 153905 and wraps to 22833, and the reader must still accept
    // the block.
    const std::size_t length = (count + 7u) / 8u + 64u * count + 5u;
    return blockHead(117, 1, static_cast<std::uint16_t>(length & 0xFFFF)) + bytes({1, 0, functionType}) + u16be(count) +
           bytes({5}) + std::string((count + 7u) / 8u, '\xFF') + std::string(64u * count, '\0');
}

// Blocks of one entry per resource read up to the most resources of that kind
// an intercom holds (999 lists, 256 relays and digital inputs, 2400 ports and
// their input alphas, 256 matrices) and are refused, with nothing created,
// one entry beyond it: a small file cannot make the model thousands of times
// larger than any intercom.
TEST(SetupFileReader, ResourceBlocksStopAtTheMostAnIntercomHolds) {
    struct Family {
        const char* name;
        std::vector<std::uint16_t> types;
        std::uint16_t entryBytes;
        // The highest entry count that is accepted. Each type is read once with this count and
        // once with one more.
        std::uint16_t bound;
        std::size_t recordsPerEntry; // a function, and a resource record for most lists
    };
    // The bound belongs to the kind of resource and not to the block layout, which is why port,
    // relay and digital input variants stand in rows of their own. Special-list functions use 6
    // bytes, the size of an entry that has its count and closing bytes but no function.
    const Family families[] = {
        {"IFBs", {2}, 14, 999, 2},
        {"party lines", {6}, 261, 999, 2},
        {"party lines of 2400 ports", {142}, 605, 999, 2},
        {"special lists", {8}, 133, 999, 2},
        {"special lists of 2400 ports", {143}, 305, 999, 2},
        {"special-list functions", {41}, 6, 999, 1},
        {"assignment groups", {69}, 811, 999, 2},
        {"IFB special lists", {74}, 73, 999, 2},
        {"relays", {7}, 9, 256, 2},
        {"ISOs", {3}, 8, 999, 2},
        {"UPL resources", {35}, 5, 999, 2},
        {"auto dials", {42}, 37, 999, 2},
        {"long auto dials", {115}, 69, 999, 2},
        {"digital inputs", {0}, 10, 256, 1},
        {"DIMs", {1}, 142, 999, 1},
        {"DIMs of 2400 ports", {141}, 332, 999, 1},
        {"alphas", {10, 11, 12, 15, 36, 43, 70, 75}, 45, 999, 1},
        {"port and input alphas", {13, 18}, 45, 2400, 1},
        {"relay alphas", {14}, 45, 256, 1},
        {"wide alphas", {49, 50, 51, 52, 54, 55, 72, 77}, 52, 999, 1},
        {"wide port and input alphas", {47, 48}, 52, 2400, 1},
        {"wide relay alphas", {53}, 52, 256, 1},
        {"descriptions", {24, 25, 26, 27, 30, 37, 44, 71, 76}, 24, 999, 1},
        {"port descriptions", {23}, 24, 2400, 1},
        {"relay and digital input descriptions", {28, 29}, 24, 256, 1},
        {"wide descriptions", {59, 60, 61, 62, 65, 67, 68, 73, 78}, 48, 999, 1},
        {"wide port descriptions", {58}, 48, 2400, 1},
        {"wide relay and digital input descriptions", {63, 64}, 48, 256, 1},
        {"colours", {94, 95, 96, 98, 99, 100, 105}, 8, 999, 1},
        {"port colours", {93}, 8, 2400, 1},
        {"relay colours", {97}, 8, 256, 1},
        {"matrix names", {133, 134}, 18, 256, 1},
    };
    const auto read = [](const std::string& blocks, SetupFileReadResult expected, std::size_t records,
                         const std::string& name) {
        // Each read starts from an empty set, so the number of records is exactly what this one
        // block created.
        ConfigurationModelSet set;
        EXPECT_EQ(readSetupFile(set, usualHeader("5.2.0") + blocks), expected) << name;
        EXPECT_EQ(recordsHeld(set), records) << name;
    };
    for (const Family& f : families) {
        for (const std::uint16_t type : f.types) {
            const std::string name = std::string(f.name) + " (block type " + std::to_string(type) + ")";
            // For relays this expects 256 * 2 = 512 records from a full block. With 257 entries on
            // the next line it expects none, so the count must be checked before the first record
            // is made.
            read(fullBlock(type, f.bound, f.entryBytes), SetupFileReadResult::Ok, f.bound * f.recordsPerEntry, name);
            read(fullBlock(type, f.bound + 1, f.entryBytes), SetupFileReadResult::Malformed, 0, name + " beyond");
        }
    }
    // Here the bound depends on the function type inside the block: type 9 stops at 999, type 0,
    // the ports, at 2400.
    read(enhancedDescriptions(9, 999), SetupFileReadResult::Ok, 999, "enhanced descriptions");
    read(enhancedDescriptions(9, 1000), SetupFileReadResult::Malformed, 0, "enhanced descriptions beyond");
    read(enhancedDescriptions(0, 2400), SetupFileReadResult::Ok, 2400, "enhanced port descriptions");
    read(enhancedDescriptions(0, 2401), SetupFileReadResult::Malformed, 0, "enhanced port descriptions beyond");
}

// Gain rows are as long as the ports and party lines the model holds, not as
// the highest index: a lone record at a high index cannot make every row of
// every port that long.
TEST(SetupFileWriter, GainRowsFollowTheCountsHeld) {
    struct Case {
        const char* name;
        std::string blocks;
        std::size_t ports;
        std::size_t partyLines;
        std::string expectedHead;  // the gain block's head as written
        std::size_t writtenAtMost; // rows padded to the highest index wrote far more
    };
    // Row count and row length follow different rules. The number of rows still runs to the
    // highest index, so a lone port at index 2399 gives 2400, but the row length is the number of
    // records held, here 1. In the first case, rows of 999 bytes for 2400 ports would add about
    // 2.4 MB to the 5.76 MB and break the limit of 8 MB.
    const Case cases[] = {
        {"every port, one party line at the highest index", fullBlock(19, 2400, 2) + lastEntryBlock(6, 999, 261), 2400,
         1, blockHead(22, 2400, 1), 8'000'000}, // 5.76 MB of it the crosspoint rows of 2400 ports
        {"one port at the highest index with its crosspoints",
         lastEntryBlock(19, 2400, 2) + lastEntryBlock(21, 2400, 2400), 1, 0, blockHead(21, 2400, 1), 100'000},
    };
    for (const auto& c : cases) {
        ConfigurationModelSet set;
        ASSERT_EQ(readSetupFile(set, usualHeader("5.2.0") + c.blocks), SetupFileReadResult::Ok) << c.name;
        EXPECT_EQ(set.ports.size(), c.ports) << c.name;
        EXPECT_EQ(set.partyLines.size(), c.partyLines) << c.name;
        std::string written;
        ASSERT_TRUE(writeSetupFile(set, written)) << c.name;
        EXPECT_NE(written.find(c.expectedHead), std::string::npos) << c.name;
        EXPECT_LE(written.size(), c.writtenAtMost) << c.name;
    }
}

TEST(SetupFileWriter, PlanFollowsCountsAndCapabilities) {
    ConfigurationModelSet set = withCapabilities({});
    const std::vector<std::uint16_t> basic = plannedTypes(set);
    // Types 1 and 6 are absent because the set has no DIMs and no party lines; a count of zero
    // leaves their blocks out of the plan.
    const std::vector<std::uint16_t> expected = {0,  2,  3,  5,  7,  8,  9,  10, 11, 12, 14, 15, 18, 19, 21, 22,
                                                 23, 24, 25, 26, 27, 28, 29, 32, 34, 35, 36, 37, 39, 84, 111};
    EXPECT_EQ(basic, expected);

    // 1200 ports do not fit the 1024 bits of a plain bitmap, so the 2400-port types replace the
    // plain ones. The party line and DIM counts must be above zero, or types 141 and 142 would not
    // be planned at all.
    set.configuration.portCount = 1200;
    set.configuration.partyLineCount = 4;
    set.configuration.interpanelDimCount = 2;
    const std::vector<std::uint16_t> wide = plannedTypes(set);
    for (const std::uint16_t type : {141, 142, 143, 144}) EXPECT_TRUE(contains(wide, type)) << type;
    for (const std::uint16_t type : {1, 6, 8, 9}) EXPECT_FALSE(contains(wide, type)) << type;

    ConfigurationModelSet unicode = withCapabilities({61, 73, 75, 177});
    const std::vector<std::uint16_t> types = plannedTypes(unicode);
    for (const std::uint16_t type : {47, 49, 68, 69, 72, 73, 74, 77, 78, 118, 119})
        EXPECT_TRUE(contains(types, type)) << type;
    // Types 48 and 55 are wide alphas like 47 and 49 but are not planned here, so wide blocks are
    // not switched on as one group.
    for (const std::uint16_t type : {0, 9, 48, 55, 65}) EXPECT_FALSE(contains(types, type)) << type;
}

TEST(SetupFileWriter, EnhancedDescriptionsComeInRunsOf896) {
    ConfigurationModelSet set = withCapabilities({165});
    auto& ports = ConfigurationModelSet::functionList(set.functionLists(0), 0);
    // The runs follow the functions in the port list; the port count of the configuration is not
    // set here.
    for (std::uint16_t i = 0; i < 2000; ++i) ports.functions.try_emplace(i, 0, i);
    std::vector<BlockDescriptor> plan;
    ASSERT_TRUE(buildWritePlan(set, plan));
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> runs;
    for (const BlockDescriptor& d : plan) {
        if (d.blockType == 117) {
            EXPECT_EQ(d.functionType, 0);
            runs.emplace_back(d.descriptionKind, d.firstIndex, d.count);
        }
    }
    // 2000 ports split into 896 + 896 + 208, with the last run starting at 1792. All runs of
    // description kind 2 come before those of kind 5. At 64 bytes an entry, a run of 896 takes
    // 57,344 bytes and stays within a 16-bit length.
    const decltype(runs) expected = {{2, 0, 896}, {2, 896, 896}, {2, 1792, 208},
                                     {5, 0, 896}, {5, 896, 896}, {5, 1792, 208}};
    EXPECT_EQ(runs, expected);
}

TEST(SetupFileWriter, RefusesAnIncompleteCapabilityRecord) {
    ConfigurationModelSet set;
    set.capabilities = Model::IntercomCapabilitiesModel(Model::IntercomCapabilitiesModel::Map{});
    std::string bytes = "stale";
    // The header has no version or kind either, so this status also shows that capabilities are
    // checked before the header.
    EXPECT_EQ(writeSetupFile(set, bytes).status, SetupFileWriteStatus::IncompleteCapabilities);
    EXPECT_TRUE(bytes.empty());
}

TEST(SetupFileWriter, UnknownBlocksAreKeptButNotWrittenBack) {
    // Every planned type has a class of its own, so a kept block of a type
    // the system cannot interpret never reaches the written file.
    const std::string file = usualHeader("5.2.0") + blockHead(123, 1, 4) + bytes({1}) + "abcd";
    ConfigurationModelSet set;
    ASSERT_EQ(readSetupFile(set, file), SetupFileReadResult::Ok);
    ASSERT_EQ(set.unknownBlocks.size(), 1u);
    std::string out;
    ASSERT_TRUE(writeSetupFile(set, out));
    // The whole ten-byte head is searched for, since the type number alone could turn up anywhere
    // in the file.
    EXPECT_EQ(out.find(blockHead(123, 1, 4)), std::string::npos);
}

TEST(SetupFileWriter, AnIndexBeyondA16BitCountIsRefused) {
    ConfigurationModelSet set = withCapabilities({});
    set.header.setVersion("1.0.0");
    set.header.setFileKind('F');
    // Index 0xFFFF needs a count of 65536, one more than 16 bits can hold. The header is filled in
    // above so that the write gets as far as the blocks.
    Testing::function(set, 0, 0xFFFF);
    std::string bytes;
    const SetupFileWriteResult result = writeSetupFile(set, bytes);
    EXPECT_EQ(result.status, SetupFileWriteStatus::InvalidModel);
    // The message has to name the block type that failed, as the status alone does not tell which
    // part of the model is at fault.
    EXPECT_NE(result.message.find("block type 18"), std::string::npos) << result.message;
    EXPECT_TRUE(bytes.empty());
}

TEST(SetupFileWriter, StreamFailureIsReported) {
    ConfigurationModelSet set;
    set.header.setVersion("1.0.0");
    set.header.setFileKind('F');
    std::ostringstream broken;
    // The stream is broken before the first byte, so the set itself is valid, and the second write
    // below succeeds with the same set.
    broken.setstate(std::ios::badbit);
    EXPECT_EQ(writeSetupFile(set, broken).status, SetupFileWriteStatus::StreamFailed);
    std::ostringstream good;
    EXPECT_TRUE(writeSetupFile(set, good));
    EXPECT_EQ(good.str().substr(0, 21), "Kwebedit setup file\r\n");
}

} // namespace
} // namespace Tessel::File

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Tessel::File {
namespace {

TEST(SetupFileReader, FuzzSeedsAreWellFormedFiles) {
    const char* root = std::getenv("ARDO_SOURCE_DIR");
    // Without the variable the corpus cannot be located, and the test is skipped instead of
    // failing. If the variable is set but the directory is missing, directory_iterator throws and
    // the test fails.
    if (!root) GTEST_SKIP() << "ARDO_SOURCE_DIR not set";
    const std::filesystem::path corpus = std::filesystem::path(root) / "protocol/file/fuzz/setup_file_fuzz_corpus";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode is needed: text mode on Windows would change the CR LF pairs and take the
        // 0x1A byte in the header as the end of the file.
        std::ifstream in(entry.path(), std::ios::binary);
        ConfigurationModelSet set;
        EXPECT_EQ(readSetupFile(set, in), SetupFileReadResult::Ok) << entry.path();
        ++seeds;
    }
    // An empty directory would otherwise pass, as the loop would have checked nothing.
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace Tessel::File
