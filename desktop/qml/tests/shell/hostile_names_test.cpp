// Names are outside text: whatever a frame, a setup file or the gateway puts
// in them is shown as typed in every view, never laid out as rich text
// (which crashes a button's label and fetches pictures) and never lets a
// bidi control reorder what follows it, nor hides a character.

#include "desktop/docking/docking_config.h"
#include "desktop/docking/docking_frontend.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_editor_view_model.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_editor_view_model.h"
#include "desktop/models/name_model.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/resource_change_result_entry.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"
#include "desktop/qml/tests/shell/shell_fixture.h"
#include "desktop/services/workspace_layout_service.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <functional>

namespace tavro_desktopclient::testing {
namespace {

// Each hostile name with what the views show of it: hidden characters as
// marks, a text past 1,024 characters cut.
struct HostileName {
    // The raw text handed to the models' setters. withMarks looks rows up by exact equality with
    // this field, so two rows must not share a name.
    QString name;
    QString shown;
};
// The row with a NUL gives its length of 3, as the text would otherwise end after "N". U+E0041
// lies beyond 16 bits and takes two QChars, yet must yield one mark, not two. The last row is cut
// from 20,000 characters to 1,024 and gains an ellipsis, so 1,025 are expected.
const HostileName kHostileNames[] = {
    {QStringLiteral("<img src=a>"), QStringLiteral("<img src=a>")},
    {QStringLiteral("<b>x</b>"), QStringLiteral("<b>x</b>")},
    {QStringLiteral("&amp;"), QStringLiteral("&amp;")},
    {QStringLiteral("AB\u202ECD"), QStringLiteral("AB[U+202E]CD")},
    {QString::fromUtf8("N\0L", 3), QStringLiteral("N[U+0000]L")},
    {QString::fromUtf16(u"St\u200Bu\u2028d\U000E0041io"), QStringLiteral("St[U+200B]u[U+2028]d[U+E0041]io")},
    {QString(20000, QChar('W')), QString(1024, QChar('W')) + QChar(0x2026)},
};

// What the views show of a name.
QString withMarks(const QString& name) {
    // The whole name has to match. One that is not in the table, such as the image address built
    // from the listener's port, falls through and is expected unchanged, so a new name with hidden
    // characters or over 1,024 characters needs a row of its own.
    for (const HostileName& hostile : kHostileNames)
        if (hostile.name == name) return hostile.shown;
    return name;
}

// Every item of every window of the program, popups included.
void eachItem(const std::function<void(QQuickItem*)>& visit) {
    // A std::function, because the lambda calls itself through the captured reference. It follows
    // childItems, the visual tree, and visits a parent before its children. Visibility is not
    // looked at, so text in items that are currently hidden is checked as well.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        visit(item);
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    // Dialogs and selectors may be windows of their own, so one root is not enough. Windows that
    // are not Qt Quick ones have no content item and are passed over.
    for (QWindow* window : QGuiApplication::allWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) walk(quick->contentItem());
}

// Every text item showing `name` (as typed, or with its hidden characters
// marked) lays it out as plain text and none is a button's mnemonic label;
// returns how many show it.
int expectShownPlainly(const QString& name) {
    // Counts the matching text items so that the caller can tell "all of them plain" from "none
    // found".
    int shown = 0;
    eachItem([&](QQuickItem* item) {
        // inherits also accepts types derived from QQuickText, which is what lets the mnemonic
        // label reach the class check below. Input fields are not QQuickText and are therefore
        // neither counted nor checked here.
        if (!item->inherits("QQuickText")) return;
        const QString text = item->property("text").toString();
        // Both spellings are searched for: an item that shows the raw name still has to be plain,
        // and expectNoHiddenCharacterLaidOut then reports its missing marks. The match is on the
        // first 200 characters, because a view shows 1,024 of the 20,000 W's and the full name
        // would never be found; contains allows for text around the name.
        if (!text.contains(name.left(200)) && !text.contains(withMarks(name).left(200))) return;
        ++shown;
        // EXPECT rather than ASSERT, so the walk goes on and every offending item is reported with
        // its class and object name.
        EXPECT_EQ(item->property("textFormat").toInt(), 0) // Text.PlainText
            << item->metaObject()->className() << " " << item->objectName().toStdString();
        // A mnemonic label takes an ampersand as the mark of a shortcut letter, so "&amp;" would
        // not appear as typed.
        EXPECT_STRNE(item->metaObject()->className(), "QQuickMnemonicLabel");
    });
    return shown;
}

// No text item anywhere lays out a hidden character (a control, a bidi
// control, a zero-width or format character, a separator, a filler or a
// tag): each shows it as a mark.
void expectNoHiddenCharacterLaidOut() {
    // Built once, as the pattern runs against every text item of every window. Tab (U+0009) and
    // line feed (U+000A) fall between the first two ranges on purpose of the pattern: text of
    // several lines passes, while a carriage return (U+000D) is a failure.
    static const QRegularExpression hidden(QStringLiteral(
        "[\\x{0000}-\\x{0008}\\x{000B}-\\x{001F}\\x{007F}-\\x{009F}\\x{00AD}\\x{061C}\\x{115F}\\x{1160}"
        "\\x{200B}-\\x{200F}\\x{2028}-\\x{202E}\\x{2060}-\\x{2064}\\x{2066}-\\x{206F}\\x{3164}\\x{FEFF}\\x{FFA0}"
        "\\x{E0000}-\\x{E007F}]"));
    // Looks at all text items, not just those that bear the name under test, so a fragment of a
    // name is caught too, even where expectShownPlainly would not recognise it.
    eachItem([&](QQuickItem* item) {
        if (!item->inherits("QQuickText")) return;
        if (!item->property("text").toString().contains(hidden)) return;
        // Many items have no object name, so the failure message gives the item and up to five of
        // its ancestors, innermost first, with the class name standing in where the object name is
        // empty.
        QStringList path;
        for (QQuickItem* up = item; up && path.size() < 6; up = up->parentItem())
            path << (up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className())
                                                : up->objectName());
        ADD_FAILURE() << "a hidden character laid out in " << path.join(" < ").toStdString();
    });
}

// What every view must hold for a hostile name: shown somewhere, and
// everywhere as plain text with its hidden characters marked.
void expectShownSafely(const QString& name) {
    // Without this lower bound a view that never shows the name would pass, since the format
    // checks inside expectShownPlainly would have had nothing to run on.
    EXPECT_GT(expectShownPlainly(name), 0);
    expectNoHiddenCharacterLaidOut();
}

// The texts of the items named `objectName` in every window.
QStringList textsOf(const char* objectName) {
    // Repeated texts are kept, in the order of the walk, because callers count how often a name
    // occurs. An item without a text property adds an empty string.
    QStringList texts;
    eachItem([&](QQuickItem* item) {
        if (item->objectName() == QLatin1String(objectName)) texts << item->property("text").toString();
    });
    return texts;
}

// Every name of a resource: its alphas, trunked alphas and descriptions.
template <class TResource>
void nameAll(TResource& resource, const QString& name) {
    // The braced list deduces a single pointer type, so all ten setters of a resource type must
    // have the same signature. As a template it serves both KeyAssignmentResource and
    // AssignmentGroupResource.
    for (auto set : {&TResource::setAlpha_4, &TResource::setAlpha_6, &TResource::setAlpha_8, &TResource::setAlpha_8U,
                     &TResource::setTrunkedAlpha_4, &TResource::setTrunkedAlpha_6, &TResource::setTrunkedAlpha_8,
                     &TResource::setTrunkedAlpha_8U, &TResource::setDescription, &TResource::setDescriptionEx})
        (resource.*set)(name);
}

// The hostile names and one that would fetch from `listener` if laid out as rich text.
QStringList hostileNames(const QTcpServer& listener) {
    // The listener has to be listening already: serverPort returns 0 before that, and the last
    // name would then point at a port where no fetch could be noticed. That last name is the one
    // whose fetch the tests can observe.
    QStringList names;
    for (const HostileName& hostile : kHostileNames) names << hostile.name;
    names << QStringLiteral("<img src=\"http://127.0.0.1:%1/x.png\">").arg(listener.serverPort());
    return names;
}

// Fixture for views that read the shared application state. A round of a test fills the models
// with one name, opens the views, checks them, closes them through expectNothingFetchedAndClose,
// and then empties the lists so that the next name starts from none.
class HostileNames : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // No port is given, so the system picks a free one and parallel runs do not collide. Being
        // bound to the local host, it is reachable under the address that the image name carries.
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        context.createAndAttachWithAlias<NameEditorViewModel>("nameEditorViewModel");
        // The docking frontend is started, given its view factory and then the QML engine, all
        // before openEveryView creates the main window whose docks depend on them. The engine
        // comes from the base fixture, hence ShellFixture::SetUp first.
        ardo::docking::DockingFrontend::start();
        ardo::docking::DockingConfig::instance().setViewFactory(
            std::make_unique<WorkspaceLayoutService::CustomViewFactory>());
        ardo::docking::DockingFrontend::setQmlEngine(&engine);
    }
    void TearDown() override {
        // The window goes first and settle runs after it, so the docked views are gone before the
        // factory that serves them is taken away.
        root.reset();
        settle();
        ardo::docking::DockingConfig::instance().setViewFactory(nullptr);
    }
    // Two matrices and a port and a party line on each, every name field
    // of every one holding `name`.
    void nameEverything(const QString& name) {
        appModel->setIntercomConnectionStatus(static_cast<IntercomConnectionState::Type>(2));
        activeIntercom->setIsTrunkingActive(true);
        activeIntercom->setDeviceName(name);
        activeIntercom->setDescription(name);
        // Two matrices times two roles give four resources, and with them four manager items and
        // four name rows. All four have key assignment index 1, so they differ in matrix and role
        // alone, which the views must cope with although their names are identical.
        for (int matrixIndex : {0, 1}) {
            const auto matrix = context.createAndAttach<MatrixResource>();
            matrix->setMatrixIndex(matrixIndex);
            matrix->setAlpha_4(name);
            matrix->setAlpha_6(name);
            matrix->setAlpha_8(name);
            matrix->setAlpha_8U(name);
            appState->matrixResources()->add(matrix);
            for (int role : {0, 1}) {
                const auto resource = context.createAndAttach<KeyAssignmentResource>();
                resource->setRole(role);
                resource->setKeyAssignmentIndex(1);
                // The matrix is shared by both of its resources and was named beforehand, so a
                // view that puts a matrix name next to a resource name shows the hostile text
                // twice.
                resource->setMatrixResource(matrix);
                for (auto set : {&KeyAssignmentResource::setAlpha_4, &KeyAssignmentResource::setAlpha_6,
                                 &KeyAssignmentResource::setAlpha_8, &KeyAssignmentResource::setAlpha_8U,
                                 &KeyAssignmentResource::setTrunkedAlpha_4, &KeyAssignmentResource::setTrunkedAlpha_6,
                                 &KeyAssignmentResource::setTrunkedAlpha_8, &KeyAssignmentResource::setTrunkedAlpha_8U,
                                 &KeyAssignmentResource::setDescription, &KeyAssignmentResource::setDescriptionEx})
                    (resource.get()->*set)(name);
                // The resource is wrapped in a manager item, and the name row below refers to that
                // item instead of to the resource. One named resource thus reaches both the
                // Intercom Manager's list and the names editor.
                const auto item = context.createAndAttach<IntercomManagerItemViewModel>();
                item->setKeyAssignmentResource(resource);
                appState->intercomManagerItemViewModels()->add(item);
                const auto row = context.createAndAttach<NameModel>();
                row->setIntercomManagerItemViewModel(item);
                appState->nameModels()->add(row);
            }
        }
        // The three lists are brought up to date once, after the loops, so that openEveryView
        // builds its window over complete lists.
        appState->matrixResources()->updateNow();
        appState->intercomManagerItemViewModels()->updateNow();
        appState->nameModels()->updateNow();
    }
    // The main window with its first docks, the names editor and the
    // matrix filter menu open.
    void openEveryView() {
        QQmlComponent component(&engine, QUrl("qrc:/qml/MainWindow.qml"));
        // root owns the window and the pointer taken from it below does not, so resetting root
        // closes everything that was opened here. A failed load leaves root null and is reported
        // with the component's own error text.
        root.reset(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        // A failed ASSERT leaves this helper but not the test that called it. Callers therefore
        // check HasFatalFailure before they touch the window.
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        settle();
        // The dock is read from a property of the main window and passed back to that window's own
        // method as a QVariant, the type in which QML functions take their arguments. It has to be
        // open before the cells of the names editor exist to be read.
        QMetaObject::invokeMethod(root.get(), "openDockWidget", Q_ARG(QVariant, root->property("nameEditorDock")));
        settle();
        for (QObject* menu : root->findChildren<QObject*>("matrixMenu")) QMetaObject::invokeMethod(menu, "open");
        settle();
    }
    // Nothing was fetched from the listener; the views are closed.
    void expectNothingFetchedAndClose() {
        // The wait runs the event loop, so a request that was just sent can still arrive.
        // Connections are never taken from the listener, so one made at any earlier moment is
        // still pending here, and a single check covers the whole round.
        QTest::qWait(100);
        EXPECT_FALSE(listener.hasPendingConnections());
        // The views are destroyed before the caller empties the lists, so no open view has to
        // follow the models being cleared.
        root.reset();
        settle();
    }
    // Takes back what nameEverything added. Were the lists left filled, the next round would show
    // the old name beside the new one, and the matrix menu would have more than the single entry
    // expected of it.
    void clearNamed() {
        appState->matrixResources()->clear();
        appState->intercomManagerItemViewModels()->clear();
        appState->nameModels()->clear();
    }
    // Lives as long as the fixture, so the port written into the image name stays the same through
    // all rounds of a test.
    QTcpServer listener;
};

