// The rules the views' proxies share, and the four proxies of the lists
// outside the editors over real entity list models.
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_list_proxy_models.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/workspace_file.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tavro_desktopclient {
namespace proxy_rules_test {

using namespace proxy_rules;

TEST(ProxyRules, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"KP2", "KP10", true},
        {"KP10", "KP2", false},
        {"KP", "KP1", true},
        {"KP1", "KP", false},
        {"", "A", true},
        {"", "", false},
        {"Z", "a", true},
        {"a", "Z", false},
        {"A01", "A1", false},
        {"A1", "A01", false},
        {"X12345678901", "X0", false},
        {"X0", "X12345678901", false}, // out of range reads as 0
        {"B2c", "B2d", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(naturalLessThan(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less) << c.a << " < " << c.b;
}

TEST(ProxyRules, ResourceTypeOrderPutsIfbSpecialListsAfterIfbs) {
    constexpr int ifbSpecialList = 14;
    for (int other : {0, 1, 2}) {
        EXPECT_TRUE(resourceTypeLessThan(other, ifbSpecialList)) << other;
        EXPECT_FALSE(resourceTypeLessThan(ifbSpecialList, other)) << other;
    }
    for (int other : {3, 4, 13}) {
        EXPECT_TRUE(resourceTypeLessThan(ifbSpecialList, other)) << other;
        EXPECT_FALSE(resourceTypeLessThan(other, ifbSpecialList)) << other;
    }
    EXPECT_TRUE(resourceTypeLessThan(3, 4));
    EXPECT_FALSE(resourceTypeLessThan(4, 4));
}

TEST(ProxyRules, SearchPatternIsLiteralAndWholeWordNeedsBoundaries) {
    const auto matches = [](const char* query, bool wholeWord, const char* text) {
        return QRegularExpression(buildSearchPattern(QString::fromUtf8(query), wholeWord),
                                  QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromUtf8(text))
            .hasMatch();
    };
    EXPECT_TRUE(matches("a.[b]*", false, "xa.[B]*y"));
    EXPECT_FALSE(matches("a.[b]*", false, "axbbb"));
    EXPECT_TRUE(matches("", false, "anything"));
    EXPECT_TRUE(matches("pl", true, "PL 3"));
    EXPECT_TRUE(matches("pl", true, "Studio pl"));
    EXPECT_FALSE(matches("pl", true, "plx 3"));
    EXPECT_FALSE(matches("", true, " - "));
}

TEST(ProxyRules, AlphaByFormatAndUnknownFormatReadsEmpty) {
    EXPECT_EQ(alphaRoleName(0), QStringLiteral("alpha_4"));
    EXPECT_EQ(alphaRoleName(3), QStringLiteral("alpha_8U"));
    EXPECT_TRUE(alphaRoleName(4).isEmpty());
    EXPECT_TRUE(alphaRoleName(-1).isEmpty());
    QObject object;
    object.setProperty("alpha_6", QStringLiteral("SIX"));
    EXPECT_EQ(alphaOf(&object, 1), QStringLiteral("SIX"));
    EXPECT_TRUE(alphaOf(&object, 0).isEmpty()) << "a missing property reads empty";
    EXPECT_TRUE(alphaOf(&object, 4).isEmpty());
    EXPECT_TRUE(alphaOf(nullptr, 1).isEmpty());
}

// The rows a proxy shows, each read through one of the entity's texts.
template <typename T, typename Read>
QStringList shown(const QSortFilterProxyModel& proxy, Read read) {
    QStringList out;
    for (int row = 0; row < proxy.rowCount(); ++row) out << read(*rowObject<T>(proxy.index(row, 0)));
    return out;
}

TEST(IntercomListProxies, AvailableIntercomSearchIsPlainCaseInsensitiveText) {
    IntercomDeviceProxyListModel source;
    for (auto [name, address] : {std::pair{"Studio A", "10.1.2.3"}, {"Truck", "192.168.0.7"}, {"", "10.1.20.3"}}) {
        auto device = IntercomDevice::create();
        device->setDeviceName(QString::fromUtf8(name));
        device->setIpAddress(QString::fromUtf8(address));
        source.add(device);
    }
    source.updateNow();
    AvailableIntercomSearchProxyModel proxy;
    proxy.setSourceModel(&source);
    QSignalSpy changed(&proxy, &AvailableIntercomSearchProxyModel::searchQueryChanged);
    const auto address = [](const IntercomDevice& d) { return d.ipAddress(); };
    struct Case {
        const char* query;
        QStringList rows;
    };
    const Case cases[] = {
        {"", {"10.1.2.3", "192.168.0.7", "10.1.20.3"}},
        {"studio", {"10.1.2.3"}},
        {"1.2", {"10.1.2.3", "10.1.20.3"}},
        {"0.7", {"192.168.0.7"}},
        {"1.2.", {"10.1.2.3"}}, // the dot is no wildcard
        {"x.y", {}},
    };
    for (const Case& c : cases) {
        proxy.setSearchQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(shown<IntercomDevice>(proxy, address), c.rows) << c.query;
    }
    const auto emitted = changed.count();
    proxy.setSearchQuery(QStringLiteral("x.y"));
    EXPECT_EQ(changed.count(), emitted) << "an equal value emits nothing";
}

TEST(IntercomListProxies, FrameFilterPassesAllUntilActive) {
    IntercomFrameModelProxyListModel source;
    for (bool cloud : {false, true, false}) {
        auto frame = IntercomFrameModel::create();
        frame->setIsCloud(cloud);
        frame->setFrameIndex(source.getSourceList().size());
        source.add(frame);
    }
    source.updateNow();
    FrameFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    const auto index = [](const IntercomFrameModel& f) { return QString::number(f.frameIndex()); };
    proxy.setIsCloud(true);
    EXPECT_EQ(shown<IntercomFrameModel>(proxy, index), (QStringList{"0", "1", "2"}));
    proxy.setIsFilterActive(true);
    EXPECT_EQ(shown<IntercomFrameModel>(proxy, index), QStringList{"1"});
    proxy.setIsCloud(false);
    EXPECT_EQ(shown<IntercomFrameModel>(proxy, index), (QStringList{"0", "2"}));
}

TEST(IntercomListProxies, ConnectionHistoryMostRecentFirstWithoutTheActiveOne) {
    IntercomConnectionHistoryEntryProxyListModel source;
    for (auto [address, time] :
         {std::pair{"10.0.0.1", 100u}, {"10.0.0.2", 300u}, {"10.0.0.3", 100u}, {"10.0.0.4", 4000000000u}, {"", 200u}}) {
        auto entry = IntercomConnectionHistoryEntry::create();
        entry->setConnectionString(QString::fromUtf8(address));
        entry->setLastConnectionTimestamp(time);
        source.add(entry);
    }
    source.updateNow();
    IntercomConnectionListSortProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.sortList();
    const auto address = [](const IntercomConnectionHistoryEntry& e) { return e.connectionString(); };
    EXPECT_EQ(shown<IntercomConnectionHistoryEntry>(proxy, address),
              (QStringList{"10.0.0.4", "10.0.0.2", "", "10.0.0.1", "10.0.0.3"}))
        << "equal timestamps keep their source order";
    proxy.setHideActiveIntercom(true);
    EXPECT_EQ(shown<IntercomConnectionHistoryEntry>(proxy, address),
              (QStringList{"10.0.0.4", "10.0.0.2", "10.0.0.1", "10.0.0.3"}))
        << "no active connection string hides only the entry without one";
    proxy.setActiveIntercomConnectionString(QStringLiteral("10.0.0.2"));
    EXPECT_EQ(shown<IntercomConnectionHistoryEntry>(proxy, address),
              (QStringList{"10.0.0.4", "", "10.0.0.1", "10.0.0.3"}));
}

TEST(IntercomListProxies, WorkspaceMenuResortsWhenTheFileCountChanges) {
    WorkspaceFileProxyListModel source;
    const auto addFile = [&source](const char* name, quint64 opened) {
        auto file = WorkspaceFile::create();
        file->setFileName(QString::fromUtf8(name));
        file->setTimeSinceLastOpened(opened);
        source.add(file);
        source.updateNow();
    };
    addFile("old", 10);
    addFile("new", 5000000000000ULL);
    WorkspaceListSortProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.sortList();
    const auto name = [](const WorkspaceFile& f) { return f.fileName(); };
    EXPECT_EQ(shown<WorkspaceFile>(proxy, name), (QStringList{"new", "old"}));
    addFile("middle", 20);
    EXPECT_EQ(shown<WorkspaceFile>(proxy, name), (QStringList{"new", "middle", "old"}));
    // Opening a file changes its time without the list announcing it; the
    // view's file count binding is what re-sorts the menu.
    source.getSource(0)->setTimeSinceLastOpened(6000000000000ULL);
    proxy.setWorkspaceFileCount(3);
    EXPECT_EQ(shown<WorkspaceFile>(proxy, name), (QStringList{"old", "new", "middle"}));
}

} // namespace proxy_rules_test
} // namespace tavro_desktopclient
