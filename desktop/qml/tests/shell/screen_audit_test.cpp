// Every view of the table, opened in the state that shows it, read back from
// its grabbed window: each shown text and picture contrasts with what is
// drawn behind it, and lies inside its window and every clipping parent.
// With ARDO_GALLERY_DIR set, each view's windows are also kept there as
// pictures, with an index.html that shows them all on one page.
#include "desktop/docking/dock_widget.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/connection_type_option.h"
#include "desktop/models/edit_name_change_view_model.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/intercom_configuration_model.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_setup_view_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_filter_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/search_option_model.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/qml/tests/shell/device_view_on_port.h"
#include "desktop/qml/tests/shell/screen_reading.h"
#include "desktop/qml/tests/shell/shell_fixture.h"
#include "desktop/services/application_settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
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
// the main window), what to do once it shows, and a text the state shows
// (its value, or the line that says why a list is empty).
struct AuditedView {
    const char* name;
    const char* state;
    std::function<void(ScreenAudit&)> prepare;
    QByteArray qml;
    std::function<void(ScreenAudit&)> act;
    const char* shows = nullptr;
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
    using ShellFixture::engine;
    using ShellFixture::fileMode;
    using ShellFixture::root;
    using ShellFixture::settings;
    using ShellFixture::settle;
    using ShellFixture::visualState;

    void SetUp() override {
        ShellFixture::SetUp();
        startDocking();
        nameEditor = context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
        // As the program starts: its own version known, the gateway's not
        // yet, and the gateway's endpoint from the settings' defaults.
        appModel->setTavroVersionString("1.3.0");
        appModel->setVizedoVersionString("n/a");
        appModel->setVizedoConnectionStatus(VizedoConnectionState::DISCONNECTED);
        settings->setVizedoConnectionString(ApplicationSettingsRecord{}.vizedoConnectionString);
        addEditors();
        for (const char* actions : {"portAllocationActions", "searchOptionActions"})
            engine.rootContext()->setContextProperty(actions, QVariant::fromValue(recorder(actions)));
    }
    // The editors' view models, each with nothing shown yet, as the
    // program's start makes them.
    void addEditors() {
        const auto partyLines = context.createAndAttachWithAlias<PartyLineEditorViewModel>("plEditorViewModel");
        partyLines->setActivePL(PartyLineModel::create());
        appState->partyLineEditorVms()->add(partyLines);
        const auto specialLists = context.createAndAttachWithAlias<SpecialListEditorViewModel>("slEditorViewModel");
        specialLists->setNullAssignmentResource(KeyAssignmentResource::create());
        specialLists->setActiveSL(SpecialListModel::create());
        appState->specialListEditorVms()->add(specialLists);
        ifbEditor = context.createAndAttachWithAlias<IFBEditorViewModel>("ifbEditorViewModel");
        ifbEditor->setActiveIfb(IfbModel::create());
        appState->ifbEditorVms()->add(ifbEditor);
        const auto ifbSpecialLists =
            context.createAndAttachWithAlias<IFBSpecialListEditorViewModel>("ifbslEditorViewModel");
        ifbSpecialLists->setNullAssignmentResource(KeyAssignmentResource::create());
        ifbSpecialLists->setActiveIfbSl(IFBSpecialListModel::create());
        appState->ifbSpecialListEditorVms()->add(ifbSpecialLists);
        const auto groups =
            context.createAndAttachWithAlias<AssignmentGroupEditorViewModel>("assignmentGroupEditorViewModel");
        groups->setNullAssignmentResource(KeyAssignmentResource::create());
        groups->setActiveAGRP(AssignmentGroupModel::create());
        appState->assignmentGroupEditorVms()->add(groups);
        // The finder's and the advanced search's options and filters, all off.
        for (const char* alias : {"imSearchOptionModel", "advSearchOptionModel"})
            context.createAndAttachWithAlias<SearchOptionModel>(alias)->setMaxSearchCount(10);
        for (const char* alias : {"imResourceFilterModel", "advResourceFilterModel"})
            context.createAndAttachWithAlias<ResourceFilterModel>(alias);
        for (const char* alias : {"imResourceMatrixModel", "advMatrixFilterModel"})
            context.createAndAttachWithAlias<MatrixFilterModel>(alias)->setButtonDisplayText("All ICs");
        properties = context.createAndAttach<PropertyEditorViewModel>();
        properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
        appState->propertyEditorVms()->add(properties);
    }
    void TearDown() override {
        root.reset();
        settle();
        stopDocking();
    }

