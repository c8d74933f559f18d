/*
 * Puts text and key assignment data on the system clipboard and reads it back, all through the one
 * QClipboard fetched at construction. The setters for key assignments build a fresh QMimeData,
 * fill it through mime_formats and hand it over whole, so nothing of an earlier copy stays beside
 * the new one. The getters keep no copy: each asks the clipboard again, so they also see what
 * another program put there. Any clipboard change comes back to QML as clipboardChanged.
 */
#include "desktop/app/adapters/qml_clipboard_adapter.h"

#include "desktop/app/adapters/mime_formats.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

// Text form with braces, the same form the drag adapter writes for a single assignment, so ids
// from either source compare equal as text.
QString idText(const QUuid& id) { return id.toString(QUuid::WithBraces); }

} // namespace

// QGuiApplication must exist before the adapter is made, as the clipboard belongs to it.
QmlClipboardAdapter::QmlClipboardAdapter(QObject* parent) : QObject(parent), clipboard_(QGuiApplication::clipboard()) {
    // Signal to signal: the mode argument is dropped, so a change of the mouse selection also
    // makes QML read hasText again.
    connect(clipboard_, &QClipboard::changed, this, &QmlClipboardAdapter::clipboardChanged);
}

bool QmlClipboardAdapter::hasText() const {
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasText();
}

void QmlClipboardAdapter::setText(const QString& text) {
    clipboard_->setText(text, QClipboard::Clipboard);
    // On platforms with a separate mouse selection (X11) the text can then also be pasted with the
    // middle button. The key assignment setters leave that selection alone.
    if (clipboard_->supportsSelection()) clipboard_->setText(text, QClipboard::Selection);
}

QString QmlClipboardAdapter::getText() const { return clipboard_->text(QClipboard::Clipboard); }

// The unique_ptr holds the data while it is being filled and frees it if that throws; release()
// then passes ownership to the clipboard, which deletes it. The other setters follow the same
// steps.
void QmlClipboardAdapter::setKeyAssignmentResources(
    tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
    tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds, int widgetId) {
    auto data = std::make_unique<QMimeData>();
    mime_formats::writeCopySelection(*data, ids, kpkIds, widgetId);
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
}

// Writes no sourceIndex, so getPortIndex finds no entry after this copy;
// setKeyAssignmentResourceWithIndex is the variant that stores one.
void QmlClipboardAdapter::setKeyAssignmentResource(const QUuid& id, int role, int matrixIndex) {
    auto data = std::make_unique<QMimeData>();
    mime_formats::setText(*data, mime_formats::keyAssignmentResource, idText(id));
    mime_formats::setNumber(*data, mime_formats::sourceRole, role);
    mime_formats::setNumber(*data, mime_formats::sourceMatrixIndex, matrixIndex);
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
}

void QmlClipboardAdapter::setKeyAssignmentResourceWithIndex(const QUuid& id, int index, int role, int matrixIndex) {
    auto data = std::make_unique<QMimeData>();
    mime_formats::setText(*data, mime_formats::keyAssignmentResource, idText(id));
    mime_formats::setNumber(*data, mime_formats::sourceIndex, index);
    mime_formats::setNumber(*data, mime_formats::sourceRole, role);
    mime_formats::setNumber(*data, mime_formats::sourceMatrixIndex, matrixIndex);
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
}

void QmlClipboardAdapter::setKeyAssignmentResource(
    const tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids) {
    // With nothing to copy the clipboard keeps its present content instead of being emptied. Only
    // the first entry of a longer list is taken.
    if (ids == nullptr || ids->getSourceList().isEmpty()) return;
    const auto* entry = qobject_cast<const tavro_desktopclient::KeyAssignmentResourceCopySelection*>(
        ids->getSourceList().first().get());
    if (entry == nullptr) return;
    auto data = std::make_unique<QMimeData>();
    mime_formats::setText(*data, mime_formats::keyAssignmentResource, entry->copiedKeyAssignmentResourceId());
    mime_formats::setNumber(*data, mime_formats::sourceIndex, entry->resourceIndex());
    mime_formats::setNumber(*data, mime_formats::sourceRole, entry->role());
    mime_formats::setNumber(*data, mime_formats::sourceMatrixIndex, entry->matrixIndex());
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
}

QString QmlClipboardAdapter::getKeyAssignmentResources() const {
    return mime_formats::text(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::keyAssignmentResource);
}

// Picks one id through firstOfList, where getKeyAssignmentResources returns the stored text whole.
QString QmlClipboardAdapter::getKeyAssignmentResource() const {
    return mime_formats::firstOfList(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::keyAssignmentResource);
}

QString QmlClipboardAdapter::getKeyPanelKeys() const {
    return mime_formats::text(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::keyPanelKey);
}

bool QmlClipboardAdapter::hasKeyAssignmentResource() const {
    return mime_formats::has(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::keyAssignmentResource);
}

bool QmlClipboardAdapter::hasKeyPanelKeys() const {
    return mime_formats::has(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::keyPanelKey);
}

int QmlClipboardAdapter::getRole() const {
    return mime_formats::number(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::sourceRole);
}

// Reads sourceIndex, the format the setters here write; the drag adapter keeps its port under
// sourcePortIndex instead.
int QmlClipboardAdapter::getPortIndex() const {
    return mime_formats::number(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::sourceIndex);
}

int QmlClipboardAdapter::getMatrixIndex() const {
    return mime_formats::number(clipboard_->mimeData(QClipboard::Clipboard), mime_formats::sourceMatrixIndex);
}

void QmlClipboardAdapter::clear() const {
    // Content that another program has copied since is not ours to remove, so it stays.
    if (clipboard_->ownsClipboard()) clipboard_->clear(QClipboard::Clipboard);
}
