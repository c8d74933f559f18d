// Paste and drop of copied resources and whole keys onto the keypanel
// editor's keys: each becomes key change requests to the gateway; nothing
// changes here until its answers come back.
//
// The id lists come from the clipboard or the drag board, so from outside:
// they are bounded in number and every id must be well formed before one is
// used. A copied key that is no longer known refuses the whole paste or drop
// (the user is told), since the keys after it would take its resources.

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/port_editor_terms.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_state.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"

#include <QDebug>

#include <algorithm>

namespace tavro_desktopclient {
namespace {

namespace QD = QuenbyMessages::Data;
namespace terms = port_editor_terms;

// At most one page of keys (the configuration's 128), each with a listen
// level and up to 16 talk levels.
constexpr qsizetype kMaxTransferKeys = 128;
// One listen and 16 talk levels a key, so 128 keys may bring 2176 resource ids.
constexpr qsizetype kMaxTransferResources = kMaxTransferKeys * 17;
constexpr int kScreenKeysOfApp = 9;

const QString kRefusedUnknownKey = QStringLiteral("Nothing was pasted: a copied key is no longer on its page.");
const QString kRefusedUnknownResource = QStringLiteral("Nothing was pasted: the copied assignment is no longer known.");
const QString kRefusedMalformed = QStringLiteral("Nothing was pasted: the copied keys could not be read.");

// The ids of a list text, or nothing when there are too many or one is not
// an id.
std::optional<QStringList> transferIds(const QString& text, qsizetype limit) {
    QStringList ids;
    // An empty text is a valid empty list. It has to return early because split would give one
    // empty piece, which is no id and would refuse the list.
    if (text.isEmpty()) return ids;
    ids = text.split(QLatin1Char(','));
    if (ids.size() > limit) return std::nullopt;
    // One unreadable piece refuses the whole list: dropping it would shift the later ids onto the
    // wrong levels.
    for (const QString& id : ids)
        if (QUuid::fromString(id).isNull()) return std::nullopt;
    return ids;
}

// The source keys of a key list, all of them known, in list order.
std::optional<QList<QSharedPointer<KeyPanelKey>>> knownKeys(const dravikclient::EntityContext& context,
                                                            const QStringList& ids) {
    QList<QSharedPointer<KeyPanelKey>> keys;
    for (const QString& id : ids) {
        QSharedPointer<KeyPanelKey> key = context.byId<KeyPanelKey>(QUuid::fromString(id));
        if (!key) return std::nullopt;
        keys.append(key);
    }
    return keys;
}

// Takes the source's resource ids off the front of the list: as many as the
// side has levels, or the last one left.
void consumeIds(QStringList& ids, qsizetype levels) {
    // With 5 ids and 2 levels, 3 are left; with 2 ids and 3 levels the minimum stops the erase at
    // the end of the list.
    if (ids.size() > 1)
        ids.erase(ids.begin(), ids.begin() + std::min(levels, ids.size()));
    else
        ids.clear();
}

std::vector<QD::KeyAssignment> levelsFrom(const dravikclient::EntityContext& context,
                                          const KeyAssignmentProxyListModel* side, QStringList& ids) {
    std::vector<QD::KeyAssignment> records;
    const QList<QSharedPointer<KeyAssignment>> levels = sourceRows(side);
    // The id at place j belongs to the source's level at place j, and the record keeps that
    // level's index. An unknown resource is left out of the records, but its id is still consumed
    // below, so the sides that follow stay aligned.
    for (qsizetype j = 0; j < levels.size() && j < ids.size(); ++j)
        if (const auto resource = context.byId<KeyAssignmentResource>(QUuid::fromString(ids[j])))
            records.push_back(terms::assignmentRecord(*resource, levels[j]->levelIndex()));
    consumeIds(ids, levels.size());
    return records;
}

// One key written from a source key, its resources taken off `ids`.
QD::Key keyFrom(const dravikclient::EntityContext& context, const KeyPanelKey& source, int keyIndex, QStringList& ids) {
    QD::Key key(keyIndex);
    key.SetRxLatchDisabled(source.isListenLatchDisabled());
    key.SetTxLatchDisabled(source.isTalkLatchDisabled());
    key.SetRxKeyRestricted(source.isListenKeyRestricted());
    key.SetTxKeyRestricted(source.isTalkKeyRestricted());
    // Listen must come before talk, since that is the order of the ids: a key with one listen and
    // two talk levels takes the first id for listen and the next two for talk. Both calls shorten
    // the caller's list.
    key.SetRxAssignments(levelsFrom(context, source.listenAssignments(), ids));
    key.SetTxAssignments(levelsFrom(context, source.talkAssignments(), ids));
    return key;
}

// A skipped source key still takes its own resources off the list.
void skipKey(const KeyPanelKey& source, QStringList& ids) {
    // Same order and counts as in keyFrom, so the next key finds its own ids at the front.
    consumeIds(ids, source.listenAssignments()->getSourceList().size());
    consumeIds(ids, source.talkAssignments()->getSourceList().size());
}

// A moved key's source, emptied of every level it had and of its options.
QD::Key emptiedKey(const KeyPanelKey& source) {
    QD::Key key(source.keyIndex());
    key.SetRxLatchDisabled(false);
    key.SetTxLatchDisabled(false);
    key.SetRxKeyRestricted(false);
    key.SetTxKeyRestricted(false);
    std::vector<QD::KeyAssignment> listen{terms::clearedRecord(0, false)};
    std::vector<QD::KeyAssignment> talk;
    for (const auto& level : sourceRows(source.talkAssignments()))
        talk.push_back(terms::clearedRecord(level->levelIndex(), true));
    // A key without talk levels still sends one cleared talk record, at level 0.
    if (talk.empty()) talk.push_back(terms::clearedRecord(0, true));
    key.SetRxAssignments(listen);
    key.SetTxAssignments(talk);
    return key;
}

QList<QSharedPointer<KeyPanelKey>> allKeysOf(const PortEditorViewModel& editor) {
    return editor.panelModeViewModel() ? sourceRows(editor.panelModeViewModel()->allKeyPanelKeys())
                                       : QList<QSharedPointer<KeyPanelKey>>{};
}

// Compares pointers, not key indexes, because keys of different pages can share an index; -1 when
// the key is not in the list.
int positionIn(const QList<QSharedPointer<KeyPanelKey>>& keys, const KeyPanelKey* key) {
    for (int p = 0; p < keys.size(); ++p)
        if (keys[p].get() == key) return p;
    return -1;
}

KeyPanelKey* firstSelected(const QList<QSharedPointer<KeyPanelKey>>& keys) {
    for (const auto& key : keys)
        if (key->isSelected()) return key.get();
    return nullptr;
}

QList<QSharedPointer<KeyPanelKey>> activePageKeys(const PortEditorViewModel& editor) {
    return editor.activeSetupPage() ? sourceRows(editor.activeSetupPage()->keyPanelKeys())
                                    : QList<QSharedPointer<KeyPanelKey>>{};
}

// Stands in for an action's key index of -1; gives -1 itself when the editor has no copied
// assignment.
int firstCopiedKeyIndex(const ApplicationState* state, int widgetId) {
    if (!state) return -1;
    for (const auto& copy : sourceRows(state->portEditorKeyAssignmentSelectionModels()))
        if (copy->portViewModel() == widgetId) return copy->keyIndex();
    return -1;
}

void refuse(PortEditorViewModel& editor, const QString& text) {
    qWarning() << "Key transfer refused for KeyPanel Editor #" << editor.widgetId() << ":" << text;
    editor.setTransferRefusedText(text);
}

} // namespace

void PortEditorActionHandler::process(const PasteCopiedResourceAction& action) const {
    PortEditorViewModel* editor = editorOf(action.portViewModel);
    if (!editor || !editor->activePort()) return;
    const std::optional<QStringList> resources = transferIds(action.keyAssignmentResources, kMaxTransferResources);
    const std::optional<QStringList> keys = transferIds(action.keyPanelResources, kMaxTransferKeys);
    if (!resources || !keys) {
        refuse(*editor, kRefusedMalformed);
        return;
    }
    editor->setTransferRefusedText(QString());
    if (keys->isEmpty())
        pasteResource(action, *editor, *resources);
    else
        pasteKeys(action, *editor, *keys, *resources);
}

// Puts one resource on one level of the first selected key; further ids in the list are ignored.
void PortEditorActionHandler::pasteResource(const PasteCopiedResourceAction& action, PortEditorViewModel& editor,
                                            const QStringList& resources) const {
    const bool device = terms::inDeviceView(editor);
    const QList<QSharedPointer<KeyPanelKey>> all = allKeysOf(editor);
    KeyPanelKey* key = firstSelected(device ? all : activePageKeys(editor));
    if (!key) return;
    const KeyAssignment* target = nullptr;
    // The first selected talk level is the target; failing that, the first listen level, whether
    // it is marked or not.
    for (const auto& level : sourceRows(key->talkAssignments()))
        if (level->isSelected()) {
            target = level.get();
            break;
        }
    if (!target) target = key->listenAssignments()->getSource(0);
    if (!target) {
        qWarning() << "Target Key Assignment not found!";
        return;
    }
    const auto resource =
        resources.isEmpty() ? nullptr : entityContext()->byId<KeyAssignmentResource>(QUuid::fromString(resources[0]));
    if (!resource) {
        refuse(editor, kRefusedUnknownResource);
        return;
    }
    int page = activePageIndex(editor);
    int keyIndex = action.keyIndex;
    if (device) {
        const int n = terms::pageKeyCount(editor);
        const int kc = terms::panelKeyCount(editor);
        const int formFactor = terms::panelFormFactor(editor);
        // The place among all shown keys, moved on by the keys before this panel, gives the page.
        // On a KEY_PANEL_16 with assigned index 1 and kc 16, place 3 is 3 + 16 = 19, and with 16
        // keys a page 19 / 16 leads to page slot 1.
        int p = positionIn(all, key);
        if (formFactor == FormFactorType::DESKTOP_PANEL)
            p += kc;
        else if (formFactor == FormFactorType::KEY_PANEL_16 || formFactor == FormFactorType::KEY_PANEL_32)
            p += editor.activeSetupPage()->assignedKeypanelIndex() * kc;
        if (n <= 0) return;
        page = GetAssignedSetupPageIndex(p / n, editor.activePort()->setupPages());
        keyIndex = key->keyIndex();
    } else if (keyIndex == -1) {
        keyIndex = firstCopiedKeyIndex(singleton<ApplicationState>(entityContext()), action.portViewModel);
        if (keyIndex == -1) return;
    }
    const bool listen = target->direction() == KeyAssignmentLevelDirection::LISTEN;
    apiClient()->RequestKeyAssignmentChange(terms::assignmentRecord(*resource, target->levelIndex()),
                                            editor.activePort()->portIndex() - 1, page, keyIndex, listen);
}

// Writes the copied keys to consecutive keys from a start key on. First the start key and its
// index e in the target view are settled, then each source gets its target index, its page and the
// index on that page. A source that has no place is skipped, not moved to another key. The
// resource list is taken by value because each key takes its ids off the front.
void PortEditorActionHandler::pasteKeys(const PasteCopiedResourceAction& action, PortEditorViewModel& editor,
                                        const QStringList& keyIds, QStringList resources) const {
    const std::optional<QList<QSharedPointer<KeyPanelKey>>> sources = knownKeys(*entityContext(), keyIds);
    if (!sources) {
        refuse(editor, kRefusedUnknownKey);
        return;
    }
    const int mode = editor.displayMode();
    const bool device = mode == PortEditorDisplayMode::DEVICE_VIEW_MODE;
    const int n = terms::pageKeyCount(editor);
    const int kc = terms::panelKeyCount(editor);
    const int formFactor = terms::panelFormFactor(editor);
    const int usage = terms::panelUsage(editor);
    const int keyPanelIndex = editor.activeKeyPanel() ? editor.activeKeyPanel()->keyPanelIndex() : 0;
    const int screen = editor.panelModeViewModel() ? editor.panelModeViewModel()->screenIndex() : 0;
    const bool wide = formFactor == FormFactorType::KEY_PANEL_32 || formFactor == FormFactorType::DESKTOP_PANEL;
    const bool mobile = formFactor == FormFactorType::KINTREL_MOBILE_APP;
    const bool mainPanel = usage == PanelUsage::NONE || usage == PanelUsage::MAIN;
    const int c = static_cast<int>(sources->size());
    // Without keys on the page there is nowhere to paste, nor a page to divide by.
    if (n <= 0) return;
    const QList<QSharedPointer<KeyPanelKey>> all = allKeysOf(editor);

    const KeyPanelKey* start = nullptr;
    if (action.keyIndex == -1)
        start = firstSelected(mode == PortEditorDisplayMode::KEYPANEL_MODE ? activePageKeys(editor) : all);
    else
        start = GetDeviceKey(action.keyIndex, editor.activeSetupPage(), editor);
    // A copy of a full page may start at the first key; a shorter one needs a start key.
    if (!start && c < n) return;

    int e = 0;
    if (device) {
        const int fill = wide ? 2 * kc : kc;
        // A copy that fills the panel may do without a start key and then begins at its first key.
        // The wide panels show two blocks of kc keys, so they need 2 * kc for that.
        if (c < fill || start) {
            if (!start) return;
            // e counts differently by panel: over both blocks on a KEY_PANEL_32, within the screen
            // for the app when the action gives no index (place 20 with 9 keys a screen is 2), and
            // otherwise from the key's own index. Beyond the main panel the earlier panels' keys
            // are added: own index 3 on panel index 1 with 16 keys is 19.
            if (formFactor == FormFactorType::KEY_PANEL_32)
                e = positionIn(all, start);
            else if (mobile && action.keyIndex == -1)
                e = kc > 0 ? positionIn(all, start) % kc : 0;
            else
                e = mainPanel ? start->keyIndex() : kc * keyPanelIndex + start->keyIndex();
        } else {
            if (all.isEmpty()) return;
            start = all.front().get();
            e = start->keyIndex();
        }
    } else if (c < n) {
        // start is set here, since a short copy without one has returned above.
        e = start->keyIndex();
    } else {
        start = editor.activeSetupPage()->keyPanelKeys()->getSource(0);
        if (!start) return;
        e = start->keyIndex();
    }

    const int port = editor.activePort()->portIndex() - 1;
    std::vector<QD::KeyChange> changes;
    for (int i = 0; i < c; ++i) {
        const KeyPanelKey& source = *(*sources)[i];
        const KeyPanelKey* exists = nullptr;
        if (wide)
            exists = GetDeviceKey(e + i, editor.activeSetupPage(), editor);
        else if (mobile)
            exists =
                GetDeviceKey(action.keyIndex == -1 ? e + i : action.keyIndex + i, editor.activeSetupPage(), editor);
        else
            exists = GetDeviceKey(start->keyIndex(), editor.activeSetupPage(), editor);
        if (!exists) {
            skipKey(source, resources);
            continue;
        }
        // Worked out anew for each source, so a shift of base for one key does not carry over to
        // the next.
        int base = wide || !mainPanel ? e : exists->keyIndex();
        int limit = n;
        if (mode != PortEditorDisplayMode::KEYPANEL_MODE) {
            if (wide) {
                limit = 2 * kc;
                // Both halves of the desktop panel use the same key indexes on two pages. With kc
                // 8 and a start at index 10, i 5 gives key 15; i 6 would give 16, so base drops to
                // 2 and the target is key 8, on the next page.
                if (formFactor == FormFactorType::DESKTOP_PANEL && base + i >= limit) base -= kc;
            } else if (mobile) {
                limit = static_cast<int>(all.size());
            } else {
                limit = mainPanel ? kc : kc * (keyPanelIndex + 1);
            }
        }
        const int target = base + i;
        // No wrapping at the end: keys beyond it are dropped, and their ids with them.
        if (target >= limit) {
            skipKey(source, resources);
            continue;
        }
        int page = activePageIndex(editor);
        if (device) {
            if (mobile) {
                // Counts over the screens, because a paste can cross a page: screen 1 with 9 keys,
                // an offset of 6 and 16 keys a page put i 0 at 15 on page 0 and i 1 at 16 on page
                // 1.
                const int startOffset = kc > 0 ? positionIn(all, start) % kc : 0;
                page = action.keyIndex == -1 ? (i + screen * kc + startOffset) / n
                                             : (action.keyIndex + i + screen * kc) / n;
            } else if (formFactor == FormFactorType::DESKTOP_PANEL) {
                // d is the slot of the page among the panel's pages, with -1 for a place past the
                // panel. A short paste without a key index finds it from the position: start place
                // 2 with i 5 is 7, so slot 0, and with i 6 is 8, so slot 1.
                int d = -1;
                if (c < 2 * kc && action.keyIndex == -1) {
                    const int q = positionIn(all, start) + i;
                    d = q <= 7 ? 0 : q <= 15 ? 1 : -1;
                } else if (c < 2 * kc) {
                    d = action.keyIndex + i > 15 || kc <= 0 ? -1 : (action.keyIndex + i) / kc;
                } else if (kc > 0) {
                    // A full paste of 16 keys with kc 8 and base 8: i 0 to 7 give slot 0; from i 8
                    // on base has dropped to 0 above, and (0 + 8) / 8 gives slot 1.
                    d = i < kc ? (base - kc + i) / kc : (base + i) / kc;
                }
                page = d < 0 ? -1 : GetAssignedSetupPageIndex(d, editor.activePort()->setupPages());
            } else if (formFactor == FormFactorType::KEY_PANEL_32 || action.keyIndex == -1) {
                page = GetDevicePageIndex(target, editor);
            } else {
                page = GetDevicePageIndex(action.keyIndex + i, editor);
            }
        }
        if (page == -1) {
            skipKey(source, resources);
            continue;
        }
        // On the app's main panel base comes from the i-th destination key itself, so i must not
        // be added again. The remainder turns a view index into one on the page, as 19 with 16
        // keys a page into 3.
        const int written = (mobile ? base : target) % n;
        // Each source passes either through keyFrom or through skipKey, exactly once; that keeps
        // the ids in step.
        changes.emplace_back(port, page, keyFrom(*entityContext(), source, written, resources));
    }
    apiClient()->RequestKeyChange(changes);
}

void PortEditorActionHandler::process(const DragCopiedResourceAction& action) const {
    PortEditorViewModel* editor = editorOf(action.targetPortViewModel);
    if (!editor || !editor->activePort()) return;
    const std::optional<QStringList> resources = transferIds(action.keyAssignmentResources, kMaxTransferResources);
    // A text too short for a single id counts as no keys at all and is not refused.
    const std::optional<QStringList> keys =
        action.keyPanelResources.size() < 2 ? QStringList() : transferIds(action.keyPanelResources, kMaxTransferKeys);
    if (!resources || !keys) {
        refuse(*editor, kRefusedMalformed);
        return;
    }
    editor->setTransferRefusedText(QString());
    if (keys->isEmpty())
        dropResource(action, *editor, *resources);
    else
        dropKeys(action, *editor, *keys, *resources);
}

void PortEditorActionHandler::dropResource(const DragCopiedResourceAction& action, PortEditorViewModel& editor,
                                           const QStringList& resources) const {
    const bool sameEditor = action.targetPortViewModel == action.sourcePortViewModel;
    // A drop from another editor copies in any case; the source level is cleared just for a move
    // within one editor.
    const bool move = sameEditor && !action.isCopy;
    std::vector<QD::KeyChange> changes;
    if (const KeyPanelKey* key = GetDeviceKey(action.targetKeyIndex, editor.activeSetupPage(), editor)) {
        const KeyAssignment* target = nullptr;
        // A talk drop needs the very level named; a listen drop takes the first listen level.
        for (const auto& level : sourceRows(action.targetIsTalkKey ? key->talkAssignments() : key->listenAssignments()))
            if (!action.targetIsTalkKey || level->levelIndex() == action.targetAssignmentLevel) {
                target = level.get();
                break;
            }
        if (!target) {
            qWarning().noquote() << (action.targetIsTalkKey
                                         ? "DragCopiedResource: Talk Assignment not found for Port"
                                         : "DragCopiedResource: Listen Assignment not found for Port")
                                 << editor.activePort()->portIndex() + 1 << "Key" << action.targetKeyIndex + 1
                                 << "Level" << action.targetAssignmentLevel + 1;
            return;
        }
        const auto resource = resources.isEmpty()
                                  ? nullptr
                                  : entityContext()->byId<KeyAssignmentResource>(QUuid::fromString(resources[0]));
        // An unknown resource writes nothing, so the source keeps it too.
        if (!resource) {
            refuse(editor, kRefusedUnknownResource);
            return;
        }
        int keyIndex = action.targetKeyIndex;
        if (keyIndex == -1)
            keyIndex = firstCopiedKeyIndex(singleton<ApplicationState>(entityContext()), action.targetPortViewModel);
        // On one key a talk level is not moved or copied to a higher level: from level 0 to 2
        // sends nothing, from 2 to 0 goes ahead.
        if (sameEditor && action.sourceKeyIndex == action.targetKeyIndex && action.sourceIsTalkKey &&
            action.targetIsTalkKey && action.sourceAssignmentLevel < action.targetAssignmentLevel)
            return;
        changes.push_back(GetKeyChange(action.targetPortViewModel,
                                       {terms::assignmentRecord(*resource, target->levelIndex())}, keyIndex,
                                       action.targetIsTalkKey));
        if (move)
            changes.push_back(GetKeyChange(action.sourcePortViewModel,
                                           {terms::clearedRecord(action.sourceAssignmentLevel, action.sourceIsTalkKey)},
                                           action.sourceKeyIndex, action.sourceIsTalkKey));
    }
    apiClient()->RequestKeyChange(changes);
}

void PortEditorActionHandler::dropKeys(const DragCopiedResourceAction& action, PortEditorViewModel& editor,
                                       const QStringList& keyIds, QStringList resources) const {
    const std::optional<QList<QSharedPointer<KeyPanelKey>>> sources = knownKeys(*entityContext(), keyIds);
    if (!sources) {
        refuse(editor, kRefusedUnknownKey);
        return;
    }
    const bool move = action.targetPortViewModel == action.sourcePortViewModel && !action.isCopy;
    const int n = terms::pageKeyCount(editor);
    const bool mobileDevice =
        terms::inDeviceView(editor) && terms::panelFormFactor(editor) == FormFactorType::KINTREL_MOBILE_APP;
    const int screen = editor.panelModeViewModel() ? editor.panelModeViewModel()->screenIndex() : 0;
    const int port = editor.activePort()->portIndex() - 1;
    const int c = static_cast<int>(sources->size());
    std::vector<QD::KeyChange> changes;
    const KeyPanelKey* first = GetDeviceKey(action.targetKeyIndex, editor.activeSetupPage(), editor);
    if (first && n > 0) {
        const int d = first->keyIndex();
        const QList<QSharedPointer<KeyPanelKey>> all = allKeysOf(editor);
        for (int g = 0; g < c; ++g) {
            const KeyPanelKey& source = *(*sources)[g];
            // Outside the app a drop stays on one page: with 16 keys and a start at 14, two keys
            // are written and the rest are skipped. A skipped key is not emptied either, so a move
            // leaves it where it was.
            if (!mobileDevice && d + g >= n) {
                skipKey(source, resources);
                continue;
            }
            // Across screens the app can reach the next page: screen 1, target 5 and 16 keys a
            // page give 14 / 16, so page 0, and two keys on 16 / 16, so page 1.
            const int page = mobileDevice ? (screen * kScreenKeysOfApp + action.targetKeyIndex + g) / n
                                          : GetDevicePageIndex(action.targetKeyIndex, editor);
            changes.emplace_back(port, page, keyFrom(*entityContext(), source, (d + g) % n, resources));
            // Source keys within the written range are overwritten by the move, and emptying them
            // would undo that. Keys 2, 3 and 4 moved to 3 write 3, 4 and 5, so only key 2 is
            // emptied.
            if (move && (source.keyIndex() < d || source.keyIndex() > d + c - 1)) {
                const int sourcePage =
                    mobileDevice ? positionIn(all, &source) / n : GetDevicePageIndex(action.sourceKeyIndex, editor);
                changes.emplace_back(port, sourcePage, emptiedKey(source));
            }
        }
    }
    apiClient()->RequestKeyChange(changes);
}

} // namespace tavro_desktopclient
