/*
 * Checks what a settings file on disk turns into: the values announced on load, the connection
 * string refused, the log level handed on and the file left after a save. The tests work on a
 * SettingsFixture of their own, usually in the order write a file, load(), check what the fixture
 * recorded, save(), read the file back as JSON. The table test sends the entries of rows() through
 * one fixed sequence; the others cover single rules such as permissions, setters and certificate
 * pins. A MessageCapture has to exist before the call whose warnings are checked.
 */
#include "desktop/app/tests/message_capture.h"
#include "desktop/services/tests/settings_fixture.h"

#include <QJsonArray>

#include <functional>

#include <sys/stat.h>

namespace tavro_desktopclient::testing {
namespace {

using ChangedAction = ApplicationSettingsService::ApplicationSettingsChangedAction;

// Kept in sorted order, because QJsonObject::keys() returns its keys sorted and the test compares
// the two lists as they are. A new setting has to be added here at its sorted place.
const QStringList allKeys = {
    "defaultFileLocation",       "forceUpperCaseAlphasAscii", "forceUpperCaseAlphasUnicode",
    "intercomConnectionHistory", "isSortedByAlpha",           "logLevel",
    "preferredAlphaLength",      "resourceSearchHistory",     "startupLayout",
    "useKeyPanelAlphaLength",    "vizedoCertificatePins",     "vizedoCertificatePinsByUse",
    "vizedoConnectionString",
};

// Repeats the pair 32 times with colons between, 95 characters in all: "0A" gives "0A:0A:" and so
// on. The case of the pair is kept, which lets a test build a malformed lower-case value.
QString fingerprint(const char* pair) { return QStringList(32, QString::fromLatin1(pair)).join(u':'); }

QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(); }

// Builds a file that holds this one setting, so the load also has to cope with the absence of all
// the others.
QByteArray withKey(const char* key, const QJsonValue& value) { return json(QJsonObject{{key, value}}); }

// Counts from 1, so 12 texts run from "search 1" to "search 12".
QJsonArray numberedTexts(int count) {
    QJsonArray texts;
    for (int i = 1; i <= count; ++i) texts.append(QStringLiteral("search %1").arg(i));
    return texts;
}

// 25 records; those at 3, 7, 11, 15 and 19 are the oldest logins.
QJsonArray twentyFiveRecords() {
    QJsonArray records;
    for (int i = 0; i < 25; ++i) {
        // Record 3 gets time 5 and record 4 gets 1004; record 23 also leaves remainder 3 but lies
        // past the limit and gets 1023. The old logins are spread among the others, so dropping by
        // age gives a different result from cutting off either end of the list.
        const int time = i % 4 == 3 && i < 20 ? 5 : 1000 + i;
        records.append(QJsonObject{{"lastConnectionTimestamp", QString::number(time)},
                                   {"intercomName", QStringLiteral("frame %1").arg(i)}});
    }
    return records;
}

// Two overloads, one for loaded records and one for the JSON array, so that both can be compared
// with the same list of expected names.
QStringList namesOf(const QList<IntercomConnectionHistoryRecord>& records) {
    QStringList names;
    for (const auto& record : records) names.append(record.intercomName);
    return names;
}

QStringList namesOf(const QJsonArray& records) {
    QStringList names;
    // A record without a text name yields an empty name, which shows up as a mismatch in the
    // comparison.
    for (const QJsonValue record : records) names.append(record.toObject().value("intercomName").toString());
    return names;
}

// The 25 records less the five with time 5 leave 20. They stay in the order of the file and are
// not sorted by time.
const QStringList keptOfTwentyFive = {
    "frame 0",  "frame 1",  "frame 2",  "frame 4",  "frame 5",  "frame 6",  "frame 8",
    "frame 9",  "frame 10", "frame 12", "frame 13", "frame 14", "frame 16", "frame 17",
    "frame 18", "frame 20", "frame 21", "frame 22", "frame 23", "frame 24",
};

// The log level is not checked here because the test compares it separately, through the levels
// the fixture recorded. The fixture is needed for the default file folder, which depends on its
// profile.
void expectDefaults(const ChangedAction& action, const SettingsFixture& fixture) {
    EXPECT_EQ(action.vizedoConnectionString, "127.0.0.1:7882");
    EXPECT_EQ(action.preferredAlphaLength, 0);
    EXPECT_FALSE(action.isSortedByAlpha);
    EXPECT_TRUE(action.useKeyPanelAlphaLength);
    EXPECT_TRUE(action.forceUpperCaseAlphasAscii);
    EXPECT_TRUE(action.forceUpperCaseAlphasUnicode);
    EXPECT_TRUE(action.resourceSearchHistory.isEmpty());
    EXPECT_TRUE(action.intercomConnectionHistory.isEmpty());
    EXPECT_EQ(action.startupLayout, "");
    EXPECT_EQ(action.defaultFileLocation, fixture.profile().intercomFilesFolder());
}

// Looks at the raw JSON, so a default that is in effect but not written fails here. It covers only
// some of the keys; that all of them are present is checked against allKeys.
void expectDefaultsWritten(const QJsonObject& file) {
    EXPECT_EQ(file["vizedoConnectionString"], "127.0.0.1:7882");
    EXPECT_EQ(file["logLevel"], "DEBUG");
    EXPECT_EQ(file["preferredAlphaLength"], 0);
    EXPECT_EQ(file["isSortedByAlpha"], false);
    EXPECT_EQ(file["useKeyPanelAlphaLength"], true);
    EXPECT_EQ(file["startupLayout"], "");
    EXPECT_EQ(file["resourceSearchHistory"], QJsonArray());
    EXPECT_EQ(file["intercomConnectionHistory"], QJsonArray());
    EXPECT_EQ(file["vizedoCertificatePins"], QJsonObject());
}

// One case of the table test: the file to start from and what must follow from it. The two
// callbacks default to the checks for default values, so a row that names only its first four
// fields expects the defaults both in effect and on disk, as the rows for alpha length 2.5 and 7
// do.
struct Row {
    const char* name;
    std::optional<QByteArray> file; // nothing: no settings file
    // Compared as a list of no or one entry with everything the fixture recorded, so a second
    // report of the same text fails too.
    std::optional<QString> refused; // the connection string reported invalid
    // The missing file hands on no level. The text "warning" gives 4 and is written back in
    // capitals; the unknown "VERBOSE" gives 2 and is written back as DEBUG.
    std::optional<qint32> level;    // the log level handed on
    std::function<void(const ChangedAction&, const SettingsFixture&)> loaded = expectDefaults;
    std::function<void(const QJsonObject&)> written = expectDefaultsWritten; // after an orderly exit
    // Stays false where only single entries inside an array or the pins object are bad; a whole
    // setting of the wrong type sets it.
    bool keptAside = false;       // the original bytes survive beside the new file
    // Read only when keptAside is set, and has to be given then. A part of the message is enough,
    // which is why the parse error row can leave out the byte number.
    const char* reason = nullptr; // in the warning that names an unusable file
};

// The table is built once, at the first call, while its callbacks run only when the test reaches
// their row.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"missing file", std::nullopt, std::nullopt, std::nullopt},
        {"empty file", "", "", 2, expectDefaults, expectDefaultsWritten, true, "(empty)"},
        {"array root", "[1, 2]", "", 2, expectDefaults, expectDefaultsWritten, true, "(its root is not an object)"},
        {"parse error", "{\"logLevel\": \"INFO\",", "", 2, expectDefaults, expectDefaultsWritten, true, " at byte "},
        {"over the bound", withKey("startupLayout", QString(SettingsFile::maxBytes, u'x')), "", 2, expectDefaults,
         expectDefaultsWritten, true, "(larger than 1 MiB)"},
        {"wrong types",
         json({{"vizedoConnectionString", 7882},
               {"preferredAlphaLength", "2"},
               {"isSortedByAlpha", 1},
               {"logLevel", 4},
               {"useKeyPanelAlphaLength", "false"},
               {"startupLayout", true},
               {"resourceSearchHistory", "abc"},
               {"intercomConnectionHistory", QJsonObject{}},
               {"vizedoCertificatePins", QJsonArray{}}}),
         "", 2, expectDefaults, expectDefaultsWritten, true,
         "(values of the wrong type: vizedoConnectionString, preferredAlphaLength, logLevel, isSortedByAlpha, "
         "useKeyPanelAlphaLength, startupLayout, resourceSearchHistory, intercomConnectionHistory, "
         "vizedoCertificatePins)"},
        {"one wrong type among good values",
         json({{"vizedoConnectionString", "127.0.0.1:7890"}, {"isSortedByAlpha", "yes"}}), std::nullopt, 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             // One bad value costs only itself: the good connection string is in effect and is
             // written back, although the file as a whole is kept aside.
             EXPECT_EQ(action.vizedoConnectionString, "127.0.0.1:7890");
             EXPECT_FALSE(action.isSortedByAlpha);
         },
         [](const QJsonObject& file) { EXPECT_EQ(file["vizedoConnectionString"], "127.0.0.1:7890"); }, true,
         "(values of the wrong type: isSortedByAlpha)"},
        {"12 search texts", withKey("resourceSearchHistory", numberedTexts(12)), "", 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             // The texts are kept from the front of the list: of 12, "search 11" and "search 12"
             // are dropped.
             QStringList first10;
             for (int i = 1; i <= 10; ++i) first10.append(QStringLiteral("search %1").arg(i));
             EXPECT_EQ(action.resourceSearchHistory, first10);
         },
         [](const QJsonObject& file) { EXPECT_EQ(file["resourceSearchHistory"].toArray().size(), 10); }},
        {"search texts among other values", withKey("resourceSearchHistory", QJsonArray{5, "abc"}), "", 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             // The number 5 is skipped and the text beside it survives. This row expects no file
             // kept aside, unlike the row where the whole setting is a text instead of an array.
             EXPECT_EQ(action.resourceSearchHistory, QStringList{"abc"});
         },
         [](const QJsonObject& file) { EXPECT_EQ(file["resourceSearchHistory"], QJsonArray{"abc"}); }},
        {"25 history entries", withKey("intercomConnectionHistory", twentyFiveRecords()), "", 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             // The connection history is cut to 20 by age, unlike the search texts, which are cut
             // by position.
             EXPECT_EQ(namesOf(action.intercomConnectionHistory), keptOfTwentyFive);
         },
         [](const QJsonObject& file) {
             EXPECT_EQ(namesOf(file["intercomConnectionHistory"].toArray()), keptOfTwentyFive);
         }},
        {"history record fields",
         withKey("intercomConnectionHistory",
                 QJsonArray{QJsonObject{{"lastConnectionTimestamp", "4294967295"},
                                        {"intercomName", "North"},
                                        {"connectionString", "10.1.1.1"},
                                        {"intercomType", 3},
                                        {"intercomPortCount", 96},
                                        {"partnerConnectionString", "10.1.1.2"}},
                            QJsonObject{{"lastConnectionTimestamp", 1700000000}, {"intercomType", 2.5}},
                            QJsonObject{{"lastConnectionTimestamp", "4294967296"}, {"intercomPortCount", 1e12}}, 7}),
         "", 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             // The first record holds the largest time that fits in 32 bits. The second has a
             // number where the time should be text and 2.5 as its type; the third has a time one
             // too large and a port count of 1e12. Their bad fields fall back to defaults, and the
             // bare 7 becomes a default record instead of being dropped.
             const QList<IntercomConnectionHistoryRecord> expected = {
                 {4294967295u, "North", "10.1.1.1", 3, 96, "10.1.1.2"}, {}, {}, {}};
             EXPECT_EQ(action.intercomConnectionHistory, expected);
         },
         [](const QJsonObject& file) {
             const QJsonObject first = file["intercomConnectionHistory"].toArray().at(0).toObject();
             // The whole object is compared, so an extra field would fail as well; the time goes
             // back to the file as text, not as a number.
             EXPECT_EQ(first, (QJsonObject{{"lastConnectionTimestamp", "4294967295"},
                                           {"intercomName", "North"},
                                           {"connectionString", "10.1.1.1"},
                                           {"intercomType", 3},
                                           {"intercomPortCount", 96},
                                           {"partnerConnectionString", "10.1.1.2"}}));
             // Default records are written like any other, so four entries in give four entries
             // out.
             EXPECT_EQ(file["intercomConnectionHistory"].toArray().size(), 4);
         }},
        {"level warning", json({{"vizedoConnectionString", "127.0.0.1:7882"}, {"logLevel", "warning"}}), std::nullopt,
         4, expectDefaults, [](const QJsonObject& file) { EXPECT_EQ(file["logLevel"], "WARNING"); }},
        {"unknown level", json({{"vizedoConnectionString", "127.0.0.1:7882"}, {"logLevel", "VERBOSE"}}), std::nullopt,
         2, expectDefaults, [](const QJsonObject& file) { EXPECT_EQ(file["logLevel"], "DEBUG"); }},
        {"alpha length 2.5", withKey("preferredAlphaLength", 2.5), "", 2},
        {"alpha length 7", withKey("preferredAlphaLength", 7), "", 2},
        {"alpha length 3 and flags",
         json({{"preferredAlphaLength", 3},
               {"isSortedByAlpha", true},
               {"forceUpperCaseAlphasUnicode", false},
               {"startupLayout", "mine"},
               {"defaultFileLocation", "/srv/setups"}}),
         "", 2,
         [](const ChangedAction& action, const SettingsFixture&) {
             EXPECT_EQ(action.preferredAlphaLength, 3);
             EXPECT_TRUE(action.isSortedByAlpha);
             EXPECT_FALSE(action.forceUpperCaseAlphasUnicode);
             // This key is absent from the file, so it has to keep its default while its Unicode
             // counterpart changes; mixing up the two would show here.
             EXPECT_TRUE(action.forceUpperCaseAlphasAscii);
             EXPECT_EQ(action.startupLayout, "mine");
             EXPECT_EQ(action.defaultFileLocation, "/srv/setups");
         },
         [](const QJsonObject& file) {
             // A value accepted on load has to survive the save unchanged.
             EXPECT_EQ(file["preferredAlphaLength"], 3);
             EXPECT_EQ(file["isSortedByAlpha"], true);
             EXPECT_EQ(file["forceUpperCaseAlphasUnicode"], false);
             EXPECT_EQ(file["startupLayout"], "mine");
             EXPECT_EQ(file["defaultFileLocation"], "/srv/setups");
         }},
        {"pins good, malformed and too many",
         {},
         std::nullopt,
         2,
         [](const ChangedAction&, const SettingsFixture&) {},
         [](const QJsonObject& file) {
             const QJsonObject pins = file["vizedoCertificatePins"].toObject();
             EXPECT_EQ(pins.size(), 32);
             EXPECT_EQ(pins["10.0.0.1:7882"], fingerprint("0A"));
             EXPECT_FALSE(pins.contains("gateway.local:7882"));
             // The endpoint is well formed here; the pin is refused for its lower-case fingerprint
             // alone.
             EXPECT_FALSE(pins.contains("10.0.0.2:7882"));
             // A file without an order of use names every pin in it.
             EXPECT_EQ(file["vizedoCertificatePinsByUse"].toArray().size(), 32);
         }},
    };
    return table;
}

