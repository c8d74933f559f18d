// Every view of the table, opened in the state that shows it, read back from
// its grabbed window: each shown text and picture contrasts with what is
// drawn behind it, and lies inside its window and every clipping parent.
// With ARDO_GALLERY_DIR set, each view's windows are also kept there as
// pictures, with an index.html that shows them all on one page.
#include "desktop/app/accessible_focus_names.h"
#include "desktop/app/accessible_item_states.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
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
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port_allocation_table_port.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/redundant_frame_model.h"
#include "desktop/models/redundant_frame_warning.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/resource_filter_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/search_option_model.h"
#include "desktop/models/special_assignment_key_change_view_model.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/tally_states.h"
#include "desktop/qml/tests/shell/device_view_on_port.h"
#include "desktop/qml/tests/shell/screen_reading.h"
#include "desktop/qml/tests/shell/shell_fixture.h"
#include "desktop/services/application_settings.h"

#include <QAbstractItemModel>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlListReference>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace tavro_desktopclient::testing {
namespace {

// The fixture takes AuditedView as its test parameter, while AuditedView's callbacks take the
// fixture by reference, so one of the two has to be declared before the other. A reference in a
// function signature needs no complete type, which makes this line enough for StateTest and
// AuditedView.
class ScreenAudit;

#ifdef ARDO_STAND_IN_PICTURES
// With this on, the audit test prints a fault that concerns a picture instead of failing on it.
// Faults of texts are not affected and still fail the row.
constexpr bool kStandInPictures = true;
#else
// Both branches define the same constant, so the test can ask for it in an ordinary if and the
// code behind that if is compiled, and type-checked, in either build.
constexpr bool kStandInPictures = false;
#endif

// What a row's picture must show, tested on the live view before the
// picture is taken: empty when the view shows it, else what is missing. A
// text alone stands for "a window shows this text".
using StateTest = std::function<QString(ScreenAudit&)>;
// Holds one callable but can be made from nothing, from a string literal or from a callable that
// takes the fixture. That lets a table row write "4 Characters", all({...}) or a bare lambda in
// the same place. A check made from nothing has an empty test, and the audit asserts that the test
// is there before it calls it.
struct StateCheck {
    // Needed because the constructors below would otherwise remove the implicit default one, and a
    // row whose braces stop before the check could no longer be written.
    StateCheck() = default;
    // Not explicit, so that a list such as {"CONNECTED", rows(...)} turns its literal into a check
    // without help. The definition comes further down because it is built on showing(), which is
    // declared only there.
    StateCheck(const char* text);
    // The condition admits only things that can be called with a fixture and give something
    // convertible to QString. Without it this template would also compete for string literals and
    // for a non-const StateCheck being copied, and would then try to store those in the
    // std::function.
    template <class Test, class = std::enable_if_t<std::is_invocable_r_v<QString, Test, ScreenAudit&>>>
    StateCheck(Test made) : test(std::move(made)) {}
    StateTest test;
};

// One view in one state: what to set before it is made, its QML (empty for
// the main window), what to do once it shows, and the state its picture
// must show (the rows of a list, a dialog's values, the open menu).
struct AuditedView {
    // Not unique: several rows share a name and differ in their state. The opening focus table,
    // the menu filter and the list of dialogs without a footer compare it by its exact text, so a
    // view renamed here has to be renamed there too.
    const char* name;
    // Name and state together make the slug that names the test and its pictures. The pair must
    // differ between rows by more than case or punctuation, since test names within a suite have
    // to be unique and the slug drops both of those differences.
    const char* state;
    // Runs before any QML of the row exists, so the view's bindings read the prepared values as
    // they are first evaluated. An empty function means there is nothing to prepare, and show()
    // tests for that before calling it.
    std::function<void(ScreenAudit&)> prepare;
    // Whether this is empty is asked in two places: show() loads the main window for an empty one,
    // and freshDialog() then leaves that window standing and runs only the act step again.
    QByteArray qml;
    // Runs once the window is exposed, so it may click, hover and call functions of the view. For
    // rows on the main window the dialog tests run it several times on the same window, so it must
    // also work when its view has been open before.
    std::function<void(ScreenAudit&)> act;
    // Polled for up to a second and then called once more for the failure text. It should
    // therefore only read the view: a check that changed something would do so an unknown number
    // of times.
    StateCheck check;
    // Items whose looks are still being mended: their faults are listed
    // rather than failed, every other fault of the view still fails.
    std::vector<const char*> awaitedLooks = {};
    // Items whose texts may be drawn cut (elided, clipped), each with its
    // whole text in reach: any other cut text fails.
    QStringList allowedCuts = {};
};

// A failure names the view as the table does.
void PrintTo(const AuditedView& view, std::ostream* out) { *out << view.name << " (" << view.state << ")"; }

// A fixture whose parameter is one row of the table. SetUp fills the application with view models
// that show nothing yet, the row's prepare step adds data through the helpers below, and show()
// makes the view and brings it to its state. The members are public because the table's lambdas
// are no members and reach the fixture through a reference. The suites for dialogs, menus, keys
// and accessibility derive from it and run show() on the same rows.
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

    // All of this happens before any QML is created, so a row without a prepare step opens its
    // view on the start state: own version known, gateway disconnected, every editor empty.
    void SetUp() override {
        ShellFixture::SetUp();
        startDocking();
        // Kept in a member because rows set its flags later, and openNamePopup() puts the popup's
        // edit model into it.
        nameEditor = context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
        // As the program starts: its own version known, the gateway's not
        // yet, and the gateway's endpoint from the settings' defaults.
        appModel->setTavroVersionString("1.3.0");
        // The connected rows replace this text through connected(), so a view that still shows it
        // tells that its row never connected.
        appModel->setVizedoVersionString("n/a");
        appModel->setVizedoConnectionStatus(VizedoConnectionState::DISCONNECTED);
        // Read from a default-constructed record rather than written out, so the value follows the
        // record's own default if that changes.
        settings->setVizedoConnectionString(ApplicationSettingsRecord{}.vizedoConnectionString);
        addEditors();
        // Context properties of the engine's root context are in scope for every view created
        // afterwards, so they have to be set here, before show() makes the first one.
        for (const char* actions : {"portAllocationActions", "searchOptionActions"})
            engine.rootContext()->setContextProperty(actions, QVariant::fromValue(recorder(actions)));
    }
    // The editors' view models, each with nothing shown yet, as the
    // program's start makes them.
    void addEditors() {
        // The list editors below follow one pattern: attach the view model under its alias, give
        // it an empty active model, and add it to the application state's list of such editors.
        // Some also get an empty null assignment. Rows that need content change or replace the
        // active model later and leave the list as it is.
        partyLines = context.createAndAttachWithAlias<PartyLineEditorViewModel>("plEditorViewModel");
        // An empty model rather than none at all. The empty list rows open the editor in this very
        // state and expect its prompt to choose a party line.
        partyLines->setActivePL(PartyLineModel::create());
        appState->partyLineEditorVms()->add(partyLines);
        specialLists = context.createAndAttachWithAlias<SpecialListEditorViewModel>("slEditorViewModel");
        specialLists->setNullAssignmentResource(KeyAssignmentResource::create());
        specialLists->setActiveSL(SpecialListModel::create());
        appState->specialListEditorVms()->add(specialLists);
        ifbEditor = context.createAndAttachWithAlias<IFBEditorViewModel>("ifbEditorViewModel");
        // showIfb() later fills this same model in place. The helpers for the other list editors
        // work differently: they build a new model and make that one the active one.
        ifbEditor->setActiveIfb(IfbModel::create());
        appState->ifbEditorVms()->add(ifbEditor);
        ifbSpecialLists = context.createAndAttachWithAlias<IFBSpecialListEditorViewModel>("ifbslEditorViewModel");
        ifbSpecialLists->setNullAssignmentResource(KeyAssignmentResource::create());
        ifbSpecialLists->setActiveIfbSl(IFBSpecialListModel::create());
        appState->ifbSpecialListEditorVms()->add(ifbSpecialLists);
        groups = context.createAndAttachWithAlias<AssignmentGroupEditorViewModel>("assignmentGroupEditorViewModel");
        groups->setNullAssignmentResource(KeyAssignmentResource::create());
        groups->setActiveAGRP(AssignmentGroupModel::create());
        appState->assignmentGroupEditorVms()->add(groups);
        // The finder's and the advanced search's options and filters, all off.
        for (const char* alias : {"imSearchOptionModel", "advSearchOptionModel"})
            context.createAndAttachWithAlias<SearchOptionModel>(alias)->setMaxSearchCount(10);
        // The loops keep the finder's models and those of the advanced search alike. A model added
        // for one of them needs its counterpart's alias in the same list, or the two searches
        // start out with different options.
        for (const char* alias : {"imResourceFilterModel", "advResourceFilterModel"})
            context.createAndAttachWithAlias<ResourceFilterModel>(alias);
        for (const char* alias : {"imResourceMatrixModel", "advMatrixFilterModel"})
            context.createAndAttachWithAlias<MatrixFilterModel>(alias)->setButtonDisplayText("All ICs");
        // Attached without an alias, unlike its neighbours. It is handed on through the
        // application state's list, and rows reach it through the member.
        properties = context.createAndAttach<PropertyEditorViewModel>();
        // Leaves the property editor without a target. Rows that fill it set RESOURCE as their
        // last step, when the resource and what belongs to it are already in place.
        properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
        appState->propertyEditorVms()->add(properties);
    }
    // The reverse of SetUp: the view, which was made last, goes first, then settle() runs, and
    // only then is docking stopped, which was started before any view existed.
    void TearDown() override {
        root.reset();
        settle();
        stopDocking();
    }
    // The view of the row, made and brought to its state as the row says.
    void show(const AuditedView& view) {
        // The order carries the meaning: data first, so the bindings start from it; then the view;
        // then its exposure; then the act step, which needs something on screen to work on. The
        // assertions leave only this function, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        if (view.prepare) view.prepare(*this);
        settle();
        // An empty QML means the program's real main window with its docks, which is far more than
        // a dialog needs. Dialog rows therefore mostly bring a small window of their own.
        if (view.qml.isEmpty()) {
            ASSERT_TRUE(mainWindow());
        } else {
            ASSERT_TRUE(create(view.qml));
        }
        // root is a plain QObject, and the cast gives null when the row's QML does not have a
        // window at its root. Rows get such a window from inWindow().
        auto* first = qobject_cast<QQuickWindow*>(root.get());
        // A window that is not exposed has drawn nothing that could be grabbed, and clicks or
        // focus changes of the act step could get lost on it.
        ASSERT_TRUE(first && QTest::qWaitForWindowExposed(first));
        settle();
        // A failed ASSERT inside a row's lambda leaves just the lambda, so the rest of this
        // function still runs. The failure is recorded as fatal all the same, and the wrapper
        // around show() then ends the test.
        if (view.act) view.act(*this);
        // A frame for what the act opened (popups lay out and animate in).
        QTest::qWait(50);
        settle();
    }
    // Once every row ran: each view a person can open was shown by one.
    static void TearDownTestSuite();
    // Static because each row gets a new fixture object. The audit test counts a row after show()
    // succeeded, and TearDownTestSuite() compares the sum with the table's size, so a run filtered
    // down to a few rows does not report all other views as never shown.
    static inline std::size_t rowsRun = 0;

    // Connected through the gateway to one of its simulated intercoms, with
    // the type and sizes the gateway reports for it.
    void connectTo(const char* intercom) {
        // Local to the function, since nobody else needs the sizes: the models carry them once
        // connected() has run.
        struct Simulated {
            const char* name;
            int frames;
            int ports;
        };
        // The names a row may connect to. Another one needs its line here with its frames and
        // ports, because the lookup below fails the row instead of inventing sizes.
        static constexpr Simulated simulated[] = {{"mockdata", 1, 64}, {"mockdata-brask", 8, 64}};
        // The names are compared by content with qstrcmp. Comparing the pointers would depend on
        // the compiler merging equal literals.
        const auto* shown = std::find_if(std::begin(simulated), std::end(simulated),
                                         [&](const Simulated& one) { return qstrcmp(one.name, intercom) == 0; });
        // Leaves the function before anything is connected, so the application stays in its start
        // state and the printed name shows which row asked for an unknown intercom.
        ASSERT_NE(shown, std::end(simulated)) << intercom;
        // The device name is the connection string in capitals: "mockdata-brask" becomes
        // "MOCKDATA-BRASK". Rows look for both forms, the first as the address and the second as
        // the name.
        connected(intercom, QString(intercom).toUpper(), shown->frames, shown->ports);
    }
    // In file mode on a setup file, as opening it leaves the program: the
    // gateway's file intercom connected.
    void openFile(const QString& path) {
        // The file's path doubles as the connection string, so views that show what the program is
        // connected to show the path. The three common resources come along as for any other
        // connection.
        connected(path, "PLANT", 1, 64);
        fileMode->setIsInFileMode(true);
        fileMode->setFileModeFilePath(path);
        // Takes what follows the last slash: "/setups/plant.kwb" gives "plant.kwb", the short name
        // the file mode rows look for.
        fileMode->setImportedFileString(path.section('/', -1));
    }
    void connected(const QString& connection, const QString& name, int frames, int ports) {
        // Goes from the outside in: the link to the gateway, the application's link to the
        // intercom, then the intercom's own data. The connection string is stored on the
        // application model and on the active intercom, and a row that changes just one of them
        // makes the two differ.
        appModel->setVizedoConnectionStatus(VizedoConnectionState::CONNECTED);
        appModel->setVizedoVersionString("1.3.0");
        appModel->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        appModel->setConnectionString(connection);
        activeIntercom->setConnectionString(connection);
        activeIntercom->setDeviceName(name);
        activeIntercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        // Rows for another device type set it again after connecting, as the cloud ports row does.
        // Set before connectTo(), it would be overwritten here.
        activeIntercom->setIntercomType(IntercomDeviceType::BRASK);
        activeIntercom->setFrameCount(frames);
        activeIntercom->setPortCount(ports);
        // A few of the resources every simulated intercom has.
        addNames({{0, 12, "CAM1", "Camera 1"}, {1, 4, "PL04", "Production"}, {2, 2, "IFB2", "Presenter"}});
    }
    // Rows of the names table and the finder: (role, number, four-letter
    // name, description); the first of them is `firstRow`.
    void addNames(std::initializer_list<std::tuple<int, int, const char*, const char*>> rows) {
        // firstRow always belongs to the latest call, while the rows themselves add up:
        // connectTo() brings three, so a later call with two leaves five in both lists.
        firstRow.reset();
        for (const auto& [role, number, name, description] : rows) {
            // One entry takes three objects: the resource holds the names, the item wraps the
            // resource for the finder, and the NameModel wraps the item for the names table. Both
            // lists thus lead to the same resource object.
            auto resource = context.createAndAttach<KeyAssignmentResource>();
            resource->setRole(role);
            resource->setKeyAssignmentIndex(number);
            // Only the four-letter name and the description are filled. The longer name forms stay
            // empty, so a text such as NAME06 in the name popup can come only from the popup's own
            // edit model.
            resource->setAlpha_4(name);
            resource->setDescription(description);
            auto item = context.createAndAttach<IntercomManagerItemViewModel>();
            item->setKeyAssignmentResource(resource);
            auto row = context.createAndAttach<NameModel>();
            row->setIntercomManagerItemViewModel(item);
            appState->nameModels()->add(row);
            appState->intercomManagerItemViewModels()->add(item);
            // The row that openNamePopup() edits. A row of the table therefore has to add names,
            // directly or by connecting, before it opens that popup.
            if (!firstRow) firstRow = row;
        }
        appState->nameModels()->updateNow();
        appState->intercomManagerItemViewModels()->updateNow();
    }
    // The popup of the first row's names, "changed" marking a pending change.
    void openNamePopup(QObject* editor, bool changed) {
        // A fresh edit model for each opening, so no value or change mark is left over from one
        // before. The values below go into this model and not into the row, which keeps its own
        // names.
        nameEditor->setEditNameVm(EditNameChangeViewModel::create());
        nameEditor->editNameVm()->setNameModel(firstRow);
        nameEditor->editNameVm()->setAlpha_4("N001");
        nameEditor->editNameVm()->setAlpha_6("NAME06");
        // Marks just the four-letter name as changed; the other fields stay unmarked whatever is
        // passed, so the popup shows a pending field next to settled ones.
        nameEditor->editNameVm()->setAlpha_4_changed(changed);
        nameEditor->editNameVm()->setDescription("Studio A presenter talkback");
        settle();
        // The function belongs to the editor's QML, so it is called by name. Parameters without a
        // type in a QML function are QVariants to the meta-object system, and the call finds no
        // match if they are passed as int.
        QMetaObject::invokeMethod(editor, "openPopup", Q_ARG(QVariant, 0), Q_ARG(QVariant, 3));
        settle();
    }
    QObject* mainWindow() {
        // Loaded from the program's resources, so the rows audit the same file that the program
        // starts with, not a copy made for the tests.
        QQmlComponent component(&engine, QUrl("qrc:/qml/MainWindow.qml"));
        root.reset(component.create());
        // An ASSERT is not possible in a function that returns a value. This one reports what the
        // QML engine complained about, and show() asserts on the returned pointer.
        EXPECT_TRUE(root) << component.errorString().toStdString();
        // As on a laptop's screen, rather than the test platform's 800 by 800.
        if (auto* window = qobject_cast<QQuickWindow*>(root.get())) {
            // Set before the resize, since the size of a maximized or full screen window is up to
            // the window system and a resize would not hold.
            window->setVisibility(QWindow::Windowed);
            window->resize(1280, 800);
        }
        return root.get();
    }
    // The short way, through the fixture's own search from the root. lookUp() below goes further:
    // it prefers objects that are shown, looks through the other open windows and understands
    // paths.
    QObject* found(const char* objectName) { return find(root.get(), objectName); }
    // IFB 2 in the IFB editor: its program input from port 1, output to
    // port 2 and the listen port 3, as the gateway's answer leaves it.
    void showIfb() {
        // Works on the model SetUp made active, so the editor needs no new active model. Number,
        // own resource and the three ports are filled one by one.
        IfbModel* ifb = ifbEditor->activeIfb();
        ifb->setResourceIndex(2);
        const auto resource = [this](int role, int number, const char* name) {
            const auto made = context.createAndAttach<KeyAssignmentResource>();
            made->setRole(role);
            made->setKeyAssignmentIndex(number);
            made->setAlpha_4(name);
            return made;
        };
        // The role numbers match those of connected(): 2 goes with IFB2 there, and 0 with the port
        // CAM1. The three ports below use 0 for the same reason.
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
        // Held by the fixture because the editor and the view go on using it after this function
        // has returned. It is destroyed with the fixture, which is after TearDown() has dropped
        // the view.
        device = std::make_unique<DeviceViewOnPort>(context);
        // Its keys talk on up to four levels.
        activeIntercom->setTalkLevelCount(4);
        // The type code is needed twice, here for the device and further down for the editor. The
        // two have to be the same number, which is why both take the parameter.
        device->setPanelType(code);
        // This is the name the rows look for in the heading, for example "Model 268" in "Model 268
        // DISPLAY PREVIEW".
        device->keyPanel(0)->effectiveKeyPanel()->setTypeAsString(name);
        device->arrange(formFactor, rows, columns);
        // One screen to begin with. The screen selector row raises it to two through the returned
        // reference, after this call.
        device->panelMode->setScreenCount(1);
        device->editor->setKeypanelType(code);
        device->editor->setDisplayMode(mode);
        device->editor->setHasSetupPages(true);
        // Takes the first of the port's setup pages, so the port must have at least one; at()
        // requires a valid index. The index set after it names the same page, and the two have to
        // be kept in step.
        device->editor->setActiveSetupPage(
            device->intercom->fullPort()->setupPages()->getSourceList().at(0).objectCast<SetupPage>());
        device->editor->setActiveSetupPageIndex(0);
        // The editor joins the application's list only once it is filled, so whoever looks through
        // that list meets a finished one.
        appState->portEditorViewModels()->add(device->editor);
        // Returned so that a row can go on arranging the port: the inspector row selects a key on
        // it, the screen selector row changes its screen count.
        return *device;
    }
    // The connected intercom's frames, in the frame setup's view model and
    // the application's list, with a redundant partner that guards them.
    QSharedPointer<IntercomFrameSetupViewModel> addFrames(int count, int size) {
        // Made under an alias and also returned. Rows use the returned pointer to add a test
        // result or warnings to the same object the dialog reads.
        const auto setup = context.createAndAttachWithAlias<IntercomFrameSetupViewModel>("intercomFrameSetupVm");
        setup->setRedundancyModeEnabled(true);
        setup->setRedundancyMode(IntercomRedundancy::INTELLIGENT);
        // With eight frames of eight ports the ranges run 1 to 8, 9 to 16 and so on up to 57 to
        // 64, which matches the 64 ports connectTo() gives that intercom.
        for (int i = 0; i < count; ++i) {
            const auto frame = context.createAndAttach<IntercomFrameModel>();
            frame->setFrameIndex(i);
            // The index counts from 0 and the address from 1, so the first frame's address ends in
            // 1. The frame address row expects exactly that one for frame index 0.
            frame->setConnectionString(QStringLiteral("127.0.0.%1").arg(i + 1));
            // The index becomes the last hexadecimal digit, so the address stays well formed for
            // up to ten frames.
            frame->setMacAddress(QStringLiteral("12:34:56:78:90:b%1").arg(i));
            frame->setFrameSize(size);
            // The first port is one more than all ports of the frames before: for index 2 and size
            // 8 it is 1 + 16 = 17, and the end below is 8 * 3 = 24.
            frame->setStartingPortIndex(1 + size * i);
            frame->setEndingPortIndex(size * (i + 1));
            // The same frame object goes into both lists. A change made through one, such as the
            // port table that the port allocation row adds through the application's list, is a
            // change of the frame in the other as well.
            setup->intercomFrameModels()->add(frame);
            appState->intercomFrameModels()->add(frame);
        }
        const auto standby = context.createAndAttach<RedundantFrameModel>();
        // One bit for each frame, all set: a count of 8 gives 256 - 1 = 255, a count of 1 gives 1.
        // The row for a frame that guards nothing later sets this value to 0.
        standby->setGuardInt((1 << count) - 1);
        setup->redundantFrameModels()->add(standby);
        // The lists are flushed after all frames and the redundant partner were added, so whoever
        // reads them next finds the whole set.
        setup->intercomFrameModels()->flushUpdate();
        setup->redundantFrameModels()->flushUpdate();
        appState->intercomFrameModels()->flushUpdate();
        return setup;
    }
    // The general maker for the helpers below. The description has a default because member and
    // port entries show their name alone, while the lists themselves also carry a description.
    QSharedPointer<KeyAssignmentResource> resource(int role, int number, const char* name,
                                                   const char* description = "") {
        const auto made = context.createAndAttach<KeyAssignmentResource>();
        made->setRole(role);
        made->setKeyAssignmentIndex(number);
        made->setAlpha_4(name);
        made->setDescription(description);
        return made;
    }
    // The empty assignment a list's free row offers, as the gateway's list
    // answer sets it: the intercom's special resource 1.
    QSharedPointer<KeyAssignmentResource> nullResource() { return resource(6, 1, "NULL"); }
    // A member of a list, numbered from 0 as the gateway sends it.
    template <class Member, class Members>
    QSharedPointer<Member> addMember(Members* members, const QSharedPointer<KeyAssignmentResource>& detail) {
        // Member is named by the caller and Members follows from the argument, so one helper
        // serves party lines, special lists and groups although their member types differ.
        const auto member = context.createAndAttach<Member>();
        // The resource counts from 1 and the member from 0: P001 with number 1 becomes member
        // index 0, CAM1 with number 12 becomes 11.
        member->setResourceIndex(detail->keyAssignmentIndex() - 1);
        member->setMemberDetail(detail);
        members->add(member);
        // Flushed for each member, so the list is complete whenever this returns. The returned
        // member can still be changed afterwards, as showPartyLine() does with the talk and listen
        // flags.
        members->flushUpdate();
        return member;
    }
    // Party line 4 in its editor: two permanent members, one talking, and a
    // transient one, as the gateway's answer leaves it.
    void showPartyLine() {
        // A new model, made active only at the end. The editor never sees a half filled list that
        // way.
        const auto line = context.createAndAttach<PartyLineModel>();
        line->setResourceIndex(4);
        line->setResourceDetail(resource(1, 4, "PL04", "Production"));
        // The first member both talks and listens, the second only listens and the transient one
        // only talks, so each combination of the two switches is drawn once.
        const auto talker = addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 1, "P001"));
        talker->setIsTalker(true);
        talker->setIsListener(true);
        addMember<PartyLineMember>(line->permanentMemberLists(), resource(0, 2, "P002"))->setIsListener(true);
        addMember<PartyLineMember>(line->transientMemberLists(), resource(0, 3, "P003"))->setIsTalker(true);
        partyLines->setNullAssignmentResource(nullResource());
        partyLines->setActivePL(line);
        // The counts are not worked out from the members, they are separate values that have to be
        // set to match: of the permanent members one talks (P001) and two listen (P001 and P002).
        // The transient P003 is in neither count.
        partyLines->setPermanentTalkersCount(1);
        partyLines->setPermanentListenersCount(2);
    }
    // Special list 3 with three ports and relay 2 in its first relay slot,
    // the other three slots empty as the gateway leaves them.
    void showSpecialList() {
        // Three members and one relay. The list is built first and made active last, like the
        // party line.
        const auto list = context.createAndAttach<SpecialListModel>();
        list->setResourceIndex(3);
        list->setResourceDetail(resource(3, 3, "SL03", "Studio floor"));
        // Only the first relay slot is set. The row that shows this list checks that no "P-P 000"
        // is drawn, so an empty slot must not appear as a port with number 0.
        list->setRelayIndex1(resource(4, 2, "RY02"));
        // The first pair spells out the type, and the braces after it are converted to the same
        // type. The third entry reuses name and number of CAM1 from connected().
        for (const auto& [number, name] : {std::pair{1, "P001"}, {2, "P002"}, {12, "CAM1"}})
            addMember<ResourceListMember>(list->memberLists(), resource(0, number, name));
        specialLists->setNullAssignmentResource(nullResource());
        specialLists->setActiveSL(list);
    }
    // IFB special list 1 with two IFBs and a listen source.
    void showIfbSpecialList() {
        // Its members are IFBs with role 2, while the listen source is a port with role 0. The
        // helper takes both from resource(), so only the role number tells them apart.
        const auto list = context.createAndAttach<IFBSpecialListModel>();
        list->setResourceIndex(1);
        list->setResourceDetail(resource(14, 1, "ISL1", "Presenters"));
        list->setListenSource(resource(0, 7, "P007"));
        // The source and the flag that it is set are separate fields, so the helper sets both.
        list->setIsListenSource_set(true);
        for (const auto& [number, name] : {std::pair{2, "IFB2"}, {5, "IFB5"}})
            addMember<ResourceListMember>(list->memberLists(), resource(2, number, name));
        ifbSpecialLists->setNullAssignmentResource(nullResource());
        ifbSpecialLists->setActiveIfbSl(list);
    }
    // Assignment group 1 with two ports.
    void showGroup() {
        // Differs from the other lists in its detail: a group takes an AssignmentGroupResource,
        // which resource() does not make, so the fields are set one by one here.
        const auto group = context.createAndAttach<AssignmentGroupModel>();
        group->setResourceIndex(1);
        // Uses the same role, number, name and description as the first entry of addGroups(), so
        // both helpers describe the same group 1.
        const auto detail = context.createAndAttach<AssignmentGroupResource>();
        detail->setRole(13);
        detail->setKeyAssignmentIndex(1);
        detail->setAlpha_4("AG01");
        detail->setDescription("Stage crew");
        group->setResourceDetail(detail);
        for (const auto& [number, name] : {std::pair{4, "P004"}, {5, "P005"}})
            addMember<ResourceListMember>(group->memberLists(), resource(0, number, name));
        groups->setNullAssignmentResource(nullResource());
        groups->setActiveAGRP(group);
    }
    // Two assignment groups of the intercom, as the gateway lists them.
    void addGroups() {
        // Fills the list the group selector offers, not the editor. showGroup() sets the editor's
        // active group and leaves this list alone, so a row calls whichever of the two its view
        // reads.
        for (const auto& [number, name, description] :
             {std::tuple{1, "AG01", "Stage crew"}, {2, "AG02", "Camera operators"}}) {
            const auto group = context.createAndAttach<AssignmentGroupResource>();
            group->setRole(13);
            group->setKeyAssignmentIndex(number);
            group->setAlpha_4(name);
            group->setDescription(description);
            appState->agrpResources()->add(group);
        }
        appState->agrpResources()->flushUpdate();
    }
    // The size wizard's view model over the live frames.
    QSharedPointer<IntercomFrameViewModel> addFrameSizes() {
        // Describes a change from one frame with 64 ports to two with 128. The old sizes come from
        // the connected intercom and are set by hand, so a row that connects to another one has to
        // adjust them.
        const auto sizes = context.createAndAttachWithAlias<IntercomFrameViewModel>("intercomFrameVm");
        sizes->setNewIntercomConfiguration(IntercomDeviceType::BRASK);
        sizes->setPreviousFrameSize(1);
        sizes->setNewFrameSize(2);
        sizes->setPreviousPortSize(64);
        sizes->setNewPortSize(128);
        // The two frames cover ports 1 to 64 and 65 to 128. The row for the intercom size looks
        // for "65 - 128", the range of the second.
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
        // Returned so a row can add to it: one sets a test result on it, another the highest IFB
        // priority.
        const auto made = context.createAndAttachWithAlias<Model>("intercomConfigurationModel");
        // Pairs of a setter and its value, so the whole configuration reads as one table and a
        // setting is added in one line. The order has no meaning, as each setter is called on its
        // own.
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
        // The built-in ->* operator works on raw pointers, hence the get(). Among the values
        // 1536000 of 4096000 is 37.5 percent, which fits the "37%" that the configuration row
        // looks for.
        for (const auto& [set, value] : counts) (made.get()->*set)(value);
        return made;
    }

    // Kept so that the table's steps can change the models after SetUp has made them. The views
    // read the same objects, so a value set here shows up in the view.
    QSharedPointer<NameEditorViewModel> nameEditor;
    QSharedPointer<PropertyEditorViewModel> properties;
    QSharedPointer<IFBEditorViewModel> ifbEditor;
    QSharedPointer<PartyLineEditorViewModel> partyLines;
    QSharedPointer<SpecialListEditorViewModel> specialLists;
    QSharedPointer<IFBSpecialListEditorViewModel> ifbSpecialLists;
    QSharedPointer<AssignmentGroupEditorViewModel> groups;
    // Null in rows that never call showPort().
    std::unique_ptr<DeviceViewOnPort> device;
    QSharedPointer<NameModel> firstRow;
    // Removes its folder when the fixture is destroyed. Files a row puts there last just as long
    // as that row's view needs them.
    std::unique_ptr<QTemporaryDir> exportFolder;
};