TEST_F(HostileNames, AreShownAsTypedInPlainTextAndFetchNothing) {
    // Built inside the test, not as a constant, because the last name needs the listener's port,
    // which is known once SetUp has run.
    const QString cases[] = {
        QStringLiteral("<img src=a>"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("&amp;"),
        QStringLiteral("AB\u202ECD"),
        QString::fromUtf8("N\0L", 3),
        QString(20000, QChar('W')),
        QStringLiteral("<img src=\"http://127.0.0.1:%1/x.png\">").arg(listener.serverPort()),
    };
    for (const QString& name : cases) {
        // Cut to 40 characters so that the name of 20,000 does not flood the log.
        SCOPED_TRACE(name.left(40).toStdString());
        nameEverything(name);
        openEveryView();
        if (HasFatalFailure()) return;
        QStringList matrixEntries;
        eachItem([&](QQuickItem* item) {
            if (item->objectName() != QLatin1String("matrixEntry_1")) return;
            if (const auto* label = item->property("contentTextItem").value<QObject*>())
                matrixEntries << label->property("text").toString();
        });
        const QStringList cells = textsOf("cellText");
        const QStringList managerNames = textsOf("nameCell");
        expectShownSafely(name);
        // The matrix menu's entry, the names editor's cells and the Intercom
        // Manager's rows mark hidden characters and show the rest of the name as it came.
        EXPECT_EQ(matrixEntries, QStringList{withMarks(name)});
        // The cells include other columns, so the name need only be among them, but as a whole
        // cell: a cell that holds it with anything added does not match. The message is cut at 400
        // characters.
        EXPECT_TRUE(cells.contains(withMarks(name))) << cells.join('|').left(400).toStdString();
        EXPECT_TRUE(managerNames.contains(withMarks(name))) << managerNames.join('|').left(400).toStdString();
        expectNothingFetchedAndClose();
        clearNamed();
    }
}

// The keypanel editor's port and key names and the party line editor's
// member rows, opened side by side on the same hostile name.
TEST_F(HostileNames, KeypanelAndPartyLineEditorsShowThemPlainly) {
    const auto plEditor = context.createAndAttachWithAlias<PartyLineEditorViewModel>("plEditorViewModel");
    // Despite its name this is a real resource, not a null pointer. The editor is given it once,
    // before the first line is made active, and keeps it through all rounds.
    const auto null = context.createAndAttach<KeyAssignmentResource>();
    null->setRole(6);
    null->setKeyAssignmentIndex(1);
    plEditor->setNullAssignmentResource(null);
    for (const QString& name : hostileNames(listener)) {
        SCOPED_TRACE(name.left(40).toStdString());
        const KeypanelOnPort keypanel = addKeypanelOnPort(name);
        // Names the port itself. The lookup that follows goes by the alpha "PL2" and then
        // overwrites that very alpha, so a later round needs another resource that still reads
        // "PL2".
        nameAll(*keypanel.port->portDetail(), name);
        // The key's talk assignment, party line 2, bears the name too.
        nameAll(*context.find<KeyAssignmentResource>(
                    [](KeyAssignmentResource* r) { return r->alpha_4() == QLatin1String("PL2"); }),
                name);
        const auto line = context.createAndAttach<PartyLineModel>();
        line->setResourceIndex(2);
        const auto lineDetail = context.createAndAttach<KeyAssignmentResource>();
        lineDetail->setRole(1);
        lineDetail->setKeyAssignmentIndex(2);
        nameAll(*lineDetail, name);
        line->setResourceDetail(lineDetail);
        // This one port serves as the member in both lists and, further down, as the port that the
        // selector offers.
        const auto port = context.createAndAttach<KeyAssignmentResource>();
        port->setKeyAssignmentIndex(3);
        nameAll(*port, name);
        // Both kinds of membership get a member object of their own around the same port, giving
        // two rows. The member's index 2 counts from zero and the port's number 3 from one.
        for (auto* members : {line->permanentMemberLists(), line->transientMemberLists()}) {
            const auto member = context.createAndAttach<PartyLineMember>();
            member->setResourceIndex(2);
            member->setMemberDetail(port);
            members->add(member);
            members->flushUpdate();
        }
        // The line becomes active once its detail and both member lists are complete.
        plEditor->setActivePL(line);
        // The port selector offers port 3 of that name.
        const auto offered = context.createAndAttach<IntercomManagerItemViewModel>();
        offered->setKeyAssignmentResource(port);
        appState->intercomManagerItemViewModels()->add(offered);
        appState->intercomManagerItemViewModels()->updateNow();
        create(R"(ApplicationWindow { width: 1400; height: 600; visible: true
            Row { KPEditor { objectName: "keypanelEditor"; editorNumber: 7; width: 700; height: 600 }
                  PartyLineEditor { width: 700; height: 600 } } })");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        settle();
        // Checked here with the port selector closed, and again below after it has been opened, as
        // its cells come on top of those already shown.
        expectShownSafely(name);
        // The key and the member rows mark hidden characters.
        const QStringList blocks = textsOf("blockText");
        // Counts blocks whose whole text is the expected one. Two is a lower bound, so further
        // blocks with the same name do no harm.
        EXPECT_GE(blocks.count(withMarks(name)), 2) << blocks.join('|').left(400).toStdString();
        root->findChild<QObject*>("keypanelEditor")->setProperty("portSelectorOpen", true);
        settle();
        expectShownSafely(name);
        const QStringList offeredCells = textsOf("portSelectorCell");
        EXPECT_GE(offeredCells.count(withMarks(name)), 1) << offeredCells.join('|').left(400).toStdString();
        expectNothingFetchedAndClose();
        // An empty line takes the place of this round's, so the editor, which outlives the round,
        // does not carry the old name into the next window.
        plEditor->setActivePL(PartyLineModel::create());
        appState->portEditorViewModels()->clear();
        appState->intercomManagerItemViewModels()->clear();
    }
}