// The pins row's file: two malformed pins, then 34 good ones of which the
// first 32 (in key order) are kept.
QByteArray pinsFile() {
    // Each of these two has a single fault: a host name in place of an address, then lower-case
    // digits in the fingerprint.
    QJsonObject pins{{"gateway.local:7882", fingerprint("0B")}, {"10.0.0.2:7882", fingerprint("0b")}};
    pins.insert("10.0.0.1:7882", fingerprint("0A"));
    // Starting at 100 gives every last octet three digits, so the text order of the keys matches
    // their numeric order.
    for (int i = 0; i < 33; ++i) pins.insert(QStringLiteral("10.0.1.%1:7882").arg(100 + i), fingerprint("FF"));
    return json({{"vizedoConnectionString", "127.0.0.1:7882"}, {"vizedoCertificatePins", pins}});
}

TEST(ApplicationSettingsFile, TableOfFilesGivesActionsLevelAndFileAfterExit) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row keeps files and recorded calls from carrying over to the
        // next.
        SettingsFixture fixture;
        // The pins row leaves its file field empty and is recognised by its name, so that name has
        // to go on starting with "pins", and no other row's name may.
        const bool pinsRow = std::string_view(row.name).starts_with("pins");
        const std::optional<QByteArray> original = pinsRow ? pinsFile() : row.file;
        if (original) fixture.writeFile(*original);

        // Made before load() and kept past save(), because the warning about the file comes from
        // the first and the note about the move from the second.
        MessageCapture capture;
        fixture.service().load();

        // One load gives exactly one action. This has to be an ASSERT, since front() below needs
        // an element.
        ASSERT_EQ(fixture.changed.size(), 1u);
        row.loaded(fixture.changed.front(), fixture);
        // Filtering on the path and the phrase leaves out unrelated messages, so the count is the
        // number of warnings about this file.
        const QStringList unusable = capture.messages.filter(fixture.profile().settingsFile() + " cannot be used");
        ASSERT_EQ(unusable.size(), row.keptAside ? 1 : 0) << capture.messages.join('\n').toStdString();
        if (row.keptAside) {
            EXPECT_TRUE(unusable.front().contains(row.reason)) << unusable.front().toStdString();
        }
        EXPECT_EQ(fixture.refused, row.refused ? std::vector<QString>{*row.refused} : std::vector<QString>{});
        EXPECT_EQ(fixture.levelsHandedOn, row.level ? std::vector<qint32>{*row.level} : std::vector<qint32>{});
        if (pinsRow) {
            EXPECT_EQ(fixture.service().certificatePin("10.0.0.1:7882"), fingerprint("0A"));
            EXPECT_EQ(fixture.service().certificatePin("10.0.0.2:7882"), "");
        }

        // Only this write moves an unusable file aside; load() merely marks it.
        fixture.service().save();

        const QJsonObject written = fixture.fileObject();
        EXPECT_EQ(written.keys(), allKeys);
        row.written(written);
        const QStringList aside = fixture.filesKeptAside();
        ASSERT_EQ(aside.size(), row.keptAside ? 1 : 0);
        if (row.keptAside) {
            EXPECT_EQ(capture.messages.filter("Kept the unreadable settings file as").size(), 1);
            QFile kept(fixture.profile().ardoFolder() + aside.front());
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // The bytes have to match exactly. The original can be dereferenced because the rows
            // that set keptAside also give a file.
            EXPECT_EQ(kept.readAll(), *original);
        }
    }
}

