/*
 * Setters that pass each new option value through store and, when it lets the value through, emit
 * the option's signal and call a subclass hook. Search options end in searchChanged, which may
 * change the rows that pass; order options call orderChanged.
 */
#include "desktop/models/search_options_proxy_model.h"

namespace tavro_desktopclient {

void SearchQueryProxyModel::setSearchQuery(const QString& query) {
    // Under SameValue::Applies, store lets an equal value through too, so setting the same query
    // again repeats the signal and the hook.
    if (!store(m_searchQuery, query)) return;
    emit searchQueryChanged();
    searchChanged(SearchOption::Query);
}

void SearchQueryProxyModel::setAlphaFormat(int format) {
    if (!store(m_alphaFormat, format)) return;
    emit alphaFormatChanged();
    searchChanged(SearchOption::AlphaFormat);
}

void SearchQueryProxyModel::setMinSearchLength(int length) {
    if (!store(m_minSearchLength, length)) return;
    emit minSearchLengthChanged();
    searchChanged(SearchOption::MinSearchLength);
}

#define ARDO_SEARCH_OPTION_SETTER(name, setter, signal, option)                                                        \
    void SearchOptionsProxyModel::setter(bool on) {                                                                    \
        if (!store(m_##name, on)) return;                                                                              \
        emit signal();                                                                                                 \
        searchChanged(SearchOption::option);                                                                           \
    }
// A switch added to the list gets its setter here, but its property, signal and SearchOption value
// are written by hand.
ARDO_SEARCH_OPTION_SWITCHES(ARDO_SEARCH_OPTION_SETTER)
#undef ARDO_SEARCH_OPTION_SETTER

void SearchOptionsProxyModel::setKeyIndexSortOrder(Qt::SortOrder order) {
    if (!store(m_keyIndexSortOrder, order)) return;
    // The hook runs first, so whoever handles the signal finds the subclass already told of the
    // new order.
    orderChanged(SearchOption::KeyIndexSortOrder);
    emit keyIndexSortOrderChanged(order);
}

void SearchOptionsProxyModel::setSortByAlpha(bool on) {
    if (!store(m_sortByAlpha, on)) return;
    orderChanged(SearchOption::SortByAlpha);
    emit sortByAlphaChanged();
}

} // namespace tavro_desktopclient