// The windows the view shows, the main one first.
QList<QQuickWindow*> shownWindows(QObject* root) {
    // The root window is listed even while it is hidden, the others only while visible. The root
    // always comes first, so it is window 1 in the messages and picture names, and any dialog with
    // a window of its own follows.
    QList<QQuickWindow*> windows;
    if (auto* main = qobject_cast<QQuickWindow*>(root)) windows << main;
    // The program's list of top-level windows includes the root again, which the contains() test
    // keeps from being entered twice.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible() && !windows.contains(quick))
            windows << quick;
    return windows;
}

// A popup, menu or item of the view by its object name. Popups are no
// items: they are looked for beside each item of the view's tree too.
QObject* named(QQuickItem* from, const char* name) {
    // Looks depth first and returns the first match, whether it is shown or not. Callers that care
    // about several controls of one name have to go through lookUp(), which tries the shown ones
    // first.
    if (from->objectName() == QLatin1String(name)) return from;
    // Only direct children are asked at each step, as the recursion covers the deeper ones. A full
    // search from here would go through the same subtrees again at each level.
    if (QObject* beside = from->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return beside;
    for (QQuickItem* child : from->childItems())
        if (QObject* deeper = named(child, name)) return deeper;
    return nullptr;
}

QString slug(const AuditedView& view) {
    // Everything that is not a small letter or a digit turns into a dash, and a run of such
    // characters into a single one: "Main window" with "file mode, saved" would give
    // "main-window-file-mode-saved". Letters outside a to z are replaced too.
    return (QString(view.name) + "-" + view.state).toLower().replace(QRegularExpression("[^a-z0-9]+"), "-");
}

// The gallery's page: every view of the table with the pictures kept of it.
void writeGalleryIndex(const QString& folder, const std::vector<AuditedView>& views) {
    // The page is written anew from what lies in the folder after each row. It is thus usable
    // after an interrupted run, and pictures of rows that did not run this time are still listed.
    QString html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Views</title><style>"
                   "body{background:#202020;color:#eee;font-family:sans-serif}figure{display:inline-block;"
                   "vertical-align:top;margin:12px}img{max-width:900px;border:1px solid #888;display:block;"
                   "margin-bottom:4px}</style></head><body>\n<h1>Views</h1>\n"
                   "<p><a href=\"screens.html\">The program on each screen</a></p>\n";
    for (const AuditedView& view : views) {
        // The fixed "-window-" after the slug keeps rows apart where one slug is the beginning of
        // another, and the sorting by name puts the windows in the order of their numbers.
        const QStringList pictures = QDir(folder).entryList({slug(view) + "-window-*.png"}, QDir::Files, QDir::Name);
        // Names and states are plain text with characters such as apostrophes and ampersands in
        // places, so they are escaped before they go into the page.
        html += QStringLiteral("<figure><figcaption><b>%1</b> &mdash; %2</figcaption>\n")
                    .arg(QString(view.name).toHtmlEscaped(), QString(view.state).toHtmlEscaped());
        for (const QString& picture : pictures)
            html += "<a href=\"" + picture + "\"><img src=\"" + picture + "\"></a>\n";
        // Reached for rows that have not run yet, or whose windows were all blank, as the audit
        // test keeps no picture of a blank one.
        if (pictures.isEmpty()) html += "<p>(not shown)</p>\n";
        html += "</figure>\n";
    }
    html += "</body></html>\n";
    QFile index(folder + "/index.html");
    // A page that cannot be written is left out without a word, because the gallery is an extra
    // and does not decide whether the audit passes.
    if (index.open(QIODevice::WriteOnly | QIODevice::Truncate)) index.write(html.toUtf8());
}

// Lacks its closing brace, which inWindow() adds after the view. The fixed background colour gives
// views that paint no background of their own a known one to be read against.
const QByteArray kInWindow = "ApplicationWindow { width: %W; height: %H; visible: true; color: \"#36393c\"\n";

QByteArray inWindow(const QByteArray& view, int width = 900, int height = 700) {
    // The placeholders are replaced before the view is appended, so a percent sign in the view's
    // own QML stays as it is.
    return QByteArray(kInWindow).replace("%W", QByteArray::number(width)).replace("%H", QByteArray::number(height)) +
           view + "\n}";
}

// The names editor, which hosts its own dialogs.
QByteArray nameEditorView() {
    // The object name "dialog" is what the rows give to found() to get hold of the editor and open
    // its popup.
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
    // Two searches, because an item inside a popup or a second window is not always within reach
    // of the first. The loop keeps the first hit, as it looks only while nothing was found.
    QObject* on = audit.found(item);
    if (!on)
        for (QQuickWindow* window : shownWindows(audit.root.get()))
            if (!on) on = named(window->contentItem(), item);
    ASSERT_TRUE(on) << item;
    // Takes a function without parameters; one with parameters has to be called in the row itself,
    // as showTab is.
    QMetaObject::invokeMethod(on, function);
    ScreenAudit::settle();
}

// Clicks the middle of an item of the view, by its name.
void clickOn(ScreenAudit& audit, const char* name) {
    // Looks only in the view's own window. For items in other windows, another button or a path
    // through names, clickIn() is the one to use.
    auto* window = qobject_cast<QQuickWindow*>(audit.root.get());
    auto* item = window ? qobject_cast<QQuickItem*>(named(window->contentItem(), name)) : nullptr;
    ASSERT_TRUE(item) << name;
    // mapToScene turns the item's middle into window coordinates, which the click needs. The
    // resource block at 120, 80 with a size of 78 by 44 is thus clicked at 159, 102.
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    ScreenAudit::settle();
}

// Opens a search of the keypanel editor's key list on its first key's
// first talk level, as a click on that level does.
void openKeySearch(ScreenAudit& audit, const char* function, QJSValueList arguments) {
    // The list and its first talk block are both needed: the search function belongs to the list
    // and gets the block it opens at as an argument.
    QObject* keys = audit.found("keyList");
    QObject* block = audit.found("talkBlock0_0");
    ASSERT_TRUE(keys && block);
    // Wrapped as a script value so that the QML function can be fetched as a property and called
    // with the list as its "this".
    const QJSValue list = audit.engine.toScriptValue(keys);
    // The block goes in front of what the row passes: {0, 0, true, 1} becomes (block, 0, 0, true,
    // 1). Rows leave it out because it does not exist yet when the table is built.
    arguments.prepend(audit.engine.toScriptValue(block));
    // An error thrown in the script does not surface as a C++ exception. It comes back as the
    // result value, so the next line has to look for it.
    const QJSValue result = list.property(function).callWithInstance(list, arguments);
    EXPECT_FALSE(result.isError()) << result.toString().toStdString();
    ScreenAudit::settle();
}

// Sets a flag of the visual state once the view shows, as an action would.
std::function<void(ScreenAudit&)> raise(void (VisualStateModel::*flag)(bool)) {
    // Returns a function instead of acting at once, because the table needs something to call
    // later with the row's own fixture. The pointer to the setter lets one helper serve all the
    // visibility flags.
    return [flag](ScreenAudit& a) {
        (a.visualState.get()->*flag)(true);
        ScreenAudit::settle();
    };
}

// Opens a popup or menu the view holds, by its object name.
void openPopup(ScreenAudit& audit, const char* popup) {
    // This search follows QObject ownership. Popups that a loader or delegate made may hang
    // elsewhere, and for those the walk along the visible item tree comes second.
    QObject* shown = audit.root->findChild<QObject*>(popup);
    if (!shown)
        if (auto* window = qobject_cast<QQuickWindow*>(audit.root.get())) shown = named(window->contentItem(), popup);
    ASSERT_TRUE(shown) << popup;
    // Opened by its own open() rather than by a click on what opens it. The row then shows the
    // popup even if its button is folded away or elsewhere, but says nothing about the button.
    QMetaObject::invokeMethod(shown, "open");
    ScreenAudit::settle();
}

void openDock(ScreenAudit& audit, const char* dock) {
    // The main window offers each dock as a property, and its value is handed straight back to the
    // window's own function. The names given by the rows are therefore property names of the main
    // window, and only rows without QML of their own can use this.
    QMetaObject::invokeMethod(audit.root.get(), "openDockWidget", Q_ARG(QVariant, audit.root->property(dock)));
    ScreenAudit::settle();
}

// Opens a popup of a dock's view, by their names.
void openInDock(ScreenAudit& audit, const char* dock, const char* popup) {
    // The dock is opened first, as its content may not exist before. What is then searched is the
    // dock's guest, so a popup of the same name in another editor is not picked up by mistake.
    openDock(audit, dock);
    auto* shown = audit.root->property(dock).value<ardo::docking::DockWidget*>();
    ASSERT_TRUE(shown) << dock;
    // A dock without content has no guest, which ends in the failure below instead of a null
    // access.
    QObject* found = shown->guest() ? named(shown->guest(), popup) : nullptr;
    ASSERT_TRUE(found) << popup;
    QMetaObject::invokeMethod(found, "open");
    ScreenAudit::settle();
}

// Does what openDock() does for the one dock, but takes nothing except the fixture, so a row can
// name it directly as its act step.
void floatNameEditor(ScreenAudit& audit) {
    QMetaObject::invokeMethod(audit.root.get(), "openDockWidget",
                              Q_ARG(QVariant, audit.root->property("nameEditorDock")));
    ScreenAudit::settle();
}

// The pointer over the named item, as a person hovering it.
void hoverOver(ScreenAudit& audit, const char* name) {
    // The item must already be in a window, since the pointer is moved within that window's
    // coordinates.
    auto* item = qobject_cast<QQuickItem*>(audit.found(name));
    ASSERT_TRUE(item && item->window()) << name;
    // Sends the move to the item's window without a button held, which is what makes hover
    // handlers and tooltips react.
    QTest::mouseMove(item->window(), item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    ScreenAudit::settle();
}

// The checks of a row's state, on what the view shows now.

// Whether a person sees the object now: an item drawn in a shown window, an
// open popup.
bool seen(QObject* object) {
    // An item can call itself visible while its window is hidden, so all three conditions are
    // needed.
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->isVisible() && item->window() && item->window()->isVisible();
    // isValid() tells an object that has no such property from one whose property is false. Only
    // the first kind goes on to the next question.
    if (const QVariant opened = object->property("opened"); opened.isValid()) return opened.toBool();
    // For windows, which have no "opened" but do have a visibility.
    if (const QVariant visible = object->property("visible"); visible.isValid()) return visible.toBool();
    // What has neither property, such as a list model, cannot be seen or hidden. Counting it as
    // seen lets lookUp() return it at once.
    return true;
}

// An item, popup or model of the view by its object name, in the view's
// window or any other window it shows; "key0/talkBlock" is the talkBlock
// inside key0.
QObject* lookUp(ScreenAudit& audit, const char* path) {
    // A name without a slash gives a list of one, and the loop at the end then has nothing to do.
    const QStringList names = QString::fromLatin1(path).split('/');
    const QByteArray first = names.front().toLatin1();
    // Several editors hold a control of one name (each list editor its
    // selector): the one shown is the one the row is about.
    QObject* on = nullptr;
    // Goes through all objects of the name and not just the first, since the first may be a hidden
    // editor's.
    for (QObject* candidate : audit.root->findChildren<QObject*>(names.front())) {
        if (seen(candidate)) {
            on = candidate;
            break;
        }
    }
    // Takes a hidden one when no shown one exists. Checks such as having("resetButton", "visible",
    // false) depend on it, as they have to find an object that is not shown.
    if (!on) on = audit.found(first.constData());
    // Reached for what lies outside the root's own tree. The window itself is compared too,
    // because a dialog may be a window and be named itself.
    for (QQuickWindow* window : shownWindows(audit.root.get())) {
        if (on) break;
        if (window->objectName() == names.front()) on = window;
        if (!on) on = named(window->contentItem(), first.constData());
        if (!on) on = window->findChild<QObject*>(names.front());
    }
    // Each further name is searched below what the former one gave, first along the items and then
    // among the QObject children. A name that is not found sets the result to null, and the loop
    // ends with it.
    for (qsizetype i = 1; on && i < names.size(); ++i) {
        const QByteArray next = names[i].toLatin1();
        auto* item = qobject_cast<QQuickItem*>(on);
        QObject* inside = item ? named(item, next.constData()) : nullptr;
        on = inside ? inside : on->findChild<QObject*>(names[i]);
    }
    return on;
}

// The rows a list, table, repeater or model holds.
int rowsOf(QObject* shown) {
    // A model answers for itself, with the rows at its top level.
    if (auto* model = qobject_cast<QAbstractItemModel*>(shown)) return model->rowCount();
    // The first property that exists decides, so a table that has both rows and a count is
    // measured by its rows.
    for (const char* property : {"rowCount", "rows", "count"})
        if (const QVariant value = shown->property(property); value.isValid()) return value.toInt();
    // No expected number is ever -1, so an object that holds no rows of any kind fails the check,
    // and the message shows the -1.
    return -1;
}

bool anyWindowShows(ScreenAudit& audit, const QString& text) {
    // One window is enough for a text to count as shown. notShowing() turns the same answer around
    // and so demands that not one of the windows has it.
    const QList<QQuickWindow*> windows = shownWindows(audit.root.get());
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](QQuickWindow* window) { return screen_reading::showsText(window, text); });
}