TEST(ApplicationSettingsFile, ConnectionStringsAreCheckedAndTheOldPortMoves) {
    // The cases stand on both sides of each limit: ports 1053 and 1054, 65535 and 65536, and an
    // octet of 256. Port 18080 contains the digits 8080 but stays as it is, which shows that the
    // port is compared as a number and not replaced as text.
    const std::pair<const char*, const char*> cases[] = {
        // file text, value in effect ("" : refused, the default stays)
        {"10.0.0.1:1053", ""},
        {"10.0.0.1:1054", "10.0.0.1:1054"},
        {"10.0.0.1:65535", "10.0.0.1:65535"},
        {"10.0.0.1:65536", ""},
        {"a.b.c.d:7882", ""},
        {"1.2.3.:7882", ""},
        {"1.2.3.4:+7882", ""},
        {"gateway.local:7882", ""},
        {"10.0.0.1", ""},
        {"10.0.0.256:7882", ""},
        {"1.2.3.4:7882:1", ""},
        {"192.168.1.20:8080", "192.168.1.20:7882"},
        {"10.0.0.5:18080", "10.0.0.5:18080"},
        {"80.80.80.80:8081", "80.80.80.80:8081"},
    };
    for (const auto& [text, effective] : cases) {
        SCOPED_TRACE(text);
        SettingsFixture fixture;
        fixture.writeFile(withKey("vizedoConnectionString", text));
        fixture.service().load();
        // An empty expected value marks a refused text. The default endpoint then has to be in
        // effect and the text has to be reported exactly as it stood in the file.
        const bool accepted = *effective != '\0';
        ASSERT_EQ(fixture.changed.size(), 1u);
        EXPECT_EQ(fixture.changed.front().vizedoConnectionString, accepted ? effective : "127.0.0.1:7882");
        EXPECT_EQ(fixture.refused, accepted ? std::vector<QString>{} : std::vector<QString>{text});
        fixture.service().save();
        EXPECT_EQ(fixture.fileObject()["vizedoConnectionString"], accepted ? effective : "127.0.0.1:7882");
    }
}