    // Connected through the gateway to one of its simulated intercoms, with
    // the type and sizes the gateway reports for it.
    void connectTo(const char* intercom) {
        struct Simulated {
            const char* name;
            int frames;
            int ports;
        };
        static constexpr Simulated simulated[] = {{"mockdata", 1, 64}, {"mockdata-brask", 8, 64}};
        const auto* shown = std::find_if(std::begin(simulated), std::end(simulated),
                                         [&](const Simulated& one) { return qstrcmp(one.name, intercom) == 0; });
        ASSERT_NE(shown, std::end(simulated)) << intercom;
        connected(intercom, QString(intercom).toUpper(), shown->frames, shown->ports);
    }
    // In file mode on a setup file, as opening it leaves the program: the
    // gateway's file intercom connected.
    void openFile(const QString& path) {
        connected(path, "PLANT", 1, 64);
        fileMode->setIsInFileMode(true);
        fileMode->setFileModeFilePath(path);
        fileMode->setImportedFileString(path.section('/', -1));
    }
    void connected(const QString& connection, const QString& name, int frames, int ports) {
        appModel->setVizedoConnectionStatus(VizedoConnectionState::CONNECTED);
        appModel->setVizedoVersionString("1.3.0");
        appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        appModel->setConnectionString(connection);
        activeIntercom->setConnectionString(connection);
        activeIntercom->setDeviceName(name);
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        activeIntercom->setIntercomType(IntercomDeviceType::BRASK);
        activeIntercom->setFrameCount(frames);
        activeIntercom->setPortCount(ports);
        // A few of the resources every simulated intercom has.
        addNames({{0, 12, "CAM1", "Camera 1"}, {1, 4, "PL04", "Production"}, {2, 2, "IFB2", "Presenter"}});
    }
    // Rows of the names table and the finder: (role, number, four-letter
    // name, description); the first of them is `firstRow`.
    void addNames(std::initializer_list<std::tuple<int, int, const char*, const char*>> rows) {
        firstRow.reset();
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
            appState->intercomManagerItemViewModels()->add(item);
            if (!firstRow) firstRow = row;
        }
        appState->nameModels()->updateNow();
        appState->intercomManagerItemViewModels()->updateNow();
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
    // IFB 2 in the IFB editor: its program input from port 1, output to
    // port 2 and the listen port 3, as the gateway's answer leaves it.
    void showIfb() {
        IfbModel* ifb = ifbEditor->activeIfb();
        ifb->setResourceIndex(2);
        const auto resource = [this](int role, int number, const char* name) {
            const auto made = context.createAndAttach<KeyAssignmentResource>();
            made->setRole(role);
            made->setKeyAssignmentIndex(number);
            made->setAlpha_4(name);
            return made;
        };
        ifb->setResourceDetail(resource(2, 2, "IFB2"));
        ifb->setInputPort(resource(0, 1, "P001"));
        ifb->setOutputPort(resource(0, 2, "P002"));
        ifb->setListenPort(resource(0, 3, "P003"));
        ifb->setDimLevel(12);
        ifb->setOutputGain(20);
    }
    // Port 1 of an intercom of ports in keypanel editor 7, on a device of
    // keypanel type `code` that the gateway names `name`, its keys arranged
    // for `formFactor`, the editor in `mode`.
    DeviceViewOnPort& showPort(int code, const char* name, FormFactorType::Type formFactor, int rows, int columns,
                               PortEditorDisplayMode::Type mode) {
        device = std::make_unique<DeviceViewOnPort>(context);
        // Its keys talk on up to four levels.
        activeIntercom->setTalkLevelCount(4);
        device->setPanelType(code);
        device->keyPanel(0)->effectiveKeyPanel()->setTypeAsString(name);
        device->arrange(formFactor, rows, columns);
        device->panelMode->setScreenCount(1);
        device->editor->setKeypanelType(code);
        device->editor->setDisplayMode(mode);
        device->editor->setHasSetupPages(true);
        device->editor->setActiveSetupPage(
            device->intercom->fullPort()->setupPages()->getSourceList().at(0).objectCast<SetupPage>());
        device->editor->setActiveSetupPageIndex(0);
        appState->portEditorViewModels()->add(device->editor);
        return *device;
    }
    // The connected intercom's frames, in the frame setup's view model and
    // the application's list, with a redundant partner that guards them.
    QSharedPointer<IntercomFrameSetupViewModel> addFrames(int count, int size) {
        const auto setup = context.createAndAttachWithAlias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
        setup->setRedundancyModeEnabled(true);
        setup->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
        for (int i = 0; i < count; ++i) {
            const auto frame = context.createAndAttach<IntercomFrameModel>();
            frame->setFrameIndex(i);
            frame->setConnectionString(QStringLiteral("127.0.0.%1").arg(i + 1));
            frame->setMacAddress(QStringLiteral("12:34:56:78:90:b%1").arg(i));
            frame->setFrameSize(size);
            frame->setStartingPortIndex(1 + size * i);
            frame->setEndingPortIndex(size * (i + 1));
            setup->intercomFrameModels()->add(frame);
            appState->intercomFrameModels()->add(frame);
        }
        const auto standby = context.createAndAttach<RedundantFrameModel>();
        standby->setGuardInt((1 << count) - 1);
        setup->redundantFrameModels()->add(standby);
        setup->intercomFrameModels()->flushUpdate();
        setup->redundantFrameModels()->flushUpdate();
        appState->intercomFrameModels()->flushUpdate();
        return setup;
    }
    // The size wizard's view model over the live frames.
    QSharedPointer<IntercomFrameViewModel> addFrameSizes() {
        const auto sizes = context.createAndAttachWithAlias<IntercomFrameViewModel>("intercomFrameVm");
        sizes->setNewIntercomConfiguration(IntercomDeviceType::BRASK);
        sizes->setPreviousFrameSize(1);
        sizes->setNewFrameSize(2);
        sizes->setPreviousPortSize(64);
        sizes->setNewPortSize(128);
        for (int i = 0; i < 2; ++i) {
            const auto frame = context.createAndAttach<IntercomFrameModel>();
            frame->setFrameIndex(i);
            frame->setFrameSize(64);
            frame->setStartingPortIndex(1 + 64 * i);
            frame->setEndingPortIndex(64 * (i + 1));
            sizes->intercomFrameModels()->add(frame);
        }
        sizes->intercomFrameModels()->flushUpdate();
        appState->intercomFrameVms()->add(sizes);
        appState->intercomFrameVms()->flushUpdate();
        return sizes;
    }
    // The connected intercom's configuration as the gateway's simulated
    // intercom reports it.
    QSharedPointer<IntercomConfigurationModel> addConfiguration() {
        using Model = IntercomConfigurationModel;
        const auto made = context.createAndAttachWithAlias<Model>("intercomConfigurationModel");
        const std::pair<void (Model::*)(int), int> counts[] = {{&Model::setPartyLineCount, 10},
                                                               {&Model::setSpecialListCount, 11},
                                                               {&Model::setIfbCount, 12},
                                                               {&Model::setIfbSpecialListCount, 13},
                                                               {&Model::setGpiOutputCount, 16},
                                                               {&Model::setIsoCount, 15},
                                                               {&Model::setAssignmentGroupCount, 14},
                                                               {&Model::setUplResourceCount, 18},
                                                               {&Model::setAutoDialCount, 17},
                                                               {&Model::setGpiInputCount, 32},
                                                               {&Model::setUplStatementCount, 20},
                                                               {&Model::setInterpanelDimCount, 19},
                                                               {&Model::setTramsel5032Count, 21},
                                                               {&Model::setKeysPerPort, 32},
                                                               {&Model::setSetupPagesPerPort, 4},
                                                               {&Model::setTalkLevelCount, 4},
                                                               {&Model::setRamUsage, 1536000},
                                                               {&Model::setRamAvailable, 4096000},
                                                               {&Model::setFlashUsage, 2048000},
                                                               {&Model::setFlashAvailable, 8192000}};
        for (const auto& [set, value] : counts) (made.get()->*set)(value);
        return made;
    }