// The property editor's page of a remote port and of a local one, and the
// IFB, special list, IFB special list and assignment group editors, each
// showing resources and members that bear the name.
TEST_F(HostileNames, PropertyAndListEditorsShowThemPlainly) {
    // This editor is found through a list of the application state, whereas the three below are
    // attached under an alias.
    const auto ifbEditor = context.createAndAttach<IFBEditorViewModel>();
    appState->ifbEditorVms()->add(ifbEditor);
    appState->ifbEditorVms()->updateNow();
    const auto slEditor = context.createAndAttachWithAlias<SpecialListEditorViewModel>("slEditorViewModel");
    const auto ifbslEditor = context.createAndAttachWithAlias<IFBSpecialListEditorViewModel>("ifbslEditorViewModel");
    const auto groupEditor =
        context.createAndAttachWithAlias<AssignmentGroupEditorViewModel>("assignmentGroupEditorViewModel");
    const auto null = context.createAndAttach<KeyAssignmentResource>();
    null->setRole(6);
    null->setKeyAssignmentIndex(1);
    slEditor->setNullAssignmentResource(null);
    ifbslEditor->setNullAssignmentResource(null);
    groupEditor->setNullAssignmentResource(null);
    activeIntercom->setIsTrunkingActive(true);
    for (const QString& name : hostileNames(listener)) {
        SCOPED_TRACE(name.left(40).toStdString());
        activeIntercom->setDeviceName(name);
        // Makes a new matrix and a new resource on every call, so no two uses share an object. As
        // used here, named(0, 3) is port 3, named(2, 1) IFB 1, named(3, 1) special list 1 and
        // named(14, 1) IFB special list 1; the matrix index is 0 unless given.
        const auto named = [&](int role, int number, int matrixIndex = 0) {
            const auto matrix = context.createAndAttach<MatrixResource>();
            matrix->setMatrixIndex(matrixIndex);
            matrix->setAlpha_4(name);
            matrix->setAlpha_8U(name);
            const auto resource = context.createAndAttach<KeyAssignmentResource>();
            resource->setRole(role);
            resource->setKeyAssignmentIndex(number);
            resource->setMatrixResource(matrix);
            nameAll(*resource, name);
            return resource;
        };
        // Generic in the list type, since it fills the member lists of three different models. The
        // index counts from zero and the number from one: addMember(list, 6) gives index 5 with
        // port 6 as its detail.
        const auto addMember = [&](auto* members, int number) {
            const auto member = context.createAndAttach<ResourceListMember>();
            member->setResourceIndex(number - 1);
            member->setMemberDetail(named(0, number));
            members->add(member);
            members->flushUpdate();
        };
        // Emptied at the start of the round, unlike the lists cleared at the end, so the two pages
        // added below are the only ones.
        appState->propertyEditorVms()->clear();
        // The remote port's page is added first and the local one's second; they differ in matrix
        // index and share the port number 2.
        for (int matrixIndex : {1, 0}) {
            const auto page = context.createAndAttach<PropertyEditorViewModel>();
            const auto port = named(0, 2, matrixIndex);
            page->setResource(port);
            const auto inputAlpha = context.createAndAttach<InputAlphaResource>();
            inputAlpha->setAlpha_4(name);
            inputAlpha->setAlpha_8U(name);
            page->setInputAlpha(inputAlpha);
            // The port has to be set before the two lines below reach it through the page. Its
            // detail is the same resource that the page shows, so both paths lead to one set of
            // names.
            page->setPort(context.createAndAttach<Port>());
            page->port()->setPortIndex(2);
            page->port()->setPortDetail(port);
            page->setTargetObjectType(PropertyEditorViewModelTargetObjectType::RESOURCE);
            appState->propertyEditorVms()->add(page);
        }
        appState->propertyEditorVms()->updateNow();
        const auto ifb = context.createAndAttach<IfbModel>();
        ifb->setResourceIndex(1);
        ifb->setResourceDetail(named(2, 1));
        // The ports used in this round run from 3 to 9 without a repeat: 3 to 5 here, then 6, 7, 8
        // and 9 in the lists and the group. None can stand in for another in the editors.
        ifb->setInputPort(named(0, 3));
        ifb->setOutputPort(named(0, 4));
        ifb->setListenPort(named(0, 5));
        // The flag is a field of its own and is set beside the listen port; the IFB special list
        // below gets the same pair.
        ifb->setIsListenSource_set(true);
        ifbEditor->setActiveIfb(ifb);
        const auto list = context.createAndAttach<SpecialListModel>();
        list->setResourceIndex(1);
        list->setResourceDetail(named(3, 1));
        addMember(list->memberLists(), 6);
        slEditor->setActiveSL(list);
        const auto ifbList = context.createAndAttach<IFBSpecialListModel>();
        ifbList->setResourceIndex(1);
        ifbList->setResourceDetail(named(14, 1));
        ifbList->setListenSource(named(0, 7));
        ifbList->setIsListenSource_set(true);
        addMember(ifbList->memberLists(), 8);
        ifbslEditor->setActiveIfbSl(ifbList);
        const auto group = context.createAndAttach<AssignmentGroupModel>();
        group->setResourceIndex(1);
        // A group's detail is an AssignmentGroupResource, which named cannot make, so it is built
        // by hand and named through the nameAll template.
        const auto groupDetail = context.createAndAttach<AssignmentGroupResource>();
        groupDetail->setKeyAssignmentIndex(1);
        nameAll(*groupDetail, name);
        group->setResourceDetail(groupDetail);
        addMember(group->memberLists(), 9);
        groupEditor->setActiveAGRP(group);
        // What the editors' selectors offer: an IFB, special list and IFB
        // special list of that name, and the group.
        for (int role : {2, 3, 14}) {
            const auto item = context.createAndAttach<IntercomManagerItemViewModel>();
            // Offered under number 2, while the resources being edited have number 1, so the
            // offered entries are objects apart from the active ones. The group is the exception:
            // its active detail is itself put on offer below.
            item->setKeyAssignmentResource(named(role, 2));
            appState->intercomManagerItemViewModels()->add(item);
        }
        appState->intercomManagerItemViewModels()->updateNow();
        appState->agrpResources()->add(groupDetail);
        appState->agrpResources()->flushUpdate();
        // The widths add up to the window's: 240 + 420 + 3 x 330 = 1650, so all five editors stand
        // side by side within it.
        create(R"(ApplicationWindow { width: 1650; height: 800; visible: true
            Row { PropertyEditor { width: 240; height: 800 }
                  IFBEditor { width: 420; height: 800 }
                  SpecialListEditor { width: 330; height: 800 }
                  IFBSpecialListEditor { width: 330; height: 800 }
                  AssignmentGroupEditor { width: 330; height: 800 } } })");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        settle();
        expectShownSafely(name);
        // The description lines, fields to edit, show it marked until edited.
        const QStringList descriptions = textsOf("resourceDescription");
        // The loop below would pass on an empty list, so at least one description line has to
        // exist.
        EXPECT_FALSE(descriptions.isEmpty());
        for (const QString& text : descriptions) EXPECT_EQ(text, withMarks(name));
        QStringList selectorRows;
        // The selectors are gathered first and opened afterwards, because opening one adds windows
        // and items while the walk would still be going through them. The class name is searched,
        // not compared, as QML adds a suffix to the names of its types.
        QList<QQuickItem*> selectors;
        eachItem([&](QQuickItem* item) {
            if (QString::fromLatin1(item->metaObject()->className()).contains("SelectorComboBox")) selectors << item;
        });
        // Pins the number, so a selector that is no longer recognised by its class name fails the
        // test instead of being left out unnoticed.
        EXPECT_EQ(selectors.size(), 4);
        for (QQuickItem* selector : selectors) {
            // One selector is open at a time: its rows are read and its window closed before the
            // next. textsOf reads every window, so one left open would have its rows counted again
            // in the next pass.
            QMetaObject::invokeMethod(selector, "openResourceSelectorWindow");
            settle();
            expectNoHiddenCharacterLaidOut();
            selectorRows << textsOf("selectorRowName");
            for (QObject* window : root->findChildren<QObject*>("selectorWindow"))
                QMetaObject::invokeMethod(window, "close");
            settle();
        }
        // Summed over all selectors. Three offered items and one group make four rows, the least
        // that must appear with the marked name as their whole text.
        EXPECT_GE(selectorRows.count(withMarks(name)), 4) << selectorRows.join('|').left(400).toStdString();
        expectNothingFetchedAndClose();
        appState->intercomManagerItemViewModels()->clear();
        appState->agrpResources()->clear();
    }
}