// What is no regular file is not read: a folder cannot be opened for reading
// (even by root), and a FIFO would hold the start until a writer came.
TEST(ApplicationSettingsFile, FileThatCannotBeOpenedIsKeptAndDefaultsApply) {
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* reason;
    } places[] = {
        {"folder", [](const QString& path) { return QDir().mkpath(path); }, "folder, not a regular file"},
        {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "FIFO, not a regular file"},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        SettingsFixture fixture;
        // The parent folder has to exist first, because mkfifo does not create it.
        ASSERT_TRUE(QDir().mkpath(fixture.profile().ardoFolder()));
        ASSERT_TRUE(place.make(fixture.profile().settingsFile()));
        MessageCapture capture;
        fixture.service().load();
        ASSERT_EQ(fixture.changed.size(), 1u);
        expectDefaults(fixture.changed.front(), fixture);
        EXPECT_TRUE(fixture.refused.empty());
        // Unlike a malformed file, one that cannot be opened leads to no refused connection string
        // and no log level, the same as a missing file.
        EXPECT_TRUE(fixture.levelsHandedOn.empty());
        EXPECT_EQ(capture.messages.filter(place.reason).size(), 1) << capture.messages.join('\n').toStdString();

        fixture.service().save();
        // The save succeeds because the folder or FIFO itself is renamed, which frees the path for
        // a regular file.
        expectDefaultsWritten(fixture.fileObject());
        EXPECT_EQ(fixture.filesKeptAside().size(), 1);
    }
}