// The text is copied into the lambda, because the check stays in the table long after the argument
// is gone. This holds for the other makers of checks too.
StateCheck showing(const QString& text) {
    return [text](ScreenAudit& a) { return anyWindowShows(a, text) ? QString() : "no window shows \"" + text + "\""; };
}
// Takes over the test of a check made by showing(). Reading the literal as UTF-8 keeps letters
// outside ASCII intact, such as the one in the intercom name row.
StateCheck::StateCheck(const char* text) : test(showing(QString::fromUtf8(text)).test) {}

// Useful only next to a check that something is shown: a view that failed to open shows no text at
// all and would pass this one by itself.
StateCheck notShowing(const QString& text) {
    return [text](ScreenAudit& a) { return anyWindowShows(a, text) ? "a window shows \"" + text + "\"" : QString(); };
}

// The texts the view's windows show, for a failure to name what is there.
QStringList shownTexts(QObject* root) {
    // Written into the failure message, so long texts are cut to 60 characters and blank ones are
    // left out.
    QStringList texts;
    std::function<void(const QQuickItem*)> collect = [&](const QQuickItem* item) {
        // Stops at a hidden item, since nothing below it is drawn either.
        if (!item->isVisible()) return;
        if (screen_reading::isText(item) && !screen_reading::shownText(item).trimmed().isEmpty())
            texts << screen_reading::shownText(item).left(60);
        for (const QQuickItem* child : item->childItems()) collect(child);
    };
    for (QQuickWindow* window : shownWindows(root)) collect(window->contentItem());
    return texts;
}

// A window the view shows draws the picture `name`, in any of its states
// ("chooserFolder" stands for "chooserFolder.png", "chooserFolderSelected.png").
StateCheck showingPicture(const QString& name) {
    // Compares the beginning of the picture's file name, not the whole of it, which is what lets
    // one name cover the picture's variants.
    return [name](ScreenAudit& a) {
        std::function<bool(const QQuickItem*)> search = [&](const QQuickItem* item) {
            // Ends the search in a hidden branch, so a picture that is loaded but not drawn does
            // not count.
            if (!item->isVisible()) return false;
            if (screen_reading::isPicture(item) && item->property("source").toUrl().fileName().startsWith(name))
                return true;
            const QList<QQuickItem*> children = item->childItems();
            return std::any_of(children.cbegin(), children.cend(), search);
        };
        const QList<QQuickWindow*> windows = shownWindows(a.root.get());
        return std::any_of(windows.cbegin(), windows.cend(),
                           [&](QQuickWindow* window) { return search(window->contentItem()); })
                   ? QString()
                   : "no window shows the picture " + name;
    };
}

// A window the view shows is titled `title`, in its title bar or the
// window system's.
StateCheck titled(const QString& title) {
    return [title](ScreenAudit& a) {
        // Both places are looked at because a docked view draws its title itself, while the same
        // view in a window of its own may leave it to the window system.
        const QList<QQuickWindow*> windows = shownWindows(a.root.get());
        const bool named = std::any_of(windows.cbegin(), windows.cend(),
                                       [&](QQuickWindow* window) { return window->title().contains(title); });
        return named || anyWindowShows(a, title) ? QString() : "no window is titled \"" + title + "\"";
    };
}

// The list, table or model `name` holds `count` rows.
StateCheck rows(const char* name, int count) {
    // The name is kept as a pointer, not copied. That works because rows pass string literals,
    // which live as long as the program; a temporary string would leave the pointer dangling. The
    // other checks that take a name rely on the same.
    return [name, count](ScreenAudit& a) {
        QObject* shown = lookUp(a, name);
        if (!shown) return QStringLiteral("no %1 in the view").arg(name);
        // Looked up and counted anew on each call, so the polling in the audit test notices a list
        // that fills late.
        const int held = rowsOf(shown);
        return held == count ? QString() : QStringLiteral("%1 holds %2 rows, not %3").arg(name).arg(held).arg(count);
    };
}

// The item or popup `name` has `property` at `value`.
StateCheck having(const char* name, const char* property, const QVariant& value) {
    return [name, property, value](ScreenAudit& a) {
        QObject* shown = lookUp(a, name);
        if (!shown) return QStringLiteral("no %1 in the view").arg(name);
        // A property that does not exist reads as an invalid value and appears in the message as
        // an empty text, so an empty "is" there can also mean a misspelt property.
        const QVariant held = shown->property(property);
        return held == value ? QString()
                             : QStringLiteral("%1.%2 is \"%3\", not \"%4\"")
                                   .arg(name, property, held.toString(), value.toString());
    };
}

// The popup, menu or window `name` is open.
StateCheck opened(const char* name) {
    return [name](ScreenAudit& a) {
        QObject* shown = lookUp(a, name);
        if (!shown) return QStringLiteral("no %1 in the view").arg(name);
        // Controls' popups report "opened" only when they are fully open, after their opening
        // animation. That is one reason why the audit polls its check instead of asking once.
        const QVariant open = shown->property("opened");
        // Windows have no "opened", so for them the visibility decides.
        return (open.isValid() ? open.toBool() : shown->property("visible").toBool())
                   ? QString()
                   : QStringLiteral("%1 is not open").arg(name);
    };
}

// The list of the combo box `name` is open and offers `count` entries.
StateCheck comboOpen(const char* name, int count) {
    return [name, count](ScreenAudit& a) {
        QObject* combo = lookUp(a, name);
        if (!combo) return QStringLiteral("no %1 in the view").arg(name);
        // The list is an object of its own that the combo box holds in its popup property, and it
        // can be closed while the box itself is plainly visible. Asking the box alone would not
        // tell.
        auto* list = combo->property("popup").value<QObject*>();
        if (!list || !list->property("opened").toBool()) return QStringLiteral("the list of %1 is not open").arg(name);
        // The count is the box's and not the list's, so it covers entries that are scrolled out of
        // sight or not created yet.
        const int held = combo->property("count").toInt();
        return held == count ? QString()
                             : QStringLiteral("%1 offers %2 entries, not %3").arg(name).arg(held).arg(count);
    };
}

// The tooltip of the named item is open and shows `text`.
StateCheck toolTipOf(const char* name, const QString& text) {
    // Prepared once when the table is built and then copied into the check. It searches all
    // windows, so it says that the text is shown, while the test below says that the tooltip is
    // open.
    const StateTest shows = showing(text).test;
    return [name, shows](ScreenAudit& a) {
        QObject* item = lookUp(a, name);
        if (!item) return QStringLiteral("no %1 in the view").arg(name);
        const QList<QObject*> tips = item->findChildren<QObject*>();
        // The tooltip's C++ class is not part of Qt's public interface, so it is recognised by its
        // class name.
        const bool open = std::any_of(tips.cbegin(), tips.cend(), [](QObject* tip) {
            return tip->inherits("QQuickToolTip") && tip->property("opened").toBool();
        });
        return open ? shows(a) : QStringLiteral("no tooltip of %1 is open").arg(name);
    };
}

// The popup or menu `name` opens at the item `by`, where a person looks for
// it: what it draws lies within a few pixels of the item.
StateCheck nextTo(const char* name, const char* by) {
    return [name, by](ScreenAudit& a) {
        QObject* popup = lookUp(a, name);
        auto* item = qobject_cast<QQuickItem*>(lookUp(a, by));
        if (!popup || !item) return QStringLiteral("no %1 or no %2 in the view").arg(name, by);
        // The background is what a person sees of the popup. It also has a scene position, which
        // the popup as a plain object does not.
        auto* face = popup->property("background").value<QQuickItem*>();
        // Scene coordinates can be compared only within one window, so a popup drawn in another
        // window fails here before any position is looked at.
        if (!face || face->window() != item->window()) return QStringLiteral("%1 is not drawn by %2").arg(name, by);
        const QRectF drawn = face->mapRectToScene(face->boundingRect());
        // The item grown by 12 pixels on each side. For an item that reaches from 100 to 140, a
        // popup starting at 150 still touches the grown area up to 152, while one starting at 160
        // does not.
        const QRectF near = item->mapRectToScene(item->boundingRect()).adjusted(-12, -12, 12, 12);
        return drawn.intersects(near) ? QString()
                                      : QStringLiteral("%1 opens at (%2, %3), away from %4")
                                            .arg(name)
                                            .arg(drawn.x())
                                            .arg(drawn.y())
                                            .arg(by);
    };
}

// The popup `name` lies inside the dock it opens from, over its own editor
// rather than over the next dock.
StateCheck insideItsDock(const char* name) {
    return [name](ScreenAudit& a) {
        QObject* popup = lookUp(a, name);
        auto* opener = popup ? popup->property("parent").value<QQuickItem*>() : nullptr;
        if (!opener) return QStringLiteral("no %1 in the view").arg(name);
        // Starts at the item the popup belongs to and climbs until it meets a dock. The popup
        // itself cannot be the start, because its drawn item lies in the window's overlay and not
        // inside the dock.
        const QQuickItem* dock = opener;
        while (dock && !dock->inherits("ardo::docking::DockWidget")) dock = dock->parentItem();
        if (!dock) return QStringLiteral("%1 opens in no dock").arg(name);
        // A popup's x and y are relative to its parent item, so the rectangle is built in that
        // item's coordinates and then taken to the scene, where the dock is measured as well.
        const QRectF shown =
            opener->mapRectToScene(QRectF(popup->property("x").toReal(), popup->property("y").toReal(),
                                          popup->property("width").toReal(), popup->property("height").toReal()));
        // One pixel of slack on each side keeps rounding from counting as a fault.
        const QRectF room = dock->mapRectToScene(dock->boundingRect()).adjusted(-1, -1, 1, 1);
        return room.contains(shown) || shown.bottom() > room.bottom()
                   ? QString()
                   : QStringLiteral("%1 reaches %2 px past the right edge of its dock")
                         .arg(name)
                         .arg(shown.right() - room.right());
    };
}

// The item `name` is disabled and what it paints still stands out at 3:1
// from what lies around it, so a person sees it is there.
StateCheck visibleWhileOff(const char* name) {
    return [name](ScreenAudit& a) {
        auto* item = qobject_cast<QQuickItem*>(lookUp(a, name));
        if (!item || !item->window()) return QStringLiteral("no %1 in the view").arg(name);
        // The check is about the disabled look, so an enabled item fails even if it is perfectly
        // visible.
        if (item->isEnabled()) return QStringLiteral("%1 is enabled").arg(name);
        const QImage image = item->window()->grabWindow();
        // The picture is in device pixels and the item in logical ones. A window 1000 wide that is
        // grabbed 2000 wide gives a scale of 2, and an item at 10 is then found at 20.
        const qreal scale = qreal(image.width()) / item->window()->width();
        const QRectF drawn = item->mapRectToScene(item->boundingRect());
        // Rounded outwards so that no edge pixel is lost, then clipped to the picture, because
        // reading outside of it is not possible.
        const QRect pixels = QRectF(drawn.topLeft() * scale, drawn.size() * scale).toAlignedRect() & image.rect();
        const QColor behind = screen_reading::around(image, pixels);
        // Compares the background with the colour inside the item that differs most from it. One
        // clearly drawn line is thus enough, the item's whole area need not stand out.
        const double ratio = screen_reading::contrast(screen_reading::strongest(image, pixels, behind), behind);
        return ratio >= 3.0
                   ? QString()
                   : QStringLiteral("%1 is at most %2:1 on %3").arg(name).arg(ratio, 0, 'f', 2).arg(behind.name());
    };
}

// The item `name` shows the one focus mark, standing out at 3:1 from the
// background of the popup `on`.
StateCheck focusMarkedOn(const char* name, const char* on) {
    return [name, on](ScreenAudit& a) {
        auto* item = qobject_cast<QQuickItem*>(lookUp(a, name));
        QObject* popup = lookUp(a, on);
        // The mark is measured against the popup's own background, as that is what lies around the
        // item while the popup is open.
        auto* face = popup ? popup->property("background").value<QQuickItem*>() : nullptr;
        if (!item || !face) return QStringLiteral("no %1 or no %2 in the view").arg(name, on);
        // Only a direct child counts, so the mark of some control nested inside the item is not
        // taken for the item's own.
        auto* mark = item->findChild<QQuickItem*>("focusMark", Qt::FindDirectChildrenOnly);
        if (!mark || !mark->isVisible()) return QStringLiteral("%1 shows no focus mark").arg(name);
        // The border is an object with properties of its own, so its colour is read in two steps:
        // first the border, then the colour.
        const QColor colour = mark->property("border").value<QObject*>()->property("color").value<QColor>();
        const double ratio = screen_reading::contrast(colour, face->property("color").value<QColor>());
        return ratio >= 3.0 ? QString() : QStringLiteral("%1's mark is %2:1").arg(name).arg(ratio, 0, 'f', 2);
    };
}

// The field `name` has the focus, is empty and shows its hint clear of its
// caret.
StateCheck hintClearOfCaret(const char* name) {
    return [name](ScreenAudit& a) {
        auto* field = qobject_cast<QQuickItem*>(lookUp(a, name));
        auto* hint = field ? field->findChild<QQuickItem*>("fieldHint") : nullptr;
        if (!hint) return QStringLiteral("no %1 with a hint in the view").arg(name);
        // Without the focus no caret is drawn, and with text in the field the hint is gone. In
        // both cases the comparison below would pass without having shown anything.
        if (!field->hasActiveFocus() || !hint->isVisible())
            return QStringLiteral("%1 does not have the focus with its hint shown").arg(name);
        // Given in the field's own coordinates, which is why the hint's painted area is mapped to
        // the field as well.
        const QRectF caret = field->property("cursorRectangle").toRectF();
        const QRectF painted = hint->mapRectToItem(field, drawnRect(hint));
        // Two spans overlap when each begins before the other ends. A caret from 10 to 11 and a
        // hint that starts at 11 just touch, and that counts as clear because both comparisons are
        // strict.
        return painted.left() < caret.right() && caret.left() < painted.right()
                   ? QStringLiteral("the caret of %1 at %2 lies over its hint, %3 to %4")
                         .arg(name)
                         .arg(caret.x())
                         .arg(painted.left())
                         .arg(painted.right())
                   : QString();
    };
}

// Every one of the checks holds.
StateCheck all(std::initializer_list<StateCheck> checks) {
    // Only the tests are copied out, as an initializer_list does not keep its elements beyond the
    // call.
    std::vector<StateTest> tests;
    for (const StateCheck& check : checks) tests.push_back(check.test);
    return [tests](ScreenAudit& a) {
        QStringList missed;
        // Runs all of them instead of stopping at the first miss, so a failure names everything
        // the view lacks in one go. An empty list of checks would pass.
        for (const StateTest& test : tests)
            if (const QString one = test(a); !one.isEmpty()) missed << one;
        return missed.join("; ");
    };
}

// Clicks the named item of any window the view shows with `button`, `right`
// pixels right of its middle.
void clickIn(ScreenAudit& audit, const char* name, Qt::MouseButton button, int right = 0) {
    auto* item = qobject_cast<QQuickItem*>(lookUp(audit, name));
    ASSERT_TRUE(item && item->window()) << name;
    // The offset moves the click along the item's middle line, for items whose middle holds a
    // control of its own. It is 0 in most calls.
    const QPoint at = item->mapToScene({item->width() / 2 + right, item->height() / 2}).toPoint();
    // The pointer there too: a menu opens where the pointer is.
    QCursor::setPos(item->window()->mapToGlobal(at));
    QTest::mouseClick(item->window(), button, {}, at);
    ScreenAudit::settle();
}

// Opens the list of the named combo box.
void openCombo(ScreenAudit& audit, const char* name) {
    QObject* combo = lookUp(audit, name);
    ASSERT_TRUE(combo) << name;
    // Opened directly and not by a click, so the list shows whichever way the box itself reacts to
    // the pointer.
    auto* list = combo->property("popup").value<QObject*>();
    ASSERT_TRUE(list) << name;
    QMetaObject::invokeMethod(list, "open");
    ScreenAudit::settle();
}

// The pointer on the named item, its tooltip shown at once rather than
// after its delay.
void hoverForToolTip(ScreenAudit& audit, const char* name) {
    QObject* item = lookUp(audit, name);
    ASSERT_TRUE(item) << name;
    // The delay has to be gone before the pointer arrives, because arriving is what starts the
    // wait. All tooltips among the item's descendants are changed, as it is not known here which
    // one will open.
    for (QObject* tip : item->findChildren<QObject*>())
        if (tip->inherits("QQuickToolTip")) tip->setProperty("delay", 0);
    // An item that makes its tooltip as the pointer rests on it.
    if (item->metaObject()->indexOfProperty("toolTipDelay") >= 0) item->setProperty("toolTipDelay", 0);
    hoverOver(audit, name);
    // Even a delay of 0 needs the event loop to run before the tooltip opens.
    QTest::qWait(20);
    ScreenAudit::settle();
}

// The pointer on the first of the items of that name that is drawn cut, its
// tooltip shown at once rather than after its delay.
void hoverOverCut(ScreenAudit& audit, const char* name) {
    QQuickItem* cut = nullptr;
    std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
        // Keeps the first match through the !cut test, as the walk itself goes on through the rest
        // of the tree. An item counts as cut when ownCut() has something to say about it.
        if (!cut && item->isVisible() && item->objectName() == QLatin1String(name) && !ownCut(item).isEmpty())
            cut = item;
        for (QQuickItem* child : item->childItems()) search(child);
    };
    // A list makes its rows once it is laid out.
    (void)QTest::qWaitFor(
        [&] {
            // Repeated until something is found or the second is over, since a search right after
            // opening can meet a list without rows.
            for (QQuickWindow* window : shownWindows(audit.root.get())) search(window->contentItem());
            return cut != nullptr;
        },
        1000);
    // Covers both a view where nothing is cut and an item that has lost its window since. The
    // row's point is the tooltip of a cut text, so it cannot go on without one.
    ASSERT_TRUE(cut && cut->window()) << "no " << name << " is drawn cut";
    cut->setProperty("toolTipDelay", 0);
    QTest::mouseMove(cut->window(), cut->mapToScene({cut->width() / 2, cut->height() / 2}).toPoint());
    QTest::qWait(20);
    ScreenAudit::settle();
}

