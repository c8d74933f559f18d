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

QRegularExpression::PatternOptions alphaOptions(int alphaFormat, bool caseSensitive) {
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (!caseSensitive) options |= QRegularExpression::CaseInsensitiveOption;
    if (alphaFormat == AlphaFormat::ALPHA_8U) options |= QRegularExpression::UseUnicodePropertiesOption;
    return options;
}

} // namespace

// ---- member search family -------------------------------------------------

void MemberSearchProxyModelBase::setSearchQuery(const QString& query) {
    m_searchQuery = query;
    emit searchQueryChanged();
    m_searchPattern = proxy_rules::buildSearchPattern(query, false);
    rebuildExpression();
    refilterAll();
}

void MemberSearchProxyModelBase::setAlphaFormat(int format) {
    m_alphaFormat = format;
    emit alphaFormatChanged();
    rebuildExpression();
    refilterAll();
}

void MemberSearchProxyModelBase::setMinSearchLength(int length) {
    m_minSearchLength = length;
    emit minSearchLengthChanged();
    refilterAll();
}

void MemberSearchProxyModelBase::invalidateList() {
    beforeFullPass();
    invalidate();
}

void MemberSearchProxyModelBase::refilterAll() {
    beforeFullPass();
    invalidateFilter();
}

void MemberSearchProxyModelBase::rebuildExpression() {
    m_expression = QRegularExpression(m_searchPattern, alphaOptions(m_alphaFormat, false));
}

// Read through the getter: the same text as the property, without the
// look-up by name on every row of a pass.
bool MemberSearchProxyModelBase::matchesAlpha(const KeyAssignmentResource& resource) const {
    return m_expression.match(proxy_rules::alphaByGetter(resource, m_alphaFormat)).hasMatch();
}

bool MemberSearchProxyModelBase::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_searchQuery.size() < m_minSearchLength) return false;
    const KeyAssignmentResource* resource = resourceOfRow(sourceModel()->index(sourceRow, 0, sourceParent));
    return resource && matchesAlpha(*resource);
}

bool MemberSearchProxyModelBase::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const KeyAssignmentResource* l = resourceOfRow(left);
    const KeyAssignmentResource* r = resourceOfRow(right);
    if (!l || !r) return false;
    return proxy_rules::naturalLessThan(proxy_rules::alphaOf(l, m_alphaFormat), proxy_rules::alphaOf(r, m_alphaFormat));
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
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &KeySearchProxyModel::clearUniqueModel);
    MemberSearchProxyModelBase::setSourceModel(model);
}

const KeyAssignmentResource* KeySearchProxyModel::resourceOfRow(const QModelIndex& index) const {
    const auto* entry = rowObject<PageSearchViewModel>(index);
    return entry ? entry->keyAssignment()->keyAssignmentResource() : nullptr;
}

bool KeySearchProxyModel::acceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    auto* entry = rowObject<PageSearchViewModel>(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!entry || searchQuery().size() < minSearchLength()) return false;
    const KeyAssignmentResource& resource = *entry->keyAssignment()->keyAssignmentResource();
    const Key key{resource.id(), entry->setupPage()->id()};
    const auto held = m_accepted.constFind(key);
    if (held != m_accepted.constEnd() && held->data() && held->data() != entry) return false;
    if (!matchesAlpha(resource)) return false;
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

void AssignmentGroupSearchProxyModel::setSearchQuery(const QString& query) {
    m_searchQuery = query;
    emit searchQueryChanged();
    rebuildExpressions();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setAlphaFormat(int format) {
    m_alphaFormat = format;
    emit alphaFormatChanged();
    rebuildExpressions();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setIsCaseSensitive(bool on) {
    m_isCaseSensitive = on;
    emit isCaseSensitiveChanged();
    rebuildExpressions();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setIsMatchWholeWord(bool on) {
    m_isMatchWholeWord = on;
    emit isMatchWholeWordChanged();
    rebuildExpressions();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setIsInvertedMatch(bool on) {
    m_isInvertedMatch = on;
    emit isInvertedMatchChanged();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setSearchByPortNumber(bool on) {
    m_searchByPortNumber = on;
    emit searchByPortNumberChanged();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setMinSearchLength(int length) {
    m_minSearchLength = length;
    emit minSearchLengthChanged();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setIsDescriptionSearchEnabled(bool on) {
    m_isDescriptionSearchEnabled = on;
    emit isDescriptionSearchEnabledChanged();
    invalidateFilter();
}

void AssignmentGroupSearchProxyModel::setKeyIndexSortOrder(Qt::SortOrder order) {
    m_keyIndexSortOrder = order;
    invalidate();
    emit keyIndexSortOrderChanged(order);
}

void AssignmentGroupSearchProxyModel::setSortByAlpha(bool on) {
    m_sortByAlpha = on;
    invalidate();
    emit sortByAlphaChanged();
}

void AssignmentGroupSearchProxyModel::rebuildExpressions() {
    m_searchPattern = proxy_rules::buildSearchPattern(m_searchQuery, m_isMatchWholeWord);
    const QRegularExpression::PatternOptions alpha = alphaOptions(m_alphaFormat, m_isCaseSensitive);
    m_numberExpression = QRegularExpression(m_searchPattern);
    m_alphaExpression = QRegularExpression(m_searchPattern, alpha);
    m_descriptionExpression =
        QRegularExpression(m_searchPattern, alpha | QRegularExpression::UseUnicodePropertiesOption);
}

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
    if (m_searchQuery.size() < m_minSearchLength) return true;
    const auto* group = rowObject<AssignmentGroupResource>(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!group) return false;
    bool matched = false;
    if (m_searchByPortNumber)
        matched = m_numberExpression.match(QString::number(group->keyAssignmentIndex())).hasMatch();
    if (!matched) {
        matched = m_alphaExpression.match(proxy_rules::alphaOf(group, m_alphaFormat)).hasMatch() ||
                  (m_isDescriptionSearchEnabled && m_descriptionExpression.match(group->description()).hasMatch());
    }
    return m_isInvertedMatch ? !matched : matched;
}

bool AssignmentGroupSearchProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* l = rowObject<AssignmentGroupResource>(left);
    const auto* r = rowObject<AssignmentGroupResource>(right);
    if (!l || !r) return false;
    if (m_sortByAlpha) {
        const QString a = proxy_rules::alphaByGetter(*l, m_alphaFormat);
        const QString b = proxy_rules::alphaByGetter(*r, m_alphaFormat);
        if (a != b) return proxy_rules::naturalLessThan(a, b);
    }
    return m_keyIndexSortOrder == Qt::AscendingOrder ? l->keyAssignmentIndex() < r->keyAssignmentIndex()
                                                     : l->keyAssignmentIndex() > r->keyAssignmentIndex();
}

} // namespace tavro_desktopclient