// Every dialog of the main window and of the names editor, opened one at a
// time over the intercom, the files and the resources all bearing the name.
TEST_F(HostileNames, DialogsShowThemPlainly) {
    using Show = void (VisualStateModel::*)(bool);
    // Setters of one signature, called first with true and then with false. The position in this
    // array, from zero, is what a failure's trace reports, so an entry put in the middle renumbers
    // those after it.
    const Show dialogs[] = {
        &VisualStateModel::setIsIntercomConnectWindowVisible,
        &VisualStateModel::setIsIntercomConnectingWindowVisible,
        &VisualStateModel::setIsIntercomConnectSuccessWindowVisible,
        &VisualStateModel::setIsIntercomConnectFailureWindowVisible,
        &VisualStateModel::setIsIntercomCapabilityConflictWindowVisible,
        &VisualStateModel::setIsAvailableIntercomWindowVisible,
        &VisualStateModel::setIsIntercomInformationWindowVisible,
        &VisualStateModel::setIsIntercomLoginWindowVisible,
        &VisualStateModel::setIsVizedoConnectionFailureWindowVisible,
        &VisualStateModel::setIsVizedoConnectionStringInvalidWindowVisible,
        &VisualStateModel::setIsClearPendingChangesWindowVisible,
        &VisualStateModel::setIsIntercomConnectionLostWindowVisible,
        &VisualStateModel::setIsIntercomReconnectedWindowVisible,
        &VisualStateModel::setIsConfigurationChangedWindowVisible,
        &VisualStateModel::setIsTimeoutWindowVisible,
        &VisualStateModel::setIsNewIntercomSizeWindowVisible,
        &VisualStateModel::setIsIntercomSizeWindowVisible,
        &VisualStateModel::setIsReviewIntercomSizeChangesWindowVisible,
        &VisualStateModel::setIsFrameSetupWindowVisible,
        &VisualStateModel::setIsFrameSetupApplyWindowVisible,
        &VisualStateModel::setIsPortAllocationWindowVisible,
        &VisualStateModel::setIsDeviceFirmwareWindowVisible,
        &VisualStateModel::setIsSpecialKeyAssignmentDialogVisible,
        &VisualStateModel::setIsWorkspacesErrorDialogVisible,
        &VisualStateModel::setIsLoadFileDisconnectDialogVisible,
        &VisualStateModel::setIsFileModeResultDialogVisible,
        &VisualStateModel::setIsSwitchToFileModeDialogVisible,
        &VisualStateModel::setIsPendingChangesWarningWindowVisible,
        &VisualStateModel::setIsFileModeConnectToIntercomDialogVisible,
        &VisualStateModel::setIsSaveFileProgressDialogVisible,
        &VisualStateModel::setIsMergeFileProgressDialogVisible,
        &VisualStateModel::setIsFileMergeResourceCapacityWarningDialogVisible,
        &VisualStateModel::setIsFileIncompatibilityErrorDialogVisible,
        &VisualStateModel::setIsChangeIntercomNameWindowVisible,
        &VisualStateModel::setIsResourceChangeResultDialogVisible,
        &VisualStateModel::setIsExportingToFileDialogVisible,
        &VisualStateModel::setIsExportResultDialogVisible,
        &VisualStateModel::setIsResourceImportPendingChangesWarningDialogVisible,
        &VisualStateModel::setIsDuplicatesDialogVisible,
        &VisualStateModel::setIsAppAboutWindowVisible,
    };
    for (const QString& name : hostileNames(listener)) {
        SCOPED_TRACE(name.left(40).toStdString());
        nameEverything(name);
        // All texts a dialog may read are set before the window is created, since the dialogs are
        // opened over this state without further changes to it.
        activeIntercom->setConnectionString(name);
        appModel->setConnectionString(name);
        appModel->setVizedoConnectionProblem(name);
        appModel->setVizedoVersionString(name);
        visualState->setVizedoConnectionInvalidString(name);
        visualState->setWorkspaceNameError(name);
        fileMode->setImportedFileString(name);
        fileMode->setFileModeFilePath(name);
        fileMode->setMergeSoureFilePath(name);
        // The predicate accepts anything, which is enough here: SetUp attached one names editor
        // model and this test adds no other.
        const auto names = context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
        names->setExportedNamesFilePath(name);
        // The entry is given a number and a role but no text; port 1 of that role is among the
        // resources nameEverything has named.
        const auto result = context.createAndAttach<ResourceChangeResultEntry>();
        result->setResourceIndex(1);
        result->setRole(0);
        names->changeResultLists()->add(result);
        names->changeResultLists()->updateNow();
        const auto found = context.createAndAttach<IntercomDevice>();
        found->setDeviceName(name);
        found->setDescription(name);
        found->setConnectionString(name);
        appState->availableIntercoms()->add(found);
        appState->availableIntercoms()->updateNow();
        const auto recent = context.createAndAttach<IntercomConnectionHistoryEntry>();
        recent->setIntercomName(name);
        // An ordinary connection string, so in this entry the intercom's name alone is hostile.
        recent->setConnectionString(QStringLiteral("10.0.0.9"));
        settings->intercomConnectionHistoryEntrys()->add(recent);
        settings->intercomConnectionHistoryEntrys()->updateNow();
        // A keypanel of the firmware list, its port, type and version named so.
        const auto firmware = context.createAndAttach<KeyPanelFirmware>();
        firmware->setPortIndex(1);
        firmware->setKeyPanelTypeAsString(name);
        firmware->setFirmwareVersion(name);
        // A separate resource from the ports of nameEverything, reached through the firmware entry
        // alone.
        const auto firmwarePort = context.createAndAttach<KeyAssignmentResource>();
        firmwarePort->setKeyAssignmentIndex(1);
        nameAll(*firmwarePort, name);
        firmware->setKeyAssignmentResource(firmwarePort);
        appState->keyPanelFirmwares()->add(firmware);
        appState->keyPanelFirmwares()->updateNow();
        openEveryView();
        if (HasFatalFailure()) return;
        for (QObject* popup : root->findChildren<QObject*>("recentIntercomsPopup"))
            QMetaObject::invokeMethod(popup, "open");
        settle();
        expectNoHiddenCharacterLaidOut();
        // Taken by reference on purpose: the trace below subtracts the array's start from the
        // element's address, and a copy would give a meaningless number.
        for (const Show& show : dialogs) {
            SCOPED_TRACE(&show - std::begin(dialogs));
            (visualState.get()->*show)(true);
            settle();
            // Looks at the main window as well as the dialog, so the marks and the plain format
            // must hold in both while the dialog is up.
            expectShownSafely(name);
            (visualState.get()->*show)(false);
            // The flag is lowered and the change let through before the next dialog, so a failure
            // belongs to the dialog the trace names.
            settle();
        }
        expectNothingFetchedAndClose();
        clearNamed();
        // clearNamed covers the three lists of nameEverything; the four filled by this test itself
        // are emptied here, or the next round would show two names.
        appState->availableIntercoms()->clear();
        appState->keyPanelFirmwares()->clear();
        settings->intercomConnectionHistoryEntrys()->clear();
        names->changeResultLists()->clear();
    }
}