// Built at the first call, so the suites can ask for it in any order and all see the same rows.
// Building it runs none of the prepare, act or check functions; these get the fixture of the test
// that runs them. A new row brings a test in the audit and the accessibility suite by itself, and
// in the dialog or menu suites if its name or state fits their filters.
const std::vector<AuditedView>& auditedViews() {
    static const std::vector<AuditedView> views = {
        {"Main window", "first start, no gateway", {}, {}, {}, all({"DISCONNECTED", rows("finderSearchModel", 0)})},
        {"Main window",
         "connected to mockdata, pending changes",
         [](ScreenAudit& a) {
             // Connecting adds three resources, and these are the three finder rows the check
             // counts. A resource added to connected() changes the number here.
             a.connectTo("mockdata");
             a.appModel->setPendingChangesCount(3);
         },
         {},
         {},
         all({"CONNECTED", "SEND ALL", rows("finderSearchModel", 3)})},
        {"Main window", "file mode", [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); }, {}, {},
         all({"plant.kwb", "OFFLINE"})},
        {"Main window",
         "a resource list dropped unread",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.appModel->setDroppedAnswerType(2);
             a.appModel->setDroppedAnswerText("The intercom's list of resources was dropped: it was too large to "
                                              "read. No resources can be shown; connect to the intercom again.");
             // Unread, so the finder has no rows to list.
             a.appState->intercomManagerItemViewModels()->clear();
             a.appState->nameModels()->clear();
         },
         {},
         [](ScreenAudit& a) { openDock(a, "intercomManagerDock"); },
         all({"No resources can be shown", rows("finderSearchModel", 0), notShowing("no assignable resources")})},
        {"Main window menu",
         "connected to mockdata-brask",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "hamburgerMenu"); },
         all({opened("hamburgerMenu"), "File"})},
        {"Names Editor",
         "floating, names with a long description",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // With these, six names are in the application's list. Three have role 0, namely
             // CAM1, N001 and CAM3, and three is the number of rows the check expects.
             a.addNames({{0, 1, "N001", "Presenter talkback to studio floor manager"},
                         {1, 2, "CONF", ""},
                         {0, 3, "CAM3", "Camera 3"}});
         },
         {},
         floatNameEditor,
         all({rows("nameSearchModel", 3), "Presenter talkback to studio floor manager",
              // Its columns fit: no bar across them.
              having("nameTableHorizontalBar", "visible", false)}),
         {},
         // The finder's narrow dock cuts the long description; its tooltip shows it whole.
         {"descriptionCell"}},
        {"Names Editor",
         "every column shown, wider than the editor",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", "Presenter talkback"}, {0, 2, "N002", ""}});
             // The following lines form four pairs: what the intercom can do (Unicode names, input
             // names, second descriptions, trunking) and the editor's switch that shows the
             // columns for it. Both halves are set for each, to get the widest table.
             a.activeIntercom->setIsUnicodeSupported(true);
             a.activeIntercom->setIsInputAlphaEnabled(true);
             a.activeIntercom->setUsesSecondaryDescriptions(true);
             a.activeIntercom->setIsTrunkingActive(true);
             a.nameEditor->setAreUnicodeNamesShown(true);
             a.nameEditor->setAreInputNamesShown(true);
             a.nameEditor->setIsDescription2Shown(true);
             a.nameEditor->setAreTrunkedNamesShown(true);
         },
         nameEditorView(),
         {},
         all({"Input Names", "Presenter talkback", having("nameTableHorizontalBar", "visible", true)})},
        {"Names Editor",
         "floating, the name popup with a pending change",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}, {0, 2, "N002", ""}});
         },
         {},
         [](ScreenAudit& a) {
             // The dock has to be open first, since the editor is created with it and the popup
             // belongs to the editor.
             floatNameEditor(a);
             auto* dock = a.root->property("nameEditorDock").value<ardo::docking::DockWidget*>();
             ASSERT_TRUE(dock && dock->guest());
             // The dock's guest made the editor as the dock opened: the editor is its item.
             a.openNamePopup(dock->guest()->property("item").value<QObject*>(), true);
         },
         all({opened("editNamePopup"), "NAME06", "Studio A presenter talkback"})},
        {"Edit names popup", "a pending change",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}});
         },
         nameEditorView(), [](ScreenAudit& a) { a.openNamePopup(a.found("dialog"), true); },
         all({opened("editNamePopup"), "N001", "NAME06"})},
        {"Property editor",
         "a port with scroll enables and options set, the dock at its narrowest",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto& page = a.properties;
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setKeyAssignmentIndex(2);
             resource->setAlpha_4("N002");
             // fromUtf16 with the escape puts the control character itself into the text, whatever
             // encoding the compiler assumes for this file.
             resource->setDescription(QString::fromUtf16(u"CAM\u202E2 FEED")); // its bidi control marked
             resource->setIsScrollLocalEnabled(true);
             resource->setIsScrollLocalSet(true);
             resource->setIsScrollTramselTovinEnabled(true);
             resource->setIsScrollTramselTovinSet(true);
             resource->setIsLatchEnabled(true);
             resource->setIsLatchSet(true);
             page->setResource(resource);
             page->setPort(a.context.createAndAttach<Port>());
             // Set after the resource and the port, so the editor turns to its resource page only
             // when both are there to be read.
             page->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 220, 800),
         {},
         all({"N002", having("peKindLabel", "text", "P-P"), having("peNumber", "text", "002"), "SCROLL ENABLE",
              "Default Latch Disable"})},
        {"Property editor", "an IFB with its tally switches, one pending, the pointer on the name's chevron",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // Adds a page model of its own to the list instead of filling the one SetUp made,
             // which stays in the list with no target. The check looks for IFB7, the name that
             // only this one carries.
             auto page = a.context.createAndAttach<PropertyEditorViewModel>();
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setRole(2);
             resource->setKeyAssignmentIndex(7);
             resource->setAlpha_4("IFB7");
             auto tallies = a.context.createAndAttach<TallyStates>();
             tallies->setIsLocalTallyEnabled(true);
             tallies->setIsLocalTallySet(true);
             tallies->setIsRemoteTallyEnabled(true);
             // Marked as changed without being set. The remote switch thus differs from the local
             // one above, which is set and has no pending change.
             tallies->setIsRemoteTally_changed(true);
             page->setResource(resource);
             page->setTallies(tallies);
             page->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
             a.appState->propertyEditorVms()->add(page);
             a.appState->propertyEditorVms()->updateNow();
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 320, 500),
         [](ScreenAudit& a) { hoverOver(a, "peShowOverlayButton"); },
         all({"IFB7", "Local Tallies", "Remote Tallies", having("peShowOverlayButton", "hovered", true)})},
        {"Edit names popup", "its tool bar, the pointer on NEXT",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addNames({{0, 1, "N001", ""}, {0, 2, "N002", ""}});
         },
         inWindow("NameEditor { objectName: \"dialog\"; anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) {
             // Opened without a change mark, unlike the row that shows a pending change, so the
             // tool bar is seen in its plain state.
             a.openNamePopup(a.found("dialog"), false);
             hoverOver(a, "nextButton");
         },
         all({opened("editNamePopup"), "NEXT", "PREVIOUS"})},
        {"Names Editor", "an empty list", {}, inWindow("NameEditor { anchors.fill: parent }", 1080, 600), {},
         all({rows("nameSearchModel", 0), "No intercom connected."})},
        {"Names Editor",
         "in a window narrower than its least width, its toolbars folded",
         {},
         inWindow("ScrollingBody { anchors.fill: parent; contentMinimumWidth: 1080; contentMinimumHeight: 600\n"
                  "NameEditor { anchors.fill: parent } }",
                  600, 520),
         {},
         all({having("resetButton", "visible", false), having("overflowButton", "visible", true),
              having("sendButton", "visible", true), having("clearButton", "visible", true), "Duplicates",
              "No intercom connected."})},
        {"Names Editor",
         "the Import/Export menu open",
         {},
         inWindow("NameEditor { anchors.fill: parent }", 1080, 600),
         [](ScreenAudit& a) { openPopup(a, "importExportMenu"); },
         all({opened("importExportMenu"), "Export all as .XLSX format"})},
        {"Change results dialog", "an import with a name not unique and a field not supported",
         [](ScreenAudit& a) {
             // The result entries below carry just a role and a number. Role 1 with number 7 leads
             // them to this resource, and the dialog's lines begin with "PL 007" accordingly.
             a.addNames({{1, 7, "PL07", ""}});
             // As the gateway reports them: each for the field it names.
             for (const auto& [field, code] :
                  {std::pair{4, ResourceChangeResultWarningCode::Warning_NotUnique},
                   {18, ResourceChangeResultWarningCode::Failure_NotSupported}}) {
                 // The two fields come out as different texts: field 4 is expected as "Name 4"
                 // with the duplicate warning, field 18 as "Latch Disable" with the unsupported
                 // one.
                 auto entry = a.context.createAndAttach<ResourceChangeResultEntry>();
                 entry->setResourceIndex(7);
                 entry->setRole(1);
                 entry->setField(field);
                 entry->setErrorCode(code);
                 a.nameEditor->changeResultLists()->add(entry);
             }
             a.nameEditor->changeResultLists()->updateNow();
         },
         nameEditorView(),
         [](ScreenAudit& a) {
             a.visualState->setIsResourceChangeResultDialogVisible(true);
             ScreenAudit::settle();
         },
         all({rows("lines", 2), "PL 007 Name 4", "Duplicate Name", "PL 007 Latch Disable",
              "This field is not supported by this resource or intercom", notShowing("Unspecified")})},
        // A clean round trip: the workbook just exported, imported again.
        {"Change results dialog", "an import that changed nothing",
         [](ScreenAudit& a) { a.nameEditor->setChangeResultSummary("Import completed.  No names changed."); },
         nameEditorView(),
         [](ScreenAudit& a) {
             a.visualState->setIsResourceChangeResultDialogVisible(true);
             ScreenAudit::settle();
         },
         all({rows("lines", 0), "Import completed.  No names changed.", notShowing("Unspecified"),
              notShowing("warning or error")})},
        {"Pending changes warning",
         "closing with changes",
         [](ScreenAudit& a) {
             a.appModel->setPendingChangesCount(2);
             a.appModel->setIsClosing(true);
         },
         inWindow("PendingChangesWarningDialog {}"),
         {},
         all({"pending changes", "Send Changes"})},
        {"Clear changes dialog",
         "pending changes",
         [](ScreenAudit& a) { a.appModel->setPendingChangesCount(2); },
         inWindow("ClearPendingChangesDialog {}"),
         {},
         all({"Clear all", "2"})},
        {"Connect dialog", "first start, no address typed yet", {}, inWindow("ConnectToIntercomDialog {}"), {},
         all({having("ipField", "visible", true), having("dnsField", "visible", false),
              having("connectButton", "enabled", false)})},
        {"Connection successful",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("ConnectionSuccessfulDialog {}"),
         {},
         all({"MOCKDATA", "mockdata"})},
        {"Intercom information",
         "mockdata-brask",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         inWindow("IntercomInfoDialog {}"),
         {},
         all({"MOCKDATA-BRASK", "mockdata-brask"})},
        {"Login dialog", "connecting to mockdata, which asks for a login",
         [](ScreenAudit& a) {
             // Set one by one instead of through connectTo(), which would mark the intercom as
             // connected. Here it must be waiting for a login.
             a.appModel->setVizedoConnectionStatus(VizedoConnectionState::CONNECTED);
             a.activeIntercom->setConnectionString("mockdata");
             a.activeIntercom->setDeviceName("MOCKDATA");
             a.activeIntercom->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
         },
         inWindow("IntercomLoginDialog {}"), {},
         all({"MOCKDATA", having("usernameField", "text", ""), having("connectButton", "enabled", false),
              hintClearOfCaret("usernameField")})},
        {"Settings dialog", "defaults", {}, inWindow("ApplicationSettingsDialog {}"), {}, "4 Characters"},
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
         {},
         all({"1.3.0", "2.1"})},
        {"Save as file dialog",
         "file mode",
         [](ScreenAudit& a) { a.fileMode->setFileModeFilePath("/setups/plant.kwb"); },
         inWindow("SwitchToFileModeDialog {}"),
         {},
         all({"Stay Online", "Switch to File Mode (offline editing)"})},
        {"File open result",
         "a refused file",
         [](ScreenAudit& a) {
             // Long enough to need more than a short line in the dialog. The row allows no cuts,
             // so the whole name has to be readable.
             a.fileMode->setImportedFileString("a-setup-file-with-a-rather-long-name-for-its-folder.kwb");
             a.fileMode->setFileOpenResult(FileOpenResult::CAPABILITY_CONFLICT);
         },
         inWindow("FileModeResultDialog {}"),
         {},
         all({"a-setup-file-with-a-rather-long-name-for-its-folder.kwb", "capability conflict"})},
        {"File save result",
         "saved in file mode to a long path",
         [](ScreenAudit& a) {
             a.fileMode->setFileResultTitle("Save File");
             a.fileMode->setFileResultText(
                 "File saved to /setups/a-folder-with-a-rather-long-name/a-setup-file-with-a-long-name-too.kwb.");
         },
         inWindow("FileModeResultDialog {}"),
         {},
         all({"Save File", "File saved to /setups/a-folder-with-a-rather-long-name/a-setup-file-with-a-long-name-too.kwb.",
              notShowing("Error opening file")})},
        {"Merge result",
         "a merge that changed ports and a party line",
         [](ScreenAudit& a) {
             a.fileMode->setFileResultTitle("Merge File");
             a.fileMode->setFileResultText("Merge completed.  Changes now pending: 2 ports, 1 setup page and 1 party line.");
         },
         inWindow("FileModeResultDialog {}"),
         {},
         all({"Merge File", "Merge completed.  Changes now pending: 2 ports, 1 setup page and 1 party line."})},
        {"Merge result",
         "a merge that changed nothing",
         [](ScreenAudit& a) {
             a.fileMode->setFileResultTitle("Merge File");
             a.fileMode->setFileResultText("Merge completed.  Nothing changed.");
         },
         inWindow("FileModeResultDialog {}"),
         {},
         all({"Merge File", "Merge completed.  Nothing changed."})},
        {"Connection lost",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("IntercomConnectionLostDialog {}"),
         {},
         all({"MOCKDATA", "mockdata"})},
        {"Party line editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "partyLineEditorDock"); },
         "Choose a party line with the selector above"},
        {"IFB editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "ifbEditorDock"); },
         "Choose an IFB with the selector above"},
        {"Special list editor", "an empty list", {}, {}, [](ScreenAudit& a) { openDock(a, "specialListEditorDock"); },
         "Choose a special list with the selector above"},
        {"Assignment group editor",
         "file mode",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         {},
         [](ScreenAudit& a) { openDock(a, "assignmentGroupEditorDock"); },
         all({"plant.kwb", "Choose an assignment group with the selector above"})},
        {"Keypanel editor",
         "mockdata-brask, a port with a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {},
         // Its port shows no key labels: the Labels switch is off, yet seen.
         all({"DIRECTOR DESK NORTH GALLERY", "PL2", "Page 1", visibleWhileOff("showChip_labelsShown")})},
        {"Keypanel editor",
         "a setup file without the port's data",
         [](ScreenAudit& a) {
             a.fileMode->setIsInFileMode(true);
             // The port exists but has no pages, which together with file mode leads to the
             // message that the file has no data for it. The 3 in that message comes from the port
             // the helper puts the editor on.
             a.addKeypanelOnPort("").port->setPageCount(0);
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {},
         "Port 3: no port data in this file"},
        {"Keypanel editor",
         "mockdata's port 1 while its keys load",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             const auto made = a.addKeypanelOnPort("N001");
             made.port->setPortIndex(1);
             // The same zero pages as in the setup file row, but connected and not in file mode:
             // the view then has to speak of loading instead of missing data.
             made.port->setPageCount(0);
             made.port->portDetail()->setDescription("N001Desc");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {},
         all({"N001Desc", "Loading the keys of port 1", notShowing("Choose a port")})},
        {"Keypanel editor",
         "a port the intercom did not send in time",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             const auto made = a.addKeypanelOnPort("");
             // No port is known here: the index is 0, and only the failed read names port 10. The
             // checks make sure that the view takes its number from there and shows neither "Port
             // -" nor the prompt to choose a port.
             made.port->setPortIndex(0);
             made.port->setPageCount(0);
             made.editor->setFailedReadPort(10);
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         {},
         all({"The intercom did not send the data of port 10 in time.", "Ask Again", "Port 10",
              "The keys of port 10 did not come from the intercom in time", notShowing("Port -"),
              notShowing("Choose a port with the port selector above")})},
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
         {},
         "The intercom configuration structure has changed."},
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
         },
         {},
         // Once the window's docks have taken their focus, as its menu opens it.
         raise(&VisualStateModel::setIsChangeIntercomNameWindowVisible),
         "STUDIO Ä"},
        {"Intercom name dialog", "an intercom that takes no name change",
         [](ScreenAudit& a) {
             // The flag that the intercom supports a name change is left at its default. That
             // missing call is the whole difference that makes the fields take nothing.
             a.connectTo("mockdata");
             const auto name = a.context.createAndAttach<MatrixResource>();
             name->setAlpha_4("MTX0");
             name->setAlpha_6("MTX01");
             a.appState->matrixResources()->add(name);
             a.appState->matrixResources()->flushUpdate();
         },
         {},
         raise(&VisualStateModel::setIsChangeIntercomNameWindowVisible),
         all({"This intercom's name cannot be changed.", having("name_alpha_4", "enabled", false)})},
        {"Available intercoms", "an empty list", {}, inWindow("AvailableIntercoms {}"), {},
         all({rows("intercomList", 0), "No intercoms found on the network yet."})},
        {"Available intercoms",
         "its list dropped unread",
         [](ScreenAudit& a) {
             a.appModel->setDroppedAnswerType(12);
             a.appModel->setDroppedAnswerText(
                 "The gateway's list of the intercoms it found was dropped: it was too large to read.");
         },
         inWindow("AvailableIntercoms {}"),
         {},
         all({rows("intercomList", 0), "list of the intercoms it found was dropped",
              notShowing("No intercoms found on the network yet")})},
        {"Connecting dialog",
         "mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("ConnectingDialog {}"),
         {},
         all({"Connecting to:", "mockdata"})},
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
         {},
         "MOCKDATA"},
        {"Load warning",
         "an intercom without a name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setDeviceName("");
         },
         inWindow("LoadDisconnectWarningDialog {}"),
         {},
         all({"Loading a file will disconnect you from the intercom", notShowing("MOCKDATA")})},
        {"Gateway connection failed",
         "no gateway",
         {},
         inWindow("VizedoConnectionFailedDialog {}"),
         {},
         "127.0.0.1:7882"},
        {"Gateway connection failed",
         "lost with mockdata and 2 pending changes",
         [](ScreenAudit& a) {
             // Nothing is connected in this row, as the session is over. The view knows of it only
             // through these values, which hold the address, the name and the number of lost
             // changes.
             a.appModel->setLostWithGatewayIntercom("mockdata");
             a.appModel->setLostWithGatewayIntercomName("MOCKDATA");
             a.appModel->setLostWithGatewayChangeCount(2);
         },
         inWindow("VizedoConnectionFailedDialog {}"),
         {},
         all({"The session with MOCKDATA ended with the bridge: its 2 pending changes were lost.",
              "Close Application", notShowing("Connect to MOCKDATA")})},
        {"Gateway connection failed",
         "the gateway back after losing mockdata",
         [](ScreenAudit& a) {
             a.appModel->setLostWithGatewayIntercom("mockdata");
             a.appModel->setLostWithGatewayIntercomName("MOCKDATA");
             // One change here and two in the row before, so the two expected sentences cover the
             // singular and the plural form.
             a.appModel->setLostWithGatewayChangeCount(1);
             // Only the link to the gateway is back. The intercom stays disconnected, and that is
             // why the dialog has something to offer: connecting to it again.
             a.appModel->setVizedoConnectionStatus(VizedoConnectionState::CONNECTED);
         },
         inWindow("VizedoConnectionFailedDialog {}"),
         {},
         all({"The bridge is available again.",
              "The session with MOCKDATA ended with the bridge: its 1 pending change was lost.",
              "Connect to MOCKDATA", notShowing("Close Application")})},
        {"Help page unavailable",
         "no program to show index.html",
         [](ScreenAudit& a) { a.appModel->setUnavailableHelpPage("/opt/ardo/bin/help/en-US/index.html"); },
         inWindow("HelpPageUnavailableDialog {}"),
         {},
         all({"HELP PAGE", "/opt/ardo/bin/help/en-US/index.html"})},
        {"Merge capacity warning",
         "file mode",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         inWindow("FileMergeResourceCapacityWarningDialog {}"),
         {},
         "does not mat"},
        {"Apply settings dialog", "defaults", {}, inWindow("ApplySettingsDialog {}"), {}, "Change Intercom Settings"},
        {"Firmware dialog",
         "an empty list",
         [](ScreenAudit& a) { a.connectTo("mockdata-brask"); },
         inWindow("DeviceFirmwareDialog {}", 1000, 900),
         {},
         all({rows("firmwareList", 0), "No keypanels reported by the intercom."})},
        {"Firmware dialog",
         "the firmware not sent in time",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.appModel->setFirmwareReadFailed(true);
         },
         inWindow("DeviceFirmwareDialog {}", 1000, 900),
         {},
         all({"The intercom did not send the keypanels' firmware in time.", "Ask Again",
              notShowing("No keypanels reported")})},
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
        {"Connection not successful",
         "a gateway without room for the session",
         [](ScreenAudit& a) {
             // Only an address and no device name, as the session never came about and the
             // intercom has not told its name.
             a.activeIntercom->setConnectionString("10.0.0.5");
             a.appModel->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
             a.appModel->setIntercomConnectionError(IntercomConnectionErrorType::NO_ROOM);
         },
         inWindow("ConnectionNotSuccessfulDialog {}"),
         {},
         all({"10.0.0.5", "The gateway has no room for another intercom session now", "Retry"})},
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
             // As the gateway's check of the whole intercom marks them.
             a.addNames({{0, 1, "CAM2", "Camera 2"}, {0, 2, "CAM2", "Camera 2 spare"}});
             // Runs over all rows, those of connectTo() included. CAM1 compares as different and
             // stays unmarked, the two added rows match, and so the dialog is expected to list
             // two.
             for (const auto& row : a.appState->nameModels()->getSourceList())
                 row.objectCast<NameModel>()->setAlpha4_isDuplicate(
                     row.objectCast<NameModel>()->intercomManagerItemViewModel()->keyAssignmentResource()->alpha_4() ==
                     QLatin1String("CAM2"));
         },
         nameEditorView(), raise(&VisualStateModel::setIsDuplicatesDialogVisible),
         all({"Duplicates", rows("duplicateSearchModel", 2), "Camera 2 spare",
              // Rows of every type: no one type's name over the type and number.
              having("duplicateTable/groupTitle_0", "title", ""),
              // Its table's columns take the whole dialog, not a part of it.
              [](ScreenAudit& a) {
                  // The path matters: the names editor has a table of its own, and only the one
                  // inside duplicateTable is meant.
                  QObject* table = lookUp(a, "duplicateTable/nameTable");
                  if (!table) return QStringLiteral("no duplicate table in the view");
                  const qreal columns = table->property("contentWidth").toReal();
                  const qreal width = table->property("width").toReal();
                  // A difference below one pixel is put down to rounding.
                  return qAbs(columns - width) < 1 ? QString()
                                                   : QStringLiteral("its columns take %1 of %2").arg(columns).arg(width);
              }})},
        {"Hidden names warning", "pasting into a filtered list", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         nameEditorView(), [](ScreenAudit& a) { openPopup(a, "pasteWarning"); }, "Hidden Names Warning"},
        {"Key clear dialog",
         "keypanel editor 7",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow("KeypanelKeyClearDialog { kpEditorId: 7; visible: true }"),
         {},
         all({"CLEAR KEYS", "Clear all keys in this setup page?"})},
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
         inWindow("IntercomConfigurationDialog { objectName: \"configuration\"; Component.onCompleted: open() }",
                  1000, 800),
         {},
         // Opened on the party line count, with its mark.
         all({having("configuration", "currentTab", 0), having("configurationView", "visible", true), "127.0.0.1",
              "Party Lines", "37%", having("count_changePartyLineCount", "activeFocus", true),
              having("configuration", "keyboardNavigation", true)})},
        {"Resizing results", "the tested configuration fits",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrames(1, 64);
             // The result is put in place as if a test had already run. The act step then only
             // opens the popup that reports it.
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
         all({"65 - 128", "Select the number of Frames"})},
        {"Frame setup",
         "mockdata-brask with a redundant frame",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             // Eight frames with eight ports each make up the 64 ports that connectTo() set for
             // this intercom.
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800),
         {},
         "127.0.0.2"},
        {"Frame setup", "a redundant frame with warnings",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             const auto setup = a.addFrames(8, 8);
             const auto warning = a.context.createAndAttach<RedundantFrameWarning>();
             warning->setRedundantWarning(RedundantFrameWarningCode::Type(1));
             setup->redundantFrameWarnings()->add(warning);
             setup->redundantFrameWarnings()->flushUpdate();
         },
         inWindow("FrameSetupDialog {}", 1200, 800),
         {},
         all({having("showWarningsButton", "visible", true), "Show Warnings"})},
        {"Frame setup test", "a frame left unguarded",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             // The helper returns the setup model, so the test result can be attached in the same
             // statement.
             a.addFrames(8, 8)->setTestResult(FrameMappingChangeResult::PREVIEW_FAILURE_CORE_FRAME_NOT_GUARDED);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "testDialog"); },
         all({opened("testDialog"), "Test failed!"})},
        {"Frame setup warnings", "redundant frame A guarding no core frame",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             const auto setup = a.addFrames(8, 8);
             // addFrames() lets the partner guard all eight frames. Clearing all the guard bits
             // makes the data agree with the warning added below, and the check for no "1-8" would
             // notice if the old range were still shown.
             setup->redundantFrameModels()->getSource(0)->setGuardInt(0);
             const auto warning = a.context.createAndAttach<RedundantFrameWarning>();
             warning->setCoreFrameIndex(0);
             warning->setRedundantFrameIndex(0);
             warning->setRedundantWarning(RedundantFrameWarningCode::Type(1));
             setup->redundantFrameWarnings()->add(warning);
             setup->redundantFrameWarnings()->flushUpdate();
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "warningsDialog"); },
         all({opened("warningsDialog"), "Redundant Frame A is not guarding any Core frames.", notShowing("1-8")})},
        {"Port allocation",
         "the table not sent in time",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
             a.appModel->setPortAllocationReadFailed(true);
         },
         inWindow("PortAllocationDialog {}", 1200, 800),
         {},
         all({"The intercom did not send the port allocation table in time.", "Ask Again",
              notShowing("no ports to allocate")})},
        {"Port allocation",
         "the eight frames of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
             // The first frame's table as the gateway answers it.
             auto* frame = a.appState->intercomFrameModels()->getSource(0);
             // Each option needs both its name and its enum value, and the rows below use the same
             // two pairs, so every row's type is one that the options offer.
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
                 // Odd ports get the first type and even ports the second: port 1 has a remainder
                 // of 1 and takes VALTRIX, port 2 has 0 and takes AIO. The name set on the next
                 // line has to follow the same rule.
                 row->setConnectionIndex(port % 2 ? ConnectionType::VALTRIX : ConnectionType::AIO);
                 row->setConnectionType(port % 2 ? "VALTRIX" : "AIO");
                 // Allocated as the gateway answers: channel n+1 for allocation n.
                 row->setAllocationIndex(port - 1);
                 row->setChannel(QString::number(port));
                 const auto detail = a.context.createAndAttach<KeyAssignmentResource>();
                 // Pads the number with zeros to three places: port 8 becomes "P008", the text the
                 // check looks for.
                 detail->setAlpha_4(QStringLiteral("P%1").arg(port, 3, 10, QChar('0')));
                 row->setPortDetail(detail);
                 frame->portAllocationTablePorts()->add(row);
             }
             frame->connectionTypeOptions()->flushUpdate();
             frame->portAllocationTablePorts()->flushUpdate();
         },
         inWindow("PortAllocationDialog {}", 1200, 800),
         {},
         all({rows("portRows", 8), "P008", "Frame 1"})},
        {"Special assignment",
         "a trunk port on a key",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.context.createAndAttachWithAlias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm")
                 ->setIsTrunkWarning(true);
         },
         inWindow("SpecialAssignmentDialog {}"),
         {},
         all({"TRUNK PORT ASSIGNMENT", "Proceed"})},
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
             // Opened on key 3 as a click on it does: the key selected.
             port.keyOfPage(0, 2)->setIsSelected(true);
             port.panelMode->setInspectorKey(port.keyOfPage(0, 2));
             port.panelMode->setIsInspectorOpen(true);
         },
         keypanelEditorView(),
         {},
         all({opened("keyInspector"), having("keyInspector", "currentIndex", 2), nextTo("keyInspector", "key2"),
              "Key 3", "Talk layers", "P13"})},
        {"Device view setup pages", "the desk's lower row",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { openPopup(a, "pageWindow"); },
         all({opened("pageWindow"), "Page 15"})},
        {"Setup page manager",
         "port 1's pages",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16,
                        PortEditorDisplayMode::SETUP_PAGE_MANAGER);
         },
         keypanelEditorView(),
         {},
         all({"SETUP PAGES", "15 Setup Pages / 2 Assigned", "KEYS 17-32"})},
        {"Port selector", "mockdata-brask's ports, port 3 edited",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             // The connection already brought CAM1 with role 0 and PL04 with role 1. The check
             // wants the first in the selector and the second left out.
             a.addNames({{0, 1, "P001", "Studio A"},
                         {0, 2, "P002", ""},
                         {0, 3, "DIR DESK", "Director"},
                         {0, 4, "P004", ""}});
             // The helper's port is number 3, the same as that of DIR DESK above, so the selector
             // is expected to open with row 3 as the chosen one.
             a.addKeypanelOnPort("DIR DESK");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { openPopup(a, "portSelector"); },
         all({opened("portSelector"), "Search Ports", "P001", "CAM1", having("portSelector", "selectedPort", 3),
              having("portRow3", "visible", true), notShowing("PL04")})},
        {"Setup page selector", "a port with two pages",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { openPopup(a, "pageSelectorWindow"); },
         all({opened("pageSelectorWindow"), "Page 2"})},
        {"Quick search", "a resource block's, matching CA", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(kResourceBlock),
         [](ScreenAudit& a) {
             invoke(a, "block", "openQuickSearch");
             // Typed, and the pause after typing over: the list shows.
             QObject* search = a.found("block")->property("quickSearch").value<QObject*>();
             // Of the names the connection added only CAM1 begins with these letters, hence the
             // single row in the check.
             search->setProperty("searchBarText", "CA");
             search->setProperty("dropdownTimerTriggered", true);
             ScreenAudit::settle();
         },
         // The field keeps its key's place and width, the list under it.
         all({rows("quickSearchListView", 1), "CAM1", having("quickSearchField", "width", 78.0)})},
        {"Advanced search", "a resource block's", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(kResourceBlock, 1200, 800), [](ScreenAudit& a) { invoke(a, "block", "openAdvancedSearch"); }, "CAM1"},
        {"Advanced search", "members for a party line", [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(QByteArray(kResourceBlock).replace("isAddMembershipKeyBlock: false", "isAddMembershipKeyBlock: true"),
                  1200, 800),
         [](ScreenAudit& a) { invoke(a, "block", "openAdvancedSearch"); }, "CAM1"},
        {"Key search", "a talk key of a port with a long name, matching CA",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) {
             // The numbers are passed on as the key list's function takes them, with the talk
             // block put in front by openKeySearch().
             openKeySearch(a, "showQuickSearch", {0, 0, true, 1});
             // Typed, and the pause after typing over: the matches show.
             QObject* search = a.found("keyList")->property("quickSearch").value<QObject*>();
             // Needed here because the list makes its search when asked to open it. Without the
             // assertion a failed opening would end in a null access on the next line.
             ASSERT_TRUE(search);
             search->setProperty("searchBarText", "CA");
             search->setProperty("dropdownTimerTriggered", true);
             ScreenAudit::settle();
         },
         all({rows("quickSearchListView", 1), "CAM1"})},
        {"Advanced key search", "a talk key of a port with a long name",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1200, 800),
         [](ScreenAudit& a) {
             openKeySearch(a, "openAdvancedSearch", {0, 0, true});
         },
         all({"SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 1", "CAM1", "IFB2"})},
        {"IFB editor",
         "IFB 2 shown, its dim fader open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfb();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "dimPopup"); },
         all({opened("dimPopup"), "IFB2", "Dim Pgm In",
              // Each slot is heard by its place, then by the resource in it.
              [](ScreenAudit& a) {
                  // Collects all faults instead of returning the first, so a message tells about
                  // all three slots.
                  QStringList faults;
                  for (const auto& [slot, place] : {std::pair{"pgmInBlock", "PGM IN: "}, {"listenBlock", "LISTEN SOURCE: "},
                                                    {"outBlock", "OUT: "}}) {
                      QObject* block = a.found(slot);
                      // Asks for the item as a screen reader would see it. An item without such an
                      // interface gives an empty name, which does not start with its place and is
                      // therefore reported.
                      QAccessibleInterface* heard = block ? QAccessible::queryAccessibleInterface(block) : nullptr;
                      const QString name = heard ? heard->text(QAccessible::Name) : QString();
                      if (!name.startsWith(QLatin1String(place))) faults << QStringLiteral("%1 is heard as \"%2\"").arg(slot, name);
                  }
                  return faults.join("; ");
              }})},
        {"IFB editor",
         "IFB 2 shown, its output fader open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfb();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "outputPopup"); },
         all({opened("outputPopup"), "P002", "Out Gain"})},
        {"Party line selector",
         "mockdata's party lines",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openInDock(a, "partyLineEditorDock", "selectorWindow"); },
         all({rows("selectorList", 1), "PL04", "Production", insideItsDock("selectorWindow")})},
        {"Assignment group selector",
         "mockdata's groups",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addGroups();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "assignmentGroupEditorDock", "selectorWindow"); },
         all({rows("selectorList", 2), "AG01", "Stage crew", insideItsDock("selectorWindow")})},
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
         all({titled("Debug Window"), "Click Float", "Toggle Maximized", "Click Close"})},
        {"Recent intercoms",
         "three intercoms used before",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // Four entries go in, and one of them is mockdata, the intercom the row is connected
             // to. The check counts three in the list, so the current one is not among them.
             for (const auto& [used, name, ports] : {std::tuple{"mockdata", "MOCKDATA", 64},
                                                     {"mockdata-brask", "MOCKDATA-BRASK", 64},
                                                     {"mockdata-hybridbrask", "MOCKDATA-HYBRIDBRASK", 72},
                                                     {"127.0.0.21", "STUDIO B", 32}}) {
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
         all({rows("historyList", 3), "mockdata-brask", "STUDIO B"})},
        {"File name popup",
         "file mode",
         [](ScreenAudit& a) { a.openFile("/setups/plant.kwb"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "fileNamePopup"); },
         all({opened("fileNamePopup"), "/setups/plant.kwb"})},
        {"Workspaces menu",
         "the factory layouts",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) {
             openPopup(a, "workspacesMenu");
             // A real click on the entry, so the submenu opens from the menu that is already up.
             // The check then wants both of them open.
             clickIn(a, "presetsMenuEntry", Qt::LeftButton);
         },
         all({opened("workspacesMenu"), opened("presetsMenu"), having("factoryPreset4", "visible", true),
              "Factory Presets", "Update workspace"})},
        {"Save workspace",
         "connected to mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         raise(&VisualStateModel::setIsWorkspacesSavePopupVisible),
         all({"SAVE WORKSPACE", "Save"})},
        {"Name change popup", "the property editor's resource",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             auto resource = a.context.createAndAttach<KeyAssignmentResource>();
             resource->setKeyAssignmentIndex(2);
             resource->setAlpha_4("N002");
             resource->setAlpha_6("NAME02");
             resource->setAlpha_8("NAME 002");
             // Filled as the property editor's handler fills it on opening.
             const auto names = a.context.createAndAttachWithAlias<AlphaChangeViewModel>("alphaChangeVm");
             // The popup edits copies of the names, not the resource itself, so the resource is
             // stored along with each of its three names.
             names->setResource(resource);
             names->setAlpha_4(resource->alpha_4());
             names->setAlpha_6(resource->alpha_6());
             names->setAlpha_8(resource->alpha_8());
             a.properties->setResource(resource);
             a.properties->setPort(a.context.createAndAttach<Port>());
             a.properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
         },
         inWindow("PropertyEditor { anchors.fill: parent }", 600, 800),
         [](ScreenAudit& a) { openPopup(a, "alphaPopup"); }, all({opened("alphaPopup"), "N002"})},
        {"Frame selector", "the eight frames of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("PortAllocationDialog {}", 1200, 800), [](ScreenAudit& a) { openPopup(a, "frameList"); },
         all({opened("frameList"), having("frameRow7", "visible", true)})},
        {"Frame address editor", "frame 1 of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { invoke(a, "coreAddress0", "edit"); },
         all({opened("addressEditor"), having("addressEditor", "frameIndex", 0),
              having("addressEditor", "currentText", "127.0.0.1")})},
        {"Guard editor", "the redundant frame of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { clickOn(a, "redundantGuard0"); },
         all({"Frame 8", "Frame 1", focusMarkedOn("guardBox0", "guardEditor")})},
        {"Cloud ports editor", "a hybrid intercom's cloud frame",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.activeIntercom->setIntercomType(IntercomDeviceType::KINTREL_HYBRID);
             const auto sizes = a.addFrameSizes();
             // addFrameSizes() presets a different device type for the new configuration, so it
             // has to be set again on the model it returns.
             sizes->setNewIntercomConfiguration(IntercomDeviceType::KINTREL_HYBRID);
             sizes->setIsCloud(true);
             // Only the second frame becomes a cloud frame. Its index 1 is also the one in the
             // field's name, cloudPortsField1, and in the check on the editor's frame index.
             sizes->intercomFrameModels()->getSource(1)->setIsCloud(true);
         },
         inWindow("IntercomSizeDialog {}", 1000, 800), [](ScreenAudit& a) { invoke(a, "cloudPortsField1", "edit"); },
         all({opened("cloudPortsEditor"), having("cloudPortsEditor", "frameIndex", 1), having("portField", "text", "64"),
              having("portRule", "visible", false), "/ 2336"})},
        {"Setup page menu", "port 1's main keypanel",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16,
                        PortEditorDisplayMode::SETUP_PAGE_MANAGER);
         },
         keypanelEditorView(),
         [](ScreenAudit& a) {
             // Several pages have a menu button of the same name, so the path says which page's
             // button is meant.
             QObject* button = lookUp(a, "pageCtrl0/menuButton");
             ASSERT_TRUE(button);
             // The button's own click() involves no pointer. The menu therefore has to find its
             // place by the button, and that is what nextTo() in the check confirms.
             QMetaObject::invokeMethod(button, "click");
             ScreenAudit::settle();
         },
         all({opened("pageContextMenu"), nextTo("pageContextMenu", "pageCtrl0/menuButton"), "Open"})},
        {"Intercom Manager",
         "its filter's kind menu open",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) {
             openDock(a, "intercomManagerDock");
             clickOn(a, "filterMenuButton");
         },
         all({opened("filterKindMenu"), "Clear all filters", "ISO"})},
        {"Intercom Manager",
         "its search options open",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "searchOptionsMenu"); },
         all({opened("searchOptionsMenu"), "Match Case", "Clear search history"})},
        {"Keypanel editor", "its Show menu open",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(201, "Model 201/4", FormFactorType::KEY_PANEL_32, 2, 16, PortEditorDisplayMode::KEYPANEL_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { openPopup(a, "showMenu"); },
         all({opened("showMenu"), "Talk Layers"})},
        {"Save chooser", "exporting names into a folder with a workbook and a folder",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // Made for each run, so the chooser lists exactly the two entries put in below,
             // whatever the machine's own folders hold.
             a.exportFolder = std::make_unique<QTemporaryDir>();
             QFile workbook(a.exportFolder->filePath("names.xlsx"));
             ASSERT_TRUE(workbook.open(QIODevice::WriteOnly));
             ASSERT_TRUE(QDir(a.exportFolder->path()).mkdir("Archive"));
         },
         nameEditorView(),
         [](ScreenAudit& a) {
             QObject* chooser = lookUp(a, "exportFileDialog");
             ASSERT_TRUE(chooser);
             // Folder and file name have to be set before the chooser opens, as it is opened on
             // them.
             chooser->setProperty("startFolder", QUrl::fromLocalFile(a.exportFolder->path()));
             chooser->setProperty("fileName", "studio-names");
             QMetaObject::invokeMethod(chooser, "open");
             ScreenAudit::settle();
         },
         all({having("exportFileDialog", "visible", true), rows("chooserEntries", 2), "Archive", "names.xlsx",
              showingPicture("chooserFolder"), showingPicture("chooserFile"),
              having("chooserName", "text", "studio-names")})},
        {"Intercom configuration", "its Options tab",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrames(1, 64);
             // The options as the gateway reports them for its keypanels:
             // 32 keys per port, which the list of 64, 96 and 128 lacks.
             const auto configuration = a.addConfiguration();
             // The highest priority of 4 is expected at index 3 of the box, which fits a list that
             // begins at 1.
             configuration->setMaximumIfbPriority(4);
         },
         inWindow("IntercomConfigurationDialog { objectName: \"configuration\"; Component.onCompleted: open() }", 1000,
                  800),
         [](ScreenAudit& a) { QMetaObject::invokeMethod(lookUp(a, "configuration"), "showTab", Q_ARG(QVariant, 1)); },
         all({having("configuration", "currentTab", 1), having("optionsView", "visible", true),
              having("configurationView", "visible", false), "Panels with Key Labels", "Gains per Panel",
              having("keysPerPortBox", "currentIndex", -1), having("keysPerPortBox", "displayText", "32"),
              having("ifbPriorityBox", "currentIndex", 3)})},
        {"Tooltip", "the pointer on the Options tab's keys per port",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.addFrames(1, 64);
             a.addConfiguration();
         },
         inWindow("IntercomConfigurationDialog { objectName: \"configuration\"; Component.onCompleted: open() }", 1000,
                  800),
         [](ScreenAudit& a) {
             // The box lies on the second tab and cannot be hovered while the first one is shown.
             QMetaObject::invokeMethod(lookUp(a, "configuration"), "showTab", Q_ARG(QVariant, 1));
             ScreenAudit::settle();
             hoverForToolTip(a, "keysPerPortBox");
         },
         toolTipOf("keysPerPortBox", "Number of active key assignments per port.")},
        {"Swap frame list", "frame 1 of mockdata-brask",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addFrames(8, 8);
         },
         inWindow("FrameSetupDialog {}", 1200, 800), [](ScreenAudit& a) { openCombo(a, "coreSwap"); },
         all({comboOpen("coreSwap", 1), "...with Frame A"})},
        {"Tooltip", "the pointer on the finder's cut description",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // Long enough to be cut in the finder's column. hoverOverCut() depends on that, as it
             // looks for a cell that does not show its whole text.
             a.addNames({{0, 1, "N001", "Presenter talkback to studio floor manager"}});
         },
         {},
         [](ScreenAudit& a) {
             openDock(a, "intercomManagerDock");
             hoverOverCut(a, "descriptionCell");
         },
         all({opened("cellToolTip"), having("cellToolTip", "contentText", "Presenter talkback to studio floor manager")}),
         {},
         {"descriptionCell"}},
        {"Tooltip", "the pointer on the keypanel editor's Show button",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { hoverForToolTip(a, "showMenuButton"); },
         toolTipOf("showMenuButton", "Show/Hide editor elements")},
        // The context and overflow menus.
        {"Finder row menu", "CAM1 of mockdata",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) {
             openDock(a, "intercomManagerDock");
             // A right click on the row, with the pointer moved there too, since a context menu
             // opens at the pointer.
             clickIn(a, "resourceRow", Qt::RightButton);
         },
         all({opened("resourceContextMenu"), "Copy"})},
        {"Finder search menu", "the field's own menu",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) {
             openDock(a, "intercomManagerDock");
             clickIn(a, "searchFieldInput", Qt::RightButton);
         },
         all({opened("finderSearchMenu"), "Copy", "Paste", having("finderSearchClearEntry", "enabled", false)})},
        {"Finder intercom menu", "the intercoms to list",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         {},
         [](ScreenAudit& a) { openPopup(a, "matrixMenu"); },
         all({opened("matrixMenu"), having("allIntercomsEntry", "isOn", true), "All Intercoms", "Selected"})},
        {"Field menu", "the login's user name",
         {},
         inWindow("IntercomLoginDialog {}"),
         [](ScreenAudit& a) { clickIn(a, "usernameField", Qt::RightButton); },
         all({opened("fieldContextMenu"), nextTo("fieldContextMenu", "usernameField"), "Copy", "Paste"})},
        {"Overflow menu", "a narrow keypanel editor's status bar",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 420, 600),
         [](ScreenAudit& a) { openPopup(a, "overflowMenu"); },
         all({opened("overflowMenu"), "Setup Page Manager"})},
        {"Key menu", "a talk key of the keypanel editor",
         [](ScreenAudit& a) {
             a.connectTo("mockdata-brask");
             a.addKeypanelOnPort("DIRECTOR DESK NORTH GALLERY");
         },
         inWindow("KPEditor { editorNumber: 7; anchors.fill: parent }", 1000, 600),
         [](ScreenAudit& a) { clickIn(a, "talkBlock0_0", Qt::RightButton); },
         all({opened("blockMenu"), having("blockMenu", "isTalk", true), "Quick Assign"})},
        {"Resource block menu", "a resource block's",
         [](ScreenAudit& a) { a.connectTo("mockdata"); },
         inWindow(kResourceBlock),
         [](ScreenAudit& a) { clickIn(a, "block", Qt::RightButton); },
         all({opened("blockMenu"), "Quick Assign"})},
        {"Device view key menu", "a key of the Model 213/8 desk",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { clickIn(a, "key0/talkBlock", Qt::RightButton); },
         all({opened("key0/blockMenu"), "Quick Assign"})},
        {"Device view key state menu", "a talk key of the Model 213/8 desk",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(213, "Model 213/8", FormFactorType::DESKTOP_PANEL, 2, 8,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE);
         },
         keypanelEditorView(), [](ScreenAudit& a) { clickIn(a, "key0/talkActivity", Qt::LeftButton); },
         all({opened("key0/keyStateMenu"), having("key0/keyStateMenu", "isTalk", true),
              "Change Key state on the device now?"})},
        {"Member menu", "P001 of party line 4",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPartyLine();
         },
         {},
         [](ScreenAudit& a) {
             openDock(a, "partyLineEditorDock");
             clickIn(a, "memberBlock", Qt::RightButton, 120);
         },
         all({opened("memberMenu"), "Go to P001"}),
         {"talkButton", "listenButton"}},
        {"List sort menu", "party line 4",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPartyLine();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "partyLineEditorDock", "sortMenu"); },
         all({opened("sortMenu"), having("sortName", "visible", true)}),
         {"talkButton", "listenButton"}},
        {"List show menu", "special list 3",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showSpecialList();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "specialListEditorDock", "listShowMenu"); },
         all({opened("listShowMenu"), having("showAll", "visible", true)})},
        {"IFB show menu", "IFB 2",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfb();
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "ifbShowMenu"); },
         all({opened("ifbShowMenu"), "Show All"})},
        // The combo boxes' lists and the selectors.
        {"Screen selector", "the mobile app's two screens",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPort(293, "Mobile App", FormFactorType::KINTREL_MOBILE_APP, 3, 3,
                        PortEditorDisplayMode::DEVICE_VIEW_MODE)
                 .panelMode->setScreenCount(2);
         },
         keypanelEditorView(), [](ScreenAudit& a) { openCombo(a, "screenCombo"); },
         all({comboOpen("screenCombo", 2), "1 OF 2", having("screenEntry0", "text", "1"),
              having("screenEntry1", "text", "2")})},
        {"Combo box list", "the settings' name lengths", {}, inWindow("ApplicationSettingsDialog {}"),
         [](ScreenAudit& a) { openCombo(a, "lengthBox"); }, all({comboOpen("lengthBox", 4), "8 Characters"})},
        {"IFB selector", "mockdata's IFBs",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // Together with IFB2 from the connection this makes two IFBs, the number of rows the
             // selector has to show.
             a.addNames({{2, 5, "IFB5", "Anchor desk"}});
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbEditorDock", "selectorWindow"); },
         all({rows("selectorList", 2), "IFB2", "Anchor desk", insideItsDock("selectorWindow")})},
        {"Special list selector", "mockdata's special lists",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // The connection brings no special list, so both that the selector has to show are
             // added here.
             a.addNames({{3, 3, "SL03", "Studio floor"}, {3, 4, "SL04", "Gallery"}});
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "specialListEditorDock", "selectorWindow"); },
         all({rows("selectorList", 2), "SL03", "Gallery", insideItsDock("selectorWindow")})},
        {"IFB special list selector", "mockdata's IFB special lists",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             // The connection adds no resource with role 14, so this is the only row the selector
             // is expected to hold.
             a.addNames({{14, 1, "ISL1", "Presenters"}});
         },
         {},
         [](ScreenAudit& a) { openInDock(a, "ifbSpecialListEditorDock", "selectorWindow"); },
         all({rows("selectorList", 1), "ISL1", "Presenters", insideItsDock("selectorWindow")})},
        // The list editors with members.
        {"Party line editor", "party line 4 with members",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showPartyLine();
         },
         {},
         [](ScreenAudit& a) { openDock(a, "partyLineEditorDock"); },
         all({"PL04", "P001", "P002", "P003", notShowing("Choose a party line")}),
         {"talkButton", "listenButton"}},
        {"Special list editor", "special list 3 with members",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showSpecialList();
         },
         {},
         [](ScreenAudit& a) { openDock(a, "specialListEditorDock"); },
         all({"SL03", "P001", "CAM1", "RY02", notShowing("P-P 000"), notShowing("Choose a special list")})},
        {"IFB special list editor", "IFB special list 1 with members",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showIfbSpecialList();
         },
         {},
         [](ScreenAudit& a) { openDock(a, "ifbSpecialListEditorDock"); },
         all({"ISL1", "IFB5", "P007", notShowing("Choose an IFB special list")})},
        {"Assignment group editor", "group 1 with members",
         [](ScreenAudit& a) {
             a.connectTo("mockdata");
             a.showGroup();
         },
         {},
         [](ScreenAudit& a) { openDock(a, "assignmentGroupEditorDock"); },
         all({"AG01", "P004", "P005", notShowing("Choose an assignment group")})},
    };
    // The rows stay where they are for the whole run, so references into the table and pointers to
    // its names remain valid in all the suites.
    return views;
}

