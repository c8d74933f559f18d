/*
 * Filters and orders the intercom manager's rows for the resource lists. A row's item leads to its
 * key assignment resource, from which matrix, kind, number and names are read; in the filters that
 * use it, a row without one is dropped once they test it. The search model keeps test outcomes and
 * order in m_search, so each setting that changes must first drop the part of that memory it makes
 * stale, then have rows tested or sorted again. The kind and matrix filters keep no such memory
 * and simply invalidate their filter.
 */
#include "desktop/models/assignable_resource_proxy_models.h"

#include "desktop/models/alpha_format.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_assignment_rules.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/proxy_rules.h"

namespace tavro_desktopclient {

using proxy_rules::rowObject;

namespace {

// Stores a changed setting; an equal value changes nothing.
template <typename T>
bool storeResourceProxySetting(T& member, const T& value) {
    // The setters return on false, so writing the same value again sends no signal and tests no
    // row.
    if (member == value) return false;
    member = value;
    return true;
}

// A resource without a matrix reads as the local matrix.
int matrixIndexOf(const KeyAssignmentResource& resource) {
    // Search, order and matrix filter all read the index through here, so they agree that 0 is the
    // local matrix.
    const MatrixResource* matrix = resource.matrixResource();
    return matrix ? matrix->matrixIndex() : 0;
}

// Descending swaps the operands instead of negating the result: equal values must give false both
// ways, or the sort would have no consistent order to work with.
template <typename T>
bool inOrder(const T& left, const T& right, Qt::SortOrder order) {
    return order == Qt::AscendingOrder ? left < right : right < left;
}

} // namespace

// ---- search ---------------------------------------------------------------

AssignableResourceSearchProxyModel::AssignableResourceSearchProxyModel(QObject* parent)
    : SearchOptionsProxyModel(SameValue::Ignored, parent) {
    // Later rebuilds happen only when an option changes, so the first expressions are made here
    // from the initial options.
    rebuildExpressions();
}

void AssignableResourceSearchProxyModel::setSourceModel(QAbstractItemModel* source) {
    // Followed first: the memory drops its rows before the base classes
    // handle any change of them.
    m_search.follow(source);
    RowPlacingProxyModel::setSourceModel(source);
}

// A longer query, or a shorter least length, can only turn rows that passed:
// the last outcomes stand for the rest. The Unicode option of the alpha
// expression follows the format.
void AssignableResourceSearchProxyModel::searchChanged(SearchOption option) {
    // Each option drops only what depends on it: expressions are rebuilt where their text or flags
    // change, and the remembered order goes where itemLess reads the option.
    switch (option) {
    case SearchOption::Query:
        rebuildExpressions();
        refilter(true);
        return;
    // The least length is no part of the expressions, so nothing is rebuilt.
    case SearchOption::MinSearchLength: refilter(true); return;
    case SearchOption::AlphaFormat:
        rebuildExpressions();
        // itemLess compares alphas in the current format, so an order remembered from the old
        // format no longer holds.
        m_search.forgetOrder();
        refilter(false);
        return;
    case SearchOption::CaseSensitive:
    case SearchOption::MatchWholeWord:
        rebuildExpressions();
        refilter(false);
        return;
    // Inversion is applied to a finished outcome, and the other two only choose which expressions
    // matches() tries; the expressions themselves stay valid.
    case SearchOption::InvertedMatch:
    case SearchOption::SearchByPortNumber:
    case SearchOption::DescriptionSearch: refilter(false); return;
    case SearchOption::KeyIndexSortOrder:
    case SearchOption::SortByAlpha: return; // orders (orderChanged)
    }
}

// The alpha order changes the search's memory as the talk key flag does.
void AssignableResourceSearchProxyModel::orderChanged(SearchOption option) {
    if (option == SearchOption::SortByAlpha) {
        m_search.forget();
    } else {
        m_search.forgetOrder();
    }
    // Unlike invalidateFilter(), this sorts again as well as filtering.
    invalidate();
}

// Setters for switches that matches() reads but itemLess does not, so the remembered order stays.
// The signal goes out before the rows are tested: a slot connected directly sees the new switch
// but still the old rows.
#define ARDO_RESOURCE_SEARCH_SETTER(name, setter, signal)                                                              \
    void AssignableResourceSearchProxyModel::setter(bool on) {                                                         \
        if (!store(m_##name, on)) return;                                                                              \
        emit signal();                                                                                                 \
        refilter(false);                                                                                               \
    }
ARDO_RESOURCE_SEARCH_SWITCHES(ARDO_RESOURCE_SEARCH_SETTER)
#undef ARDO_RESOURCE_SEARCH_SETTER

// The talk key flag changes the search as well: what was tested is dropped.
#define ARDO_RESOURCE_SORT_SETTER(name, setter, signal)                                                                \
    void AssignableResourceSearchProxyModel::setter(bool on) {                                                         \
        if (!store(m_##name, on)) return;                                                                              \
        m_search.forget();                                                                                             \
        invalidate();                                                                                                  \
        emit signal();                                                                                                 \
    }
ARDO_RESOURCE_SORT_SWITCHES(ARDO_RESOURCE_SORT_SETTER)
#undef ARDO_RESOURCE_SORT_SETTER

#define ARDO_RESOURCE_ORDER_SETTER(name, setter, signal)                                                               \
    void AssignableResourceSearchProxyModel::setter(Qt::SortOrder order) {                                             \
        if (!store(m_##name, order)) return;                                                                           \
        m_search.forgetOrder();                                                                                        \
        invalidate();                                                                                                  \
        emit signal(order);                                                                                            \
    }
ARDO_RESOURCE_SORT_ORDERS(ARDO_RESOURCE_ORDER_SETTER)
#undef ARDO_RESOURCE_ORDER_SETTER

// Once per change of the query or its options: the number is matched with
// no options, alphas by case and format, descriptions with Unicode
// properties as well.
void AssignableResourceSearchProxyModel::rebuildExpressions() {
    m_searchPattern = proxy_rules::buildSearchPattern(searchQuery(), isMatchWholeWord());
    QRegularExpression::PatternOptions alpha = QRegularExpression::NoPatternOption;
    if (!isCaseSensitive()) alpha |= QRegularExpression::CaseInsensitiveOption;
    // With this option classes such as \w, and the word boundary, go by Unicode. Without it an
    // accented letter is no word character, and a word would seem to end in front of it.
    if (alphaFormat() == AlphaFormat::ALPHA_8U) alpha |= QRegularExpression::UseUnicodePropertiesOption;
    m_numberExpression = LiteralSearchExpression(searchQuery(), isMatchWholeWord(), {});
    m_alphaExpression = LiteralSearchExpression(searchQuery(), isMatchWholeWord(), alpha);
    m_descriptionExpression = LiteralSearchExpression(searchQuery(), isMatchWholeWord(),
                                                      alpha | QRegularExpression::UseUnicodePropertiesOption);
}

void AssignableResourceSearchProxyModel::refilter(bool reusable) {
    // Whole-word matching rules out reuse, because a longer query can then match a row that failed
    // before: "part" misses the text "party", while "party" finds it. The length test counts
    // characters: with a least length of 3, "ab" is too short and "abc" is searched.
    const bool changed =
        m_search.run(searchQuery(), reusable && !isMatchWholeWord(), searchQuery().size() < minSearchLength(),
                     isInvertedMatch(), [this](const IntercomManagerItemViewModel* item) -> std::optional<bool> {
                         // No outcome rather than a failed one: a plain false could be inverted
                         // into a match.
                         if (!item || !item->keyAssignmentResource()) return std::nullopt;
                         return matches(*item);
                     });
    // When no outcome changed, the proxy is left alone and its views get no signals.
    if (changed) invalidateFilter();
}

void AssignableResourceSearchProxyModel::sortList() {
    m_search.forgetOrder();
    // The direction passed here stays ascending, because itemLess applies the separate directions
    // of matrix, type and number itself; a descending sort would reverse them a second time.
    sort(0, Qt::AscendingOrder);
}

void AssignableResourceSearchProxyModel::invalidateList() {
    // Called after the rows' texts changed: what was tested no longer holds.
    m_search.forget();
    // Must come after the memory is dropped, or outcomes for the old texts would be used again.
    retestAndResort();
}

// Answers from the search's memory where it can, and tests the row itself otherwise. Both ways
// must follow the same rules as refilter(), or a row's fate would depend on which of them
// answered.
bool AssignableResourceSearchProxyModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (const std::optional<bool> known = m_search.accepted(sourceRow, sourceParent)) return *known;
    // A query that is too short filters nothing, and this is decided before inversion: an inverted
    // search with such a query still shows the rows.
    if (searchQuery().size() < minSearchLength()) return true;
    const auto* item = rowObject<IntercomManagerItemViewModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    // Decided before inversion too, so an inverted search does not bring in rows that have no
    // resource.
    if (!item || !item->keyAssignmentResource()) return false;
    const bool matched = matches(*item);
    return isInvertedMatch() ? !matched : matched;
}

// One hit is enough, and the tests stop at the first. Inversion is left to the callers.
bool AssignableResourceSearchProxyModel::matches(const IntercomManagerItemViewModel& item) const {
    const KeyAssignmentResource& resource = *item.keyAssignmentResource();
    const auto found = [](const LiteralSearchExpression& expression, const QString& text) {
        return expression.matches(text);
    };
    // The number is searched as decimal text, not compared as a value.
    if (searchByPortNumber() && found(m_numberExpression, QString::number(resource.keyAssignmentIndex()))) return true;
    // A local port's input name stands for it on listen keys and in lists
    // that show input names; on a talk key only its own name counts, unless
    // the list shows both.
    const bool inputCandidate = m_isInputAlphasEnabled && m_showInputAlphas && matrixIndexOf(resource) == 0 &&
                                resource.role() == ResourceType::POINT_TO_POINT;
    // For a local port with both input switches on: a listen key tries the input name alone, a
    // talk key its own name alone, and showAllAlphas makes either try both. Any other resource is
    // tried by its own name.
    const bool inputOnly = inputCandidate && !m_isTalkKey && !m_showAllAlphas;
    if (inputCandidate && (!m_isTalkKey || m_showAllAlphas)) {
        const InputAlphaResource* input = item.inputAlphaResource();
        // A port without an input resource is tested with an empty text; its own alpha does not
        // step in for the missing name.
        if (found(m_alphaExpression, input ? proxy_rules::alphaByGetter(*input, alphaFormat()) : QString()))
            return true;
    }
    if (!inputOnly && found(m_alphaExpression, proxy_rules::alphaByGetter(resource, alphaFormat()))) return true;
    if (isDescriptionSearchEnabled() && found(m_descriptionExpression, resource.description())) return true;
    return m_isDescriptionExSearchEnabled && found(m_descriptionExpression, resource.descriptionEx());
}

bool AssignableResourceSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto rowsLess = [this](const IntercomManagerItemViewModel& l, const IntercomManagerItemViewModel& r) {
        return itemLess(l, r);
    };
    // Falls back to comparing the items directly when the search has no remembered order for the
    // pair. Each item is then taken from the search if it has it, and from the model index if not.
    if (const std::optional<bool> known = m_search.before(left, right, rowsLess)) return *known;
    const auto* l = m_search.rowAt(left);
    const auto* r = m_search.rowAt(right);
    if (!l) l = rowObject<IntercomManagerItemViewModel>(left);
    if (!r) r = rowObject<IntercomManagerItemViewModel>(right);
    return l && r && itemLess(*l, *r);
}

// Compares by the first criterion that differs: pending change, matrix, type, alpha, number. With
// ascending orders, number 12 of matrix 0 comes before number 3 of matrix 2, since the matrix
// decides before the numbers are looked at.
bool AssignableResourceSearchProxyModel::itemLess(const IntercomManagerItemViewModel& left,
                                                  const IntercomManagerItemViewModel& right) const {
    const IntercomManagerItemViewModel* l = &left;
    const IntercomManagerItemViewModel* r = &right;
    if (!l->keyAssignmentResource() || !r->keyAssignmentResource()) return false;
    // Only whether there are changes counts, not how many: rows with 1 and 5 changes tie here and
    // go on to the matrix. Changed rows come first whatever the sort orders say.
    if (m_sortByChanged && (l->changeCount() > 0) != (r->changeCount() > 0)) return l->changeCount() > 0;
    const KeyAssignmentResource& a = *l->keyAssignmentResource();
    const KeyAssignmentResource& b = *r->keyAssignmentResource();
    if (matrixIndexOf(a) != matrixIndexOf(b)) return inOrder(matrixIndexOf(a), matrixIndexOf(b), m_matrixSortOrder);
    if (a.role() != b.role()) {
        // Swapped operands again, so that a descending order stays a strict one.
        return m_roleSortOrder == Qt::AscendingOrder ? proxy_rules::resourceTypeLessThan(a.role(), b.role())
                                                     : proxy_rules::resourceTypeLessThan(b.role(), a.role());
    }
    if (sortByAlpha()) {
        const QString alphaA = proxy_rules::alphaByGetter(a, alphaFormat());
        const QString alphaB = proxy_rules::alphaByGetter(b, alphaFormat());
        // Equal alphas fall through to the number, which keeps rows of the same name in a fixed
        // order. The alpha comparison itself takes no notice of keyIndexSortOrder.
        if (alphaA != alphaB) return proxy_rules::naturalLessThan(alphaA, alphaB);
    }
    return inOrder(a.keyAssignmentIndex(), b.keyAssignmentIndex(), keyIndexSortOrder());
}

// Walks the top-level rows from the first, so the cost grows with the list. Without a source model
// the answer is -1 as well.
int AssignableResourceSearchProxyModel::getIndexByUuid(QUuid uuid) const {
    const QAbstractItemModel* source = sourceModel();
    if (!source) return -1;
    for (int row = 0; row < source->rowCount(); ++row) {
        const auto* item = rowObject<IntercomManagerItemViewModel>(source, row);
        if (item && item->keyAssignmentResource() && item->keyAssignmentResource()->id() == uuid) return row;
    }
    return -1;
}

// ---- resource kinds -------------------------------------------------------

#define ARDO_RESOURCE_KIND_SETTER(name, setter, signal)                                                                \
    void AssignableResourceFilterProxyModel::setter(bool on) {                                                         \
        if (!storeResourceProxySetting(m_##name, on)) return;                                                          \
        emit signal();                                                                                                 \
        invalidateFilter();                                                                                            \
    }
// Kind switches start out off, so turning on areFiltersActive alone leaves no row until a kind is
// enabled as well.
ARDO_RESOURCE_KIND_SWITCHES(ARDO_RESOURCE_KIND_SETTER)
#undef ARDO_RESOURCE_KIND_SETTER

bool AssignableResourceFilterProxyModel::passesKindSwitch(int role, int keyAssignmentIndex) const {
    switch (role) {
    case ResourceType::POINT_TO_POINT: return m_isP2P;
    case ResourceType::PARTY_LINE: return m_isPL;
    case ResourceType::IFB: return m_isIFB;
    case ResourceType::SPECIAL_LIST: return m_isSL;
    case ResourceType::RELAY: return m_isRY;
    case ResourceType::ISO: return m_isISO;
    case ResourceType::UPL_RESOURCE: return m_isUR;
    case ResourceType::IFB_SPECIAL_LIST: return m_isIFB_SL;
    // Lets ordinary special functions through whatever isSPCL says; filterAcceptsRow() applies
    // that switch afterwards.
    case ResourceType::SPCL: return keyAssignmentIndex != SpecialFunctionType::SPCL_NULL || m_showNull;
    // A role without a switch is refused while the filters are active.
    default: return false;
    }
}

bool AssignableResourceFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* item = rowObject<IntercomManagerItemViewModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    const KeyAssignmentResource* resource = item ? item->keyAssignmentResource() : nullptr;
    // Not subject to any switch: a resource that cannot be assigned stays out even with the
    // filters off.
    if (!resource || !resource->isAssignable()) return false;
    const int role = resource->role();
    const int number = resource->keyAssignmentIndex();
    if (m_areFiltersActive && !passesKindSwitch(role, number)) return false;
    // Applies with the filters active or not. While isSPCL is off, the null special function is
    // the only one that can pass, and it needs showNull.
    if (role == ResourceType::SPCL && !m_isSPCL) return m_showNull && number == SpecialFunctionType::SPCL_NULL;
    return true;
}

// ---- matrices -------------------------------------------------------------

void MatrixFilterProxyModel::setIsFilterActive(bool on) {
    if (!storeResourceProxySetting(m_isFilterActive, on)) return;
    emit isFilterActiveChanged();
    invalidateFilter();
}

void MatrixFilterProxyModel::setMatrixIndexList(const QVariantList& list) {
    // Lists are compared element by element, order included, so the same matrices in another order
    // count as a change.
    if (!storeResourceProxySetting(m_matrixIndexList, list)) return;
    emit matrixListChanged();
    invalidateFilter();
}

bool MatrixFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!m_isFilterActive) return true;
    const auto* item = rowObject<IntercomManagerItemViewModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    // Checked only while the filter is active; when it is off, rows without a resource pass too.
    if (!item || !item->keyAssignmentResource()) return false;
    // A resource without a matrix passes when 0 is listed. An empty list lets no row through.
    return m_matrixIndexList.contains(QVariant(matrixIndexOf(*item->keyAssignmentResource())));
}

bool MatrixResourceTrunkMasterDefinedFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                                        const QModelIndex& sourceParent) const {
    const auto* matrix = rowObject<MatrixResource>(sourceModel()->index(sourceRow, 0, sourceParent));
    // Index 0 passes without the trunk master test, so the local matrix is offered in either case.
    return matrix && (matrix->matrixIndex() == 0 || matrix->isTrunkMasterDefined());
}

} // namespace tavro_desktopclient