TEST(ApplicationSettingsFile, DefaultFileFolderIsCreatedAtEveryStart) {
    SettingsFixture fixture;
    fixture.writeFile(withKey("defaultFileLocation", "/elsewhere"));
    // Obtaining the service is enough: load() is not called, and the folder is the one under the
    // profile, not the location named in the file.
    fixture.service();
    EXPECT_TRUE(QFileInfo(fixture.profile().intercomFilesFolder()).isDir());
}

// The file and a folder made for it are their owner's alone, also when an
// older file was open to others.
TEST(ApplicationSettingsFile, IsWrittenForItsOwnerOnly) {
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older file" : "new file");
        SettingsFixture fixture;
        if (older) {
            fixture.writeFile(withKey("startupLayout", "mine"));
            // Opens the old file to group and others first, so the check below shows that saving
            // takes those rights away again.
            QFile::setPermissions(fixture.profile().settingsFile(),
                                  ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        fixture.service().load();
        fixture.service().save();
        // On Unix, Qt also reports flags for the current user. The mask keeps the nine owner,
        // group and other bits, so the comparison can be exact.
        const QFileDevice::Permissions unix = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFile::permissions(fixture.profile().settingsFile()) & unix, ownerOnly);
        // Only in this pass does the save have to create the folder; with an older file it was
        // there already. A folder also needs the execute bit for its owner to enter it.
        if (!older) {
            EXPECT_EQ(QFile::permissions(fixture.profile().ardoFolder()) & unix, ownerOnly | QFileDevice::ExeOwner);
        }
    }
}

