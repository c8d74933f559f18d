// Every view of the table, opened in the state that shows it, read back from
// its grabbed window: each shown text and picture contrasts with what is
// drawn behind it, and lies inside its window and every clipping parent.
// With ARDO_GALLERY_DIR set, each view's windows are also kept there as
// pictures, with an index.html that shows them all on one page.
#include "desktop/docking/dock_widget.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/tally_states.h"
#include "desktop/qml/tests/shell/screen_reading.h"
#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <iostream>
#include <string>

namespace tavro_desktopclient::testing {
namespace {

class ScreenAudit;

#ifdef ARDO_STAND_IN_PICTURES
constexpr bool kStandInPictures = true;
#else
constexpr bool kStandInPictures = false;
#endif

// One view in one state: what to set before it is made, its QML (empty for
// the main window), and what to do once it shows.
struct AuditedView {
    const char* name;
    const char* state;
    std::function<void(ScreenAudit&)> prepare;
    QByteArray qml;
    std::function<void(ScreenAudit&)> act;
};

// A failure names the view as the table does.
void PrintTo(const AuditedView& view, std::ostream* out) { *out << view.name << " (" << view.state << ")"; }

class ScreenAudit : public ShellFixture, public ::testing::WithParamInterface<AuditedView> {
public:
    // The table's steps set the entities and reach the view.
    using ShellFixture::activeIntercom;
    using ShellFixture::addKeypanelOnPort;
    using ShellFixture::appModel;
    using ShellFixture::appState;
    using ShellFixture::context;
    using ShellFixture::fileMode;
    using ShellFixture::root;
    using ShellFixture::settle;
    using ShellFixture::visualState;

    void SetUp() override {
        ShellFixture::SetUp();
        startDocking();
        nameEditor = context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
    }
    void TearDown() override {
        root.reset();
        settle();
        stopDocking();
    }

