/*
 * Packs numbers, texts and id lists into the byte payloads of a QMimeData and reads them back.
 * Numbers travel as decimal digits, texts as UTF-8, and id lists as one text joined by commas,
 * which is why firstOfList can cut at the first comma. The readers go through has(), so null data
 * and an absent format take the same path.
 */
#include "desktop/app/adapters/mime_formats.h"

#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"

#include <QMimeData>

#include <charconv>

namespace mime_formats {

void setNumber(QMimeData& data, const char* format, int value) {
    data.setData(QString::fromLatin1(format), QByteArray::number(value));
}

void setText(QMimeData& data, const char* format, const QString& text) {
    data.setData(QString::fromLatin1(format), text.toUtf8());
}

bool has(const QMimeData* data, const char* format) {
    return data != nullptr && data->hasFormat(QString::fromLatin1(format));
}

QString text(const QMimeData* data, const char* format) {
    if (!has(data, format)) return {};
    return QString::fromUtf8(data->data(QString::fromLatin1(format)));
}

// "a7,b2" gives "a7"; a text without a comma comes back whole, and an absent format gives "".
QString firstOfList(const QMimeData* data, const char* format) {
    const QString all = text(data, format);
    const qsizetype comma = all.indexOf(QLatin1Char(','));
    return comma < 0 ? all : all.left(comma);
}

int parseNumber(const QByteArray& payload) {
    int value = 0;
    const char* const end = payload.constData() + payload.size();
    const auto [stop, error] = std::from_chars(payload.constData(), end, value, 10);
    // from_chars skips no blanks and takes no plus sign, but does take a minus. "12" gives 12 and
    // "-3" gives -3, while "12 " stops before the end, "+5" does not parse and "99999999999" is
    // out of range, so these three give 0.
    if (error != std::errc() || stop != end || payload.isEmpty()) return 0;
    return value;
}

int number(const QMimeData* data, const char* format) {
    // A payload of "-1" reads as -1 too, so has() is what tells it from an absent format.
    if (!has(data, format)) return -1;
    return parseNumber(data->data(QString::fromLatin1(format)));
}

namespace {

// The -1 that matches every editor is the entry's own value. A widgetId of -1 is no wildcard: it
// picks just the entries that hold -1.
bool copiedFrom(int portViewModel, int widgetId) { return portViewModel == widgetId || portViewModel == -1; }

} // namespace

void writeCopySelection(QMimeData& data, tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel* ids,
                        tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel* kpkIds, int widgetId) {
    using tavro_desktopclient::KeyAssignmentResourceCopySelection;
    using tavro_desktopclient::KeyPanelKeyCopySelection;
    QStringList resources;
    if (ids) {
        // Sorted before the rows are read, because the payload takes its order from them. Page 0,
        // key 5 comes before page 1, key 0; the layer decides between entries of the same page and
        // key.
        ids->sort([](const KeyAssignmentResourceCopySelection* a, const KeyAssignmentResourceCopySelection* b) {
            if (a->pageIndex() != b->pageIndex()) return a->pageIndex() < b->pageIndex();
            if (a->keyIndex() != b->keyIndex()) return a->keyIndex() < b->keyIndex();
            return a->layerIndex() < b->layerIndex();
        });
        // The source rows, not the visible ones: a copy may come in the same
        // event as the selection change, before the visible rows follow.
        for (const auto& row : ids->getSourceList()) {
            const auto* entry = static_cast<const KeyAssignmentResourceCopySelection*>(row.get());
            if (entry && !entry->copiedKeyAssignmentResourceId().isEmpty() &&
                copiedFrom(entry->portViewModel(), widgetId))
                resources << entry->copiedKeyAssignmentResourceId();
        }
    }
    QStringList keys;
    if (kpkIds) {
        kpkIds->sort([](const KeyPanelKeyCopySelection* a, const KeyPanelKeyCopySelection* b) {
            return a->keyIndex() < b->keyIndex();
        });
        for (const auto& row : kpkIds->getSourceList()) {
            const auto* entry = static_cast<const KeyPanelKeyCopySelection*>(row.get());
            if (entry && !entry->copiedKeyPanelKeyId().isEmpty() && copiedFrom(entry->portViewModel(), widgetId))
                keys << entry->copiedKeyPanelKeyId();
        }
    }
    // With a null list or no matching entry this still sets the format, with an empty text.
    setText(data, keyAssignmentResource, resources.join(QLatin1Char(',')));
    if (!keys.isEmpty()) setText(data, keyPanelKey, keys.join(QLatin1Char(',')));
}

} // namespace mime_formats