TEST(ApplicationSettingsFile, SettersReachTheFileAtExit) {
    SettingsFixture fixture;
    ApplicationSettingsService& service = fixture.service();
    service.load();
    service.setResourceSearchHistory({"a", "b"});
    service.setIsSortedByAlpha(true);
    QList<IntercomConnectionHistoryRecord> history;
    // Record i has time i + 1 and the name i, so times run from 1 to 22. Keeping the newest 20
    // drops the names "0" and "1" and leaves "2" to "21".
    for (quint32 i = 0; i < 22; ++i) history.append({i + 1, QString::number(i), "", 0, 0, ""});
    service.setIntercomConnectionHistory(history);
    service.save();

    const QJsonObject file = fixture.fileObject();
    EXPECT_EQ(file["resourceSearchHistory"], (QJsonArray{"a", "b"}));
    EXPECT_EQ(file["isSortedByAlpha"], true);
    const QJsonArray written = file["intercomConnectionHistory"].toArray();
    ASSERT_EQ(written.size(), 20); // the two oldest logins are not written
    EXPECT_EQ(written.first().toObject()["intercomName"], "2");
    EXPECT_EQ(written.last().toObject()["intercomName"], "21");
}

TEST(CertificatePins, NewPinIsWrittenAtOnceAndKeepsTheOtherKeys) {
    SettingsFixture fixture;
    fixture.writeFile(json({{"vizedoConnectionString", "10.0.0.1:7882"}, {"startupLayout", "mine"}}));
    ApplicationSettingsService& service = fixture.service();
    service.load();

    // The file is read back right after this call, without a save() between, so the call itself
    // has to write it.
    EXPECT_TRUE(service.setCertificatePin("10.0.0.1:7882", fingerprint("C3")));

    const QJsonObject file = fixture.fileObject();
    EXPECT_EQ(file["vizedoCertificatePins"], (QJsonObject{{"10.0.0.1:7882", fingerprint("C3")}}));
    EXPECT_EQ(file["startupLayout"], "mine");
    EXPECT_EQ(file["vizedoConnectionString"], "10.0.0.1:7882");
    EXPECT_EQ(service.certificatePin("10.0.0.1:7882"), fingerprint("C3"));

    // A later full save must not lose or change the pin written earlier.
    service.save();
    EXPECT_EQ(fixture.fileObject()["vizedoCertificatePins"], file["vizedoCertificatePins"]);
}

