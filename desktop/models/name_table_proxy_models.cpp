/*
 * Filters the names table by duplicates, by resource type and by search text, and orders the
 * search result by resource number. A setter stores its value, announces it and, only if it
 * differed, has the rows filtered again. The search goes a longer way: it rebuilds its patterns
 * where needed, lets the row memory test the rows, and re-filters if an outcome changed.
 * filterAcceptsRow then answers from that memory and tests a row itself only when the memory has
 * no answer, so both ways must follow the same rules.
 */
#include "desktop/models/name_table_proxy_models.h"

#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/proxy_rules.h"

#include <array>

namespace tavro_desktopclient {

using proxy_rules::rowObject;

namespace {

// Returns true only for a real change, so setting an equal value neither signals nor filters. The
// value is stored before the signal, so a directly connected slot reads the new one. The caller
// rebuilds and filters afterwards, so such a slot still sees the old rows.
template <typename T, typename Signal, typename Owner>
bool storeNameProxySetting(T& member, const T& value, Owner* owner, Signal changed) {
    if (member == value) return false;
    member = value;
    emit(owner->*changed)();
    return true;
}

// A row without an entity, an item or a resource gives null, so callers need a single test.
const KeyAssignmentResource* resourceOfRow(const NameModel* row) {
    const IntercomManagerItemViewModel* item = row ? row->intercomManagerItemViewModel() : nullptr;
    return item ? item->keyAssignmentResource() : nullptr;
}

// Four name forms each for the resource's own, trunked and input names. One raised flag is enough
// to keep a row; a new flag has to be added here and to the array's size.
constexpr std::array<bool (NameModel::*)() const, 12> kDuplicateFlags = {
    &NameModel::alpha4_isDuplicate,      &NameModel::alpha6_isDuplicate,       &NameModel::alpha8_isDuplicate,
    &NameModel::alpha8U_isDuplicate,     &NameModel::trunkAlpha4_isDuplicate,  &NameModel::trunkAlpha6_isDuplicate,
    &NameModel::trunkAlpha8_isDuplicate, &NameModel::trunkAlpha8U_isDuplicate, &NameModel::inputAlpha4_isDuplicate,
    &NameModel::inputAlpha6_isDuplicate, &NameModel::inputAlpha8_isDuplicate,  &NameModel::inputAlpha8U_isDuplicate};

} // namespace

void NameDuplicateFilterProxyModel::setFilterActive(bool active) {
    if (storeNameProxySetting(m_filterActive, active, this, &NameDuplicateFilterProxyModel::filterActiveChanged))
        invalidateFilter();
}

bool NameDuplicateFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!m_filterActive) return true;
    const auto* row = rowObject<NameModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    // A row whose entity cannot be read cannot be a duplicate, so it is hidden while the filter is
    // on.
    if (!row) return false;
    return std::any_of(kDuplicateFlags.begin(), kDuplicateFlags.end(), [row](auto flag) { return (row->*flag)(); });
}

void NameResourceTypeFilterProxyModel::setIsFilterActive(bool active) {
    if (storeNameProxySetting(m_isFilterActive, active, this, &NameResourceTypeFilterProxyModel::isFilterActiveChanged))
        invalidateFilter();
}

// The type may be set while the filter is off: all rows still pass then, and the stored type
// applies once the filter is switched on.
void NameResourceTypeFilterProxyModel::setTargetResourceType(int type) {
    if (storeNameProxySetting(m_targetResourceType, type, this,
                              &NameResourceTypeFilterProxyModel::targetResourceTypeChanged))
        invalidateFilter();
}

bool NameResourceTypeFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!m_isFilterActive) return true;
    const KeyAssignmentResource* resource =
        resourceOfRow(rowObject<NameModel>(sourceModel()->index(sourceRow, 0, sourceParent)));
    // The resource is tested first so that a row without one is hidden even for type 0, the
    // initial target.
    return resource && resource->role() == m_targetResourceType;
}

