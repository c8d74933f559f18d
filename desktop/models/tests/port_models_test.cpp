// The port, keypanel and key kinds and the port editor's view models:
// defaults of new entities and unbound proxies, resets (what they announce,
// which enumerations they keep, and that shared entities are never wiped),
// the setup page gap, the keypanel type codes and the application state's
// lists. Expected names, orders and values are those the kinds are specified
// with.
#include "desktop/models/application_state.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/entity_registration.h"
#include "desktop/models/gain_model.h"
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_activity.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_device.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_key_copy_selection.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/key_panel_type.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/property_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/models/tally_states.h"
#include "desktop/models/tests/entity_table_cases.h"
#include "desktop/models/tests/signal_log.h"

#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity_context.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tavro_desktopclient {
namespace port_models_test {

using testing::ResetCase;
using testing::resetCase;
using testing::valuesOf;

using dravikclient::Entity;
using dravikclient::EntityContext;
using dravikclient::QmlEntityProxy;

// The object properties (children and lists) of an object beyond its base.
QList<QObject*> objectsOf(const QObject* object, const QMetaObject& base) {
    // propertyCount of the base includes what the base inherits, so the loop starts at the first
    // property declared below it. The declared type decides what is collected, not the value, so a
    // null pointer stays in the result and callers can test for it.
    QList<QObject*> objects;
    const QMetaObject* meta = object->metaObject();
    for (int p = base.propertyCount(); p < meta->propertyCount(); ++p) {
        const QVariant value = meta->property(p).read(object);
        if (value.metaType().flags() & QMetaType::PointerToQObject) objects << value.value<QObject*>();
    }
    return objects;
}

// The announcements a reset makes: every value but those it keeps, in order.
QStringList announced(const QStringList& values, const QStringList& kept = {}) {
    // Takes "name=value" entries and turns them into log entries, so "keyIndex=0" becomes
    // "keyIndexChanged=0" and "label_changed=false" becomes "label_changedChanged=false". Names to
    // leave out are compared whole: keeping "keyPanelType" does not drop "keyPanelTypeAsString".
    // The loop variable is a copy because insert changes the string in place.
    QStringList entries;
    for (QString value : values) {
        if (kept.contains(value.section(QLatin1Char('='), 0, 0))) continue;
        entries << value.insert(value.indexOf(QLatin1Char('=')), QLatin1String("Changed"));
    }
    return entries;
}

// Gives every name the same value, so flags({"isSelected"}) yields "isSelected=false".
QStringList flags(const QStringList& names, bool value = false) {
    QStringList values;
    for (const QString& name : names) values << name + (value ? QLatin1String("=true") : QLatin1String("=false"));
    return values;
}

// Both the defaults test and the reset test use this list and compare it in order. It therefore
// has to follow the order in which the properties are declared, and a new property belongs at its
// place here, not at the end.
const QStringList keyValues =
    QStringList{"keyIndex=0", "label="} +
    flags({"label_changed", "listenAssignments_changed", "isListenLatchDisabled", "isListenLatchDisabled_changed",
           "isListenLatchDisabled_selected", "isListenKeyRestricted", "isListenKeyRestricted_changed",
           "isListenKeyRestricted_selected", "talkAssignments_changed", "isTalkLatchDisabled",
           "isTalkLatchDisabled_changed", "isTalkLatchDisabled_selected", "isTalkKeyRestricted",
           "isTalkKeyRestricted_changed", "isTalkKeyRestricted_selected", "isSelected"});

// A setting's three values.
QStringList setting(const char* name, const char* value, bool visible) {
    // For example, setting("forceTonesEnabled", "false", true) gives "forceTonesEnabled=false",
    // "forceTonesEnabled_changed=false" and "forceTonesEnabled_visible=true". The changed flag is
    // false in each state the tests expect.
    const QString n = QString::fromLatin1(name);
    return {n + QLatin1Char('=') + QLatin1String(value), n + QLatin1String("_changed=false"),
            n + (visible ? QLatin1String("_visible=true") : QLatin1String("_visible=false"))};
}

// A port's values with the dial-out restriction's visibility and the default
// view mode given: the three states differ only there.
QStringList portValues(bool tifVisible, int viewMode) {
    // The order is that of the port's properties, as the lists are compared entry by entry. Most
    // settings are plain switches; priorityCallVolumeLevel is a number and so starts at "0" rather
    // than "false".
    QStringList values = {"portIndex=0", "pageCount=0", "pendingChangesCount=0"};
    values << setting("setupPageRestrictEnabled", "false", true) << setting("doNotInterruptEnabled", "false", true)
           << setting("keyPanelPrivacyEnabled", "false", true) << setting("keyPanelMirroringEnabled", "false", false)
           << setting("keyLabelsEnabled", "false", false) << setting("remoteAssignmentGainsEnabled", "false", false)
           << setting("forceTonesEnabled", "false", true) << setting("priorityCallVolumeEnabled", "false", false)
           << setting("priorityCallVolumeLevel", "0", false) << setting("portIsTifEnabled", "false", true)
           << setting("tifDialOutRestrictEnabled", "false", tifVisible)
           << setting("defaultViewMode", viewMode ? "1" : "0", true);
    values << "partialRequest=false"
           << "isDeviceViewSupported=false"
           << "updateDeviceView=false";
    return values;
}
// A new port hides the dial-out restriction and starts in the panel type view, while an unbound
// proxy shows the restriction and reads the setup page view. This is why the port needs two lists
// where the other kinds share one.
const QStringList newPortValues = portValues(false, PortDefaultViewMode::BY_PANEL_TYPE);
const QStringList unboundPortValues = portValues(true, PortDefaultViewMode::BY_SETUP_PAGE);

// The lists from here to the tallies serve twice: as they stand for new entities and unbound
// proxies, and passed through announced for resets. Changing a default here changes what both
// tests expect.
const QStringList panelDeviceValues = {"panelType=0",      "typeAsString=",       "usage=0",
                                       "isSoftware=false", "isHiddenPanel=false", "isRightAlignment=false"};
// A new keypanel has index -1, unlike a key or a port, which start at 0, because 0 is a usable
// keypanel and page index. The setup page gap test relies on the same distinction for pages.
const QStringList keyPanelValues = {"keyPanelIndex=-1", "deviceAlphaSize=0", "displayedStartingKeyIndex=0",
                                    "keyCount=0", "changedSetupPage=false"};
const QStringList panelModeValues = {"widgetId=0",    "formFactor=0",  "visibleRows=0",        "visibleColumns=0",
                                     "screenIndex=0", "screenCount=0", "isInspectorOpen=false"};
const QStringList portEditorValues = {"widgetId=0",
                                      "displayMode=0",
                                      "hasSetupPages=false",
                                      "activeSetupPageIndex=-1",
                                      "activeKeyPanelIndex=-1",
                                      "keypanelType=0",
                                      "transferRefusedText=",
                                      "failedReadPort=0"};
const QStringList firmwareValues = {"portIndex=0",           "onlineStatus=false",    "keyPanelType=0",
                                    "keyPanelTypeAsString=", "updateSelection=false", "firmwareVersion="};
const QStringList talliesValues = flags({"isLocalTallyEnabled", "isLocalTallySet", "isLocalTally_changed",
                                         "isRemoteTallyEnabled", "isRemoteTallySet", "isRemoteTally_changed"});

// The case holds factories instead of objects, so each entity and proxy is created inside the
// loop, under the trace that names its kind. The entity is passed as its base type because the
// values are read through the meta-object.
struct DefaultsCase {
    const char* kind;
    std::function<QSharedPointer<Entity>()> make;
    std::function<std::unique_ptr<QObject>()> makeProxy;
    QStringList values;
    QStringList unbound; // what an unbound proxy reads
};

// T is the entity kind and P its QML proxy. The cast to Entity keeps shared ownership, and the
// proxy is created without an id or alias, so it stays unbound.
template <typename T, typename P>
DefaultsCase defaults(const char* kind, const QStringList& values, const QStringList& unbound) {
    return {kind, [] { return T::create().template staticCast<Entity>(); },
            [] { return std::unique_ptr<QObject>(new P); }, values, unbound};
}
// Shorthand for kinds whose unbound proxy reads the same values as a new entity. Port is the one
// kind below that needs the longer form.
template <typename T, typename P>
DefaultsCase defaults(const char* kind, const QStringList& values) {
    return defaults<T, P>(kind, values, values);
}

// A kind with an empty list, such as HardwareKeyPanel, has no plain values of its own beyond the
// base. Its children are still checked for null in the loop.
TEST(PortModelsTest, NewEntitiesAndUnboundProxiesReadTheirDefaults) {
    const QList<DefaultsCase> cases = {
        defaults<KeyActivity, RKeyActivityProxy>("KeyActivity",
                                                 {"keyIndex=0", "talkActive=false", "listenActive=false"}),
        defaults<GainModel, RGainModelProxy>("GainModel", {"portIndex=0", "gainValue=-1"}),
        defaults<PanelDevice, RPanelDeviceProxy>("PanelDevice", panelDeviceValues),
        defaults<KeyAssignment, RKeyAssignmentProxy>(
            "KeyAssignment",
            {"levelIndex=0", "assignmentChanged=false", "isSelected=false", "direction=0", "isEditOpen=false"}),
        defaults<KeyPanelKey, RKeyPanelKeyProxy>("KeyPanelKey", keyValues),
        defaults<KeyPanelKeyCopySelection, RKeyPanelKeyCopySelectionProxy>(
            "KeyPanelKeyCopySelection", {"copiedKeyPanelKeyId=", "keyIndex=0", "portViewModel=0"}),
        defaults<SetupPage, RSetupPageProxy>("SetupPage",
                                             {"setupPageIndex=0", "assignedKeypanelIndex=-1", "pendingChangesCount=0"}),
        defaults<KeyPanel, RKeyPanelProxy>("KeyPanel", keyPanelValues),
        defaults<HardwareKeyPanel, RHardwareKeyPanelProxy>("HardwareKeyPanel", {}),
        defaults<KeyPanelRow, RKeyPanelRowProxy>("KeyPanelRow", {"rowIndex=0"}),
        defaults<KeyPanelDevice, RKeyPanelDeviceProxy>(
            "KeyPanelDevice", {"device_changed=false", "deviceIndex=0", "deviceTypeAsString="}),
        defaults<Port, RPortProxy>("Port", newPortValues, unboundPortValues),
        defaults<PanelModeViewModel, RPanelModeViewModelProxy>("PanelModeViewModel", panelModeValues),
        defaults<PageSearchViewModel, RPageSearchViewModelProxy>("PageSearchViewModel", {}),
        defaults<PortEditorViewModel, RPortEditorViewModelProxy>("PortEditorViewModel", portEditorValues),
        defaults<PropertyEditorViewModel, RPropertyEditorViewModelProxy>(
            "PropertyEditorViewModel", {"widgetId=1", "targetObjectType=0", "isOpen=false"}),
        defaults<KeyPanelFirmware, RKeyPanelFirmwareProxy>("KeyPanelFirmware", firmwareValues),
        defaults<TallyStates, RTallyStatesProxy>("TallyStates", talliesValues),
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto entity = c.make();
        // The whole list is compared, so an added, removed or reordered property fails here even
        // when its value is right.
        EXPECT_EQ(valuesOf(entity.data(), Entity::staticMetaObject), c.values);
        for (QObject* child : objectsOf(entity.data(), Entity::staticMetaObject))
            EXPECT_NE(child, nullptr) << "children and lists are never null";
        // An unbound proxy still has to give QML a value for each property. It has no entity to
        // take lists from, so its object properties read null, the opposite of what a new entity
        // guarantees.
        const auto proxy = c.makeProxy();
        EXPECT_EQ(valuesOf(proxy.get(), QmlEntityProxy::staticMetaObject), c.unbound);
        for (QObject* list : objectsOf(proxy.get(), QmlEntityProxy::staticMetaObject))
            EXPECT_EQ(list, nullptr) << "an unbound proxy offers no list";
    }
}

// The three placeholder devices of a keypanel, and the two keypanels of a
// hardware keypanel, are distinct entities.
TEST(PortModelsTest, PlaceholdersAreDistinctEntities) {
    // The ids go into a set, so its size is 3 only if all of them differ. Two roles sharing one
    // placeholder would leave 2, and a change to one device would then show in the other.
    const auto keyPanel = KeyPanel::create();
    const QSet<QUuid> devices = {keyPanel->configuredKeyPanelId(), keyPanel->detectedKeyPanelId(),
                                 keyPanel->effectiveKeyPanelId()};
    EXPECT_EQ(devices.size(), 3);
    const auto hardware = HardwareKeyPanel::create();
    EXPECT_NE(hardware->lowerRowId(), hardware->upperRowId());
    // Placeholders are nested: a new hardware keypanel has a row, and that row already has a setup
    // page, so the chain can be followed without null checks.
    EXPECT_EQ(hardware->upperRow()->setupPage()->pendingChangesCount(), 0);
}

// Each case gives a kind, a change that moves it away from its defaults, the signals its reset
// must emit and, where something has to survive, a check of that. Values that already stood at
// their default are announced as well: KeyActivity is changed in talkActive alone, yet all three
// signals are expected.
TEST(PortModelsTest, ResetAnnouncesEveryValueOnceAndKeepsEnumerations) {
    const QList<ResetCase> cases = {
        resetCase<KeyActivity>(
            "KeyActivity", [](KeyActivity* a) { a->setTalkActive(true); },
            announced({"keyIndex=0", "talkActive=false", "listenActive=false"})),
        resetCase<GainModel>(
            "GainModel", [](GainModel* g) { g->setGainValue(6); }, announced({"portIndex=0", "gainValue=-1"})),
        resetCase<PanelDevice>(
            "PanelDevice",
            [](PanelDevice* d) {
                // The enumerations are set to other values than a new device has, so the check
                // afterwards can tell a kept value from a default. The string is there to be
                // cleared.
                d->setPanelType(KeyPanelType::KP_MODEL_193);
                d->setUsage(PanelUsage::EXPANSION);
                d->setTypeAsString(QStringLiteral("16-key"));
            },
            announced(panelDeviceValues, {"panelType", "usage"}),
            [](PanelDevice* d) {
                // The type and the usage survive the reset and are left out of the expected
                // signals, so a reset must neither change nor announce them.
                EXPECT_EQ(d->panelType(), KeyPanelType::KP_MODEL_193);
                EXPECT_EQ(d->usage(), PanelUsage::EXPANSION);
            }),
        resetCase<KeyAssignment>(
            "KeyAssignment",
            [](KeyAssignment* a) {
                // The direction survives a reset, so it is missing from the expected signals,
                // while the level index and the two flags go back to 0 and false.
                a->setDirection(KeyAssignmentLevelDirection::LISTEN);
                a->setLevelIndex(2);
                a->setAssignmentChanged(true);
                a->setIsEditOpen(true);
            },
            announced({"levelIndex=0", "assignmentChanged=false", "isSelected=false", "isEditOpen=false"}),
            [](KeyAssignment* a) { EXPECT_EQ(a->direction(), KeyAssignmentLevelDirection::LISTEN); }),
        resetCase<KeyPanelKey>(
            "KeyPanelKey",
            [](KeyPanelKey* k) {
                k->setKeyIndex(5);
                k->setLabel(QStringLiteral("CAM1"));
                k->setIsTalkKeyRestricted_selected(true);
                // The list is flushed while the key is being changed, before the log starts
                // watching. The reset then has to leave the row in place: it restores values and
                // does not empty lists.
                k->talkAssignments()->add(KeyAssignment::create());
                k->talkAssignments()->flushUpdate();
            },
            announced(keyValues), [](KeyPanelKey* k) { EXPECT_EQ(k->talkAssignments()->count(), 1); }),
        resetCase<KeyPanelKeyCopySelection>(
            "KeyPanelKeyCopySelection", [](KeyPanelKeyCopySelection* s) { s->setPortViewModel(-1); },
            announced({"copiedKeyPanelKeyId=", "keyIndex=0", "portViewModel=0"})),
        resetCase<SetupPage>(
            "SetupPage",
            [](SetupPage* p) {
                // The page index returns to 0, but the assigned keypanel returns to -1, which
                // stands for none. The key added here has to remain.
                p->setSetupPageIndex(3);
                p->keyPanelKeys()->add(KeyPanelKey::create());
                p->keyPanelKeys()->flushUpdate();
            },
            announced({"setupPageIndex=0", "assignedKeypanelIndex=-1", "pendingChangesCount=0"}),
            [](SetupPage* p) { EXPECT_EQ(p->keyPanelKeys()->count(), 1); }),
        resetCase<KeyPanel>(
            "KeyPanel",
            [](KeyPanel* k) {
                // The alpha size is an enumeration and survives; the key count is an ordinary
                // number and goes back to 0. The activity list keeps its row.
                k->setDeviceAlphaSize(AlphaSize::_8);
                k->setKeyCount(32);
                k->keyActivitys()->add(KeyActivity::create());
                k->keyActivitys()->flushUpdate();
            },
            announced(keyPanelValues, {"deviceAlphaSize"}),
            [](KeyPanel* k) {
                EXPECT_EQ(k->deviceAlphaSize(), AlphaSize::_8);
                EXPECT_EQ(k->keyActivitys()->count(), 1);
            }),
        resetCase<HardwareKeyPanel>("HardwareKeyPanel", [](HardwareKeyPanel*) {}, {}),
        resetCase<KeyPanelRow>(
            "KeyPanelRow", [](KeyPanelRow* r) { r->setRowIndex(2); }, announced({"rowIndex=0"})),
        resetCase<KeyPanelDevice>(
            "KeyPanelDevice", [](KeyPanelDevice* d) { d->setDeviceIndex(4); },
            announced({"device_changed=false", "deviceIndex=0", "deviceTypeAsString="})),
        resetCase<Port>(
            "Port",
            [](Port* p) {
                // A port is changed in each sort of value: its index, an enumeration, a visibility
                // flag, a level and a list. The view mode is set to the one a new port does not
                // have, so finding it afterwards shows that the reset left it alone.
                p->setPortIndex(17);
                p->setDefaultViewMode(PortDefaultViewMode::BY_SETUP_PAGE);
                p->setKeyLabelsEnabled_visible(true);
                p->setPriorityCallVolumeLevel(12);
                p->setupPages()->add(SetupPage::create());
                p->setupPages()->flushUpdate();
            },
            // A reset port offers the dial-out restriction, which a new one hides.
            announced(portValues(true, 0), {"defaultViewMode"}),
            [](Port* p) {
                // Visibility is written by the reset even where that differs from a new port, so a
                // reset port and a new port are not interchangeable.
                EXPECT_EQ(p->defaultViewMode(), PortDefaultViewMode::BY_SETUP_PAGE);
                EXPECT_TRUE(p->tifDialOutRestrictEnabled_visible());
                EXPECT_EQ(p->setupPages()->count(), 1);
            }),
        resetCase<PanelModeViewModel>(
            "PanelModeViewModel",
            [](PanelModeViewModel* m) {
                // The form factor is kept and not announced; the screen count of 3 is announced as
                // 0.
                m->setFormFactor(FormFactorType::KINTREL_MOBILE_APP);
                m->setScreenCount(3);
            },
            announced(panelModeValues, {"formFactor"}),
            [](PanelModeViewModel* m) { EXPECT_EQ(m->formFactor(), FormFactorType::KINTREL_MOBILE_APP); }),
        resetCase<PageSearchViewModel>("PageSearchViewModel", [](PageSearchViewModel*) {}, {}),
        resetCase<PortEditorViewModel>(
            "PortEditorViewModel",
            [](PortEditorViewModel* m) {
                // The display mode survives, so a reset editor stays in the view it was in, while
                // its widget id goes from 3 back to 0.
                m->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
                m->setWidgetId(3);
            },
            announced(portEditorValues, {"displayMode"}),
            [](PortEditorViewModel* m) { EXPECT_EQ(m->displayMode(), PortEditorDisplayMode::DEVICE_VIEW_MODE); }),
        resetCase<PropertyEditorViewModel>(
            "PropertyEditorViewModel",
            [](PropertyEditorViewModel* m) {
                // The widget id of this kind resets to 1, not 0 as in the port editor. The target
                // type survives and is absent from the expected signals.
                m->setTargetObjectType(PropertyEditorViewModelTargetObjectType::AGRP);
                m->setWidgetId(4);
            },
            announced({"widgetId=1", "isOpen=false"}),
            [](PropertyEditorViewModel* m) {
                EXPECT_EQ(m->targetObjectType(), PropertyEditorViewModelTargetObjectType::AGRP);
            }),
        resetCase<KeyPanelFirmware>(
            "KeyPanelFirmware",
            [](KeyPanelFirmware* f) {
                // The type code is kept although typeAsString, the text that goes with it, is
                // announced as cleared. A reader of a reset firmware entry can therefore find a
                // type without its text.
                f->setKeyPanelType(KeyPanelType::KP_MODEL_201);
                f->setFirmwareVersion(QStringLiteral("2.1"));
            },
            announced(firmwareValues, {"keyPanelType"}),
            [](KeyPanelFirmware* f) { EXPECT_EQ(f->keyPanelType(), KeyPanelType::KP_MODEL_201); }),
        resetCase<TallyStates>(
            "TallyStates", [](TallyStates* t) { t->setIsRemoteTallySet(true); }, announced(talliesValues)),
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The change comes before the log is attached, so the setters' own signals are not
        // recorded. Attaching the log first would put them ahead of those of the reset and fail
        // the comparison.
        c.disturb();
        SignalLog log;
        log.watch(c.entity.data(), Entity::staticMetaObject);
        c.reset();
        // Lists are compared exactly: a signal sent twice, left out or sent in another order fails
        // the case. Each entry also carries the value, so a signal that reports the old value
        // fails too.
        EXPECT_EQ(log.entries(), c.announced);
        c.checkKept();
    }
}

// Every entity of the object tree below an entity's children and lists.
QStringList snapshot(const QObject& object) {
    // Records the object's own values and looks one level down. A child entity adds its id and
    // values, so a replaced child shows even if its values are equal; a list adds its row count,
    // not its rows. Entities further down are covered because the shared list holds each attached
    // one and gets a snapshot for each.
    QStringList values = valuesOf(&object, Entity::staticMetaObject);
    for (QObject* child : objectsOf(&object, Entity::staticMetaObject)) {
        if (auto* entity = qobject_cast<Entity*>(child))
            values << entity->getId().toString() << valuesOf(entity, Entity::staticMetaObject);
        else if (auto* list = qobject_cast<QAbstractItemModel*>(child))
            values << QString::number(list->rowCount());
    }
    return values;
}

// A holder pointed at entities of the context: its reset leaves them as they
// were and the holder falls back to placeholders of its own.
struct Holder {
    // The shared pointer keeps the holder alive, which the reset function depends on, as it
    // captures a raw pointer.
    QSharedPointer<Entity> entity;
    std::function<void()> reset;
};

template <typename T>
Holder holder(const QSharedPointer<T>& entity) {
    // The raw pointer keeps the concrete type, so the reset of T is called even though the entity
    // is stored as its base. The function must not be called after the Holder has gone.
    return {entity.template staticCast<Entity>(), [raw = entity.data()] { raw->reset(); }};
}

// The function builds a holder in the given context and appends each attached entity to the list.
// The test supplies a fresh context and list for every case, so nothing carries over.
struct SwapCase {
    const char* kind;
    std::function<Holder(EntityContext&, QList<QSharedPointer<Entity>>&)> point;
};

template <typename T>
QSharedPointer<T> attached(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    // The entity is recorded before its values are set, which is fine because the list holds
    // pointers and the snapshots are taken once the whole case is built.
    auto entity = context.createAndAttach<T>();
    shared << entity;
    return entity;
}

// A real page of a port, filled as the responses fill one.
QSharedPointer<SetupPage> realPage(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    // Each value differs from the default of 0, -1 and 0, so a reset that reached the page would
    // change all three.
    auto page = attached<SetupPage>(context, shared);
    page->setSetupPageIndex(3);
    page->setAssignedKeypanelIndex(1);
    page->setPendingChangesCount(2);
    return page;
}

QSharedPointer<KeyPanel> realKeyPanel(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    auto keyPanel = attached<KeyPanel>(context, shared);
    keyPanel->setKeyPanelIndex(1);
    keyPanel->setKeyCount(32);
    // The page is created through the same helper, so it lands in the shared list too. One device
    // fills both the configured and the effective role, as two holders of one entity would, and
    // the detected role keeps its placeholder.
    keyPanel->setSetupPage(realPage(context, shared));
    auto device = attached<PanelDevice>(context, shared);
    device->setTypeAsString(QStringLiteral("32-key"));
    keyPanel->setConfiguredKeyPanel(device);
    keyPanel->setEffectiveKeyPanel(device);
    return keyPanel;
}

QSharedPointer<KeyAssignmentResource> realResource(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    // The index is set to 7 so that a reset of the resource would show.
    auto resource = attached<KeyAssignmentResource>(context, shared);
    resource->setKeyAssignmentIndex(7);
    return resource;
}

QSharedPointer<Port> realPort(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    // The port detail is a second attached entity, so resetting the port also tests that the
    // detail it points at is left alone.
    auto port = attached<Port>(context, shared);
    port->setPortIndex(7);
    port->setKeyLabelsEnabled(true);
    port->setPortDetail(realResource(context, shared));
    return port;
}

// The gain and the activity are attached entities that several keys can point at. Resetting one
// key must not clear them: the gain has to stay at 6 and not fall to -1.
QSharedPointer<KeyPanelKey> realKey(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    auto key = attached<KeyPanelKey>(context, shared);
    key->setKeyIndex(4);
    key->setLabel(QStringLiteral("IFB"));
    auto gain = attached<GainModel>(context, shared);
    gain->setPortIndex(2);
    gain->setGainValue(6);
    key->setGainModel(gain);
    auto activity = attached<KeyActivity>(context, shared);
    activity->setKeyIndex(4);
    activity->setTalkActive(true);
    key->setKeyActivity(activity);
    return key;
}

// The assignment is level 1 and points at a resource of its own, which is what must survive when
// the assignment is reset.
QSharedPointer<KeyAssignment> realAssignment(EntityContext& context, QList<QSharedPointer<Entity>>& shared) {
    auto assignment = attached<KeyAssignment>(context, shared);
    assignment->setLevelIndex(1);
    assignment->setKeyAssignmentResource(realResource(context, shared));
    return assignment;
}

// In the first four cases the holder is itself attached to the context; in the others it is
// created on its own and only what it points at is attached. The loop below handles both in the
// same way.
TEST(PortModelsTest, ResetsNeverReachSharedEntities) {
    const QList<SwapCase> cases = {
        {"Port", [](EntityContext& c, QList<QSharedPointer<Entity>>& s) { return holder(realPort(c, s)); }},
        {"KeyPanel", [](EntityContext& c, QList<QSharedPointer<Entity>>& s) { return holder(realKeyPanel(c, s)); }},
        {"KeyPanelKey", [](EntityContext& c, QList<QSharedPointer<Entity>>& s) { return holder(realKey(c, s)); }},
        {"KeyAssignment",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) { return holder(realAssignment(c, s)); }},
        {"HardwareKeyPanel",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             // Each call makes a new keypanel with its own page and device, so the two rows share
             // nothing and both are checked.
             auto hardware = HardwareKeyPanel::create();
             hardware->setLowerRow(realKeyPanel(c, s));
             hardware->setUpperRow(realKeyPanel(c, s));
             return holder(hardware);
         }},
        {"PortEditorViewModel",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             auto editor = PortEditorViewModel::create();
             editor->setActivePort(realPort(c, s));
             editor->setActiveSetupPage(realPage(c, s));
             editor->setActiveKeyPanel(realKeyPanel(c, s));
             // The panel mode is attached and so counts as shared, although it points at a key
             // itself. Resetting the editor must drop it without resetting it: its screen count
             // stays 2 and its inspector key stays set.
             auto panelMode = attached<PanelModeViewModel>(c, s);
             panelMode->setScreenCount(2);
             panelMode->setInspectorKey(realKey(c, s));
             editor->setPanelModeViewModel(panelMode);
             return holder(editor);
         }},
        {"PanelModeViewModel",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             auto panelMode = PanelModeViewModel::create();
             // Here the panel mode is the holder, so its own values may change, while the key and
             // the assignment it inspects may not.
             panelMode->setInspectorKey(realKey(c, s));
             panelMode->setInspectorKeyAssignment(realAssignment(c, s));
             return holder(panelMode);
         }},
        {"PropertyEditorViewModel",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             auto editor = PropertyEditorViewModel::create();
             // The editor points at an entity of six kinds, and each gets at least one value other
             // than its default. Without one, a reset that reached the entity would leave no trace
             // in the snapshot.
             editor->setPort(realPort(c, s));
             editor->setResource(realResource(c, s));
             auto input = attached<InputAlphaResource>(c, s);
             input->setAlpha_4(QStringLiteral("MIC1"));
             editor->setInputAlpha(input);
             auto item = attached<IntercomManagerItemViewModel>(c, s);
             item->setChangeCount(3);
             editor->setImViewModel(item);
             auto tallies = attached<TallyStates>(c, s);
             tallies->setIsLocalTallySet(true);
             editor->setTallies(tallies);
             auto group = attached<AssignmentGroupResource>(c, s);
             group->setKeyAssignmentIndex(2);
             editor->setAgrpResource(group);
             return holder(editor);
         }},
        {"PageSearchViewModel",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             auto entry = PageSearchViewModel::create();
             // The entry holds nothing but references, so its reset announces no values and the
             // swap back to placeholders is all there is to see.
             entry->setKeyPanelKey(realKey(c, s));
             entry->setKeyAssignment(realAssignment(c, s));
             entry->setSetupPage(realPage(c, s));
             entry->setKeyPanel(realKeyPanel(c, s));
             return holder(entry);
         }},
        {"KeyPanelFirmware",
         [](EntityContext& c, QList<QSharedPointer<Entity>>& s) {
             auto firmware = KeyPanelFirmware::create();
             // The firmware entry has a single reference, the resource of its port.
             firmware->setKeyAssignmentResource(realResource(c, s));
             return holder(firmware);
         }},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EntityContext context;
        QList<QSharedPointer<Entity>> shared;
        const Holder pointed = c.point(context, shared);
        // An attached holder is in the list as well, and its own values are meant to change, so it
        // is taken out before the snapshots. For the key case this leaves the gain and the
        // activity. For a holder that was not attached, nothing is removed.
        shared.removeAll(pointed.entity);
        QList<QStringList> before;
        QSet<QObject*> sharedObjects;
        for (const auto& entity : shared) {
            // Snapshots are stored at the same positions as the entities, so the list must not
            // change between here and the comparison by index.
            before << snapshot(*entity);
            sharedObjects.insert(entity.data());
        }
        pointed.reset();
        for (qsizetype i = 0; i < shared.size(); ++i)
            EXPECT_EQ(snapshot(*shared.at(i)), before.at(i)) << shared.at(i)->metaObject()->className();
        // Unchanged entities are half of the rule; the holder must also have let go of them. Its
        // children are compared by address with the shared objects, so a reference that stayed in
        // place fails even though nothing was wiped.
        for (QObject* child : objectsOf(pointed.entity.data(), Entity::staticMetaObject))
            EXPECT_FALSE(sharedObjects.contains(child)) << "the holder went back to its own placeholder";
    }
}

