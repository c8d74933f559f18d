/*
 * Filters and sorts rows by the alpha of the resource behind each row. The member searches share
 * one base: a changed option rebuilds the compiled expression where needed and refilters, and
 * acceptsRow() then asks the subclass's resourceOfRow() for the resource to match. The key search
 * adds a table of accepted rows that drops repeats and has to be emptied before each full pass.
 * The assignment group selector stands apart, with three expressions, an inverted match and its
 * own rule for short queries.
 */
#include "desktop/models/member_search_proxy_models.h"

#include "desktop/models/alpha_format.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/key_panel_firmware.h"
#include "desktop/models/page_search_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/setup_page.h"

namespace tavro_desktopclient {

using proxy_rules::rowObject;

namespace {

// The Unicode option is set for ALPHA_8U alone. It widens word characters, and with them word
// boundaries, beyond ASCII.
QRegularExpression::PatternOptions alphaOptions(int alphaFormat, bool caseSensitive) {
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (!caseSensitive) options |= QRegularExpression::CaseInsensitiveOption;
    if (alphaFormat == AlphaFormat::ALPHA_8U) options |= QRegularExpression::UseUnicodePropertiesOption;
    return options;
}

} // namespace

// ---- member search family -------------------------------------------------

void MemberSearchProxyModelBase::searchChanged(SearchOption option) {
    // The pattern depends on the query alone, so a new alpha format just recompiles the old
    // pattern with other options. The minimum length is read per row and needs no recompiling.
    if (option == SearchOption::Query) m_searchPattern = proxy_rules::buildSearchPattern(searchQuery(), false);
    if (option != SearchOption::MinSearchLength) rebuildExpression();
    refilterAll();
}

void MemberSearchProxyModelBase::invalidateList() {
    beforeFullPass();
    retestAndResort();
}

void MemberSearchProxyModelBase::refilterAll() {
    beforeFullPass();
    invalidateFilter();
}

void MemberSearchProxyModelBase::rebuildExpression() {
    m_expression = QRegularExpression(m_searchPattern, alphaOptions(alphaFormat(), false));
}

// Read through the getter: the same text as the property, without the
// look-up by name on every row of a pass.
bool MemberSearchProxyModelBase::matchesAlpha(const KeyAssignmentResource& resource) const {
    return m_expression.match(proxy_rules::alphaByGetter(resource, alphaFormat())).hasMatch();
}

// A short query shows no rows: with a minimum of 2, "a" rejects all and "ab" goes on to the match.
// With a minimum of 0, an empty query passes every row that has a resource.
bool MemberSearchProxyModelBase::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (searchQuery().size() < minSearchLength()) return false;
    const KeyAssignmentResource* resource = resourceOfRow(sourceModel()->index(sourceRow, 0, sourceParent));
    return resource && matchesAlpha(*resource);
}

bool MemberSearchProxyModelBase::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const KeyAssignmentResource* l = resourceOfRow(left);
    const KeyAssignmentResource* r = resourceOfRow(right);
    if (!l || !r) return false;
    return proxy_rules::naturalLessThan(proxy_rules::alphaOf(l, alphaFormat()), proxy_rules::alphaOf(r, alphaFormat()));
}

const KeyAssignmentResource* MemberListSearchProxyModel::resourceOfRow(const QModelIndex& index) const {
    const auto* member = rowObject<ResourceListMember>(index);
    return member ? member->memberDetail() : nullptr;
}

const KeyAssignmentResource* PartyLineSearchProxyModel::resourceOfRow(const QModelIndex& index) const {
    const auto* member = rowObject<PartyLineMember>(index);
    return member ? member->memberDetail() : nullptr;
}

const KeyAssignmentResource* KeyPanelSearchProxyModel::resourceOfRow(const QModelIndex& index) const {
    const auto* firmware = rowObject<KeyPanelFirmware>(index);
    return firmware ? firmware->keyAssignmentResource() : nullptr;
}

// ---- key search -----------------------------------------------------------

void KeySearchProxyModel::setSourceModel(QAbstractItemModel* model) {
    clearUniqueModel();
    if (!model) return;
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    // Qt runs slots in the order they were connected, so the table is already empty when any slot
    // that the base connects to this signal in the call below runs.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &KeySearchProxyModel::clearUniqueModel);
    MemberSearchProxyModelBase::setSourceModel(model);
}

const KeyAssignmentResource* KeySearchProxyModel::resourceOfRow(const QModelIndex& index) const {
    const auto* entry = rowObject<PageSearchViewModel>(index);
    return entry ? entry->keyAssignment()->keyAssignmentResource() : nullptr;
}