// Which views the rows showed: the QML types (and the types they build on)
// of every shown window, item and open popup, and of a combo box only while
// its list is open.
std::set<QString>& shownViews() {
    // Shared by all rows of a run, whereas a fixture member would start empty for each test.
    static std::set<QString> shown;
    return shown;
}
// Goes up the chain of base types. A type written in QML has a class name with "_QML" in it: a
// class named "MenuButton_QMLTYPE_12" is noted as "MenuButton", the name of its file. Types built
// into Qt lack that part and are passed over.
void noteTypes(const QObject* shown) {
    for (const QMetaObject* type = shown->metaObject(); type; type = type->superClass())
        if (const QString name = type->className(); name.contains("_QML"))
            shownViews().insert(name.section("_QML", 0, 0));
}
void noteShownViews(QObject* root) {
    for (QQuickWindow* window : shownWindows(root)) {
        noteTypes(window);
        // Goes by ownership instead of the item tree, because popups and windows are no items and
        // would not be met there.
        for (const QObject* one : window->findChildren<QObject*>()) {
            const auto* item = qobject_cast<const QQuickItem*>(one);
            // Items count while visible. Other objects count only when they say that they are
            // opened, so a popup that merely exists in the view does not pass as shown.
            bool shown = item ? item->isVisible() : one->property("opened").toBool();
            // A closed box says nothing about its list, and the list is the part that opens. The
            // box is therefore noted only while that list is open.
            if (item && item->inherits("QQuickComboBox")) {
                const auto* list = item->property("popup").value<QObject*>();
                shown = shown && list && list->property("opened").toBool();
            }
            if (shown) noteTypes(one);
        }
        // An open popup's item lies in the overlay, its popup beside it.
        for (const QQuickItem* child : window->contentItem()->childItems())
            if (child->inherits("QQuickOverlay"))
                for (const QQuickItem* shown : child->childItems())
                    if (shown->isVisible() && shown->inherits("QQuickPopupItem") && shown->parent())
                        noteTypes(shown->parent());
    }
}

