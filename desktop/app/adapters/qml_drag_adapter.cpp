/*
 * Keeps the data of a drag inside the program on one shared QDrag, which serves as a container
 * only. A drag source calls one of the two setters, which build a new QMimeData with the ids and
 * the place they came from and give it to the board. A drop area, through the same or another
 * adapter instance, then reads the single values back by format. The adapter itself holds no
 * state, so the last setter called wins for all instances.
 */
#include "desktop/app/adapters/qml_drag_adapter.h"

#include "desktop/app/adapters/mime_formats.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>

#include <memory>

QmlDragAdapter::QmlDragAdapter(QObject* parent) : QObject(parent) {}

// Made on first use as a child of the application, which deletes it. The QPointer turns null when
// that happens, so a later call sees no board and makes a new one instead of using a dangling
// pointer.
QDrag* QmlDragAdapter::board() {
    static QPointer<QDrag> shared;
    if (!shared) shared = new QDrag(QCoreApplication::instance());
    return shared;
}

namespace {

// The part of the data that both setters share: where the drag began. The flag is stored as the
// number 1 or 0 because setNumber carries it, and getIsTalkKey turns it back.
void writeDragSource(QMimeData& data, int sourceKeyPanelIndex, int sourceWidgetIndex, bool isTalkKey,
                     int sourceTalkLevel) {
    mime_formats::setNumber(data, mime_formats::sourceKeyPanelKeyIndex, sourceKeyPanelIndex);
    mime_formats::setNumber(data, mime_formats::sourceWidgetIndex, sourceWidgetIndex);
    mime_formats::setNumber(data, mime_formats::sourceTalkKey, isTalkKey ? 1 : 0);
    mime_formats::setNumber(data, mime_formats::sourceTalkLevel, sourceTalkLevel);
}

} // namespace

// Takes no role, matrix or port, unlike the setter for a single assignment.
void QmlDragAdapter::setKeyAssignmentResources(
    tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
    tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds, int sourceKeyPanelIndex, int sourceWidgetIndex,
    bool isTalkKey, int sourceTalkLevel) {
    auto data = std::make_unique<QMimeData>();
    mime_formats::writeCopySelection(*data, ids, kpkIds, sourceWidgetIndex);
    // The widget index is passed to both writers; this call stores it under sourceWidgetIndex,
    // where getWidgetIndex looks.
    writeDragSource(*data, sourceKeyPanelIndex, sourceWidgetIndex, isTalkKey, sourceTalkLevel);
    // The board takes ownership and deletes the data it held before, so pointers taken from
    // mimeData() earlier must not be kept across a setter call.
    board()->setMimeData(data.release());
}

void QmlDragAdapter::setKeyAssignmentResource(const QUuid& assignmentId, int sourceKeyPanelIndex, int sourceWidgetIndex,
                                              bool isTalkKey, int sourceTalkLevel, int role, int matrixIndex,
                                              int portIndex) {
    auto data = std::make_unique<QMimeData>();
    mime_formats::setText(*data, mime_formats::keyAssignmentResource, assignmentId.toString(QUuid::WithBraces));
    writeDragSource(*data, sourceKeyPanelIndex, sourceWidgetIndex, isTalkKey, sourceTalkLevel);
    mime_formats::setNumber(*data, mime_formats::sourceRole, role);
    mime_formats::setNumber(*data, mime_formats::sourceMatrixIndex, matrixIndex);
    mime_formats::setNumber(*data, mime_formats::sourcePortIndex, portIndex);
    board()->setMimeData(data.release());
}

QString QmlDragAdapter::getKeyAssignmentResources() const {
    return mime_formats::text(board()->mimeData(), mime_formats::keyAssignmentResource);
}

QString QmlDragAdapter::getKeyAssignmentResource() const {
    return mime_formats::firstOfList(board()->mimeData(), mime_formats::keyAssignmentResource);
}

QString QmlDragAdapter::getKeyPanelKeys() const {
    return mime_formats::text(board()->mimeData(), mime_formats::keyPanelKey);
}

int QmlDragAdapter::getKeyPanelIndex() const {
    return mime_formats::number(board()->mimeData(), mime_formats::sourceKeyPanelKeyIndex);
}

int QmlDragAdapter::getWidgetIndex() const {
    return mime_formats::number(board()->mimeData(), mime_formats::sourceWidgetIndex);
}

int QmlDragAdapter::getSourceTalkLevel() const {
    return mime_formats::number(board()->mimeData(), mime_formats::sourceTalkLevel);
}

int QmlDragAdapter::getRole() const { return mime_formats::number(board()->mimeData(), mime_formats::sourceRole); }

int QmlDragAdapter::getMatrixIndex() const {
    return mime_formats::number(board()->mimeData(), mime_formats::sourceMatrixIndex);
}

int QmlDragAdapter::getPortIndex() const {
    return mime_formats::number(board()->mimeData(), mime_formats::sourcePortIndex);
}

bool QmlDragAdapter::getIsTalkKey() const {
    // Only a number above 0 counts: the stored 1 gives true, 0 gives false.
    return mime_formats::number(board()->mimeData(), mime_formats::sourceTalkKey) > 0;
}

bool QmlDragAdapter::hasKeyAssignmentResource() const {
    return mime_formats::has(board()->mimeData(), mime_formats::keyAssignmentResource);
}

bool QmlDragAdapter::hasKeyPanelKeys() const {
    return mime_formats::has(board()->mimeData(), mime_formats::keyPanelKey);
}

void QmlDragAdapter::clear() const {
    // Empties the data object in place and leaves it with the board. Before the first setter call
    // the board has no data, hence the check.
    if (QMimeData* data = board()->mimeData()) data->clear();
}
