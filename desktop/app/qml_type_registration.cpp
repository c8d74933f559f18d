/*
 * Fills the QML type registry with the C++ and QML types the views import, in two stages.
 * registerQmlTypes runs while the application gets ready, whether or not a window follows, and
 * covers the entities, proxy models and adapters. registerStyleSingletons runs from the main
 * window's loading, just before the QML is read. Nothing is kept here: both write to Qt's
 * process-wide registry, so what matters is that they run before the QML that imports these
 * modules.
 */
#include "desktop/app/qml_type_registration.h"

#include "desktop/app/adapters/qml_alpha_utility_adapter.h"
#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/app/adapters/qml_dialog_turns_adapter.h"
#include "desktop/app/adapters/qml_drag_adapter.h"
#include "desktop/app/adapters/qml_file_path_adapter.h"
#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"
#include "desktop/app/adapters/qml_selection_adapter.h"
#include "desktop/app/adapters/qml_setup_page_adapter.h"
#include "desktop/app/adapters/qml_table_view_selection_adapter.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/entity_registration.h"
#include "desktop/models/intercom_list_proxy_models.h"
#include "desktop/models/key_assignment_filter_proxy_models.h"
#include "desktop/models/member_search_proxy_models.h"
#include "desktop/models/member_sort_proxy_models.h"
#include "desktop/models/name_table_proxy_models.h"
#include "desktop/models/outside_text.h"

#include <QQmlEngine>
#include <QUrl>

namespace tavro_desktopclient {
namespace {

// The dock widget is known to QML as a value type here too; docks are
// declared through the docking layer's own module.
constexpr auto dockWidgetModule = "Ardo.DockWidget";

} // namespace

// Each class names itself (QML_ELEMENT, QML_NAMED_ELEMENT, QML_UNCREATABLE),
// as the modules' type descriptions that check the views do; the calls keep
// the order of the registration tables.
void registerQmlTypes() {
    registerEntityTypes();

    // One call puts the whole list into App.Component under major version 1, so a further proxy
    // model joins the module by being added here, with its QML name declared in its own class.
    qmlRegisterTypesAndRevisions<
        AvailableIntercomSearchProxyModel, AssignableResourceSearchProxyModel, AssignableResourceFilterProxyModel,
        MatrixFilterProxyModel, AssignmentGroupSearchProxyModel, DeviceTypeKeyAssignmentFilterProxyModel,
        ListenKeyAssignmentFilterProxyModel, KeyAssignmentFilterProxyModel,
        MatrixResourceTrunkMasterDefinedFilterProxyModel, KeySearchProxyModel, PartyLineSearchProxyModel,
        MemberListSearchProxyModel, KeyPanelSearchProxyModel, MemberListSortProxyModel, PartyLineSortProxyModel,
        FrameFilterProxyModel, IntercomConnectionListSortProxyModel, NameResourceTypeFilterProxyModel,
        NameDuplicateFilterProxyModel, NameSearchProxyModel, WorkspaceListSortProxyModel>("App.Component", 1);

    // The string is the module name that QML files write in their import, so changing it here
    // breaks those imports even though the C++ still builds.
    qmlRegisterTypesAndRevisions<QmlClipboardAdapter>("ClipboardAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlDragAdapter>("DragAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlSelectionAdapter>("SelectionAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlSetupPageAdapter>("SetupPageAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlAlphaUtilityAdapter>("AlphaUtilityAdapter", 1);
    // Here the QML name is passed by hand, unlike in the calls around it. QML can name the type,
    // for instance for a property, but creating one in QML fails with the message given.
    qmlRegisterUncreatableType<ardo::docking::DockWidget>(dockWidgetModule, 1, 0, "DockWidget",
                                                          QStringLiteral("Declare docks through Ardo.Docking"));
    qmlRegisterTypesAndRevisions<QmlTableViewSelectionAdapter>("TableViewSelectionAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlNameTableViewItemSelectionModel>("NameTableViewItemSelectionModel", 1);
    qmlRegisterTypesAndRevisions<QmlFilePathAdapter>("FilePathAdapter", 1);
    qmlRegisterTypesAndRevisions<QmlDialogTurnsAdapter>("DialogTurnsAdapter", 1);
}

// A start without a user interface never gets here, since only loadMainWindow calls this.
void registerStyleSingletons() {
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
    qmlRegisterTypesAndRevisions<OutsideText>("App.OutsideText", 1);
}

} // namespace tavro_desktopclient