// The views a person opens: each view file whose root is a popup, menu,
// tooltip, dialog, window or combo box (itself or through the view file it
// builds on), and the views the docks hold.
std::set<QString> openableViews(const QString& folder) {
    // Maps the name of each view file to the type at its root, so the loop further down can follow
    // a view through the files it builds on.
    QHash<QString, QString> rootOf;
    // The root object is the first line that starts with a capitalised name followed by a brace.
    // Objects inside it are indented and do not match, and import lines have no brace.
    static const QRegularExpression rootLine("^([A-Z][A-Za-z0-9_]*)\\s*\\{", QRegularExpression::MultilineOption);
    QDirIterator files(folder, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Views made for the tests and the style's own controls are not views a person opens in
        // the program.
        if (path.contains("/tests/") || path.contains("/style/")) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (const QRegularExpressionMatch root = rootLine.match(QString::fromUtf8(file.readAll())); root.hasMatch())
            rootOf.insert(QFileInfo(path).baseName(), root.captured(1));
    }
    static const QStringList opened = {"Popup", "Menu", "ToolTip", "Dialog", "Window", "ApplicationWindow", "ComboBox"};
    // The docks' views have ordinary roots, which the rule below does not recognise, so they are
    // named here. A new dock's view has to be added by hand.
    std::set<QString> views = {"IntercomManager",       "KPEditor",
                               "PartyLineEditor",       "IFBEditor",
                               "SpecialListEditor",     "IFBSpecialListEditor",
                               "AssignmentGroupEditor", "NameEditor",
                               "PropertyEditor",        "DebugWindow"};
    for (auto it = rootOf.cbegin(); it != rootOf.cend(); ++it) {
        QString root = it.value();
        // Follows the files from one root to the next: a dialog built on a base file that is
        // itself a Popup goes from the base file's name to "Popup". The limit of 8 steps ends the
        // loop even if files named each other in a circle.
        for (int depth = 0; depth < 8 && rootOf.contains(root); ++depth) root = rootOf.value(root);
        // What is left in root is a type that no file in the folder defines, or the type reached
        // after the last step. Only the types that open over or beside a window count.
        if (opened.contains(root)) views.insert(it.key());
    }
    return views;
}

// Views a person can open that have no row, and why.
constexpr std::pair<const char*, const char*> kViewsWithoutRow[] = {
    {"MacMenu", "the menu bar of macOS, which a Linux or Windows build never shows"},
};

TEST_P(ScreenAudit, TextsAndPicturesAreReadableAndWhole) {
    // The test goes through one row from start to end: bring up the view, wait for its state, note
    // the types it shows, then grab each window, read its faults and sort them into failures and
    // notices. The pictures for the gallery come from the same grabs, so they show exactly what
    // was judged.
    const AuditedView& view = GetParam();
    // The pointer in the screen's far corner, where no window of a row lies:
    // else the view under wherever it rests draws hovered.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    ASSERT_NO_FATAL_FAILURE(show(view));
    // Counted once the view is up, even if its state or looks then fail: the coverage check after
    // the suite is about views shown, not about rows passed.
    ++rowsRun;
    // The picture is of the state the row names: a list filled later, or a
    // popup that animates in, is given a moment to get there.
    ASSERT_TRUE(view.check.test) << "the row names no state its picture must show";
    (void)QTest::qWaitFor([&] { return view.check.test(*this).isEmpty(); }, 1000);
    // Asked once more after the waiting, whose own result is dropped, so the message tells what
    // was missing at the end and not at some point in between.
    const QString missed = view.check.test(*this);
    // Done while the view is still open and regardless of what the check says, so a failing row is
    // not reported a second time as a view that was never shown.
    noteShownViews(root.get());
    EXPECT_TRUE(missed.isEmpty()) << "the view does not show its state: " << missed.toStdString()
                                  << "\nit shows: " << shownTexts(root.get()).join(" | ").toStdString();

    const QString gallery = qEnvironmentVariable("ARDO_GALLERY_DIR");
    // Creates missing parent folders as well and does nothing for a folder that exists.
    if (!gallery.isEmpty()) QDir().mkpath(gallery);
    int number = 0;
    bool anythingShown = false;
    for (QQuickWindow* window : shownWindows(root.get())) {
        // The root was waited for in show(), but a dialog's own window may have appeared only with
        // the act step.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Picture and item tree are read one after the other without running events in between, so
        // the faults are judged on the state that the picture shows.
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull()) << window->title().toStdString();
        // Blank windows are counted as well. A window keeps its number whether or not the ones
        // before it had anything to show, and messages and picture names agree.
        ++number;
        const bool blank = screen_reading::blank(image);
        // One window with content is enough. It is asked after the loop, since a blank host window
        // behind a dialog is quite normal.
        anythingShown = anythingShown || !blank;
        // A host window behind a dialog of its own shows only its background:
        // the gallery keeps what a person looks at, never a blank picture
        // (nor one left from an earlier run).
        const QString picture = QStringLiteral("%1/%2-window-%3.png").arg(gallery, slug(view)).arg(number);
        if (!gallery.isEmpty() && blank) QFile::remove(picture);
        if (!gallery.isEmpty() && !blank) image.save(picture);
        for (const screen_reading::Fault& fault : screen_reading::faults(window, image, view.allowedCuts)) {
            const std::string where = "window " + std::to_string(number) + " (" + window->title().toStdString() + "): ";
            // Stand-in squares say nothing of the pictures to come: their
            // faults are listed until the drawn pictures replace them.
            const bool awaited =
                std::any_of(view.awaitedLooks.cbegin(), view.awaitedLooks.cend(), [&](const char* item) {
                    // The name must be followed by a colon or a blank, so a row that waits for
                    // "key1" does not also excuse a fault in "key10".
                    return fault.text.contains(QStringLiteral(" in %1:").arg(item)) ||
                           fault.text.contains(QStringLiteral(" in %1 ").arg(item));
                });
            // Pictures are asked about first, so a picture fault of an item with awaited looks is
            // listed under pictures. Both cases are printed, and neither fails the row.
            if (fault.picture && kStandInPictures) {
                std::cout << "awaiting drawn pictures: " << where << fault.text.toStdString() << "\n";
            } else if (awaited) {
                std::cout << "awaiting its looks: " << where << fault.text.toStdString() << "\n";
            } else {
                // Does not end the test, so one run lists all faults of all the row's windows.
                ADD_FAILURE() << where << fault.text.toStdString();
            }
        }
    }
    // A view that never opened leaves its windows showing their background.
    EXPECT_TRUE(anythingShown) << "no window shows anything but its background";
    if (!gallery.isEmpty()) writeGalleryIndex(gallery, auditedViews());
}

// Compares the views found in the source folder with those the rows showed. Being static it is
// inherited, so it also runs after the suites derived from this fixture.
void ScreenAudit::TearDownTestSuite() {
    const QString source = qEnvironmentVariable("ARDO_SOURCE_DIR");
    // Without the folder there is nothing to compare with, and after a filtered run the answer
    // would be wrong. The test for "less than" instead of "not equal" allows for runs that repeat
    // the rows.
    if (source.isEmpty() || rowsRun < auditedViews().size()) return;
    std::set<QString> missing = openableViews(source + "/desktop/qml");
    // Taken out before the comparison. The reason next to each name is for the reader of the list
    // and is not used here.
    for (const auto& [view, why] : kViewsWithoutRow) missing.erase(view);
    for (const QString& shown : shownViews()) missing.erase(shown);
    QStringList names;
    for (const QString& view : missing) names << view;
    EXPECT_TRUE(names.isEmpty()) << "views a person can open that no row shows: " << names.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Views, ScreenAudit, ::testing::ValuesIn(auditedViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the dashes of the slug are replaced:
                             // "about-dialog-versions" would become "about_dialog_versions".
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// What has the keyboard focus as each dialog of the table opens: its first
// field or its default button, showing that it has it.
struct OpeningFocus {
    // Has to be the exact name of a view in the table. A test of its own checks this, because a
    // misspelt name would otherwise just match no row.
    const char* view;
    // The object name that should have the focus, or null for a dialog that opens with the focus
    // on no control. Such a dialog stays in the list so that the other dialog tests still cover
    // it.
    const char* focused;
    // Only the row of this state, where a view opens on another page.
    const char* state = nullptr;
};
// The first fitting entry wins, so one with a state has to stand before the general one for the
// same view. With the two for the intercom name dialog swapped, the general entry would take both
// rows and expect name_alpha_4 even where the fields take nothing.
const OpeningFocus kOpeningFocus[] = {
    {"Change results dialog", "closeButton"},
    {"Pending changes warning", "stayButton"},
    {"Clear changes dialog", "cancelButton"},
    {"Connect dialog", "ipField"},
    {"Connection successful", "closeButton"},
    {"Intercom information", "cancelButton"},
    {"Login dialog", "usernameField"},
    {"Settings dialog", "lengthBox"},
    {"About dialog", "aboutCloseButton"},
    {"Save as file dialog", "okButton"},
    {"File open result", "closeButton"},
    {"File save result", "closeButton"},
    {"Merge result", "closeButton"},
    {"Connection lost", "closeConnectionButton"},
    {"Configuration changed dialog", "reconnectButton"},
    // Its fields take nothing: it opens on Cancel, saying why.
    {"Intercom name dialog", "cancelButton", "an intercom that takes no name change"},
    {"Intercom name dialog", "name_alpha_4"},
    // Both rows list no intercom: Connect is disabled, the search field takes it.
    {"Available intercoms", "searchField"},
    {"Disconnect warning", "cancelButton"},
    {"Load warning", "cancelButton"},
    // Its one button ends the program: no default, the dialog's face has the focus.
    // Back again, it opens on its offer to reconnect.
    {"Gateway connection failed", "reconnectButton", "the gateway back after losing mockdata"},
    {"Gateway connection failed", nullptr},
    {"Help page unavailable", "closeButton"},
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
    {"Clear keypanel changes", "cancelButton"},
    {"Checking duplicates", "cancelButton"},
    {"Exporting names", "cancelButton"},
    {"Export result", "closeButton"},
    {"Import warning", "cancelButton"},
    {"Duplicate names", "closeButton"},
    {"Hidden names warning", "proceedButton"},
    {"Key clear dialog", "cancelButton"},
    {"List clear dialog", "clearCancel"},
    // Turned to its second tab the dialog goes on to that tab's first box.
    {"Intercom configuration", "keysPerPortBox", "its Options tab"},
    {"Intercom configuration", "count_changePartyLineCount"},
    {"Resizing results", "closeButton"},
    {"New intercom size", "nextButton"},
    {"Intercom size", "frameCountBox"},
    {"Frame setup", "testButton"},
    {"Frame setup test", "closeButton"},
    {"Frame setup warnings", "okButton"},
    {"Port allocation", "cancelButton"},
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
    // An entry without a state fits all rows of its view, one with a state only the row whose
    // state is the same text.
    const auto* found = std::find_if(std::begin(kOpeningFocus), std::end(kOpeningFocus), [&](const OpeningFocus& one) {
        return qstrcmp(one.view, view.name) == 0 && (!one.state || qstrcmp(one.state, view.state) == 0);
    });
    // Null stands for two cases: a view that is not in the list, and one listed without a control.
    // The caller then skips only the comparison of the focused control.
    return found == std::end(kOpeningFocus) || !found->focused ? nullptr : found;
}
// Every row of a dialog the table names, whether it opens on a control or not.
std::vector<AuditedView> dialogViews() {
    // Picks by the view's name alone, so all rows of a listed view come along, whatever their
    // state. A dialog joins the suites built on this by getting an entry in the focus table.
    std::vector<AuditedView> dialogs;
    std::copy_if(auditedViews().cbegin(), auditedViews().cend(), std::back_inserter(dialogs),
                 [](const AuditedView& view) {
                     return std::any_of(std::begin(kOpeningFocus), std::end(kOpeningFocus),
                                        [&](const OpeningFocus& one) { return qstrcmp(one.view, view.name) == 0; });
                 });
    return dialogs;
}

// The base for the other dialog and screen reader suites, which all need to know where the
// keyboard focus is. It adds no state of its own.
class DialogOpening : public ScreenAudit {
protected:
    // The focused item of whichever window holds the focus: a dialog of its
    // own window or a popup over the window it opened in.
    QQuickItem* focusedItem() const {
        // The window with the focus is asked first, as it knows best. It may have no focused item,
        // or belong to no view, and then the search below takes over.
        if (auto* focusWindow = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow()))
            if (focusWindow->activeFocusItem()) return focusWindow->activeFocusItem();
        const QList<QQuickWindow*> windows = shownWindows(root.get());
        // Goes backwards because the root window comes first in the list. A dialog's own window is
        // thus asked before the main window behind it, which may still remember a focused item of
        // its own.
        for (auto window = windows.crbegin(); window != windows.crend(); ++window)
            if ((*window)->activeFocusItem()) return (*window)->activeFocusItem();
        return nullptr;
    }
    // A control shows its focus by its mark, or a text field by its cursor.
    static bool showsFocus(QQuickItem* focused) {
        // A text field draws no mark, so its blinking cursor stands for it.
        if (focused->property("cursorVisible").toBool()) return true;
        // Climbs from the focused item, because the focus often lies on an inner part while the
        // mark belongs to the control around it.
        for (QQuickItem* item = focused; item; item = item->parentItem()) {
            for (QQuickItem* child : item->childItems()) {
                const QString name = child->objectName();
                if ((name == "focusMark" || name == "focusFrame") && child->isVisible()) return true;
            }
            // Stops at the first item with a name, which is the control itself. Going on would let
            // the mark of some surrounding container count for a control that has none.
            if (!item->objectName().isEmpty()) break;
        }
        return false;
    }
};

// The popups whose buttons are no answers to a question, and so stand in
// no footer: they edit a resource's names and step through the rows.
constexpr const char* kDialogsWithoutFooter[] = {"Edit names popup", "Name change popup"};

// Every footer's buttons of the shown windows, each footer's left to right.
QList<QList<QQuickItem*>> footerButtons(QObject* root) {
    // The result has one list for each footer, so the order of buttons is judged within a footer
    // and never across two dialogs.
    QList<QList<QQuickItem*>> footers;
    std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->objectName() == QLatin1String("dialogFooter")) {
            QList<QQuickItem*> buttons;
            std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
                for (QQuickItem* child : at->childItems()) {
                    if (!child->isVisible()) continue;
                    // A button is whatever has a role, and what lies inside it is not searched
                    // further. Other items are only wrappers, and the search goes on below them.
                    if (child->property("dialogRole").isValid())
                        buttons << child;
                    else
                        collect(child);
                }
            };
            collect(item);
            // Sorted by their place on screen. The order in the item tree is the order of their
            // declaration, which need not be the order in which a layout draws them.
            std::sort(buttons.begin(), buttons.end(), [](QQuickItem* a, QQuickItem* b) {
                return a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x();
            });
            footers << buttons;
        }
        for (QQuickItem* child : item->childItems()) search(child);
    };
    for (QQuickWindow* window : shownWindows(root)) search(window->contentItem());
    return footers;
}