// The device view of a full port, as a keypanel, a beltpack and the mobile
// app, every resource its keys talk to and every key label bearing the name.
class HostileNamesOnDevices : public DeviceViewFixture {};

TEST_F(HostileNamesOnDevices, DeviceViewsShowThemPlainly) {
    // This fixture does not derive from HostileNames, so the test has a listener of its own,
    // shared by all names and forms.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    // Each form gives the grid and the QML that draws it: 2 x 16, 1 x 4 and 3 x 3 keys. The widget
    // number 7 in the QML is the one set on the editor and on the panel mode below.
    const struct {
        FormFactorType::Type formFactor;
        int rows, columns;
        const char* view;
    } forms[] = {
        {FormFactorType::KEY_PANEL_32, 2, 16,
         "DeviceView { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; showHideBar: testShowHideBar }"},
        {FormFactorType::BELTPACK_1x4, 1, 4,
         "DeviceViewBeltPack { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; "
         "showHideBar: testShowHideBar; allKeys: testViewModel.panelModeViewModel.allKeyPanelKeys }"},
        {FormFactorType::KINTREL_MOBILE_APP, 3, 3,
         "DeviceView { objectName: \"view\"; viewModel: testViewModel; widgetId: 7; showHideBar: testShowHideBar }"},
    };
    for (const QString& name : hostileNames(listener)) {
        SCOPED_TRACE(name.left(40).toStdString());
        for (const auto& form : forms) {
            SCOPED_TRACE(form.formFactor);
            // Built anew for each form, so labels written on the keys of one form do not turn up
            // in the next. It has to outlive the view, which is why root is reset at the end of
            // this block.
            ardo_testing::SyntheticPortIntercom intercom(context, 24);
            for (const auto& resource : intercom.resources()) nameAll(*resource, name);
            const auto editor = context.createAndAttach<PortEditorViewModel>();
            editor->setWidgetId(7);
            editor->setActivePort(intercom.fullPort());
            nameAll(*intercom.fullPort()->portDetail(), name);
            const auto panelMode = context.createAndAttach<PanelModeViewModel>();
            panelMode->setWidgetId(7);
            panelMode->setFormFactor(form.formFactor);
            panelMode->setVisibleRows(form.rows);
            panelMode->setVisibleColumns(form.columns);
            editor->setPanelModeViewModel(panelMode);
            const auto& keyPanels = intercom.fullPort()->keyPanels()->getSourceList();
            for (const auto& keyPanel : keyPanels) panelMode->keyPanels()->add(keyPanel.objectCast<KeyPanel>());
            const auto& pages = intercom.fullPort()->setupPages()->getSourceList();
            // Rows take their keys from successive setup pages, starting over when the pages run
            // out, so there must be at least one page. The bound in the inner loop is r * columns
            // + c, which is never below c, so either index used below stays within the page.
            for (int r = 0; r < form.rows; ++r) {
                const auto row = context.createAndAttach<KeyPanelRow>();
                row->setRowIndex(r);
                const auto& keys = pages.at(r % pages.size()).objectCast<SetupPage>()->keyPanelKeys()->getSourceList();
                for (int c = 0; c < form.columns && r * form.columns + c < keys.size(); ++c) {
                    // With more than two rows the index runs on through the grid: in the 3 x 3
                    // form, row 1, column 2 takes key 1 * 3 + 2 = 5 of its page. With one or two
                    // rows each row starts at key 0 of its own page.
                    const auto key = keys.at(form.rows > 2 ? r * form.columns + c : c).objectCast<KeyPanelKey>();
                    // Odd columns get the hostile label and even ones keep what the intercom gave
                    // them, so keys with and without this label are drawn side by side.
                    if (c % 2) key->setLabel(name);
                    row->keyPanelKeys()->add(key);
                    // The same key object goes into its row and into this flat list, which the
                    // beltpack's view reads as allKeys.
                    panelMode->allKeyPanelKeys()->add(key);
                }
                panelMode->keyPanelRows()->add(row);
            }
            editor->setActiveKeyPanel(keyPanels.first().objectCast<KeyPanel>());
            editor->setActiveKeyPanelIndex(0);
            // The QML of every form refers to testViewModel, so it must be set before show creates
            // the view. The context holds a plain pointer and does not keep the editor alive.
            engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue<QObject*>(editor.get()));
            settle();
            ASSERT_TRUE(show(form.view));
            expectShownSafely(name);
            // The hostile name must not cause a QML warning either, such as one from a binding
            // that fails on it.
            EXPECT_EQ(warnings, QStringList());
            // The view goes first, then the property is emptied: bindings still alive would
            // otherwise be evaluated again without a view model. Both happen before the editor
            // leaves its scope.
            root.reset();
            settle();
            engine.rootContext()->setContextProperty("testViewModel", QVariant());
        }
        // One check after all three forms is enough, as a connection made during any of them would
        // still be pending.
        QTest::qWait(100);
        EXPECT_FALSE(listener.hasPendingConnections());
    }
}

} // namespace
} // namespace tavro_desktopclient::testing