// An index of -1 stands for a keypanel without a page.
struct GapCase {
    std::vector<int> pageIndexes; // of the keypanels, in list order
    bool gap;
};

// In {0, -1, -1, 5} the two pageless keypanels stand before the one with page 5, so there is a
// gap. In {2, -1} nothing with a page follows, so there is none. {0, 1} shows that page 0 counts
// as a page, and the empty list that a port without keypanels has no gap.
TEST(PortModelsTest, SetupPageGapIsAPagelessKeypanelBeforeOneWithAPage) {
    const QList<GapCase> cases = {
        {{-1, 2}, true}, {{2, -1}, false}, {{-1, -1}, false}, {{0, 1}, false}, {{}, false}, {{0, -1, -1, 5}, true},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pageIndexes));
        const auto port = Port::create();
        // Every keypanel gets a page entity, even a pageless one, whose page has index -1. Whether
        // there is a page is thus read from the index and not from a null pointer.
        for (const int index : c.pageIndexes) {
            auto keyPanel = KeyPanel::create();
            auto page = SetupPage::create();
            page->setSetupPageIndex(index);
            keyPanel->setSetupPage(page);
            port->keyPanels()->add(keyPanel);
        }
        EXPECT_EQ(port->hasSetupPageGap(), c.gap);
    }
}

