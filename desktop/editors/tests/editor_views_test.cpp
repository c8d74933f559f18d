// The property and IFB editor views over the real handlers and entities:
// what a selection shows, what the IFB diagram reads from its IFB, and the
// requests its buttons send. Loaded offscreen from the program's resources.

#include "desktop/app/qml_type_registration.h"
#include "desktop/editors/tests/editor_fixture.h"
#include "desktop/models/alpha_change_view_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/port.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/tally_states.h"

#include "framework/application/qml_entity_proxy.h"

#include <QColor>
#include <algorithm>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace tavro_desktopclient::testing {
namespace {

using Strings = std::vector<std::string>;

// As in any list given to connectWith(), the indices count from 0, so the IFB with index 6 is
// number 7. The type 6 record has no alphas, so a resource without names is present as well. FAR
// lies on matrix 2 and serves as the remote port. The group is the only record of type 13, which
// groupId() depends on.
const char* const kViewsCatalogue = R"(
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P1"}},
    {"resourceIndex": 11, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": "P12"}},
    {"resourceIndex": 0, "matrixIndex": 2, "resourceType": 0, "alphas": {"alpha4": "FAR"}},
    {"resourceIndex": 6, "matrixIndex": 0, "resourceType": 2, "alphas": {"alpha4": "IFB7"}},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 6},
    {"resourceIndex": 0, "matrixIndex": 0, "resourceType": 13, "alphas": {"alpha4": "GRP"},
     "scrollLocal": {"isEnabled": true, "isSet": false}})";

// The window is sized but not shown in SetUp(). Tests that raise signals and read properties do
// without a visible window; those that send keys or clicks show it themselves first.
class EditorViewsTest : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        registerQmlTypes();
        registerStyleSingletons();
    }
    void SetUp() override {
        connectWith(kViewsCatalogue);
        // The entity provider and the action objects must be known to the root context before
        // load() runs, because the views look them up while they are being created.
        dravikclient::QmlEntityProxy::registerEntityProvider(engine_.rootContext(), &context_);
        engine_.rootContext()->setContextProperty("propertyEditorActions", &propertyActions_);
        engine_.rootContext()->setContextProperty("ifbEditorActions", &ifbActions_);
        engine_.rootContext()->setContextProperty("appActions", &appActions_);
        window_.resize(500, 600);
    }
    // The view is deleted while the window it sits in and the engine that made it still exist.
    void TearDown() override { view_.reset(); }

    // The view of that file inside the window; its QML warnings are kept.
    QQuickItem* load(const char* file) {
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/") + file));
        // If the file's root is not a visual item the cast gives null, and the expectation below
        // reports it.
        view_.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(view_) << component.errorString().toStdString();
        if (!view_) return nullptr;
        // This sets the visual parent only. view_ remains the owner, so the view has to be
        // released through it.
        view_->setParentItem(window_.contentItem());
        view_->setSize(QSizeF(500, 600));
        return view_.get();
    }
    // The search runs depth first below the root and leaves out the root itself. isVisible() takes
    // the ancestors into account, so an item inside a hidden section is not found. This is what
    // lets shown() test whole sections by name.
    static QQuickItem* item(QQuickItem* root, const char* name) {
        if (!root) return nullptr;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == QLatin1String(name) && child->isVisible()) return child;
            if (QQuickItem* found = item(child, name)) return found;
        }
        return nullptr;
    }
    static QString text(QQuickItem* root, const char* name) {
        QQuickItem* const found = item(root, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    static bool shown(QQuickItem* root, const char* name) { return item(root, name) != nullptr; }
    // Like item(), shown or not (a closed popup's content).
    static QQuickItem* anyItem(QQuickItem* root, const char* name) {
        if (!root) return nullptr;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == QLatin1String(name)) return child;
            if (QQuickItem* found = anyItem(child, name)) return found;
        }
        return nullptr;
    }
    QUuid groupId() const {
        // The predicate accepts the first group it meets, which is enough because the catalogue
        // holds just one.
        const auto* group = context_.find<AssignmentGroupResource>([](AssignmentGroupResource*) { return true; });
        return group ? group->getId() : QUuid();
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> view_;
};