TEST(CertificatePins, MalformedPinsAreRefused) {
    SettingsFixture fixture;
    ApplicationSettingsService& service = fixture.service();
    service.load();
    // Three faults, one for each call: a host name, lower-case digits, and a fingerprint cut by
    // its last three characters to 31 pairs.
    EXPECT_FALSE(service.setCertificatePin("gateway.local:7882", fingerprint("C3")));
    EXPECT_FALSE(service.setCertificatePin("10.0.0.1:7882", fingerprint("c3")));
    EXPECT_FALSE(service.setCertificatePin("10.0.0.1:7882", fingerprint("C3").chopped(3)));
    // Loading a missing file does not create it, so it would exist here only if a refused pin had
    // been written.
    EXPECT_FALSE(QFileInfo::exists(fixture.profile().settingsFile()));
}

// Every gateway linked to is pinned: at the bound, the pin used least
// recently gives way, never the new one, and the order of use outlives the run.
TEST(CertificatePins, ANewGatewayAtTheBoundTakesThePlaceOfTheLeastRecentlyUsedPin) {
    const auto endpoint = [](int i) { return QStringLiteral("10.0.0.%1:7882").arg(i); };
    SettingsFixture fixture;
    {
        ApplicationSettingsService& service = fixture.service();
        service.load();
        for (int i = 0; i < 32; ++i) ASSERT_TRUE(service.setCertificatePin(endpoint(i), fingerprint("01")));
        EXPECT_EQ(service.useCertificatePin(endpoint(0)), fingerprint("01"));   // connected to again
        EXPECT_TRUE(service.setCertificatePin(endpoint(5), fingerprint("02"))); // a known endpoint is replaced
        MessageCapture capture;
        EXPECT_TRUE(service.setCertificatePin("10.0.1.1:7882", fingerprint("03")));
        EXPECT_EQ(capture.messages.filter("Unpinned the certificate of \"10.0.0.1:7882\"").size(), 1)
            << capture.messages.join('\n').toStdString();
        EXPECT_EQ(service.certificatePin(endpoint(1)), "");
        EXPECT_EQ(service.certificatePin(endpoint(0)), fingerprint("01"));
        EXPECT_EQ(service.certificatePin("10.0.1.1:7882"), fingerprint("03"));
        EXPECT_EQ(fixture.fileObject()["vizedoCertificatePins"].toObject().size(), 32);
    }
    // A second service on the same profile stands for the next run. save() was not called before
    // it, so the order of use has to have been written along with the pins.
    ApplicationSettingsService again(fixture.profile(), nullptr);
    again.load();
    ASSERT_TRUE(again.setCertificatePin("10.0.1.2:7882", fingerprint("04")));
    EXPECT_EQ(again.certificatePin(endpoint(2)), "") << "the least recently used after 10.0.0.1";
    EXPECT_EQ(again.certificatePin(endpoint(0)), fingerprint("01"));
    EXPECT_EQ(again.certificatePin(endpoint(5)), fingerprint("02"));
}

TEST(CertificatePins, FirstPinAfterAnUnreadableFileKeepsThatFileAside) {
    SettingsFixture fixture;
    fixture.writeFile("not json");
    ApplicationSettingsService& service = fixture.service();
    service.load();
    // This is the first write after the failed read, so it also has to move the unreadable file
    // aside, without waiting for a full save.
    ASSERT_TRUE(service.setCertificatePin("10.0.0.1:7882", fingerprint("C3")));
    ASSERT_EQ(fixture.filesKeptAside().size(), 1);
    service.save(); // the file is ours now: nothing more is moved aside
    EXPECT_EQ(fixture.filesKeptAside().size(), 1);
    EXPECT_EQ(fixture.fileObject()["vizedoCertificatePins"].toObject().size(), 1);
}

} // namespace
} // namespace tavro_desktopclient::testing