TEST(PortModelsTest, KeyPanelTypeNamesEveryCodeButTheGapsByItsRule) {
    const QMetaEnum types = QMetaEnum::fromType<KeyPanelType::Type>();
    // The count agrees with the gaps tested below: codes 0 to 57, 64 to 253 and 256 to 300 make 58
    // + 190 + 45 = 293.
    EXPECT_EQ(types.keyCount(), 293);
    const QList<std::pair<const char*, int>> named = {
        {"KP_UNKNOWN", 0},     {"KP_NONE", 1},        {"KP_VIRTUAL", 2},    {"KP_TRUNK", 3},
        {"KP_CAMERA", 46},     {"KP_NONDATA", 47},    {"KP_IFBPORT", 48},   {"KP_NONE_K", 108},
        {"KP_STAGE_ANN", 256}, {"KP_PGM_INPUT", 257}, {"KP_TIE_LINE", 258}, {"KP_2W_PORT", 259},
        {"KP_MODEL_4", 4},     {"KP_MODEL_57", 57},   {"KP_MODEL_64", 64},  {"KP_MODEL_193", 193},
        {"KP_MODEL_253", 253}, {"KP_MODEL_300", 300}};
    // keyToValue gives -1 for a name it does not know, and no expected code is -1, so a missing
    // name fails instead of passing by chance.
    for (const auto& [key, code] : named) EXPECT_EQ(types.keyToValue(key), code) << key;
    // These are the edges of the two gaps and the first code past the last named one. valueToKey
    // returns null for a code without a name.
    for (const int code : {58, 63, 254, 255, 301}) EXPECT_EQ(types.valueToKey(code), nullptr) << code;
    // The comparison is strict, so it also rules out two names for one code.
    for (int i = 1; i < types.keyCount(); ++i) EXPECT_LT(types.value(i - 1), types.value(i)) << "ascending codes";

    // A code without a name is stored as it came.
    const auto device = PanelDevice::create();
    // The code 60 lies in the gap between 57 and 64. It is read back through the property system
    // as a number, because it has no name to compare.
    device->setPanelType(static_cast<KeyPanelType::Type>(60));
    EXPECT_EQ(device->property("panelType").toInt(), 60);
}