TEST_F(EditorViewsTest, ThePropertyEditorShowsAGroupALocalPortAndARemotePortEachItsOwnWay) {
    // The capture starts before the view is loaded, so warnings raised during creation count too.
    // QML messages name their source file, and the check at the end looks for the resource path in
    // them.
    LogCapture log;
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    EXPECT_FALSE(shown(editor, "peKindBlock")) << "nothing selected";

    // The group has options but no settings section. Its index 0 is shown as 001, counted from 1
    // and padded to three digits.
    propertyActions_.setKeyAssignmentResourceSelectedObject(groupId());
    EXPECT_EQ(text(editor, "peKindLabel"), "AGRP");
    EXPECT_EQ(text(editor, "peNumber"), "001");
    EXPECT_EQ(text(editor, "peName"), "GRP");
    EXPECT_TRUE(shown(editor, "peOptions"));
    EXPECT_FALSE(shown(editor, "peSettings"));

    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 12));
    EXPECT_EQ(text(editor, "peKindLabel"), "P-P");
    EXPECT_EQ(text(editor, "peNumber"), "012");
    EXPECT_TRUE(shown(editor, "peSettings"));
    EXPECT_FALSE(shown(editor, "peRemote"));

    // Type 0, number 1 on matrix 2 is FAR. A resource of another matrix can be looked at but not
    // changed here: options and settings are hidden, and the edit button is disabled.
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 1, 2));
    EXPECT_TRUE(shown(editor, "peRemote"));
    EXPECT_FALSE(shown(editor, "peOptions"));
    EXPECT_FALSE(shown(editor, "peSettings"));
    EXPECT_FALSE(item(editor, "peEditButton")->isEnabled());
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(EditorViewsTest, TheIfbDiagramReadsItsIfbAndItsPresetsSendDimCodes) {
    LogCapture log;
    QQuickItem* editor = load("IFBEditor.qml");
    ASSERT_TRUE(editor);
    EXPECT_FALSE(shown(editor, "ifbToolBar")) << "no IFB loaded";
    EXPECT_FALSE(shown(editor, "ifbDiagram"));
    EXPECT_EQ(text(editor, "selectorNumber"), "-");

    // Here the IFB arrives in a gateway answer and not through a selection; until then the editor
    // shows no diagram. Input port 0 and output port 11 are indices and appear as the names P1 and
    // P12.
    answer<QuenbyApiClient::IfbResponseAction>(R"({"messageType": 55, "responseId": 3, "ifbs": [
        {"index": 6, "inputPort": 0, "outputPort": 11, "dimLevel": 12, "outputGain": 192}]})");
    EXPECT_TRUE(shown(editor, "ifbToolBar"));
    EXPECT_TRUE(shown(editor, "ifbDiagram"));
    EXPECT_EQ(text(editor, "selectorNumber"), "7");
    EXPECT_EQ(text(editor, "selectorName"), "IFB7");
    EXPECT_EQ(text(editor, "dimText"), "-6 dB");
    EXPECT_EQ(text(item(editor, "pgmInBlock"), "blockText"), "P1");
    EXPECT_EQ(text(item(editor, "outBlock"), "blockText"), "P12");
    EXPECT_EQ(text(editor, "outputGainText"), "0 dB");
    QQuickItem* const fill = item(editor, "gainFill");
    ASSERT_TRUE(fill);
    // An outputGain of 192 is 0 dB, the middle of a scale running from -20 to 20 dB, so the fill
    // covers half of the bar. The 2 is taken off the bar's width before halving, and the tolerance
    // of 0.5 allows for rounding.
    EXPECT_NEAR(fill->width(), (item(editor, "gainFill")->parentItem()->width() - 2) / 2, 0.5);

    QMetaObject::invokeMethod(item(editor, "dimPreset-18"), "clicked");
    QMetaObject::invokeMethod(item(editor, "dimPresetM"), "clicked");
    QMetaObject::invokeMethod(item(editor, "clearAllButton"), "clicked");
    // Each request names the IFB and only the fields it changes: -18 dB is sent as code 19 and
    // mute as 255. Clearing sends mute together with -1 for the three ports. The requests must
    // arrive in the order of the clicks.
    EXPECT_EQ(sent(),
              (Strings{R"(67 {"ifb":{"dimLevel":19,"index":6}})", R"(67 {"ifb":{"dimLevel":255,"index":6}})",
                       R"(67 {"ifb":{"dimLevel":255,"index":6,"inputPort":-1,"listenPort":-1,"outputPort":-1}})"}));

    // An update carries only the fields given, so each call below shows what those fields alone
    // change in the diagram.
    const auto update = [this](const std::string& fields) {
        answer<QuenbyApiClient::IfbUpdateAction>(R"({"messageType": 63, "ifb": {"index": 6, )" + fields + "}}");
    };
    // Gain codes run in half decibels from 192, so 232 is (232 - 192) / 2 = 20 dB, the top of the
    // scale.
    update(R"("dimLevel": 255, "outputGain": 232)");
    EXPECT_EQ(text(editor, "dimText"), "MUTE");
    EXPECT_EQ(text(editor, "outputGainText"), "20 dB");
    // The gain code 255 is not read as a level: the whole gain display disappears.
    update(R"("outputGain": 255)");
    EXPECT_FALSE(shown(editor, "outputGain"));
    // A gain of 200 would be shown as 4 dB if there were an output. The display therefore stays
    // hidden because of the port value 65535, which stands for no output, and not because of the
    // gain.
    update(R"("outputGain": 200, "outputPort": 65535)");
    EXPECT_FALSE(shown(editor, "outputGain")) << "an empty output shows no gain";
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// Each fader popup closes by its close button and by Escape, and either way
// sends the value its fader was moved to; the next opening starts again from
// the IFB's value.
TEST_F(EditorViewsTest, TheFaderPopupsCloseByTheirButtonAndByEscapeSendingTheFadersValue) {
    LogCapture log;
    QQuickItem* editor = load("IFBEditor.qml");
    ASSERT_TRUE(editor);
    answer<QuenbyApiClient::IfbResponseAction>(R"({"messageType": 55, "responseId": 3, "ifbs": [
        {"index": 6, "inputPort": 0, "outputPort": 11, "dimLevel": 12, "outputGain": 192}]})");
    // Reading the requests here discards those sent so far, so the counts in the loop below cover
    // only what closing a popup sends.
    sent();
    window_.show();
    window_.requestActivate();
    // Key presses follow the focus, which needs an active window; the Up and Escape keys below
    // would otherwise have no fader or popup to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // One step up from -6 dB is -5 dB (code 11); from 0 dB, +0.5 dB (193).
    const struct {
        const char* owner;
        const char* popup;
        bool byButton;
        const char* sends;
    } cases[] = {{"dimButton", "dimPopup", true, R"("dimLevel":11)"},
                 {"dimButton", "dimPopup", false, R"("dimLevel":11)"},
                 {"outputGain", "outputPopup", true, R"("outputGain":193)"},
                 {"outputGain", "outputPopup", false, R"("outputGain":193)"}};
    // The same expected value appears twice for each fader because the gateway never answers here:
    // the IFB keeps 12 and 192, so each opening starts from there and one step up gives 11 or 193
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.byButton ? " by its button" : " by Escape"));
        QQuickItem* const owner = item(editor, c.owner);
        // The popup is a QObject child of its button and not a visual child, so item() would not
        // find it.
        auto* const popup = owner ? owner->findChild<QObject*>(c.popup) : nullptr;
        ASSERT_TRUE(popup);
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
        QTest::keyClick(&window_, Qt::Key_Up); // the fader has the focus
        if (c.byButton) {
            // The content is searched from the popup's own content item, because an open popup is
            // shown in the window's overlay and not below its owner.
            QQuickItem* const button = anyItem(popup->property("contentItem").value<QQuickItem*>(), "faderCloseButton");
            ASSERT_TRUE(button && button->isVisible());
            QTest::mouseClick(&window_, Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        } else {
            QTest::keyClick(&window_, Qt::Key_Escape);
        }
        // Waiting for "visible" rather than "opened" lets the exit transition finish, so the next
        // round does not open a popup that is still closing.
        EXPECT_TRUE(QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }));
        const Strings requests = sent();
        // Exactly one request is allowed: the value must not be sent once for the fader's step and
        // once more for the closing.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_NE(requests.front().find(c.sends), std::string::npos) << requests.front();
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(EditorViewsTest, TheSharedComponentsLoadWithoutWarnings) {
    LogCapture log;
    for (const char* file :
         {"MemberListView.qml", "EditorClearDialog.qml", "NextToolbarButton.qml", "PreviousToolbarButton.qml",
          "RevertToolbarButton.qml", "GrayResetFilterButton.qml", "ToolBarMenuItem.qml"}) {
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/") + file));
        // Creation is split in two so that a value can be set on the object before it is
        // completed. What a component does on completion then already sees its roles.
        const std::unique_ptr<QObject> object(component.beginCreate(engine_.rootContext()));
        // Only some of the files have allowedRoles. property() returns an invalid variant for the
        // others, which are left as they are.
        if (object && object->property("allowedRoles").isValid()) object->setProperty("allowedRoles", QVariantList{0});
        component.completeCreate();
        EXPECT_TRUE(object) << file << component.errorString().toStdString();
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(EditorViewsTest, APortOptionToggleAndTheNamePopupSendTheirChanges) {
    LogCapture log;
    const auto port = context_.createAndAttach<Port>();
    // The entity counts ports from 1, and the request counts from 0: port 12 is sent as portIndex
    // 11.
    port->setPortIndex(12);
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 12));
    sent();

    QQuickItem* const deviceView = item(item(editor, "peDefaultToDeviceView"), "peToggleBox");
    ASSERT_TRUE(deviceView);
    EXPECT_TRUE(deviceView->property("checked").toBool()) << "shown by panel type";
    // A click or Space asks for the other state; the box turns only with the port.
    QMetaObject::invokeMethod(deviceView, "clicked");
    // The box asks for the opposite of what it shows but does not turn by itself. It stays checked
    // until the port entity changes, so a refused request leaves no wrong state on the screen.
    EXPECT_EQ(sent(), Strings{R"(50 {"port":{"defaultViewMode":0,"portIndex":11}})"});
    EXPECT_TRUE(deviceView->property("checked").toBool()) << "refused, or not answered yet";
    window_.show();
    QMetaObject::invokeMethod(deviceView, "forceActiveFocus");
    QTest::keyClick(&window_, Qt::Key_Space);
    // Because no answer has come, the box still shows the old state, and Space asks for the same
    // value as the click did instead of toggling back.
    EXPECT_EQ(sent(), Strings{R"(50 {"port":{"defaultViewMode":0,"portIndex":11}})"});
    EXPECT_TRUE(deviceView->property("checked").toBool());

    QMetaObject::invokeMethod(item(editor, "peNameBox"), "togglePopup");
    QObject* const popup = item(editor, "peNameBox")->findChild<QObject*>("alphaPopup");
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(entity<AlphaChangeViewModel>()->alpha_4(), "P12") << "the popup filled its view model";
    // The popup's fields hang below its own content item, so the search starts there and not at
    // the editor.
    QQuickItem* const field = item(popup->property("contentItem").value<QQuickItem*>(), "alphaFieldalpha_4");
    ASSERT_TRUE(field);
    const auto focused = [this] {
        return window_.activeFocusItem() ? window_.activeFocusItem()->objectName() : QStringLiteral("<none>");
    };
    EXPECT_EQ(focused(), "alphaFieldalpha_4") << "the name field of the application's form";
    QTest::keyClick(&window_, Qt::Key_Down);
    EXPECT_EQ(focused(), "alphaFieldalpha_6") << "down the name column";
    QTest::keyClick(&window_, Qt::Key_Right);
    EXPECT_EQ(focused(), "alphaFieldalpha_6") << "no other column shown";
    EXPECT_EQ(field->property("text").toString(), "P12");
    // Setting the text from code does not raise textEdited, which is reserved for a user's edits.
    // The signal is raised by hand, because it is what carries the text into the view model.
    field->setProperty("text", "p13");
    QMetaObject::invokeMethod(field, "textEdited");
    // The view model holds the upper-cased name as soon as the field is edited; applyAndClose then
    // sends what the view model contains.
    EXPECT_EQ(entity<AlphaChangeViewModel>()->alpha_4(), "P13") << "upper-cased";
    QMetaObject::invokeMethod(popup, "applyAndClose");
    // Only the edited form differs: the empty longer forms never held "P12".
    EXPECT_EQ(sent(), Strings{R"(48 {"resource":[{"alphas":{"alpha4":"P13"},"matrixIndex":0,"nullified":false,)"
                              R"("resourceIndex":11,"resourceType":0,"trunkedAlphas":null}]})"});
    EXPECT_FALSE(popup->property("opened").toBool());
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// The page's small controls: a tally switch shows its state and pending
// mark and asks for the other state on a click or Space; the chevron opens
// the name popup with the focus on the name box; the footer tells where
// the resource lives.
TEST_F(EditorViewsTest, TallySwitchesTheNameChevronAndTheBreadcrumbDoTheirJobs) {
    LogCapture log;
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    // Type 2, number 7 is the catalogue's IFB7, whose resourceIndex is 6.
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(2, 7));
    sent();
    auto* tallies = context_.find<TallyStates>([](TallyStates*) { return true; });
    ASSERT_TRUE(tallies);
    // Enabled and pending are set, while the tally itself is left off. The switch therefore shows
    // its pending mark beside an off state, and a press has to ask for on.
    tallies->setIsRemoteTallyEnabled(true);
    tallies->setIsRemoteTally_changed(true);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    EXPECT_FALSE(shown(editor, "peLocalTally")) << "an IFB has no local tallies";
    QQuickItem* const remote = item(editor, "peRemoteTally");
    ASSERT_TRUE(remote);
    EXPECT_FALSE(remote->property("status").toBool());
    EXPECT_TRUE(remote->property("changed").toBool());
    QTest::mouseClick(&window_, Qt::LeftButton, {}, remote->mapToScene({13, 12}).toPoint());
    // The click has left the focus on the switch, so Space goes to the same control.
    QTest::keyClick(&window_, Qt::Key_Space);
    const Strings asked = sent();
    ASSERT_EQ(asked.size(), 2u) << ::testing::PrintToString(asked);
    // Both requests ask for isSet true. The second does not take the first back, since the switch
    // works from the entity's state and no answer has changed it.
    for (const std::string& request : asked)
        EXPECT_NE(request.find(R"("remoteTally":{"isEnabled":true,"isSet":true})"), std::string::npos) << request;

    QQuickItem* const chevron = item(editor, "peShowOverlayButton");
    ASSERT_TRUE(chevron);
    QTest::mouseClick(&window_, Qt::LeftButton, {}, chevron->mapToScene({13, 11}).toPoint());
    QObject* const popup = item(editor, "peNameBox")->findChild<QObject*>("alphaPopup");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }));
    // Opened by the chevron, the popup leaves the focus on the name box. Opened by togglePopup, as
    // in the test above, it puts the focus in the first name field.
    EXPECT_EQ(window_.activeFocusItem(), item(editor, "peNameBox"));
    QMetaObject::invokeMethod(popup, "close");

    EXPECT_EQ(text(editor, "alphaText"), "IFB7");
    EXPECT_NE(text(editor, "intercomText"), "INTERCOM") << "the matrix's name, not the placeholder";
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// A description is outside text: its field shows a bidi control as a mark
// until it is edited, and sends what was typed, the control included.
TEST_F(EditorViewsTest, ADescriptionShowsItsMarksUntilEditedAndSendsWhatWasTyped) {
    LogCapture log;
    entity<IntercomDevice>()->setUses32CharacterUnicodeDescriptions(true);
    // U+202E reverses the direction of the text that follows it and has no visible form of its
    // own, so A and B would appear with no sign of it. The field writes it out as [U+202E].
    resource(0, 12)->setDescription(QString::fromUtf16(u"A\u202EB"));
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 12));
    sent();
    QQuickItem* const field = item(editor, "resourceDescription");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("text").toString(), "A[U+202E]B");
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QMetaObject::invokeMethod(field, "forceActiveFocus");
    // Taking the focus replaces the marks with the real text. If the field kept them while
    // editing, the eight characters "[U+202E]" would be sent in place of the one control.
    EXPECT_EQ(field->property("text").toString(), QString::fromUtf16(u"A\u202EB"));
    field->setProperty("text", QString::fromUtf16(u"A\u202EBC"));
    // Moving the focus away ends the edit and sends it; no key or button is needed.
    QMetaObject::invokeMethod(editor, "forceActiveFocus");
    const std::vector<std::string> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // The raw string holds a backslash, a u and four hex digits, because the JSON writer escapes
    // characters outside ASCII. It is the typed control itself that was sent, not its visible
    // mark.
    EXPECT_NE(requests[0].find(R"("description":"A\u202eBC")"), std::string::npos) << requests[0];
    // Without an answer the entity keeps its old description, so the field goes back to that text,
    // without the C and with the mark shown again.
    EXPECT_EQ(field->property("text").toString(), "A[U+202E]B") << "the gateway has not answered";
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// A narrow dock leaves the name box reaching past the window's edge: the
// popup is moved into the window at its own size, never squeezed to fit.
TEST_F(EditorViewsTest, TheNamePopupKeepsItsSizeWhenTheNameBoxReachesPastTheWindow) {
    LogCapture log;
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 12));
    window_.show();
    QQuickItem* const nameBox = item(editor, "peNameBox");
    ASSERT_TRUE(nameBox);
    const qreal boxRight = nameBox->mapToScene(QPointF(nameBox->width(), 0)).x();
    // The editor is shifted until the name box ends 30 beyond the window's right edge. In a window
    // 500 wide, a box ending at 480 needs x = 500 + 30 - 480 = 50, which puts its edge at 530.
    editor->setX(window_.width() + 30 - boxRight);

    QMetaObject::invokeMethod(nameBox, "togglePopup");
    QObject* const popup = nameBox->findChild<QObject*>("alphaPopup");
    ASSERT_TRUE(popup);
    // The content item's parent is the popup's whole frame, padding included, and this frame is
    // what must fit in the window.
    QQuickItem* const frame = popup->property("contentItem").value<QQuickItem*>()->parentItem();
    ASSERT_TRUE(frame);
    // The frame must lie between the window's left and right edges and be at least as wide as the
    // popup asks to be. The fixed minimum of 100 keeps the test meaningful if the implicit width
    // were 0, when the comparison alone would pass for any size.
    const auto fitsWhole = [&] {
        const QRectF shown = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
        return popup->property("opened").toBool() && shown.left() >= 0 && shown.right() <= window_.width() &&
               frame->width() >= popup->property("implicitWidth").toReal() && frame->width() > 100;
    };
    ASSERT_TRUE(QTest::qWaitFor(fitsWhole))
        << "width " << frame->width() << " of " << popup->property("implicitWidth").toReal();
    // Repositioning runs again on the following frames; the size holds.
    for (int frameCount = 0; frameCount < 3; ++frameCount) {
        // The spy is created before the update is requested, so the frame it waits for cannot slip
        // by unnoticed.
        QSignalSpy swapped(&window_, &QQuickWindow::frameSwapped);
        window_.update();
        ASSERT_TRUE(swapped.wait());
    }
    EXPECT_TRUE(fitsWhole()) << "width " << frame->width();
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(EditorViewsTest, TheMemberListShowsItsMembersAndReportsTheCurrentOne) {
    LogCapture log;
    const auto list = context_.createAndAttach<IFBSpecialListModel>();
    for (int port : {1, 12}) {
        const auto member = context_.createAndAttach<ResourceListMember>();
        member->setResourceIndex(port);
        member->setMemberDetail(context_.byId<KeyAssignmentResource>(idOf(0, port)));
        list->memberLists()->add(member);
    }
    // Additions to an entity list are applied in a posted call. Flushing applies them now, so the
    // view finds both members when it is given the list.
    list->memberLists()->flushUpdate();
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/MemberListView.qml")));
    view_.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine_.rootContext())));
    ASSERT_TRUE(view_) << component.errorString().toStdString();
    // The roles and the list are set between beginCreate() and completeCreate(), so the view
    // already has them when its creation is completed.
    view_->setProperty("allowedRoles", QVariantList{0});
    view_->setProperty("viewModel", QVariant::fromValue<QObject*>(list->memberLists()));
    component.completeCreate();
    view_->setParentItem(window_.contentItem());
    view_->setSize(QSizeF(400, 300));
    window_.show();
    // The rows are made when the list is laid out, on the next frame.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(view_.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1));
        return row != nullptr;
    }));
    EXPECT_EQ(view_->property("count").toInt(), 2);
    QSignalSpy selected(view_.get(), SIGNAL(selectAssignment(QVariant)));
    QSignalSpy removed(view_.get(), SIGNAL(removeAssignment(QVariant)));
    // Changing the current row is what reports a selection, with no click involved. The spies are
    // attached just before this, so nothing from the setup is counted.
    view_->setProperty("currentIndex", 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().value<QUuid>(), idOf(0, 12));
    QQuickItem* secondRow = nullptr;
    QMetaObject::invokeMethod(view_.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, secondRow), Q_ARG(int, 1));
    // The remove button is looked up inside the second row, since each row has a button of that
    // name. The id reported must be that row's member.
    QMetaObject::invokeMethod(item(secondRow, "removeMember"), "clicked");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().value<QUuid>(), idOf(0, 12));

    // By keys: the list is one Tab stop with a mark on the list itself (not
    // scrolled with its rows); Home and End move the current row.
    EXPECT_TRUE(view_->activeFocusOnTab());
    EXPECT_FALSE(item(secondRow, "memberBlock")->activeFocusOnTab()) << "rows are reached by the arrows";
    window_.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // The focus is given with the reason that the Tab key would give, so the list treats it as
    // arriving by keyboard.
    view_->forceActiveFocus(Qt::TabFocusReason);
    auto* mark = item(view_.get(), "focusMark");
    ASSERT_TRUE(mark);
    // The mark's parent must be the view itself. An item inside the scrolled content would have
    // another parent and would move away with the rows.
    EXPECT_EQ(mark->parentItem(), view_.get());
    EXPECT_TRUE(mark->isVisible());
    // The current row is 1 at this point, so Home has something to change; End then returns to the
    // last of the two rows.
    QTest::keyClick(&window_, Qt::Key_Home);
    EXPECT_EQ(view_->property("currentIndex").toInt(), 0);
    QTest::keyClick(&window_, Qt::Key_End);
    EXPECT_EQ(view_->property("currentIndex").toInt(), 1);
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