// The roles in the order Qt's own button box draws buttons of these roles
// given in this order.
QList<int> qtsOwnOrder(QQmlEngine& engine, const QList<int>& roles) {
    // Builds a real button box with one button for each role and reads back the order it arranges
    // them in. That order depends on the platform, so asking Qt avoids a table for each system
    // here.
    QByteArray qml = "import QtQuick\nimport QtQuick.Controls.Basic\nDialogButtonBox {\n";
    for (const int role : roles)
        qml += "Button { readonly property int role: " + QByteArray::number(role) +
               "; DialogButtonBox.buttonRole: role }\n";
    QQmlComponent component(&engine);
    component.setData(qml + "}", QUrl());
    const std::unique_ptr<QObject> box(component.create());
    QList<int> order;
    // If the box could not be made the result is empty. It then differs from the roles of any
    // footer with buttons, and the comparison fails.
    if (!box) return order;
    const QQmlListReference buttons(box.get(), "contentChildren");
    // Each button carries its role as a plain property too, so it can be read back here without
    // going through the attached type.
    for (qsizetype i = 0; i < buttons.count(); ++i) order << buttons.at(i)->property("role").toInt();
    return order;
}

constexpr int kDestructiveRole = 2; // as Qt numbers its button roles

// Each dialog opens with the focus on its first field or default button,
// its mark shown, and never on a destructive one; its buttons stand in its
// footer in the order Qt's own button box gives their roles on this
// platform, the destructive ones (and only they) looking dangerous.
TEST_P(DialogOpening, OpensOnItsFirstFieldOrDefaultButtonAndItsFooterOrdersItsButtonsAsQtsOwnBox) {
    const AuditedView& view = GetParam();
    // May be null. The rest of the test, about destructive buttons and footers, then still
    // applies.
    const OpeningFocus* expected = openingFocus(view);
    ASSERT_NO_FATAL_FAILURE(show(view));
    QQuickItem* focused = focusedItem();
    if (expected) {
        ASSERT_TRUE(focused) << "nothing has the focus";
        // The focused item can be a nameless inner part of a control, so the nearest named
        // ancestor is the one compared.
        QQuickItem* named = focused;
        while (named && named->objectName().isEmpty()) named = named->parentItem();
        ASSERT_TRUE(named);
        EXPECT_EQ(named->objectName().toStdString(), expected->focused);
        EXPECT_TRUE(showsFocus(focused)) << named->objectName().toStdString() << " shows no focus mark";
    }
    // Applies to dialogs without an expected control as well. The climb ends at the first item
    // that has a role, which is the button the focus is in.
    for (QQuickItem* at = focused; at; at = at->parentItem())
        if (at->property("dialogRole").isValid()) {
            EXPECT_NE(at->property("dialogRole").toInt(), kDestructiveRole)
                << at->objectName().toStdString() << " has the focus";
            break;
        }

    const QList<QList<QQuickItem*>> footers = footerButtons(root.get());
    const bool withoutFooter = std::any_of(std::begin(kDialogsWithoutFooter), std::end(kDialogsWithoutFooter),
                                           [&](const char* name) { return qstrcmp(name, view.name) == 0; });
    // Works in both directions: a dialog without a footer fails unless it is on the list, and a
    // listed one fails as soon as it shows a footer, so the list cannot go stale.
    EXPECT_EQ(footers.isEmpty(), withoutFooter) << (withoutFooter ? "a footer shows" : "no footer shows");
    for (const QList<QQuickItem*>& buttons : footers) {
        QList<int> roles;
        QStringList drawn;
        for (QQuickItem* button : buttons) {
            const int role = button->property("dialogRole").toInt();
            roles << role;
            drawn << button->objectName();
            // A negative role stands for a button that was never given one.
            EXPECT_GE(role, 0) << button->objectName().toStdString() << " names no role";
            // Buttons come in two kinds here, and each has its own way to say that it is
            // dangerous: a type of 1 or a danger flag.
            const bool dangerous = button->property("type").toInt() == 1 || button->property("danger").toBool();
            // Compares two truths, so it catches a destructive button that looks harmless as well
            // as a harmless one that looks dangerous.
            EXPECT_EQ(dangerous, role == kDestructiveRole)
                << button->objectName().toStdString() << (dangerous ? " looks dangerous" : " does not look dangerous");
        }
        // The roles are given to the box as they are drawn. If they already stand in the
        // platform's order the box leaves them as they are, and if not it returns them rearranged
        // and the two lists differ.
        EXPECT_EQ(qtsOwnOrder(engine, roles), roles) << "drawn: " << drawn.join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOpening, ::testing::ValuesIn(dialogViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// Every dialog named above is a view of the table.
TEST(DialogOpeningTable, NamesViewsOfTheAudit) {
    // Looks from the focus table to the views, the direction no other test covers: dialogViews()
    // starts at the views, so an entry that fits none of them would simply have no effect.
    for (const OpeningFocus& one : kOpeningFocus) {
        EXPECT_TRUE(std::any_of(auditedViews().cbegin(), auditedViews().cend(), [&](const AuditedView& view) {
            return qstrcmp(view.name, one.view) == 0;
        })) << one.view;
    }
}

// The rows whose view is an open menu. The Workspaces menu holds lists and
// a grid of its own, walked by its own test.
std::vector<AuditedView> menuViews() {
    // Goes by the wording of the rows: a name that ends in " menu", such as "Key menu", or a state
    // with "menu open" or "options open", such as "its search options open". A new menu row has to
    // use one of these to be walked by the keys.
    std::vector<AuditedView> menus;
    std::copy_if(auditedViews().cbegin(), auditedViews().cend(), std::back_inserter(menus),
                 [](const AuditedView& view) {
                     const QString name(view.name);
                     const QString state(view.state);
                     return name != "Workspaces menu" &&
                            (name.endsWith(" menu") || state.contains("menu open") || state.contains("options open"));
                 });
    return menus;
}

// The open menu drawn on top in the shown windows: the last opened, as a
// window's overlay stacks its popups' items.
QObject* openMenu(QObject* root) {
    // Overwritten by each later match, so the last one in drawing order is left at the end, which
    // is the one on top.
    QObject* top = nullptr;
    std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
        // The item that a popup draws has the popup as its QObject parent. That is how the walk
        // along the items gets from what is drawn to the menu it belongs to.
        if (QObject* popup = item->parent();
            popup && popup->inherits("QQuickMenu") && popup->property("opened").toBool())
            top = popup;
        for (QQuickItem* child : item->childItems()) search(child);
    };
    for (QQuickWindow* window : shownWindows(root)) search(window->contentItem());
    return top;
}

// A type of its own with nothing added, because GoogleTest ties the list of rows to the class and
// these tests run only on the menu rows.
class MenuKeys : public ScreenAudit {};

// Every menu is walked by Down over each entry in use, in order, and back
// by Up; Escape closes it.
TEST_P(MenuKeys, TheArrowsWalkEveryEntryInUseAndEscapeClosesIt) {
    ASSERT_NO_FATAL_FAILURE(show(GetParam()));
    QObject* menu = openMenu(root.get());
    ASSERT_TRUE(menu) << "no menu opened";
    // Two lists that run in step: the texts are compared and make the messages readable, the items
    // tell where the focus is.
    QStringList inUse;
    QList<QQuickItem*> entries;
    for (int at = 0; at < menu->property("count").toInt(); ++at) {
        QQuickItem* entry = nullptr;
        // itemAt is a function of the menu's private C++ class, so it is called by name, and the
        // return type has to be written exactly as it is declared.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, at));
        // Leaves out separators, hidden and disabled entries, and those that do not take the
        // keyboard. The arrows are expected to skip exactly these.
        if (entry && entry->isVisible() && entry->isEnabled() && entry->activeFocusOnTab()) {
            entries << entry;
            inUse << entry->property("text").toString();
        }
    }
    // The menu may be drawn in a window of its own. Keys go to the window that holds its content,
    // wherever that is.
    const auto* content = menu->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content && content->window());
    QQuickWindow* window = content->window();
    const auto reached = [&] {
        for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem())
            if (entries.contains(item)) return item->property("text").toString();
        return QStringLiteral("<none>");
    };
    // Notes the entry reached after each single key, so the comparison shows at which step the
    // walk went astray and not just where it ended.
    const auto walk = [&](Qt::Key key, qsizetype steps) {
        QStringList walked;
        for (qsizetype step = 0; step < steps; ++step) {
            QTest::keyClick(window, key);
            settle();
            walked << reached();
        }
        return walked;
    };
    // A menu opens on its first entry or on none, where Down takes the
    // first; one with every entry switched off has nothing to walk.
    if (!inUse.isEmpty()) {
        if (reached() != inUse.first()) walk(Qt::Key_Down, 1);
        EXPECT_EQ(reached(), inUse.first());
        // With entries A, B and C, and A reached, two presses of Down must give B and C, which is
        // the list without its first text.
        EXPECT_EQ(walk(Qt::Key_Down, inUse.size() - 1), inUse.mid(1));
        // The walk back starts on the last entry, so the reversed list leaves it out: for A, B and
        // C it is B, A. With one entry both walks have no steps and both lists are empty.
        QStringList back(inUse.crbegin() + 1, inUse.crend());
        EXPECT_EQ(walk(Qt::Key_Up, inUse.size() - 1), back);
    }
    QTest::keyClick(window, Qt::Key_Escape);
    // Waits, as a menu may play a closing animation and report itself as opened until it ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->property("opened").toBool(); }, 2000)) << "Escape left it open";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuKeys, ::testing::ValuesIn(menuViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// The item a dialog's controls lie in: the popup's own item, or the window
// of a dialog that is a window.
QQuickItem* dialogItemOf(QQuickItem* focused) {
    // The first item on the way up whose QObject parent is a popup is that popup's own item. With
    // popups nested in one another this gives the innermost, which is the one the keyboard is in.
    for (QQuickItem* at = focused; at; at = at->parentItem())
        if (at->parent() && at->parent()->inherits("QQuickPopup")) return at;
    // No popup around the focus means that the dialog is a window, whose content item then stands
    // for it. Without a focused item the answer is null.
    return focused && focused->window() ? focused->window()->contentItem() : nullptr;
}
bool isInside(const QQuickItem* item, const QQuickItem* holder) {
    // The walk starts at the item itself, so a holder counts as lying inside itself.
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at == holder) return true;
    return false;
}
// The controls of the dialog that Tab reaches, in its order, that `wanted` takes.
QList<QQuickItem*> tabStopsIn(QQuickItem* dialog, const std::function<bool(QQuickItem*)>& wanted) {
    QList<QQuickItem*> found;
    QList<QQuickItem*> seen;
    // The focus chain is a ring through the whole window. The list of items already met ends the
    // walk after one round, even if the ring closes at another item than the one it started with.
    for (QQuickItem* at = dialog->nextItemInFocusChain(true); at && !seen.contains(at);
         at = at->nextItemInFocusChain(true)) {
        seen << at;
        // Items of the window behind the dialog are on the ring as well and are dropped here. The
        // order of those kept is the order in which Tab reaches them.
        if (isInside(at, dialog) && at->isVisible() && at->isEnabled() && wanted(at)) found << at;
    }
    return found;
}
bool isButton(QQuickItem* item) {
    // The first filter: without this signal the tests would have nothing to count.
    if (item->metaObject()->indexOfSignal("clicked()") < 0) return false;
    // Checkable buttons, such as switches and check boxes, are left out. They change a value,
    // while the tests are about buttons that carry out an action.
    if (item->inherits("QQuickAbstractButton")) return !item->property("checkable").toBool();
    // Other items with a clicked signal, such as plain click areas, count only if they present
    // themselves as a button to a screen reader.
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible && accessible->role() == QAccessible::Button;
}
// Read-only fields are left out, because nothing can be typed in them that Escape could undo.
bool isTextField(QQuickItem* item) { return item->inherits("QQuickTextInput") && !item->property("readOnly").toBool(); }
// Makes a label for failure messages: the nearest name at or above the item, or the class name
// where nothing is named.
QString described(QQuickItem* item) {
    QQuickItem* named = item;
    while (named && named->objectName().isEmpty()) named = named->parentItem();
    return named ? named->objectName() : QString::fromLatin1(item->metaObject()->className());
}

// Adds what the key tests need: a dialog in its opening state again and again, as each key press
// may close the dialog or change it for the next.
class DialogKeys : public DialogOpening {
protected:
    // The row's dialog made afresh, with the keyboard where it opens: its
    // window made again, or, for the main window, which is made once for
    // the program's life, its dialog opened again.
    QQuickItem* freshDialog() {
        const AuditedView& view = GetParam();
        // A window made from the row's own QML is thrown away, and show() makes a new one below.
        if (!view.qml.isEmpty()) root.reset();
        // Gives the old window's remaining events a chance to run before the flags are touched.
        settle();
        // Every window's flag lowered, so the row raises its own again.
        const QMetaObject* flags = visualState->metaObject();
        // Starts at the offset to go through the properties of this class alone, without those
        // inherited from QObject.
        for (int at = flags->propertyOffset(); at < flags->propertyCount(); ++at) {
            const QMetaProperty flag = flags->property(at);
            // Goes by type and ending of the name, so a flag such as isDuplicatesDialogVisible is
            // covered without a list to keep up. Other flags of the visual state keep their
            // values.
            if (flag.typeId() == QMetaType::Bool && QByteArray(flag.name()).endsWith("Visible"))
                flag.write(visualState.get(), false);
        }
        settle();
        // The main window stays, so only the act step runs again. It raises a flag that was just
        // lowered, and the dialog opens through that change.
        if (view.qml.isEmpty()) {
            if (view.act) view.act(*this);
            settle();
        } else {
            // Runs the row's prepare step again too, with models that still hold what the first
            // run put there. Data that a row adds to a list is therefore in the list more than
            // once from the second opening on.
            show(view);
        }
        // Forgets the calls made while opening, so that what is read afterwards comes from the key
        // press alone.
        clearCalls();
        return openedDialog();
    }
    // The dialog the keyboard is in, once it is there: the window's docks
    // may take it first as the view opens.
    QQuickItem* openedDialog() const {
        QQuickItem* dialog = nullptr;
        // Accepted is either an item that belongs to a popup, or the content of a window other
        // than the root. A focus that still lies in the main window's docks meets neither
        // condition, and the wait goes on.
        const bool inDialog = QTest::qWaitFor(
            [&] {
                dialog = dialogItemOf(focusedItem());
                return dialog && ((dialog->parent() && dialog->parent()->inherits("QQuickPopup")) ||
                                  dialog->window() != root.get());
            },
            2000);
        // Null after two seconds without such a dialog. The tests assert on it, so they do not
        // press keys on whatever else has the focus.
        return inDialog ? dialog : nullptr;
    }
    static void press(QQuickItem* at, Qt::Key key) {
        // The keypad's Enter arrives with the keypad modifier on a real keyboard, so it is sent
        // with it. Return is a different key and has none.
        QTest::keyClick(at->window(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        settle();
    }
};

// Space, Return and the keypad's Enter press every button of every dialog
// that the keyboard reaches, once each.
TEST_P(DialogKeys, SpaceReturnAndEnterPressEachOfItsButtonsOnce) {
    ASSERT_NO_FATAL_FAILURE(show(GetParam()));
    QQuickItem* dialog = openedDialog();
    ASSERT_TRUE(dialog) << "nothing has the focus";
    // Counted on the first opening. The loop then goes by position, as the buttons themselves are
    // gone with each new dialog.
    const qsizetype buttons = tabStopsIn(dialog, isButton).size();
    for (qsizetype at = 0; at < buttons; ++at) {
        // Three openings for each button, so a dialog with two buttons is opened seven times in
        // all, the first one included.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            // Each press on the dialog as it opened: the press before may
            // have closed it or moved on.
            QPointer<QQuickItem> shown = freshDialog();
            ASSERT_TRUE(shown);
            const QList<QQuickItem*> stops = tabStopsIn(shown, isButton);
            // The position is only valid if the new dialog has as many buttons, so this is
            // asserted before the list is read at it.
            ASSERT_GT(stops.size(), at) << "fewer buttons the second time";
            QQuickItem* button = stops.at(at);
            // Names button and key in the failures below, which would otherwise look the same in
            // all rounds.
            SCOPED_TRACE(described(button).toStdString() + " key " + QByteArray::number(key, 16).toStdString());
            // The reason tells the control that it was reached by Tab, which is what makes
            // controls show and treat the focus as the keyboard's.
            button->forceActiveFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasActiveFocus());
            // Connected by the signal's text, because the button's C++ type is not known here. It
            // is set up right before the press, so nothing from the opening is counted.
            QSignalSpy clicks(button, SIGNAL(clicked()));
            press(button, key);
            // Exactly one: none means the key does nothing, and two would mean that it reached the
            // button by two ways, for instance a shortcut and the button's own handling.
            EXPECT_EQ(clicks.count(), 1);
        }
    }
}

