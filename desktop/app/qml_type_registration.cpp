#include "desktop/app/qml_type_registration.h"

#include "desktop/app/adapters/qml_alpha_utility_adapter.h"
#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/app/adapters/qml_drag_adapter.h"
#include "desktop/app/adapters/qml_file_path_adapter.h"
#include "desktop/app/adapters/qml_name_table_view_item_selection_model.h"
#include "desktop/app/adapters/qml_selection_adapter.h"
#include "desktop/app/adapters/qml_setup_page_adapter.h"
#include "desktop/app/adapters/qml_table_view_selection_adapter.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/entity_registration.h"
#include "desktop/models/entity_type_registration.h"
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

constexpr auto componentModule = "App.Component";
// The dock widget is known to QML as a value type here; docks are declared
// through the docking layer's own module.
constexpr auto dockWidgetModule = "Ardo.DockWidget";

template <class... Models>
void registerComponents() {
    (qmlRegisterType<Models>(componentModule, 1, 0, entityTypeName<Models>().constData()), ...);
}

} // namespace

void registerQmlTypes() {
    registerEntityTypes();

    registerComponents<AvailableIntercomSearchProxyModel, AssignableResourceSearchProxyModel,
                       AssignableResourceFilterProxyModel, MatrixFilterProxyModel, AssignmentGroupSearchProxyModel,
                       DeviceTypeKeyAssignmentFilterProxyModel, ListenKeyAssignmentFilterProxyModel,
                       KeyAssignmentFilterProxyModel, MatrixResourceTrunkMasterDefinedFilterProxyModel,
                       KeySearchProxyModel, PartyLineSearchProxyModel, MemberListSearchProxyModel,
                       KeyPanelSearchProxyModel, MemberListSortProxyModel, PartyLineSortProxyModel,
                       FrameFilterProxyModel, IntercomConnectionListSortProxyModel, NameResourceTypeFilterProxyModel,
                       NameDuplicateFilterProxyModel, NameSearchProxyModel, WorkspaceListSortProxyModel>();

    qmlRegisterType<QmlClipboardAdapter>("ClipboardAdapter", 1, 0, "QClipboard");
    qmlRegisterType<QmlDragAdapter>("DragAdapter", 1, 0, "QDrag");
    qmlRegisterType<QmlSelectionAdapter>("SelectionAdapter", 1, 0, "QSelection");
    qmlRegisterType<QmlSetupPageAdapter>("SetupPageAdapter", 1, 0, "QSetupPage");
    qmlRegisterType<QmlAlphaUtilityAdapter>("AlphaUtilityAdapter", 1, 0, "QAlphaUtility");
    qmlRegisterUncreatableType<ardo::docking::DockWidget>(dockWidgetModule, 1, 0, "DockWidget",
                                                          QStringLiteral("Declare docks through Ardo.Docking"));
    qmlRegisterType<QmlTableViewSelectionAdapter>("TableViewSelectionAdapter", 1, 0, "QTableViewSelection");
    qmlRegisterType<QmlNameTableViewItemSelectionModel>("NameTableViewItemSelectionModel", 1, 0,
                                                        "QNameTableViewItemSelectionModel");
    qmlRegisterType<QmlFilePathAdapter>("FilePathAdapter", 1, 0, "QFilePathAdapter");
}

void registerStyleSingletons() {
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
    qmlRegisterSingletonType<OutsideText>("App.OutsideText", 1, 0, "OutsideText",
                                          [](QQmlEngine* engine, QJSEngine*) { return new OutsideText(engine); });
}

} // namespace tavro_desktopclient