TEST_F(EditorViewsTest, TabRunsThroughThePortPageAndLeavesItAfterTheLastControl) {
    LogCapture log;
    // A port entity for number 12 exists before the selection, so the page has port settings to
    // show and their controls take part in the Tab order.
    const auto port = context_.createAndAttach<Port>();
    port->setPortIndex(12);
    QQuickItem* editor = load("PropertyEditor.qml");
    ASSERT_TRUE(editor);
    propertyActions_.setKeyAssignmentResourceSelectedObject(idOf(0, 12));
    window_.show();
    window_.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QQuickItem* const nameBox = item(editor, "peNameBox");
    ASSERT_TRUE(nameBox);
    nameBox->forceActiveFocus();
    QTest::keyClick(&window_, Qt::Key_Tab);
    EXPECT_EQ(window_.activeFocusItem(), item(editor, "peEditButton")) << "EDIT follows the name";
    // Tab after the page's last control goes on to the window's next stop,
    // here (the panel alone in the window) round to the name box again.
    const auto insidePage = [&](QQuickItem* item) {
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (up == editor) return true;
        return false;
    };
    // The count starts at 1 for the Tab already sent from the name box to EDIT.
    int presses = 1;
    // The limit of 60 ends the loop if the focus gets stuck on one control or circles without
    // reaching the name box. The comparison after the loop then tells that case from a completed
    // round.
    while (window_.activeFocusItem() != nameBox && presses < 60) {
        ASSERT_TRUE(insidePage(window_.activeFocusItem())) << presses;
        QTest::keyClick(&window_, Qt::Key_Tab);
        ++presses;
    }
    EXPECT_EQ(window_.activeFocusItem(), nameBox) << "the window's focus chain comes round to the name";
    EXPECT_GT(presses, 4) << "through the descriptions, options and settings";
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

// Long ticks and their labels, top to bottom, and the DIM track colour by value.
TEST_F(EditorViewsTest, FadersShowTheirTicksAndTheDimTrackColourFollowsTheLevel) {
    LogCapture log;
    // The popup is created but never opened, because the ticks exist once its content does. The
    // lambda returns the labels from top to bottom together with the number of ticks, and an empty
    // result if the file cannot be loaded.
    const auto labels = [this](const char* file, const char* ticks) {
        QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/") + file));
        std::unique_ptr<QObject> popup(component.create());
        EXPECT_TRUE(popup) << component.errorString().toStdString();
        QStringList texts;
        if (!popup) return std::make_pair(texts, 0);
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        // anyItem() is needed here: the content of a closed popup is not visible, and item() would
        // skip it.
        QQuickItem* const column = anyItem(content, ticks);
        int count = 0;
        std::vector<std::pair<qreal, QString>> found;
        for (QQuickItem* tick : column ? column->childItems() : QList<QQuickItem*>{}) {
            // The suffix leaves out the T, so names ending in "Tick" and in "tick" both count,
            // while other children of the column, such as a repeater, are passed over.
            if (!tick->objectName().endsWith(QLatin1String("ick"))) continue;
            ++count;
            if (tick->objectName() == QLatin1String("longTick"))
                found.emplace_back(tick->y(), anyItem(tick, "tickLabel")->property("text").toString());
        }
        // The labels are put in order by their y position, so the result reflects what is seen and
        // not the order in which the children were made.
        std::sort(found.begin(), found.end());
        for (const auto& [y, text] : found) texts << text;
        return std::make_pair(texts, count);
    };
    const auto [dim, dimTicks] = labels("IFBDimFaderPopup.qml", "dimTicks");
    EXPECT_EQ(dim, (QStringList{"-1", "-3", "-6", "-10", "-21", "-48", "Mute"}));
    // The labels are unevenly spaced in decibels because the dim scale is not linear, so the tick
    // count is checked apart from them.
    EXPECT_EQ(dimTicks, 21);
    const auto [out, outTicks] = labels("IFBOutputFaderPopup.qml", "outputTicks");
    EXPECT_EQ(out, (QStringList{"20", "15", "10", "5", "0", "-5", "-10", "-15", "-20"}));
    // One tick for each decibel from -20 to 20 gives 41, and a label at each fifth one gives the
    // nine texts above. The fader itself moves in half decibels, so it has stops between the
    // ticks.
    EXPECT_EQ(outTicks, 41);

    // The popup made inside the lambda was destroyed when it returned, so the colour check needs
    // one of its own.
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/qml/IFBDimFaderPopup.qml")));
    std::unique_ptr<QObject> popup(component.create());
    ASSERT_TRUE(popup);
    QObject* const fader = anyItem(popup->property("contentItem").value<QQuickItem*>(), "dimFader");
    ASSERT_TRUE(fader);
    const struct {
        int position;
        const char* colour;
    } steps[] = {{2, "#77be1e"},  {10, "#77be1e"}, {11, "#f9af3c"}, {14, "#f9af3c"},
                 {15, "#c55e00"}, {20, "#c55e00"}, {0, "#e10014"}};
    for (const auto& s : steps) {
        fader->setProperty("value", s.position);
        // name() gives the colour as lower-case #rrggbb, so the expected strings must be written
        // that way.
        EXPECT_EQ(popup->property("trackColor").value<QColor>().name(), s.colour) << s.position;
    }
    EXPECT_FALSE(log.contains("qrc:/qml/")) << log.lines().filter("qrc:/qml/").join("\n").toStdString();
}

} // namespace
} // namespace tavro_desktopclient::testing