// The other rebuilds follow a changed setting, so without this call the patterns would stay
// default-constructed until then. They can be used before that: with the initial minimum length of
// 0, even an empty query is tested against the rows.
NameSearchProxyModel::NameSearchProxyModel(QObject* parent) : QSortFilterProxyModel(parent) { rebuildPattern(); }

void NameSearchProxyModel::setSourceModel(QAbstractItemModel* source) {
    // Followed first: the memory drops its rows before the base class
    // handles any change of them.
    m_search.follow(source);
    QSortFilterProxyModel::setSourceModel(source);
}

void NameSearchProxyModel::setMinSearchLength(int length) {
    // The length is not part of a pattern, so nothing is rebuilt here.
    if (storeNameProxySetting(m_minSearchLength, length, this, &NameSearchProxyModel::minSearchLengthChanged))
        refilter(true);
}

void NameSearchProxyModel::setSearchQuery(const QString& query) {
    if (!storeNameProxySetting(m_searchQuery, query, this, &NameSearchProxyModel::searchQueryChanged)) return;
    // The patterns must be rebuilt before the rows are tested, since matches() reads them and not
    // the query. Earlier outcomes may be reused: a text without "ab" cannot contain "abc" either.
    rebuildPattern();
    refilter(true);
}

void NameSearchProxyModel::setIsCaseSensitive(bool value) {
    if (!storeNameProxySetting(m_isCaseSensitive, value, this, &NameSearchProxyModel::isCaseSensitiveChanged)) return;
    rebuildPattern();
    // The query text has not changed, yet rows may turn, so earlier outcomes cannot stand for any
    // of them.
    refilter(false);
}

void NameSearchProxyModel::setIsMatchWholeWord(bool value) {
    if (!storeNameProxySetting(m_isMatchWholeWord, value, this, &NameSearchProxyModel::isMatchWholeWordChanged)) return;
    rebuildPattern();
    refilter(false);
}