    QSharedPointer<NameEditorViewModel> nameEditor;
    QSharedPointer<PropertyEditorViewModel> properties;
    QSharedPointer<IFBEditorViewModel> ifbEditor;
    std::unique_ptr<DeviceViewOnPort> device;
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

// A popup, menu or item of the view by its object name. Popups are no
// items: they are looked for beside each item of the view's tree too.
QObject* named(QQuickItem* from, const char* name) {
    if (from->objectName() == QLatin1String(name)) return from;
    if (QObject* beside = from->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return beside;
    for (QQuickItem* child : from->childItems())
        if (QObject* deeper = named(child, name)) return deeper;
    return nullptr;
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

// The names editor, which hosts its own dialogs.
QByteArray nameEditorView() {
    return inWindow("NameEditor { objectName: \"dialog\"; anchors.fill: parent }", 1080, 600);
}

// Keypanel editor 7 in a window of its own.
QByteArray keypanelEditorView() { return inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1500, 1000); }

// A resource block that assigns any resource, as the resource editors hold.
constexpr const char kResourceBlock[] =
    "ResourceKeyBlock { objectName: \"block\"; x: 120; y: 80; width: 78; height: 44; model: null; alphaLength: 0; "
    "allowQuickEdit: true; allowAdvanceSearch: true; allowedRoles: [0, 1, 2, 3, 4, 5, 9, 14]; isTalkKeyType: true; "
    "showNull: true; showRemote: true; isAddMembershipKeyBlock: false }";

// Calls a function of an item of the view, by their names.
void invoke(ScreenAudit& audit, const char* item, const char* function) {
    QObject* on = audit.found(item);
    if (!on)
        for (QQuickWindow* window : shownWindows(audit.root.get()))
            if (!on) on = named(window->contentItem(), item);
    ASSERT_TRUE(on) << item;
    QMetaObject::invokeMethod(on, function);
    ScreenAudit::settle();
}

// Clicks the middle of an item of the view, by its name.
void clickOn(ScreenAudit& audit, const char* name) {
    auto* window = qobject_cast<QQuickWindow*>(audit.root.get());
    auto* item = window ? qobject_cast<QQuickItem*>(named(window->contentItem(), name)) : nullptr;
    ASSERT_TRUE(item) << name;
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    ScreenAudit::settle();
}

// Opens a search of the keypanel editor's key list on its first key's
// first talk level, as a click on that level does.
void openKeySearch(ScreenAudit& audit, const char* function, QJSValueList arguments) {
    QObject* keys = audit.found("keyList");
    QObject* block = audit.found("talkBlock0_0");
    ASSERT_TRUE(keys && block);
    const QJSValue list = audit.engine.toScriptValue(keys);
    arguments.prepend(audit.engine.toScriptValue(block));
    const QJSValue result = list.property(function).callWithInstance(list, arguments);
    EXPECT_FALSE(result.isError()) << result.toString().toStdString();
    ScreenAudit::settle();
}

// Sets a flag of the visual state once the view shows, as an action would.
std::function<void(ScreenAudit&)> raise(void (VisualStateModel::*flag)(bool)) {
    return [flag](ScreenAudit& a) {
        (a.visualState.get()->*flag)(true);
        ScreenAudit::settle();
    };
}

// Opens a popup or menu the view holds, by its object name.
void openPopup(ScreenAudit& audit, const char* popup) {
    QObject* shown = audit.root->findChild<QObject*>(popup);
    if (!shown)
        if (auto* window = qobject_cast<QQuickWindow*>(audit.root.get())) shown = named(window->contentItem(), popup);
    ASSERT_TRUE(shown) << popup;
    QMetaObject::invokeMethod(shown, "open");
    ScreenAudit::settle();
}

void openDock(ScreenAudit& audit, const char* dock) {
    QMetaObject::invokeMethod(audit.root.get(), "openDockWidget", Q_ARG(QVariant, audit.root->property(dock)));
    ScreenAudit::settle();
}

// Opens a popup of a dock's view, by their names.
void openInDock(ScreenAudit& audit, const char* dock, const char* popup) {
    openDock(audit, dock);
    auto* shown = audit.root->property(dock).value<ardo::docking::DockWidget*>();
    ASSERT_TRUE(shown) << dock;
    QObject* found = shown->guest() ? named(shown->guest(), popup) : nullptr;
    ASSERT_TRUE(found) << popup;
    QMetaObject::invokeMethod(found, "open");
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
         {},
         "CONNECTED"},
        {"Main window", "file mode", [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); }, {}, {}, "plant.kwb"},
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
         [](ScreenAudit& a) { openPopup(a, "hamburgerMenu"); }},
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
         nameEditorView(), [](ScreenAudit& a) { a.openNamePopup(a.found("dialog"), true); }},
        {"Property editor",
         "a port with scroll enables and options set, the dock at its narrowest",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto& page = a.properties;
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
         [](ScreenAudit& a) { openPopup(a, "importExportMenu"); }},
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
         nameEditorView(),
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
         "connected to mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("AboutTavroDialog {}"),
         {},
         "1.3.0"},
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
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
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
        {"Keypanel editor",
         "mockdata's port 1 while its keys load",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             const auto made = a.addKeypanelOnPort("N001");
             made.port->setPortIndex(1);
             made.port->setPageCount(0);
             made.port->portDetail()->setDescription("N001Desc");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {},
         "N001Desc"},
        {"Review changes dialog",
         "mockdata resized to 2 frames",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrameSizes();
         },
         inWindow("ReviewChangesDialog {}"),
         {},
         "from: 64"},
        {"Configuration changed dialog",
         "mockdata",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setHasConfigStructureChanged(true);
         },
         inWindow("ConfigurationChangedDialog {}"),
         {}},
        {"Intercom name dialog",
         "mockdata, opened from the menu",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setIsIntercomNameChangeSupported(true);
             a.activeIntercom->setIsUnicodeSupported(true);
             const auto name = a.context.createAndAttach<MatrixResource>();
             name->setAlpha_4("STUA");
             name->setAlpha_6("STUDIA");
             name->setAlpha_8("STUDIO A");
             name->setAlpha_8U("STUDIO Ä");
             name->setAlpha_8U_changed(true);
             a.appState->matrixResources()->add(name);
             a.appState->matrixResources()->flushUpdate();
             a.visualState->setIsChangeIntercomNameWindowVisible(true);
         },
         {},
         {},
         "STUDIO Ä"},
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
         "connected to mockdata, switching to mockdata-brask",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(
             "IntercomDisconnectWarningDialog { connectionString: \"mockdata-brask\"; Component.onCompleted: open() }"),
         {},
         "mockdata-brask"},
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
        {"Gateway connection failed",
         "no gateway",
         {},
         inWindow("VizedoConnectionFailedDialog {}"),
         {},
         "127.0.0.1:7882"},
        {"Merge capacity warning",
         "file mode",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         inWindow("FileMergeResourceCapacityWarningDialog {}"),
         {}},
        {"Apply settings dialog", "defaults", {}, inWindow("ApplySettingsDialog {}"), {}},
        {"Firmware dialog",
         "an empty list",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         inWindow("DeviceFirmwareDialog {}", 1000, 900),
         {}},
        {"Capability conflict",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("CapabilityConflictDialog {}"),
         {},
         "not compatible"},
        {"Connection not successful",
         "mockdata-brask refused",
         [](ScreenAudit& a) {
             a.activeIntercom->setConnectionString("mockdata-brask");
             a.appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
         },
         inWindow("ConnectionNotSuccessfulDialog {}"),
         {},
         "mockdata-brask"},
        {"Time-out dialog",
         "mockdata-brask silent",
         [](ScreenAudit& a) { a.activeIntercom->setConnectionString("mockdata-brask"); },
         inWindow("TimeoutDialog {}"),
         {},
         "mockdata-brask"},
        {"Reconnected dialog",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("IntercomReconnectedDialog {}"),
         {},
         "MOCKDATA"},
        {"Gateway connection string invalid",
         "a mistyped address",
         [](ScreenAudit& a) { a.visualState->setVizedoConnectionInvalidString("127.0.0.300:7882"); },
         inWindow("VizedoConnectionInvalidDialog {}"),
         {},
         "127.0.0.300:7882"},
        {"Workspace error",
         "a workspace that failed to open",
         [](ScreenAudit& a) { a.visualState->setWorkspaceNameError("Evening news"); },
         inWindow("WorkspacesErrorDialog {}"),
         {},
         "Evening news"},
        {"Save progress",
         "saving mockdata to a file",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("RetrieveIntercomProgressDialog { title: \"SAVE FILE\"; contentText: \"Saving Intercom configuration "
                  "to\"; "
                  "filePath: \"/setups/plant.kwb\" }"),
         {},
         "/setups/plant.kwb"},
        {"Unsaved changes in file mode",
         "connecting to an intercom",
         [](ScreenAudit& a) {
             a.openFile("/setups/plant.kwb");
             a.appModel->setPendingChangesCount(2);
         },
         inWindow("FileModeConnectToIntercomDialog {}"),
         {},
         "/setups/plant.kwb"},
        {"File incompatibility",
         "merging another intercom's file",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         inWindow("FileIncompatibilityErrorDialog { filePath: \"/setups/other-plant.kwb\" }"),
         {},
         "/setups/other-plant.kwb"},
        {"Clear keypanel changes",
         "three pending changes",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(
             "ClearPendingPortChangesDialog { pendingChangeCount: 3; widgetId: 7; Component.onCompleted: open() }"),
         {},
         "3"},
        {"Checking duplicates", "names of mockdata", [](ScreenAudit& a) { a.connectTo("mockdata"); }, nameEditorView(),
         raise(&VisualStateModel::setIsDuplicatesLoadingDialogVisible), "Checking Duplicates"},
        {"Exporting names", "to a workbook",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.nameEditor->setExportedNamesFilePath("/exports/names.xlsx");
             a.nameEditor->setIsExportedFileOperationPending(true);
         },
         nameEditorView(), raise(&VisualStateModel::setIsExportingToFileDialogVisible), "/exports/names.xlsx"},
        {"Export result", "written",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.nameEditor->setExportedNamesFilePath("/exports/names.xlsx");
             a.nameEditor->setExportedFileResult(true);
         },
         nameEditorView(), raise(&VisualStateModel::setIsExportResultDialogVisible), "/exports/names.xlsx"},
        {"Import warning", "pending name changes",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.appModel->setResourcePendingChangesCount(2);
         },
         nameEditorView(), raise(&VisualStateModel::setIsResourceImportPendingChangesWarningDialogVisible),
         "IMPORT NAMES"},
        {"Duplicate names", "two ports named alike",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "CAM1", "Camera 1"}, {0, 2, "CAM1", "Camera 1 spare"}});
         },
         nameEditorView(), raise(&VisualStateModel::setIsDuplicatesDialogVisible), "Duplicates"},
        {"Hidden names warning", "pasting into a filtered list", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         nameEditorView(), [](ScreenAudit& a) { openPopup(a, "pasteWarning"); }, "Hidden Names Warning"},
        {"Key clear dialog",
         "keypanel editor 7",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("KeypanelKeyClearDialog { kpEditorId: 7; visible: true }"),
         {},
         nullptr},
        {"List clear dialog",
         "a party line",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("EditorClearDialog { role: 1; visible: true }"),
         {},
         "CLEAR PARTYLINE"},
        {"Intercom configuration",
         "mockdata",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrames(1, 64);
             a.addConfiguration();
         },
         inWindow("IntercomConfigurationDialog { Component.onCompleted: open() }", 1000, 800),
         {},
         nullptr},
        {"Resizing results", "the tested configuration fits",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrames(1, 64);
             a.addConfiguration()->setTestResult(ConfigurationChangeResult::SUCCESS);
         },
         inWindow("IntercomConfigurationDialog { objectName: \"configuration\"; Component.onCompleted: open() }", 1000,
                  800),
         [](ScreenAudit& a) { openPopup(a, "testDialog"); }, "The Intercom may be resized."},
        {"New intercom size",
         "mockdata",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrameSizes();
         },
         inWindow("NewIntercomSizeDialog {}"),
         {},
         "BRASK"},
        {"Intercom size",
         "two frames of mockdata",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrameSizes();
         },
         inWindow("IntercomSizeDialog {}", 1000, 800),
         {},
         nullptr},
        {"Frame setup",
         "mockdata-brask with a redundant frame",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800),
         {},
         "127.0.0.2"},
        {"Frame setup test", "a frame left unguarded",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8)->setTestResult(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "testDialog"); }, nullptr},
        {"Frame setup warnings", "a redundant frame unreachable",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             const auto setup = a.addFrames(8, 8);
             const auto warning = a.context.createAndAttach<RedundantFrameWarning>();
             warning->setCoreFrameIndex(0);
             warning->setRedundantFrameIndex(0);
             warning->setRedundantWarning(RedundantFrameWarningCode::Type(1));
             setup->redundantFrameWarnings()->add(warning);
             setup->redundantFrameWarnings()->flushUpdate();
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "warningsDialog"); }, nullptr},
        {"Port allocation",
         "the eight frames of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
             // The first frame's table as the gateway answers it.
             auto* frame = a.appState->intercomFrameModels()->getSource(0);
             for (const auto& [name, type] :
                  {std::pair{"VALTRIX", ConnectionType::VALTRIX}, {"AIO", ConnectionType::AIO}}) {
                 const auto option = a.context.createAndAttach<ConnectionTypeOption>();
                 option->setConnectionType(name);
                 option->setConnectionTypeEnum(type);
                 frame->connectionTypeOptions()->add(option);
             }
             for (int port = 1; port <= 8; ++port) {
                 const auto row = a.context.createAndAttach<PortAllocationTablePort>();
                 row->setPortIndex(port);
                 row->setConnectionIndex(port % 2 ? ConnectionType::VALTRIX : ConnectionType::AIO);
                 row->setConnectionType(port % 2 ? "VALTRIX" : "AIO");
                 // Allocated as the gateway answers: channel n+1 for allocation n.
                 row->setAllocationIndex(port - 1);
                 row->setChannel(QString::number(port));
                 const auto detail = a.context.createAndAttach<KeyAssignmentResource>();
                 detail->setAlpha_4(QStringLiteral("P%1").arg(port, 3, 10, QChar('0')));
                 row->setPortDetail(detail);
                 frame->portAllocationTablePorts()->add(row);
             }
             frame->connectionTypeOptions()->flushUpdate();
             frame->portAllocationTablePorts()->flushUpdate();
         },
         inWindow("PortAllocationDialog {}", 1200, 800),
         {},
         nullptr},
        {"Special assignment",
         "a trunk port on a key",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.context.createAndAttachWithAlias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm")
                 ->setIsTrunkWarning(true);
         },
         inWindow("SpecialAssignmentDialog {}"),
         {},
         "TRUNK PORT ASSIGNMENT"},
        {"Device view",
         "port 1 on a Model 213/8 desk",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(),
         {},
         "Model 213/8 DISPLAY PREVIEW"},
        {"Device view",
         "port 1 on a beltpack",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(268, "Model 268", FormFactorType::BELTPACK_2x2, 2, 2, PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(),
         {},
         "Model 268 DISPLAY PREVIEW"},
        {"Device view",
         "port 1 on the mobile app",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(293, "Mobile App", FormFactorType::KINTREL_MOBILE_APP, 3, 3,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(),
         {},
         "Mobile App DISPLAY PREVIEW"},
        {"Key inspector",
         "a key of the Model 213/8 desk",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             DeviceViewOnPort& port = a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                                                 PortEditorDisplayMode::DEVICE_VIEW_MODE);
             port.panelMode->setInspectorKey(port.keyOfPage(0, 2));
             port.panelMode->setIsInspectorOpen(true);
         },
         keypanelEditorView(),
         {},
         nullptr},
        {"Device view setup pages", "the desk's lower row",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { openPopup(a, "pageWindow"); }, "Page 1"},
        {"Setup page manager",
         "port 1's pages",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16,
                        PortEditorDisplayMode::SETUP_PAGE_MANAGER);
         },
         keypanelEditorView(),
         {},
         nullptr},
        {"Port selector", "mockdata-brask's ports",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { openPopup(a, "portSelector"); }, nullptr},
        {"Setup page selector", "a port with two pages",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { openPopup(a, "pageSelectorWindow"); }, "Page 2"},
        {"Quick search", "a resource block's, matching CA", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(kResourceBlock),
         [](ScreenAudit& a) {
             invoke(a, "block", "openQuickSearch");
             // Typed, and the pause after typing over: the list shows.
             QObject* search = a.found("block")->property("quickSearch").value<QObject*>();
             search->setProperty("searchBarText", "CA");
             search->setProperty("dropdownTimerTriggered", true);
             ScreenAudit::settle();
         },
         "CAM1"},
        {"Advanced search", "a resource block's", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(kResourceBlock, 1200, 800), [](ScreenAudit& a) { invoke(a, "block", "openAdvancedSearch"); }, "CAM1"},
        {"Advanced search", "members for a party line", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(QByteArray(kResourceBlock).replace("isAddMembershipKeyBlock: false", "isAddMembershipKeyBlock: true"),
                  1200, 800),
         [](ScreenAudit& a) { invoke(a, "block", "openAdvancedSearch"); }, "CAM1"},
        {"Key search", "a talk key of a port with a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) {
             openKeySearch(a, "showQuickSearch", {0, 0, true, 1});
         },
         nullptr},
        {"Advanced key search", "a talk key of a port with a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1200, 800),
         [](ScreenAudit& a) {
             openKeySearch(a, "openAdvancedSearch", {0, 0, true});
         },
         nullptr},
        {"IFB editor",
         "IFB 2 shown, its dim fader open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfb();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "dimPopup"); },
         "IFB2"},
        {"IFB editor",
         "IFB 2 shown, its output fader open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfb();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "outputPopup"); },
         "P002"},
        {"Party line selector",
         "mockdata's party lines",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openInDock(a, "partyLineEditorDock", "selectorWindow"); },
         "PL04"},
        {"Assignment group selector",
         "mockdata's groups",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openInDock(a, "assignmentGroupEditorDock", "selectorWindow"); },
         nullptr},
        {"IFB special list editor",
         "an empty list",
         {},
         {},
         [](ScreenAudit& a) { openDock(a, "ifbSpecialListEditorDock"); },
         "Choose an IFB special list"},
        {"Debug window",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openDock(a, "debugWindowDock"); },
         nullptr},
        {"Recent intercoms",
         "three intercoms used before",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             for (const auto& [used, name, ports] : {std::tuple{"mockdata", "MOCKDATA", 64},
                                                     {"mockdata-brask", "MOCKDATA-BRASK", 64},
                                                     {"mockdata-hybridbrask", "MOCKDATA-HYBRIDBRASK", 72}}) {
                 const auto entry = a.context.createAndAttach<IntercomConnectionHistoryEntry>();
                 entry->setConnectionString(used);
                 entry->setIntercomName(name);
                 entry->setIntercomType(IntercomDeviceType::BRASK);
                 entry->setIntercomPortCount(ports);
                 entry->setLastConnectionTimestamp(1700000000);
                 a.settings->intercomConnectionHistoryEntrys()->add(entry);
             }
             a.settings->intercomConnectionHistoryEntrys()->flushUpdate();
         },
         {},
         [](ScreenAudit& a) { openPopup(a, "recentIntercomsPopup"); },
         "mockdata-brask"},
        {"File name popup",
         "file mode",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "fileNamePopup"); },
         "/setups/plant.kwb"},
        {"Workspaces menu",
         "the factory layouts",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "workspacesMenu"); },
         nullptr},
        {"Save workspace",
         "connected to mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         raise(&VisualStateModel::setIsWorkspacesSavePopupVisible),
         "SAVE WORKSPACE"},
        {"Name change popup", "the property editor's resource",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setAlpha_4("N002");
             resource->setAlpha_6("NAME02");
             resource->setAlpha_8("NAME 002");
             // Filled as the property editor's handler fills it on opening.
             const auto names = a.context.createAndAttachWithAlias<AlphaChangeViewModel>("alphaChangeVm");
             names->setResource(resource);
             names->setAlpha_4(resource->alpha_4());
             names->setAlpha_6(resource->alpha_6());
             names->setAlpha_8(resource->alpha_8());
             a.properties->setResource(resource);
             a.properties->setPort(a.context.createAndAttach<Port>());
             a.properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 600, 800),
         [](ScreenAudit& a) { openPopup(a, "alphaPopup"); }, "N002"},
        {"Frame selector", "the eight frames of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("PortAllocationDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "frameList"); }, nullptr},
        {"Frame address editor", "frame 1 of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { invoke(a, "coreAddress1", "edit"); },
         nullptr},
        {"Guard editor", "the redundant frame of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { clickOn(a, "redundantGuard0"); }, "Frame 8"},
        {"Cloud ports editor", "a hybrid intercom's cloud frame",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
             const auto sizes = a.addFrameSizes();
             sizes->setNewIntercomConfiguration(IntercomDeviceType::KINTREL_HYBRID);
             sizes->setIsCloud(true);
             sizes->intercomFrameModels()->getSource(1)->setIsCloud(true);
         },
         inWindow("IntercomSizeDialog {}", 1000, 800), [](ScreenAudit& a) { invoke(a, "cloudPortsField1", "edit"); },
         nullptr},
        {"Setup page menu", "port 1's main keypanel",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16,
                        PortEditorDisplayMode::SETUP_PAGE_MANAGER);
         },
         keypanelEditorView(), [](ScreenAudit& a) { invoke(a, "pageContextMenu", "open"); }, "Open"},
        {"Intercom Manager",
         "its filter's kind menu open",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { clickOn(a, "filterMenuButton"); }},
        {"Intercom Manager",
         "its search options open",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "searchOptionsMenu"); },
         "Match Case"},
        {"Keypanel editor", "its Show menu open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16, PortEditorDisplayMode::KEYPANEL_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { openPopup(a, "showMenu"); }},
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
    QTest::qWait(50);
    settle();

    const QString gallery = qEnvironmentVariable("ARDO_GALLERY_DIR");
    if (!gallery.isEmpty()) QDir().mkpath(gallery);
    int number = 0;
    bool anythingShown = false;
    for (QQuickWindow* window : shownWindows(root.get())) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull()) << window->title().toStdString();
        ++number;
        anythingShown = anythingShown || !screen_reading::blank(image);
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
    // A view that never opened leaves its windows showing their background.
    EXPECT_TRUE(anythingShown) << "no window shows anything but its background";
    if (view.shows) {
        const QList<QQuickWindow*> windows = shownWindows(root.get());
        EXPECT_TRUE(std::any_of(windows.cbegin(), windows.cend(),
                                [&](QQuickWindow* window) { return screen_reading::showsText(window, view.shows); }))
            << "no window shows \"" << view.shows << "\"";
    }
    if (!gallery.isEmpty()) writeGalleryIndex(gallery, auditedViews());
}

