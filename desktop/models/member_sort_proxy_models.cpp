/*
 * Orders member rows by comparing in stages: a coarse group first, then the alpha or the resource
 * number. In the member list the group is the resource type; in the party line it comes from the
 * grouping option that is on, and types are not compared. The setters store their value, signal it
 * and invalidate the proxy, with no test for an unchanged value.
 */
#include "desktop/models/member_sort_proxy_models.h"

#include "desktop/models/alpha_format.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_list_member.h"

namespace tavro_desktopclient {

void MemberOrderProxyModel::setAlphaFormat(int format) {
    m_alphaFormat = format;
    emit alphaFormatChanged();
    invalidate();
}

void MemberOrderProxyModel::setSortByAlpha(bool on) {
    m_sortByAlpha = on;
    emit sortByAlphaChanged();
    invalidate();
}

int MemberOrderProxyModel::compareAlphas(const KeyAssignmentResource& a, const KeyAssignmentResource& b) const {
    // Compares character by character, not by numeric value: "Key 10" comes before "Key 2".
    return proxy_rules::alphaByGetter(a, m_alphaFormat).compare(proxy_rules::alphaByGetter(b, m_alphaFormat));
}

bool MemberListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* l = proxy_rules::rowObject<ResourceListMember>(left);
    const auto* r = proxy_rules::rowObject<ResourceListMember>(right);
    if (!l || !r) return false;
    const KeyAssignmentResource& a = *l->memberDetail();
    const KeyAssignmentResource& b = *r->memberDetail();
    // Rows of different types are settled here, whatever their alphas; rows of one type go on to
    // the finer tests.
    if (a.role() != b.role()) return proxy_rules::resourceTypeLessThan(a.role(), b.role());
    // Equal alphas end the comparison with neither row first, whereas the party line goes on to
    // the number.
    if (sortByAlpha()) return compareAlphas(a, b) < 0;
    return a.keyAssignmentIndex() < b.keyAssignmentIndex();
}

#define ARDO_PARTY_LINE_SORT_SETTER(Setter, member, signal)                                                            \
    void PartyLineSortProxyModel::Setter(bool on) {                                                                    \
        member = on;                                                                                                   \
        emit signal();                                                                                                 \
        invalidate();                                                                                                  \
    }
ARDO_PARTY_LINE_SORT_SETTER(setSortByListener, m_sortByListener, sortByListenerChanged)
ARDO_PARTY_LINE_SORT_SETTER(setSortByTalker, m_sortByTalker, sortByTalkerChanged)
ARDO_PARTY_LINE_SORT_SETTER(setSortByNotLT, m_sortByNotLT, sortByNotLTChanged)
ARDO_PARTY_LINE_SORT_SETTER(setSortByIgnoreLT, m_sortByIgnoreLT, sortByIgnoreLTChanged)
#undef ARDO_PARTY_LINE_SORT_SETTER

bool PartyLineSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* l = proxy_rules::rowObject<PartyLineMember>(left);
    const auto* r = proxy_rules::rowObject<PartyLineMember>(right);
    if (!l || !r) return false;
    // The first grouping option that is on splits the members in two.
    const auto firstGroup = [this](const PartyLineMember& m) -> int {
        // The options are tried in this order and the first that is on decides alone. With both
        // listener and talker on, a member who only talks lands in group 1, beside those who do
        // neither.
        if (m_sortByListener) return m.isListener() ? 0 : 1;
        if (m_sortByTalker) return m.isTalker() ? 0 : 1;
        if (m_sortByNotLT) return !m.isListener() && !m.isTalker() ? 0 : 1;
        return 0;
    };
    const int groupL = firstGroup(*l);
    const int groupR = firstGroup(*r);
    if (groupL != groupR) return groupL < groupR;
    const KeyAssignmentResource& a = *l->memberDetail();
    const KeyAssignmentResource& b = *r->memberDetail();
    if (sortByAlpha()) {
        // Zero means equal alphas and falls through to the number.
        if (const int order = compareAlphas(a, b)) return order < 0;
    }
    return a.keyAssignmentIndex() < b.keyAssignmentIndex();
}

} // namespace tavro_desktopclient