// Escape in a field undoes what was typed there first, keeping the dialog
// open, where the field has an undo of its own; then, or at once in a field
// without one, it does what Escape does in the dialog (closes it, or in one
// that asks for a decision, nothing).
TEST_P(DialogKeys, EscapeInAFieldUndoesItsEditThenActsAsInTheDialog) {
    // Escape is first tried on a dialog in which nothing was typed. What it does there is the
    // measure for the fields afterwards, so the test needs no list of which dialogs close and
    // which do not.
    ASSERT_NO_FATAL_FAILURE(show(GetParam()));
    QPointer<QQuickItem> dialog = openedDialog();
    ASSERT_TRUE(dialog) << "nothing has the focus";
    const qsizetype fields = tabStopsIn(dialog, isTextField).size();
    // Dialogs without a field to type in have nothing to test here and pass.
    if (fields == 0) return;
    // What Escape does in the dialog (on its first button, else where it
    // opens): the actions it calls, by name.
    const auto called = [this] {
        // Keeps the name of the action and drops its arguments: "connect(1)" becomes "connect".
        QStringList names;
        for (const QString& call : calls()) names << call.section('(', 0, 0);
        return names;
    };
    dialog = freshDialog();
    ASSERT_TRUE(dialog);
    const QList<QQuickItem*> buttons = tabStopsIn(dialog, isButton);
    // A button has no text to undo, so Escape acts on the dialog at once. Without a button the key
    // goes to wherever the dialog opened.
    if (!buttons.isEmpty()) buttons.first()->forceActiveFocus(Qt::TabFocusReason);
    press(dialog->window()->activeFocusItem(), Qt::Key_Escape);
    const QStringList closing = called();
    // Closed means either destroyed, where the QPointer has turned null, or still there but
    // hidden.
    const bool closes = !dialog || !dialog->isVisible();
    for (qsizetype at = 0; at < fields; ++at) {
        dialog = freshDialog();
        ASSERT_TRUE(dialog);
        // value() gives null for a position that does not exist, so a dialog with fewer fields
        // this time is caught by the assertion below.
        QPointer<QQuickItem> field = tabStopsIn(dialog, isTextField).value(at);
        ASSERT_TRUE(field) << "fewer fields the second time";
        SCOPED_TRACE(described(field).toStdString());
        field->forceActiveFocus(Qt::TabFocusReason);
        const QString before = field->property("text").toString();
        // The three keys replace the last character by a 7: with the cursor at the end, "64"
        // becomes "6" and then "67".
        QTest::keyClick(field->window(), Qt::Key_End);
        QTest::keyClick(field->window(), Qt::Key_Backspace);
        QTest::keyClick(field->window(), Qt::Key_7);
        settle();
        // A field that takes no such edit has nothing to undo.
        if (field->property("text").toString() == before) continue;
        // The edit itself may have called actions, for example a check of the input. They are not
        // part of what Escape does.
        clearCalls();
        press(field, Qt::Key_Escape);
        // Undone means all of it together: the dialog still open, no action called, the field
        // still there and its old text back. If any part is missing, this first Escape is taken as
        // the one for the dialog.
        const bool undone = dialog && dialog->isVisible() && called().isEmpty() && field &&
                            field->property("text").toString() == before;
        if (undone) {
            EXPECT_TRUE(field->hasActiveFocus()) << "the focus left the field";
            clearCalls();
            // After the undo the field has nothing left to take back, so the second Escape is the
            // one that is compared with the dialog's own.
            press(field, Qt::Key_Escape);
        }
        // Both results must match the measure taken at the start: whether the dialog is gone, and
        // which actions were called.
        EXPECT_EQ(!dialog || !dialog->isVisible(), closes) << (undone ? "after the undo" : "with no undo");
        EXPECT_EQ(called(), closing) << (undone ? "after the undo" : "with no undo");
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(dialogViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

// The focus events told, as a screen reader hears them, in order: each
// noted as the program's handler passes it on to the platform's bridge.
namespace heard {
// Holds guarded pointers, since the object of an event may be destroyed before the test looks at
// it. It then reads as null instead of pointing to freed memory.
std::vector<QPointer<QObject>> focus;
// Each focus event as it was told: its object (null once gone), whether
// that object was shown then, and the name it carried.
struct Told {
    QPointer<QObject> object;
    // Noted at the time of the event, because the object may be hidden or shown again before the
    // test reads the list.
    bool shown;
    QString name;
    // Not an event: the program had no window with the focus here (the
    // window manager gave it elsewhere), after which the reader hears the
    // focus anew.
    bool programLeft = false;
};
std::vector<Told> told;
void noteProgramLeft(QWindow* focused) {
    // Entered as shown so that it is not mistaken for a stray event on a hidden object. Only the
    // moment without a focused window is noted, not the change from one window of the program to
    // another.
    if (!focused) told.push_back({nullptr, true, QStringLiteral("(no window of the program focused)"), true});
}
// The handler that was installed before this one, or null if there was none.
QAccessible::UpdateHandler before = nullptr;
void note(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        focus.emplace_back(event->object());
        // Objects that are no items, such as windows, count as shown, since their visibility is
        // not what the test is after.
        const auto* item = qobject_cast<const QQuickItem*>(event->object());
        QAccessibleInterface* accessible = event->accessibleInterface();
        told.push_back({event->object(), !item || (item->isVisible() && item->window() && item->window()->isVisible()),
                        accessible ? accessible->text(QAccessible::Name) : QString()});
    }
    // All events are passed on and not just those about the focus. Installing a handler replaces
    // Qt's default way, so without this part the screen reader would hear nothing at all while the
    // tests run.
    if (before) {
        before(event);
    } else if (const QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = platform->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
    }
}
void clear() {
    // Both lists are emptied together, because the tests read them as two records of the same
    // stretch of time.
    focus.clear();
    told.clear();
}
} // namespace heard

// Each view as a screen reader meets it through Qt's own bridge, which only
// an accessibility bus turns on (testing/x-display/with_accessibility_bus.sh);
// without one (the offscreen platform) the rows are skipped.
class AccessibleViews : public DialogOpening {
protected:
    void SetUp() override {
        // Skips before the base class has set up anything. The made flag then stays false and
        // tells TearDown() about it.
        if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no assistive technology listens here";
        DialogOpening::SetUp();
        // Set right after the base class is done and before the next possible skip, so a skip
        // further down is still followed by the full TearDown.
        made = true;
        // Qt's bridge turns on once it has reached the accessibility bus.
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            GTEST_SKIP() << "no assistive technology listens here";
        installAccessibleItemStates();
        // Behind the program's handler, for the whole run: that handler is
        // installed once.
        static const bool listening = [] {
            // The order of the two installations matters: the program's handler goes on top of
            // this one and passes its events down, so what is noted here is what the program
            // really tells, after its own changes.
            heard::before = QAccessible::installUpdateHandler(&heard::note);
            // Must come after note() is installed. The other way round, note() would see the
            // events before the program's handler had worked on them.
            installAccessibleFocusNames();
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &heard::noteProgramLeft);
            return true;
        }();
        (void)listening;
        // Forgets what earlier rows caused, so that the first opening of this row starts with
        // empty lists.
        heard::clear();
    }
    void TearDown() override {
        // GoogleTest calls TearDown() even after a skip in SetUp(), and the base class would then
        // take down what it never set up.
        if (made) DialogOpening::TearDown();
    }

    // What the reader must have heard last: the item the focused control
    // names, or the item it is read as (a dialog's face as its dialog);
    // null where nothing in the view has the focus.
    QObject* focusToHear() const {
        QQuickItem* focused = focusedItem();
        // The window's content item has the focus when no control does. A reader has nothing to
        // say about it, so it counts as no focus.
        if (!focused || (focused->window() && focused == focused->window()->contentItem())) return nullptr;
        // The program may announce another item in place of the focused one. Where it does, that
        // item is what the reader has to hear.
        if (const QQuickItem* announced = announcedFocusItem()) return const_cast<QQuickItem*>(announced);
        while (focused && !QAccessible::queryAccessibleInterface(focused)) focused = focused->parentItem();
        // The loop before it climbed to the nearest item that has an accessible interface at all,
        // as inner parts of controls often have none.
        return focused;
    }
    // "" when the reader heard the focus once, on a shown object that
    // still stands, else every focus event it heard.
    QString repeatFault() const {
        QObject* wanted = focusToHear();
        // Once the program had lost the focus, its focus is news again.
        const auto back = std::find_if(heard::told.crbegin(), heard::told.crend(), [](const heard::Told& one) {
                              // The search runs backwards, and base() turns its result into the
                              // position after the one found. For the events A, left, B it points
                              // to B. Without a loss of focus it is the beginning of the list.
                              return one.programLeft;
                          }).base();
        // Counts only what came after the program last got the focus back, since a reader has to
        // hear the focus anew then.
        const auto once =
            std::count_if(back, heard::told.cend(), [&](const heard::Told& one) { return one.object == wanted; });
        // Looks at the whole list and not just its last part: an event on a hidden or destroyed
        // object is a fault whenever it happened.
        const bool stray = std::any_of(heard::told.cbegin(), heard::told.cend(), [](const heard::Told& one) {
            return !one.programLeft && (!one.object || !one.shown);
        });
        // With nothing focused there is no object to be heard once, and only stray events count.
        if ((!wanted || once == 1) && !stray) return {};
        QStringList all;
        for (const heard::Told& one : heard::told)
            all << (one.programLeft ? one.name
                                    : QStringLiteral("%1 \"%2\"%3")
                                          .arg(one.object ? one.object->objectName() : QStringLiteral("(gone)"),
                                               one.name, one.shown ? QString() : QStringLiteral(" (hidden)")));
        // Lists all events in their order, with those on hidden or destroyed objects marked, as
        // the pattern usually shows where the extra one came from.
        return "the reader heard " + all.join(", ");
    }
    // "" when the reader heard the focus last, else what it heard.
    QString focusFault() const {
        QObject* wanted = focusToHear();
        if (!wanted) return {};
        // Null when nothing was heard, and also when the last object heard has been destroyed
        // since. Both read as "nothing" in the message.
        const QObject* last = heard::focus.empty() ? nullptr : heard::focus.back().data();
        if (last == wanted) return {};
        const auto named = [](const QObject* object) {
            QAccessibleInterface* accessible =
                object ? QAccessible::queryAccessibleInterface(const_cast<QObject*>(object)) : nullptr;
            return object ? QStringLiteral("%1 \"%2\"")
                                .arg(object->objectName(), accessible ? accessible->text(QAccessible::Name) : QString())
                          : QStringLiteral("nothing");
        };
        return "the reader heard " + named(last) + " last, not the focused " + named(wanted);
    }

    // Closes what the row opened and opens it again as its opener does: a
    // chooser window of its own, else the popup on top. False where the view
    // opened nothing of its own that took the keyboard.
    bool reopen(const AuditedView& view) {
        // Taken as a copy before anything is closed, so the loops below do not depend on the
        // program's changing list of windows.
        const QList<QQuickWindow*> windows = shownWindows(root.get());
        for (QQuickWindow* window : windows)
            if (window != root.get() && window->metaObject()->indexOfMethod("open()") >= 0) {
                // A window that has an open() method is a dialog of its own kind. It is closed as
                // a window and opened by that method, and what was heard in between is dropped.
                window->close();
                settle();
                heard::clear();
                QMetaObject::invokeMethod(window, "open");
                return QTest::qWaitForWindowActive(window) && focusedItem() && focusedItem()->window() == window;
            }
        // The popup drawn last is the one on top, found the same way as in openMenu() but for
        // popups of any kind.
        QObject* top = nullptr;
        std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
            if (QObject* popup = item->parent();
                item->inherits("QQuickPopupItem") && popup && popup->property("opened").toBool())
                top = popup;
            for (QQuickItem* child : item->childItems()) search(child);
        };
        for (QQuickWindow* window : windows) search(window->contentItem());
        // Tells whether the focus lies inside the given popup, by climbing from the focused item
        // to the item that the popup owns.
        const auto holdsFocus = [this](const QObject* popup) {
            for (const QQuickItem* item = focusedItem(); item; item = item->parentItem())
                if (item->parent() == popup && item->inherits("QQuickPopupItem")) return true;
            return false;
        };
        // A popup that never took the keyboard, such as a tooltip, tells the reader no focus when
        // it opens, so opening it again would show nothing.
        if (!top || !holdsFocus(top)) return false;
        // Guarded, because a loader may destroy the popup as soon as it has closed.
        const QPointer<QObject> popup(top);
        QMetaObject::invokeMethod(top, "close");
        (void)QTest::qWaitFor([&] { return !popup || !popup->property("visible").toBool(); }, 2000);
        settle();
        // Cleared after the closing has settled, since closing moves the focus back and that is
        // announced as well.
        heard::clear();
        // If the popup still exists it is opened directly. If it was destroyed, only the row's act
        // step can make it again, and without one there is no way to reopen it.
        if (popup) {
            QMetaObject::invokeMethod(popup, "open");
        } else if (view.act) {
            view.act(*this);
        } else {
            return false;
        }
        (void)QTest::qWaitFor([&] { return popup && popup->property("opened").toBool(); }, 2000);
        settle();
        return true;
    }

    // Every extent the reader is told lies inside the window of the view
    // that holds it, and every dialog it meets has a name; one line for
    // each that does not.
    static QStringList readerFaults(QQuickWindow* window) {
        // Accessible extents are in screen coordinates, so the window is taken there too and grown
        // by one pixel for rounding. The messages turn this back: with the window at 100 the room
        // begins at 99, and an extent at 110 is reported as 110 - 99 - 1 = 10.
        const QRect room = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).adjusted(-1, -1, 1, 1);
        QStringList past;
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* at, int depth) {
            // The depth limit ends the walk in a tree that leads back into itself.
            for (int i = 0; i < at->childCount() && depth < 64; ++i) {
                QAccessibleInterface* child = at->child(i);
                // Skips the whole branch below an invisible node, as a reader does not go there.
                if (!child || child->state().invisible) continue;
                if (child->role() == QAccessible::Dialog && child->text(QAccessible::Name).trimmed().isEmpty()) {
                    // A popup's item is named after its popup, where the view names it.
                    const QObject* item = child->object();
                    const QObject* named = item && item->parent() ? item->parent() : item;
                    past << QStringLiteral("a dialog without a name: %1 %2")
                                .arg(named ? QString(named->metaObject()->className()).section("_QML", 0, 0)
                                           : QString(),
                                     named ? named->objectName() : QString());
                }
                const QRect extent = child->rect();
                // contains() never holds for a rectangle without any extent, so an empty one is
                // judged by its corner alone.
                if (!(extent.isEmpty() ? room.contains(extent.topLeft()) : room.contains(extent)))
                    past << QStringLiteral("%1 \"%2\" at [%3, %4, %5, %6]")
                                .arg(child->object() ? child->object()->objectName() : QString(),
                                     child->text(QAccessible::Name))
                                .arg(extent.x() - room.x() - 1)
                                .arg(extent.y() - room.y() - 1)
                                .arg(extent.width())
                                .arg(extent.height());
                // Goes on below a node with a fault, so one bad container does not hide the faults
                // of what is in it.
                walk(child, depth + 1);
            }
        };
        if (QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window)) walk(top, 0);
        return past;
    }

    // Tells TearDown() whether SetUp() got as far as the base class, see the skips there.
    bool made = false;
};

// As each view opens, and as it opens again, the reader hears the control
// the keyboard is on; every extent it is told of lies inside its window, and
// every dialog has a name.
TEST_P(AccessibleViews, TellTheFocusOfEachOpeningNameTheirDialogsAndKeepTheirExtentsInside) {
    const AuditedView& view = GetParam();
    ASSERT_NO_FATAL_FAILURE(show(view));
    // The faults are compared as texts with an empty one, so a failure prints the whole account of
    // what was heard.
    EXPECT_EQ(focusFault().toStdString(), "") << "as it opened";
    EXPECT_EQ(repeatFault().toStdString(), "") << "as it opened";
    for (QQuickWindow* window : shownWindows(root.get()))
        for (const QString& past : readerFaults(window))
            ADD_FAILURE() << "window " << window->title().toStdString() << " (" << window->width() << " by "
                          << window->height() << "): " << past.toStdString();
    // Tested a second time because a popup that exists already takes another way than one being
    // created, and can announce its focus differently. Views that open nothing of their own end
    // with the first part.
    if (reopen(view)) {
        EXPECT_EQ(focusFault().toStdString(), "") << "as it opened again";
        EXPECT_EQ(repeatFault().toStdString(), "") << "as it opened again";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, AccessibleViews, ::testing::ValuesIn(auditedViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });
} // namespace
} // namespace tavro_desktopclient::testing

namespace tavro_desktopclient::testing {
namespace {

// The words of a text as a reader compares them: runs of blanks as one.
QString wordsOf(const QString& text) { return text.simplified(); }

// Every name, description and value the accessibility tree of the shown
// windows tells, each node's apart.
QStringList toldTexts(QObject* root) {
    // Gathered into one flat list. The test asks only whether a word is told somewhere, not by
    // which item.
    QStringList told;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* at, int depth) {
        for (int i = 0; i < at->childCount() && depth < 64; ++i) {
            QAccessibleInterface* child = at->child(i);
            if (!child || child->state().invisible) continue;
            // A text may reach the reader in any of these three ways, depending on the control, so
            // all of them are taken.
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                if (const QString text = wordsOf(child->text(kind)); !text.isEmpty()) told << text;
            walk(child, depth + 1);
        }
    };
    for (QQuickWindow* window : shownWindows(root))
        if (QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window)) walk(top, 0);
    return told;
}

// The texts a dialog shows: every text drawn in the popups open over a
// window, or in a window of the dialog's own.
QList<QQuickItem*> dialogTexts(QObject* root) {
    // Returns the items and not their texts, since the test needs the text format and the object
    // name as well.
    QList<QQuickItem*> texts;
    std::function<void(QQuickItem*, bool)> search = [&](QQuickItem* item, bool inDialog) {
        // A fully transparent item counts as visible to Qt but not to a person, so it is left out
        // together with all that is in it.
        if (!item->isVisible() || item->opacity() <= 0) return;
        // Once true it stays true for all that lies below, so only the popup's outermost item has
        // to be recognised.
        inDialog = inDialog || item->inherits("QQuickPopupItem");
        // A mark or a dash alone carries no word; its row or control says
        // what it means.
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
        if (inDialog && item->inherits("QQuickText") && item->property("text").toString().contains(word) &&
            item->width() > 0 && item->height() > 0)
            texts << item;
        for (QQuickItem* child : item->childItems()) search(child, inDialog);
    };
    const QList<QQuickWindow*> windows = shownWindows(root);
    // In a window other than the root all texts belong to the dialog. In the root window only
    // those inside a popup do.
    for (QQuickWindow* window : windows) search(window->contentItem(), window != root);
    return texts;
}

// Needs a running accessibility tree but none of the focus records, so it does its own short
// set-up instead of using AccessibleViews.
class DialogWords : public DialogOpening {
protected:
    // The tree a reader walks is made only while an assistive technology
    // listens (testing/x-display/with_accessibility_bus.sh): without one
    // (the offscreen platform) the rows are skipped.
    void SetUp() override {
        if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "no assistive technology listens here";
        DialogOpening::SetUp();
        // Set between the two possible skips, for the same reason as in AccessibleViews:
        // TearDown() must follow a finished base set-up and no other.
        made = true;
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            GTEST_SKIP() << "no assistive technology listens here";
        installAccessibleItemStates();
    }
    void TearDown() override {
        // A skipped row comes here too, without a base set-up that could be taken down.
        if (made) DialogOpening::TearDown();
    }
    bool made = false;
};

// Every word a dialog shows is heard with it: each text it draws is the
// name, description or value of an item of the accessibility tree.
TEST_P(DialogWords, EveryTextADialogShowsIsInTheAccessibilityTree) {
    const AuditedView& view = GetParam();
    ASSERT_NO_FATAL_FAILURE(show(view));
    // Read once before the loop, as the tree covers all shown windows and nothing in the loop
    // changes the view.
    const QStringList told = toldTexts(root.get());
    for (QQuickItem* text : dialogTexts(root.get())) {
        // Rich text (a count coloured in its sentence) is heard as its words.
        constexpr int kPlainText = 0;
        // The text as it was set, with any markup still in it.
        const QString drawn = text->property("text").toString();
        // Whatever is not declared as plain text goes through the HTML reader, which drops the
        // markup: "<b>2</b> changes" becomes "2 changes". Blanks are then evened out, as they were
        // for the told texts.
        const QString words = wordsOf(text->property("textFormat").toInt() == kPlainText
                                          ? drawn
                                          : QTextDocumentFragment::fromHtml(drawn).toPlainText());
        // It is enough for the words to be part of a longer text, since a control often tells its
        // label together with its value.
        const bool heard =
            std::any_of(told.cbegin(), told.cend(), [&](const QString& one) { return one.contains(words); });
        EXPECT_TRUE(heard) << text->objectName().toStdString() << " \"" << words.toStdString()
                           << "\" is drawn but not in the accessibility tree";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogWords, ::testing::ValuesIn(dialogViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

} // namespace
} // namespace tavro_desktopclient::testing

namespace tavro_desktopclient::testing {
namespace {

// The screens operators have, as the program's window meets them: in
// logical pixels, 1920x1080 at twice the scale being 960x540.
struct Screen {
    // Appears only in the failure messages, where it tells on which screen a dialog did not fit.
    const char* name;
    int width;
    int height;
};
// The last entry is the tightest in both directions, 960 wide and 540 high, although it stands for
// a large screen. A dialog that is too high will mostly fail there first.
constexpr Screen kScreens[] = {{"1366x768", 1366, 768}, {"1920x1080", 1920, 1080}, {"1920x1080 at 2x", 960, 540}};

// Each popup open over the window, title to footer.
QList<QQuickItem*> openPopups(QQuickWindow* window) {
    // Hidden items are not followed, so closed popups do not appear. Nested popups are listed as
    // well, each for itself.
    QList<QQuickItem*> popups;
    std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->inherits("QQuickPopupItem")) popups << item;
        for (QQuickItem* child : item->childItems()) search(child);
    };
    search(window->contentItem());
    return popups;
}

// Adds nothing, but gives the room test a suite and a row list of its own.
class DialogRoom : public DialogOpening {};

// Every dialog, title to footer, lies inside the window on each screen,
// what of its content does not fit scrolling between them.
TEST_P(DialogRoom, EveryDialogLiesInsideTheWindowOnEachScreen) {
    const AuditedView& view = GetParam();
    ASSERT_NO_FATAL_FAILURE(show(view));
    // The window is resized below, so the root has to be one.
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(window);
    // One view goes through all the sizes in turn without being made anew, so an open dialog also
    // has to follow the window as it shrinks and grows.
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        window->resize(screen.width, screen.height);
        // A resize is a request that the window system may carry out later. Measuring before it
        // has taken effect would compare the dialog with the old size.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->width() == screen.width && window->height() == screen.height; }, 5000));
        settle();
        // Scene coordinates begin at the window's corner, so the room starts at 0, 0 and the
        // popups' boxes can be compared with it directly.
        const QRectF room(0, 0, window->width(), window->height());
        for (QQuickItem* popup : openPopups(window)) {
            const QRectF box = popup->mapRectToScene(popup->boundingRect());
            // Half a pixel of slack, because centred popups can lie on fractions of a pixel.
            EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
                << popup->parent()->metaObject()->className() << " at [" << box.x() << ", " << box.y() << ", "
                << box.width() << ", " << box.height() << "]";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogRoom, ::testing::ValuesIn(dialogViews()),
                         [](const ::testing::TestParamInfo<AuditedView>& info) {
                             return slug(info.param).replace("-", "_").toStdString();
                         });

} // namespace
} // namespace tavro_desktopclient::testing