// The notify signals of the proxies' lists are named after one element.
TEST(PortModelsTest, ProxyListsNotifyUnderSingularNames) {
    // The tails follow the order in which the signals are declared. For a list property such as
    // setupPages, the signal is setupPageChanged and not setupPagesChanged, so code connecting by
    // name has to use the singular.
    const QList<std::pair<const QMetaObject*, QStringList>> cases = {
        {&RPortProxy::staticMetaObject,
         {"setupPageChanged", "keyPanelChanged", "hardwareKeyPanelChanged", "portVolumeChanged",
          "partyLineVolumeChanged"}},
        {&RKeyPanelKeyProxy::staticMetaObject, {"listenAssignmentChanged", "talkAssignmentChanged"}},
        {&RKeyPanelProxy::staticMetaObject, {"keyActivityChanged"}},
        {&RSetupPageProxy::staticMetaObject, {"keyPanelKeyChanged"}},
        {&RPanelModeViewModelProxy::staticMetaObject,
         {"keyPanelChanged", "keyPanelRowChanged", "allKeyPanelKeyChanged"}},
        {&RPortEditorViewModelProxy::staticMetaObject, {"pageSearchViewModelChanged"}},
        {&RKeyPanelDeviceProxy::staticMetaObject, {"keyPanelChanged"}},
    };
    for (const auto& [meta, tail] : cases) {
        SCOPED_TRACE(meta->className());
        QStringList signalNames;
        // methodCount of the base includes inherited methods, so the walk starts with the proxy's
        // own. Slots and invokable methods are skipped.
        for (int i = QmlEntityProxy::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                signalNames << QString::fromLatin1(meta->method(i).name());
        // The last signals are compared, as many as the tail has names. The list signals come
        // after those of the plain values, which this test leaves unchecked.
        EXPECT_EQ(signalNames.mid(signalNames.size() - tail.size()), tail);
    }
    // Equal property counts mean these two proxies add nothing to the base: their references are
    // not offered to QML as properties.
    EXPECT_EQ(RHardwareKeyPanelProxy::staticMetaObject.propertyCount(),
              QmlEntityProxy::staticMetaObject.propertyCount());
    EXPECT_EQ(RPageSearchViewModelProxy::staticMetaObject.propertyCount(),
              QmlEntityProxy::staticMetaObject.propertyCount());
}

TEST(PortModelsTest, ApplicationStateProxyOffersAllTwentyFiveLists) {
    // The comma expression runs the registration when control first reaches this line, and the
    // static keeps it from running again if the test is repeated in one process.
    static const bool registered = (registerEntityTypes(), true);
    (void)registered;
    QQmlEngine engine;
    EntityContext context;
    // The proxy finds entities through its QML context, so the provider has to be in the root
    // context, and the state attached under its alias, before the proxy completes.
    QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
    const auto state = context.createAndAttachWithAlias<ApplicationState>(QStringLiteral("appState"));

    // The proxy is declared after the engine and the context, so it is destroyed before both. As
    // it is created in C++ it has no QML context until it is given one on the next line.
    RApplicationStateProxy proxy;
    QQmlEngine::setContextForObject(&proxy, engine.rootContext());
    proxy.entityAlias(QStringLiteral("appState"));
    SignalLog log;
    // The log is attached before the proxy completes, since the announcements expected below come
    // from binding to the state. Attached later, it would miss them.
    log.watch(&proxy, QmlEntityProxy::staticMetaObject);
    // The QML engine makes these two calls for objects it creates itself. For this one the test
    // makes them, in the same order.
    proxy.classBegin();
    proxy.componentComplete();

    // The names and their order are written out because the loop below takes both from the
    // meta-object; this list is what they are checked against.
    const QStringList lists = {"availableIntercoms",
                               "intercomManagerItemViewModels",
                               "inputAlphaResources",
                               "agrpResources",
                               "keyPanelKeyCopySelections",
                               "portEditorKeyAssignmentSelectionModels",
                               "imKeyAssignmentSelectionModels",
                               "matrixResources",
                               "resourceSearchTerms",
                               "portEditorViewModels",
                               "propertyEditorVms",
                               "partyLineEditorVms",
                               "specialListEditorVms",
                               "ifbEditorVms",
                               "ifbSpecialListEditorVms",
                               "assignmentGroupEditorVms",
                               "nameEditorVms",
                               "intercomFrameModels",
                               "intercomFrameVms",
                               "intercomFrameSetupVms",
                               "redundantFrameModels",
                               "redundantFrameWarnings",
                               "panelModeVms",
                               "keyPanelFirmwares",
                               "nameModels"};
    const QMetaObject* meta = proxy.metaObject();
    QStringList offered, signals_;
    for (int p = QmlEntityProxy::staticMetaObject.propertyCount(); p < meta->propertyCount(); ++p) {
        const QMetaProperty property = meta->property(p);
        offered << QString::fromLatin1(property.name());
        QObject* list = property.read(&proxy).value<QObject*>();
        EXPECT_NE(list, nullptr) << property.name();
        // The proxy must hand out the very list the state holds, not a copy, so the two are
        // compared by address under the same property name.
        EXPECT_EQ(list, state->property(property.name()).value<QObject*>()) << property.name();
        // A list has no printable value, so its log entry is the signal name followed by "=" and
        // nothing else.
        signals_ << QString::fromLatin1(property.notifySignal().name()) + QLatin1Char('=');
    }
    EXPECT_EQ(offered, lists);
    EXPECT_EQ(log.entries(), signals_) << "each list announced once, in order";
    // The expected signals are taken from the meta-object, so the comparison above holds for any
    // spelling. These two fix the spelling: position 16 is nameEditorVms, whose signal starts with
    // a capital, and position 22 is panelModeVms, whose signal does not.
    EXPECT_EQ(signals_.at(16), QStringLiteral("NameEditorVmChanged="));
    EXPECT_EQ(signals_.at(22), QStringLiteral("panelModeVmChanged="));
}

} // namespace port_models_test
} // namespace tavro_desktopclient