// Const for the proxy, yet it writes m_accepted: the first matching row of a resource and page
// claims the pair. If rows 3 and 7 both show one resource on one page, row 3 passes and row 7 is
// refused; the same resource on another page is a new pair and passes.
bool KeySearchProxyModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    auto* entry = rowObject<PageSearchViewModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!entry || searchQuery().size() < minSearchLength()) return false;
    const KeyAssignmentResource& resource = *entry->keyAssignment()->keyAssignmentResource();
    const Key key{resource.id(), entry->setupPage()->id()};
    const auto held = m_accepted.constFind(key);
    // The holder itself passes again when it is retested, and a holder that has been destroyed
    // reads as null and frees the pair.
    if (held != m_accepted.constEnd() && held->data() && held->data() != entry) return false;
    if (!matchesAlpha(resource)) return false;
    // Claimed only after the match, so a row that fails the query blocks no other.
    m_accepted.insert(key, QPointer<QObject>(entry));
    return true;
}

bool KeySearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* l = rowObject<PageSearchViewModel>(left);
    const auto* r = rowObject<PageSearchViewModel>(right);
    if (!l || !r) return false;
    const QString a = proxy_rules::alphaOf(l->keyAssignment()->keyAssignmentResource(), alphaFormat());
    const QString b = proxy_rules::alphaOf(r->keyAssignment()->keyAssignmentResource(), alphaFormat());
    if (a == b) return l->setupPage()->setupPageIndex() < r->setupPage()->setupPageIndex();
    return proxy_rules::naturalLessThan(a, b);
}

// ---- assignment group selector --------------------------------------------

// A change of the query or of how it reads compiles the expressions again.
void AssignmentGroupSearchProxyModel::searchChanged(SearchOption option) {
    switch (option) {
    case SearchOption::Query:
    case SearchOption::AlphaFormat:
    case SearchOption::CaseSensitive:
    case SearchOption::MatchWholeWord: rebuildExpressions(); break;
    // acceptsRow() reads these on each row, so the compiled expressions stay valid and refiltering
    // is enough.
    case SearchOption::MinSearchLength:
    case SearchOption::InvertedMatch:
    case SearchOption::SearchByPortNumber:
    case SearchOption::DescriptionSearch: break;
    case SearchOption::KeyIndexSortOrder:
    case SearchOption::SortByAlpha: return; // orders (orderChanged)
    }
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::rebuildExpressions() {
    m_searchPattern = proxy_rules::buildSearchPattern(searchQuery(), isMatchWholeWord());
    const QRegularExpression::PatternOptions alpha = alphaOptions(alphaFormat(), isCaseSensitive());
    m_numberExpression = QRegularExpression(m_searchPattern);
    m_alphaExpression = QRegularExpression(m_searchPattern, alpha);
    m_descriptionExpression =
        QRegularExpression(m_searchPattern, alpha | QRegularExpression::UseUnicodePropertiesOption);
}

// Returns a row of the source, not of this proxy, so a group that is filtered out is found too,
// and the caller has to map the row before using it in a view on the proxy.
int AssignmentGroupSearchProxyModel::getIndexByUuid(QUuid uuid) const {
    const QAbstractItemModel* source = sourceModel();
    if (!source) return -1;
    for (int row = 0; row < source->rowCount(); ++row) {
        const auto* group = rowObject<AssignmentGroupResource>(source, row);
        if (group && group->id() == uuid) return row;
    }
    return -1;
}

bool AssignmentGroupSearchProxyModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Unlike in the member searches, a query that is too short shows all rows, and does so even
    // with the match inverted.
    if (searchQuery().size() < minSearchLength()) return true;
    const auto* group = rowObject<AssignmentGroupResource>(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!group) return false;
    bool matched = false;
    // A hit on the number spares the other two searches. Without whole words, the query "12" finds
    // number 112 as well.
    if (searchByPortNumber())
        matched = m_numberExpression.match(QString::number(group->keyAssignmentIndex())).hasMatch();
    if (!matched) {
        matched = m_alphaExpression.match(proxy_rules::alphaOf(group, alphaFormat())).hasMatch() ||
                  (isDescriptionSearchEnabled() && m_descriptionExpression.match(group->description()).hasMatch());
    }
    // Inverts the combined result: a group then passes only when none of the searches made has
    // hit.
    return isInvertedMatch() ? !matched : matched;
}

bool AssignmentGroupSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* l = rowObject<AssignmentGroupResource>(left);
    const auto* r = rowObject<AssignmentGroupResource>(right);
    if (!l || !r) return false;
    if (sortByAlpha()) {
        const QString a = proxy_rules::alphaByGetter(*l, alphaFormat());
        const QString b = proxy_rules::alphaByGetter(*r, alphaFormat());
        if (a != b) return proxy_rules::naturalLessThan(a, b);
    }
    // Also settles equal alphas. Both directions use a strict comparison, because negating the
    // ascending one would make equal numbers less than each other, which breaks the ordering a
    // sort relies on.
    return keyIndexSortOrder() == Qt::AscendingOrder ? l->keyAssignmentIndex() < r->keyAssignmentIndex()
                                                     : l->keyAssignmentIndex() > r->keyAssignmentIndex();
}

} // namespace tavro_desktopclient