    void connectTo(const char* intercom) {
        appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        appModel->setConnectionString(intercom);
        activeIntercom->setConnectionString(intercom);
        activeIntercom->setDeviceName(QString(intercom).toUpper());
    }
    // Rows of the names table: (role, number, four-letter name, description).
    void addNames(std::initializer_list<std::tuple<int, int, const char*, const char*>> rows) {
        for (const auto& [role, number, name, description] : rows) {
            auto resource = context.createAndAttach<KeyAssignmentResource>();
            resource->setRole(role);
            resource->setKeyAssignmentIndex(number);
            resource->setAlpha_4(name);
            resource->setDescription(description);
            auto item = context.createAndAttach<IntercomManagerItemViewModel>();
            item->setKeyAssignmentResource(resource);
            auto row = context.createAndAttach<NameModel>();
            row->setIntercomManagerItemViewModel(item);
            appState->nameModels()->add(row);
            if (!firstRow) firstRow = row;
        }
        appState->nameModels()->updateNow();
    }
    // The popup of the first row's names, "changed" marking a pending change.
    void openNamePopup(QObject* editor, bool changed) {
        nameEditor->setEditNameVm(EditNameChangeViewModel::create());
        nameEditor->editNameVm()->setNameModel(firstRow);
        nameEditor->editNameVm()->setAlpha_4("N001");
        nameEditor->editNameVm()->setAlpha_6("NAME06");
        nameEditor->editNameVm()->setAlpha_4_changed(changed);
        nameEditor->editNameVm()->setDescription("Studio A presenter talkback");
        settle();
        QMetaObject::invokeMethod(editor, "openPopup", Q_ARG(QVariant, 0), Q_ARG(QVariant, 3));
        settle();
    }
    QObject* mainWindow() {
        QQmlComponent component(&engine, QUrl("qrc:/qml/MainWindow.qml"));
        root.reset(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        // As on a laptop's screen, rather than the test platform's 800 by 800.
        if (auto* window = qobject_cast<QQuickWindow*>(root.get())) {
            window->setVisibility(QWindow::Windowed);
            window->resize(1280, 800);
        }
        return root.get();
    }
    QObject* found(const char* objectName) { return find(root.get(), objectName); }

    QSharedPointer<NameEditorViewModel> nameEditor;
    QSharedPointer<NameModel> firstRow;
};

// The windows the view shows, the main one first.
QList<QQuickWindow*> shownWindows(QObject* root) {
    QList<QQuickWindow*> windows;
    if (auto* main = qobject_cast<QQuickWindow*>(root)) windows << main;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible() && !windows.contains(quick))
            windows << quick;
    return windows;
}

QString slug(const AuditedView& view) {
    return (QString(view.name) + "-" + view.state).toLower().replace(QRegularExpression("[^a-z0-9]+"), "-");
}

// The gallery's page: every view of the table with the pictures kept of it.
void writeGalleryIndex(const QString& folder, const std::vector<AuditedView>& views) {
    QString html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Views</title><style>"
                   "body{background:#202020;color:#eee;font-family:sans-serif}figure{display:inline-block;"
                   "vertical-align:top;margin:12px}img{max-width:900px;border:1px solid #888;display:block;"
                   "margin-bottom:4px}</style></head><body>\n<h1>Views</h1>\n"
                   "<p><a href=\"screens.html\">The program on each screen</a></p>\n";
    for (const AuditedView& view : views) {
        const QStringList pictures = QDir(folder).entryList({slug(view) + "-window-*.png"}, QDir::Files, QDir::Name);
        html += QStringLiteral("<figure><figcaption><b>%1</b> &mdash; %2</figcaption>\n")
                    .arg(QString(view.name).toHtmlEscaped(), QString(view.state).toHtmlEscaped());
        for (const QString& picture : pictures)
            html += "<a href=\"" + picture + "\"><img src=\"" + picture + "\"></a>\n";
        if (pictures.isEmpty()) html += "<p>(not shown)</p>\n";
        html += "</figure>\n";
    }
    html += "</body></html>\n";
    QFile index(folder + "/index.html");
    if (index.open(QIODevice::WriteOnly | QIODevice::Truncate)) index.write(html.toUtf8());
}

const QByteArray kInWindow = "ApplicationWindow { width: %W; height: %H; visible: true; color: \"#36393c\"\n";

QByteArray inWindow(const QByteArray& view, int width = 900, int height = 700) {
    return QByteArray(kInWindow).replace("%W", QByteArray::number(width)).replace("%H", QByteArray::number(height)) +
           view + "\n}";
}

void openMenu(ScreenAudit& audit, const char* menu) {
    QObject* shown = audit.root->findChild<QObject*>(menu);
    ASSERT_TRUE(shown) << menu;
    QMetaObject::invokeMethod(shown, "open");
    ScreenAudit::settle();
}

void openDock(ScreenAudit& audit, const char* dock) {
    QMetaObject::invokeMethod(audit.root.get(), "openDockWidget", Q_ARG(QVariant, audit.root->property(dock)));
    ScreenAudit::settle();
}

void floatNameEditor(ScreenAudit& audit) {
    QMetaObject::invokeMethod(audit.root.get(), "openDockWidget",
                              Q_ARG(QVariant, audit.root->property("nameEditorDock")));
    ScreenAudit::settle();
}

// The pointer over the named item, as a person hovering it.
void hoverOver(ScreenAudit& audit, const char* name) {
    auto* item = qobject_cast<QQuickItem*>(audit.found(name));
    ASSERT_TRUE(item && item->window()) << name;
    QTest::mouseMove(item->window(), item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    ScreenAudit::settle();
}

const std::vector<AuditedView>& auditedViews() {
    static const std::vector<AuditedView> views = {
        {"Main window", "first start, no gateway", {}, {}, {}},
        {"Main window",
         "connected to mockdata, pending changes",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.appModel->setPendingChangesCount(3);
         },
         {},
         {}},
        {"Main window", "file mode", [](ScreenAudit& a) { a.fileMode->setIsInFileMode(true); }, {}, {}},
        {"Main window",
         "a resource list dropped unread",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.appModel->setDroppedAnswerType(2);
             a.appModel->setDroppedAnswerText("The intercom's list of resources was dropped: it was too large to "
                                              "read. No resources can be shown; connect to the intercom again.");
         },
         {},
         {}},
        {"Main window menu",
         "connected to mockdata-brask",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         {},
         [](ScreenAudit& a) { openMenu(a, "hamburgerMenu"); }},
        {"Names Editor",
         "floating, names with a long description",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", "Presenter talkback to studio floor manager"},
                         {1, 2, "CONF", ""},
                         {0, 3, "CAM3", "Camera 3"}});
         },
         {},
         floatNameEditor},
        {"Names Editor",
         "floating, the name popup with a pending change",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}, {0, 2, "N002", ""}});
         },
         {},
         [](ScreenAudit& a) {
             floatNameEditor(a);
             auto* dock = a.root->property("nameEditorDock").value<ardo::docking::DockWidget*>();
             ASSERT_TRUE(dock);
             a.openNamePopup(dock->guest(), true);
         }},
        {"Edit names popup", "a pending change",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}});
         },
         inWindow("NameEditor { objectName: \"dialog\"; anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) { a.openNamePopup(a.found("dialog"), true); }},
        {"Property editor",
         "a port with scroll enables and options set, the dock at its narrowest",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto page = a.context.createAndAttach<PropertyEditorViewModel>();
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setAlpha_4("N002");
             resource->setDescription(QString::fromUtf16(u"CAM\u202E2 FEED")); // its bidi control marked
             resource->setIsScrollLocalEnabled(true);
             resource->setIsScrollLocalSet(true);
             resource->setIsScrollTramselTovinEnabled(true);
             resource->setIsScrollTramselTovinSet(true);
             resource->setIsLatchEnabled(true);
             resource->setIsLatchSet(true);
             page->setResource(resource);
             page->setPort(a.context.createAndAttach<Port>());
             page->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
             a.appState->propertyEditorVms()->add(page);
             a.appState->propertyEditorVms()->updateNow();
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 220, 800),
         {}},
        {"Property editor", "an IFB with its tally switches, one pending, the pointer on the name's chevron",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto page = a.context.createAndAttach<PropertyEditorViewModel>();
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setRole(2);
             resource->setKeyAssignmentIndex(7);
             resource->setAlpha_4("IFB7");
             auto tallies = a.context.createAndAttach<TallyStates>();
             tallies->setIsLocalTallyEnabled(true);
             tallies->setIsLocalTallySet(true);
             tallies->setIsRemoteTallyEnabled(true);
             tallies->setIsRemoteTally_changed(true);
             page->setResource(resource);
             page->setTallies(tallies);
             page->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
             a.appState->propertyEditorVms()->add(page);
             a.appState->propertyEditorVms()->updateNow();
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 320, 500),
         [](ScreenAudit& a) { hoverOver(a, "peShowOverlayButton"); }},
        {"Edit names popup", "its tool bar, the pointer on NEXT",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}, {0, 2, "N002", ""}});
         },
         inWindow("NameEditor { objectName: \"dialog\"; anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) {
             a.openNamePopup(a.found("dialog"), false);
             hoverOver(a, "nextButton");
         }},
        {"Names Editor", "an empty list", {}, inWindow("NameEditor { anchors.fill: parent }", 1080, 600), {}},
        {"Names Editor",
         "the Import/Export menu open",
         {},
         inWindow("NameEditor { anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) { openMenu(a, "importExportMenu"); }},
        {"Change results dialog", "a refused change",
         [](ScreenAudit& a) {
             a.addNames({{1, 7, "PL07", ""}});
             auto entry = a.context.createAndAttach<ResourceChangeResultEntry>();
             entry->setResourceIndex(7);
             entry->setRole(1);
             entry->setErrorCode(ResourceChangeResultWarningCode::Warning_Trimmed);
             a.nameEditor->changeResultLists()->add(entry);
             a.nameEditor->changeResultLists()->updateNow();
         },
         inWindow("NameEditor { objectName: \"dialog\"; anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) {
             a.visualState->setIsResourceChangeResultDialogVisible(true);
             ScreenAudit::settle();
         }},
        {"Pending changes warning",
         "closing with changes",
         [](ScreenAudit& a) {
             a.appModel->setPendingChangesCount(2);
             a.appModel->setIsClosing(true);
         },
         inWindow("PendingChangesWarningDialog {}"),
         {}},
        {"Clear changes dialog",
         "pending changes",
         [](ScreenAudit& a) { a.appModel->setPendingChangesCount(2); },
         inWindow("ClearPendingChangesDialog {}"),
         {}},
        {"Connect dialog", "no gateway", {}, inWindow("ConnectToIntercomDialog {}"), {}},
        {"Connection successful",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("ConnectionSuccessfulDialog {}"),
         {}},
        {"Intercom information",
         "mockdata-brask",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         inWindow("IntercomInfoDialog {}"),
         {}},
        {"Login dialog", "connecting", {}, inWindow("IntercomLoginDialog {}"), {}},
        {"Settings dialog", "defaults", {}, inWindow("ApplicationSettingsDialog {}"), {}},
        {"About dialog",
         "versions, the gateway's with a bidi control",
         [](ScreenAudit& a) { a.appModel->setVizedoVersionString(QString::fromUtf16(u"2.1\u202E.4")); },
         inWindow("AboutTavroDialog {}"),
         {}},
        {"Save as file dialog",
         "file mode",
         [](ScreenAudit& a) { a.fileMode->setFileModeFilePath("/setups/plant.kwb"); },
         inWindow("SwitchToFileModeDialog {}"),
         {}},
        {"File open result",
         "a refused file",
         [](ScreenAudit& a) {
             a.fileMode->setImportedFileString("a-setup-file-with-a-rather-long-name-for-its-folder.kwb");
             a.fileMode->setFileOpenResult(FileOpenResult::CAPABILITY_CONFLICT);
         },
         inWindow("FileModeResultDialog {}"),
         {}},
        {"Connection lost",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("IntercomConnectionLostDialog {}"),
         {}},
        {"Party line editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "partyLineEditorDock"); }},
        {"IFB editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "ifbEditorDock"); }},
        {"Special list editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "specialListEditorDock"); }},
        {"Assignment group editor",
         "file mode",
         [](ScreenAudit& a) { a.fileMode->setIsInFileMode(true); },
         {},
         [](ScreenAudit& a) { openDock(a, "assignmentGroupEditorDock"); }},
        {"Keypanel editor",
         "mockdata-brask, a port with a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {}},
        {"Keypanel editor",
         "a setup file without the port's data",
         [](ScreenAudit& a) {
             a.fileMode->setIsInFileMode(true);
             a.addKeypanelOnPort("").port->setPageCount(0);
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {}},
        {"Review changes dialog",
         "pending changes",
         [](ScreenAudit& a) { a.appModel->setPendingChangesCount(4); },
         inWindow("ReviewChangesDialog {}"),
         {}},
        {"Configuration changed dialog",
         "mockdata",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setHasConfigStructureChanged(true);
         },
         inWindow("ConfigurationChangedDialog {}"),
         {}},
        {"Intercom name dialog",
         "a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setDeviceName("STUDIO A MAIN INTERCOM MATRIX, NORTH GALLERY");
             a.activeIntercom->setIsIntercomNameChangeSupported(true);
         },
         inWindow("ChangeIntercomNameDialog {}"),
         {}},
        {"Available intercoms", "an empty list", {}, inWindow("AvailableIntercoms {}"), {}},
        {"Available intercoms",
         "its list dropped unread",
         [](ScreenAudit& a) {
             a.appModel->setDroppedAnswerType(12);
             a.appModel->setDroppedAnswerText(
                 "The gateway's list of the intercoms it found was dropped: it was too large to read.");
         },
         inWindow("AvailableIntercoms {}"),
         {}},
        {"Connecting dialog",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("ConnectingDialog {}"),
         {}},
        {"Disconnect warning",
         "pending changes",
         [](ScreenAudit& a) { a.appModel->setPendingChangesCount(1); },
         inWindow("IntercomDisconnectWarningDialog {}"),
         {}},
        {"Load warning",
         "connected to mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("LoadDisconnectWarningDialog {}"),
         {}},
        {"Load warning",
         "an intercom without a name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setDeviceName("");
         },
         inWindow("LoadDisconnectWarningDialog {}"),
         {}},
        {"Gateway connection failed", "no gateway", {}, inWindow("VizedoConnectionFailedDialog {}"), {}},
        {"Merge capacity warning",
         "file mode",
         [](ScreenAudit& a) { a.fileMode->setIsInFileMode(true); },
         inWindow("FileMergeResourceCapacityWarningDialog {}"),
         {}},
        {"Apply settings dialog", "defaults", {}, inWindow("ApplySettingsDialog {}"), {}},
        {"Firmware dialog",
         "an empty list",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         inWindow("DeviceFirmwareDialog {}", 1000, 900),
         {}},
    };
    return views;
}

TEST_P(ScreenAudit, TextsAndPicturesAreReadableAndWhole) {
    const AuditedView& view = GetParam();
    if (view.prepare) view.prepare(*this);
    settle();
    if (view.qml.isEmpty()) {
        ASSERT_TRUE(mainWindow());
    } else {
        ASSERT_TRUE(create(view.qml));
    }
    auto* first = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    settle();
    if (view.act) view.act(*this);
    // A frame for what the act opened (popups lay out and animate in).
    QTest::qWait(300);
    settle();

    const QString gallery = qEnvironmentVariable("ARDO_GALLERY_DIR");
    if (!gallery.isEmpty()) QDir().mkpath(gallery);
    int number = 0;
    for (QQuickWindow* window : shownWindows(root.get())) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull()) << window->title().toStdString();
        ++number;
        if (!gallery.isEmpty()) image.save(QStringLiteral("%1/%2-window-%3.png").arg(gallery, slug(view)).arg(number));
        for (const screen_reading::Fault& fault : screen_reading::faults(window, image)) {
            const std::string where = "window " + std::to_string(number) + " (" + window->title().toStdString() + "): ";
            // Stand-in squares say nothing of the pictures to come: their
            // faults are listed until the drawn pictures replace them.
            if (fault.picture && kStandInPictures) {
                std::cout << "awaiting drawn pictures: " << where << fault.text.toStdString() << "\n";
            } else {
                ADD_FAILURE() << where << fault.text.toStdString();
            }
        }
    }
    if (!gallery.isEmpty()) writeGalleryIndex(gallery, auditedViews());
}

INSTANTIATE_TEST_SUITE_P(Views, ScreenAudit, ::testing::ValuesIn(auditedViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

} // namespace
} // namespace tavro_desktopclient::testing