// Defines one setter for each switch in the header's list. None of these switches goes into a
// pattern, so the rows are tested again without a rebuild. The list also yields the getters and
// members, but a new switch needs its Q_PROPERTY and signal written by hand.
#define ARDO_NAME_SEARCH_SETTER(name, setter, signal)                                                                  \
    void NameSearchProxyModel::setter(bool value) {                                                                    \
        if (storeNameProxySetting(m_##name, value, this, &NameSearchProxyModel::signal)) refilter(false);              \
    }
ARDO_NAME_SEARCH_SWITCHES(ARDO_NAME_SEARCH_SETTER)
#undef ARDO_NAME_SEARCH_SETTER

void NameSearchProxyModel::rebuildPattern() {
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (!m_isCaseSensitive) options |= QRegularExpression::CaseInsensitiveOption;
    m_pattern = LiteralSearchExpression(m_searchQuery, m_isMatchWholeWord, options);
    // The text tested is a plain number from QString::number, so neither case nor Unicode classes
    // matter; only the whole-word setting is shared.
    m_numberPattern = LiteralSearchExpression(m_searchQuery, m_isMatchWholeWord, {});
}

void NameSearchProxyModel::refilter(bool reusable) {
    // Whole-word search rules out reuse: "ab" misses the name "abc" as a word, but the longer
    // query "abc" finds it, so a longer query can gain rows. The test passed in reports the plain
    // match, with a missing entity as no match; inversion is handed over separately and must not
    // be applied in it too.
    const bool changed = m_search.run(
        m_searchQuery, reusable && !m_isMatchWholeWord, m_searchQuery.size() < m_minSearchLength, m_isInvertedMatch,
        [this](const NameModel* row) { return std::optional<bool>(row && matches(*row)); });
    if (changed) invalidateFilter();
}

bool NameSearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (const std::optional<bool> known = m_search.accepted(sourceRow, sourceParent)) return *known;
    // This comes before the inversion: with a minimum of 3, the query "ab" shows every row,
    // inverted or not.
    if (m_searchQuery.size() < m_minSearchLength) return true;
    const auto* row = rowObject<NameModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    const bool matched = row && matches(*row);
    // A row without an entity counts as not matched, so an inverted search shows it.
    return m_isInvertedMatch ? !matched : matched;
}

bool NameSearchProxyModel::matches(const NameModel& row) const {
    const KeyAssignmentResource* resource = resourceOfRow(&row);
    if (!resource) return false;
    if (m_searchByPortNumber && m_numberPattern.matches(QString::number(resource->keyAssignmentIndex()))) return true;
    // The order here must be that of the getter arrays below, since one index serves both: form 3
    // pairs the Unicode switch with the alpha_8U getters.
    const std::array<bool, 4> forms = {m_is4CharNamesEnabled, m_is6CharNamesEnabled, m_is8CharNamesEnabled,
                                       m_isUnicodeNamesEnabled};
    const auto found = [this](const QString& text) { return m_pattern.matches(text); };
    // A missing object is tested as an empty text, so a row without an input alpha is treated like
    // one whose input names are empty.
    const auto anyForm = [&](auto* object, const auto& getters) {
        for (int form = 0; form < 4; ++form)
            if (forms[form] && found(object ? (object->*getters[form])() : QString())) return true;
        return false;
    };
    using KAR = KeyAssignmentResource;
    using IAR = InputAlphaResource;
    static constexpr std::array<QString (KAR::*)() const, 4> names = {&KAR::alpha_4, &KAR::alpha_6, &KAR::alpha_8,
                                                                      &KAR::alpha_8U};
    static constexpr std::array<QString (IAR::*)() const, 4> inputs = {&IAR::alpha_4, &IAR::alpha_6, &IAR::alpha_8,
                                                                       &IAR::alpha_8U};
    static constexpr std::array<QString (KAR::*)() const, 4> trunked = {&KAR::trunkedAlpha_4, &KAR::trunkedAlpha_6,
                                                                        &KAR::trunkedAlpha_8, &KAR::trunkedAlpha_8U};
    if (anyForm(resource, names)) return true;
    // The item needs no null test, because the resource above was reached through it. The form
    // switches apply here too: with only the 8-character form on, only the input's alpha_8 is
    // tested.
    if (m_isInputAlphasEnabled && anyForm(row.intercomManagerItemViewModel()->inputAlphaResource(), inputs))
        return true;
    if (m_isTrunkedAlphasEnabled && anyForm(resource, trunked)) return true;
    // Descriptions have no forms, so they are searched even with all four form switches off.
    if (m_isDescriptionSearchEnabled && found(resource->description())) return true;
    return m_isDescriptionExSearchEnabled && found(resource->descriptionEx());
}

// Compares resource numbers whatever column is sorted, and as numbers, so 9 comes before 10.
bool NameSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const KeyAssignmentResource* a = resourceOfRow(rowObject<NameModel>(left));
    const KeyAssignmentResource* b = resourceOfRow(rowObject<NameModel>(right));
    return a && b && a->keyAssignmentIndex() < b->keyAssignmentIndex();
}

// Walks the rows this proxy shows, so a resource that is filtered out gives -1. The result is a
// row of the proxy, not of its source, and holds only until the next filtering or sorting.
int NameSearchProxyModel::getIndexByUuid(const QUuid& uuid) const {
    for (int row = 0; row < rowCount(); ++row) {
        const KeyAssignmentResource* resource = resourceOfRow(rowObject<NameModel>(index(row, 0)));
        if (resource && resource->id() == uuid) return row;
    }
    return -1;
}

// Any valid column would do, as lessThan ignores it; until sort() is called, the proxy keeps the
// source's order.
void NameSearchProxyModel::sortList() { sort(0); }

void NameSearchProxyModel::invalidateList() {
    // Called after the rows' texts changed: what was tested no longer holds.
    m_search.forget();
    // Both filters and sorts again, where invalidateFilter() would leave the order alone. The
    // memory has to be emptied first, or filterAcceptsRow would answer from the old texts.
    invalidate();
}

} // namespace tavro_desktopclient
