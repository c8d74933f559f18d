#pragma once
// The key formats of the clipboard and the drag board, written and read by
// QmlClipboardAdapter and QmlDragAdapter alike. Clipboard and drag data come
// from outside the program: readers take a payload as it is and never trust
// it further (a number that is not exactly a decimal int32 reads as 0); the
// paste and drop handlers that use the id lists bound and check them.

#include <QString>
#include <QStringList>

class QMimeData;

namespace tavro_desktopclient {
class KeyAssignmentResourceCopySelectionProxyListModel;
class KeyPanelKeyCopySelectionProxyListModel;
} // namespace tavro_desktopclient

namespace mime_formats {

inline constexpr auto keyAssignmentResource = "application/x.key-assignment-resource";
inline constexpr auto keyPanelKey = "application/x.key-panel-key";
inline constexpr auto sourceRole = "application/x.source-role";
inline constexpr auto sourceMatrixIndex = "application/x.source-matrixIndex";
inline constexpr auto sourceIndex = "application/x.source-index";
inline constexpr auto sourcePortIndex = "application/x.source-portIndex";
inline constexpr auto sourceKeyPanelKeyIndex = "application/x.source-key-panel-key-index";
inline constexpr auto sourceWidgetIndex = "application/x.source-widget-index";
inline constexpr auto sourceTalkKey = "application/x.source-talk-key";
inline constexpr auto sourceTalkLevel = "application/x.source-talk-level";

void setNumber(QMimeData& data, const char* format, int value);
void setText(QMimeData& data, const char* format, const QString& text);

// "" when the format is absent (or there is no data).
QString text(const QMimeData* data, const char* format);
// The text before the first ",".
QString firstOfList(const QMimeData* data, const char* format);
// -1 when absent; 0 unless the whole payload is a decimal int32.
int number(const QMimeData* data, const char* format);
bool has(const QMimeData* data, const char* format);
// Strict decimal int32 of a whole payload, or 0.
int parseNumber(const QByteArray& payload);

// Sorts the copy selections in place (resources by page, key, layer; keys
// by key) and writes the ids of the entries of editor `widgetId` (or of
// any editor, -1): the resource list always, the key list when not empty.
void writeCopySelection(QMimeData& data, tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                        tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds, int widgetId);

} // namespace mime_formats
