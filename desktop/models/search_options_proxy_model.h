#pragma once
// The options of a search over a list of resources, as the views' search
// bars set them, declared once for every search proxy: the query, the alpha
// format and the query's shortest length (SearchQueryProxyModel), and for
// the full searches also case, whole words, inversion, port numbers,
// descriptions and the order (SearchOptionsProxyModel). A setter stores the
// value and tells the subclass which option changed: a search option after
// its signal (the subclass then tests its rows again), an order option
// before it (the subclass sorts again).
//
// Main thread only, like their source models.

#include "desktop/models/row_placing_proxy_model.h"

#include <QString>

namespace tavro_desktopclient {

class SearchQueryProxyModel : public tavro_desktopclient::RowPlacingProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(int minSearchLength READ minSearchLength WRITE setMinSearchLength NOTIFY minSearchLengthChanged)
public:
    enum class SearchOption {
        Query,
        AlphaFormat,
        MinSearchLength,
        CaseSensitive,
        MatchWholeWord,
        InvertedMatch,
        SearchByPortNumber,
        DescriptionSearch,
        KeyIndexSortOrder,
        SortByAlpha,
    };
    // Whether a setter given the value an option has already counts it as
    // a change (signal and hook) or does nothing.
    enum class SameValue { Applies, Ignored };

    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    int alphaFormat() const { return m_alphaFormat; }
    void setAlphaFormat(int format);
    int minSearchLength() const { return m_minSearchLength; }
    void setMinSearchLength(int length);

signals:
    void searchQueryChanged();
    void alphaFormatChanged();
    void minSearchLengthChanged();

protected:
    explicit SearchQueryProxyModel(SameValue sameValue, QObject* parent = nullptr)
        : RowPlacingProxyModel(parent), m_sameValue(sameValue) {}

    // After an option that decides which rows pass has changed and said so.
    virtual void searchChanged(SearchOption option) = 0;

    // Stores the value; false when nothing is to follow.
    template <class T>
    bool store(T& member, const T& value) {
        if (m_sameValue == SameValue::Ignored && member == value) return false;
        member = value;
        return true;
    }

private:
    const SameValue m_sameValue;
    QString m_searchQuery;
    int m_alphaFormat = 0;
    int m_minSearchLength = 0;
};

class SearchOptionsProxyModel : public tavro_desktopclient::SearchQueryProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isCaseSensitive READ isCaseSensitive WRITE setIsCaseSensitive NOTIFY isCaseSensitiveChanged)
    Q_PROPERTY(bool isMatchWholeWord READ isMatchWholeWord WRITE setIsMatchWholeWord NOTIFY isMatchWholeWordChanged)
    Q_PROPERTY(bool isInvertedMatch READ isInvertedMatch WRITE setIsInvertedMatch NOTIFY isInvertedMatchChanged)
    Q_PROPERTY(
        bool searchByPortNumber READ searchByPortNumber WRITE setSearchByPortNumber NOTIFY searchByPortNumberChanged)
    Q_PROPERTY(bool isDescriptionSearchEnabled READ isDescriptionSearchEnabled WRITE setIsDescriptionSearchEnabled
                   NOTIFY isDescriptionSearchEnabledChanged)
    Q_PROPERTY(Qt::SortOrder keyIndexSortOrder READ keyIndexSortOrder WRITE setKeyIndexSortOrder NOTIFY
                   keyIndexSortOrderChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)

// The switches of the search: name, setter, signal, option.
#define ARDO_SEARCH_OPTION_SWITCHES(X)                                                                                 \
    X(isCaseSensitive, setIsCaseSensitive, isCaseSensitiveChanged, CaseSensitive)                                      \
    X(isMatchWholeWord, setIsMatchWholeWord, isMatchWholeWordChanged, MatchWholeWord)                                  \
    X(isInvertedMatch, setIsInvertedMatch, isInvertedMatchChanged, InvertedMatch)                                      \
    X(searchByPortNumber, setSearchByPortNumber, searchByPortNumberChanged, SearchByPortNumber)                        \
    X(isDescriptionSearchEnabled, setIsDescriptionSearchEnabled, isDescriptionSearchEnabledChanged, DescriptionSearch)

public:
#define ARDO_SEARCH_OPTION_BOOL(name, setter, signal, option)                                                          \
    bool name() const { return m_##name; }                                                                             \
    void setter(bool on);
    ARDO_SEARCH_OPTION_SWITCHES(ARDO_SEARCH_OPTION_BOOL)
#undef ARDO_SEARCH_OPTION_BOOL
    Qt::SortOrder keyIndexSortOrder() const { return m_keyIndexSortOrder; }
    void setKeyIndexSortOrder(Qt::SortOrder order);
    bool sortByAlpha() const { return m_sortByAlpha; }
    void setSortByAlpha(bool on);

signals:
    void isCaseSensitiveChanged();
    void isMatchWholeWordChanged();
    void isInvertedMatchChanged();
    void searchByPortNumberChanged();
    void isDescriptionSearchEnabledChanged();
    void keyIndexSortOrderChanged(Qt::SortOrder keyIndexSortOrder);
    void sortByAlphaChanged();

protected:
    using SearchQueryProxyModel::SearchQueryProxyModel;

    // After an option of the order has changed, before it says so.
    virtual void orderChanged(SearchOption option) = 0;

private:
#define ARDO_SEARCH_OPTION_MEMBER(name, setter, signal, option) bool m_##name = false;
    ARDO_SEARCH_OPTION_SWITCHES(ARDO_SEARCH_OPTION_MEMBER)
#undef ARDO_SEARCH_OPTION_MEMBER
    Qt::SortOrder m_keyIndexSortOrder = Qt::AscendingOrder;
    bool m_sortByAlpha = false;
};

} // namespace tavro_desktopclient