INSTANTIATE_TEST_SUITE_P(Views, ScreenAudit, ::testing::ValuesIn(auditedViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// What has the keyboard focus as each dialog of the table opens: its first
// field or its default button, showing that it has it. A dialog the table
// raises before the main window exists opens again as its menu opens it,
// once the window's docks have taken their focus.
struct OpeningFocus {
    const char* view;
    const char* focused;
    void (*reopen)(ScreenAudit&) = nullptr;
};
const OpeningFocus kOpeningFocus[] = {
    {"Change results dialog", "closeButton"},
    {"Pending changes warning", "stayButton"},
    {"Clear changes dialog", "clearButton"},
    {"Connect dialog", "ipField"},
    {"Connection successful", "closeButton"},
    {"Intercom information", "cancelButton"},
    {"Login dialog", "usernameField"},
    {"Settings dialog", "lengthBox"},
    {"About dialog", "aboutCloseButton"},
    {"Save as file dialog", "okButton"},
    {"File open result", "closeButton"},
    {"Connection lost", "closeConnectionButton"},
    {"Configuration changed dialog", "reconnectButton"},
    {"Intercom name dialog", "applyButton",
     [](ScreenAudit& a) {
         a.visualState->setIsChangeIntercomNameWindowVisible(false);
         ScreenAudit::settle();
         a.visualState->setIsChangeIntercomNameWindowVisible(true);
     }},
    {"Available intercoms", "connectButton"},
    {"Disconnect warning", "cancelButton"},
    {"Load warning", "cancelButton"},
    {"Gateway connection failed", "closeApplicationButton"},
    {"Merge capacity warning", "cancelButton"},
    {"Apply settings dialog", "cancelButton"},
    {"Firmware dialog", "closeButton"},
    {"Capability conflict", "okButton"},
    {"Connection not successful", "closeButton"},
    {"Time-out dialog", "closeButton"},
    {"Reconnected dialog", "closeButton"},
    {"Gateway connection string invalid", "closeButton"},
    {"Workspace error", "okButton"},
    {"Save progress", "cancelButton"},
    {"Unsaved changes in file mode", "saveButton"},
    {"File incompatibility", "cancelButton"},
    {"Clear keypanel changes", "clearButton"},
    {"Checking duplicates", "cancelButton"},
    {"Exporting names", "cancelButton"},
    {"Export result", "closeButton"},
    {"Import warning", "cancelButton"},
    {"Duplicate names", "closeButton"},
    {"Hidden names warning", "proceedButton"},
    {"Key clear dialog", "okButton"},
    {"List clear dialog", "clearOk"},
    {"Intercom configuration", "count_changePartyLineCount"},
    {"Resizing results", "closeButton"},
    {"New intercom size", "nextButton"},
    {"Intercom size", "frameCountBox"},
    {"Frame setup", "testButton"},
    {"Frame setup test", "closeButton"},
    {"Frame setup warnings", "okButton"},
    {"Port allocation", "applyButton"},
    {"Special assignment", "proceedButton"},
    {"Review changes dialog", "doneButton"},
    {"Edit names popup", "name_0"},
    {"Name change popup", "alphaFieldalpha_4"},
    {"Advanced search", "searchFieldInput"},
    {"Advanced key search", "searchFieldInput"},
    {"Cloud ports editor", "portField"},
    {"Frame address editor", "ipAddressField"},
    {"Save workspace", "nameField"},
};

const OpeningFocus* openingFocus(const AuditedView& view) {
    const auto* found = std::find_if(std::begin(kOpeningFocus), std::end(kOpeningFocus),
                                     [&](const OpeningFocus& one) { return qstrcmp(one.view, view.name) == 0; });
    return found == std::end(kOpeningFocus) ? nullptr : found;
}
std::vector<AuditedView> dialogViews() {
    std::vector<AuditedView> dialogs;
    std::copy_if(auditedViews().cbegin(), auditedViews().cend(), std::back_inserter(dialogs),
                 [](const AuditedView& view) { return openingFocus(view) != nullptr; });
    return dialogs;
}

class DialogOpening : public ScreenAudit {
protected:
    // The focused item of whichever window holds the focus: a dialog of its
    // own window or a popup over the window it opened in.
    QQuickItem* focusedItem() const {
        if (auto* focusWindow = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
            if (focusWindow->activeFocusItem()) return focusWindow->activeFocusItem();
        const QList<QQuickWindow*> windows = shownWindows(root.get());
        for (auto window = windows.crbegin(); window != windows.crend(); ++window)
            if ((*window)->activeFocusItem()) return (*window)->activeFocusItem();
        return nullptr;
    }
    // A control shows its focus by its mark, or a text field by its cursor.
    static bool showsFocus(QQuickItem* focused) {
        if (focused->property("cursorVisible").toBool()) return true;
        for (QQuickItem* item = focused; item; item = item->parentItem()) {
            for (QQuickItem* child : item->childItems()) {
                const QString name = child->objectName();
                if ((name == "focusMark" || name == "focusFrame") && child->isVisible()) return true;
            }
            if (!item->objectName().isEmpty()) break;
        }
        return false;
    }
};

TEST_P(DialogOpening, FocusesItsFirstFieldOrDefaultButtonWithItsMark) {
    const AuditedView& view = GetParam();
    if (view.prepare) view.prepare(*this);
    settle();
    if (view.qml.isEmpty()) {
        ASSERT_TRUE(mainWindow());
    } else {
        ASSERT_TRUE(create(view.qml));
    }
    auto* first = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(first && QTest::qWaitForWindowExposed(first));
    settle();
    if (view.act) view.act(*this);
    const OpeningFocus& expected = *openingFocus(view);
    if (expected.reopen) expected.reopen(*this);
    QTest::qWait(50);
    settle();

    QQuickItem* focused = focusedItem();
    ASSERT_TRUE(focused) << "nothing has the focus";
    QQuickItem* named = focused;
    while (named && named->objectName().isEmpty()) named = named->parentItem();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->objectName().toStdString(), expected.focused);
    EXPECT_TRUE(showsFocus(focused)) << named->objectName().toStdString() << " shows no focus mark";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOpening, ::testing::ValuesIn(dialogViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// Every dialog named above is a view of the table.
TEST(DialogOpeningTable, NamesViewsOfTheAudit) {
    for (const OpeningFocus& one : kOpeningFocus) {
        EXPECT_TRUE(std::any_of(auditedViews().cbegin(), auditedViews().cend(), [&](const AuditedView& view) {
            return qstrcmp(view.name, one.view) == 0;
        })) << one.view;
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
