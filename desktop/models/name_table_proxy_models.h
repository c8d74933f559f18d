#pragma once
// The names table's chain of proxies over the names table model: rows with
// a duplicate name, rows of one resource type, and the editor's search over
// the name columns shown. Each reads the row's NameModel through
// "modelData" and owns nothing but its own settings.
//
// Main thread only, like their source models.

#include "desktop/models/incremental_row_search.h"
#include "desktop/models/literal_search_expression.h"

#include <QSortFilterProxyModel>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

class NameModel;

// Every row while off; while on, the rows with any duplicate flag.
class NameDuplicateFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool filterActive READ filterActive WRITE setFilterActive NOTIFY filterActiveChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool filterActive() const { return m_filterActive; }
    void setFilterActive(bool active);
signals:
    void filterActiveChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_filterActive = false;
};

// Every row while off; while on, the rows of the target resource type.
class NameResourceTypeFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(
        int targetResourceType READ targetResourceType WRITE setTargetResourceType NOTIFY targetResourceTypeChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    bool isFilterActive() const { return m_isFilterActive; }
    void setIsFilterActive(bool active);
    int targetResourceType() const { return m_targetResourceType; }
    void setTargetResourceType(int type);
signals:
    void isFilterActiveChanged();
    void targetResourceTypeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_isFilterActive = false;
    int m_targetResourceType = 0;
};

// The editor's search: the resource number, then the shown name forms,
// input and trunked names and descriptions, in that order. Each change of the
// query or an option tests the rows once, and a keystroke that narrows or
// widens the query tests only the rows whose outcome it can change; the
// proxy re-filters only when some row's outcome did change.
class NameSearchProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
#define ARDO_NAME_SEARCH_SWITCHES(X)                                                                                   \
    X(isInvertedMatch, setIsInvertedMatch, isInvertedMatchChanged)                                                     \
    X(searchByPortNumber, setSearchByPortNumber, searchByPortNumberChanged)                                            \
    X(isResourceTypeEnabled, setIsResourceTypeEnabled, isResourceTypeEnabledChanged)                                   \
    X(is4CharNamesEnabled, setIs4CharNamesEnabled, is4CharNamesEnabledChanged)                                         \
    X(is6CharNamesEnabled, setIs6CharNamesEnabled, is6CharNamesEnabledChanged)                                         \
    X(is8CharNamesEnabled, setIs8CharNamesEnabled, is8CharNamesEnabledChanged)                                         \
    X(isUnicodeNamesEnabled, setIsUnicodeNamesEnabled, isUnicodeNamesEnabledChanged)                                   \
    X(isInputAlphasEnabled, setIsInputAlphasEnabled, isInputAlphasEnabledChanged)                                      \
    X(isTrunkedAlphasEnabled, setIsTrunkedAlphasEnabled, isTrunkedAlphasEnabledChanged)                                \
    X(isDescriptionSearchEnabled, setIsDescriptionSearchEnabled, isDescriptionSearchEnabledChanged)                    \
    X(isDescriptionExSearchEnabled, setIsDescriptionExSearchEnabled, isDescriptionExSearchEnabledChanged)
    Q_PROPERTY(int minSearchLength READ minSearchLength WRITE setMinSearchLength NOTIFY minSearchLengthChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(bool isCaseSensitive READ isCaseSensitive WRITE setIsCaseSensitive NOTIFY isCaseSensitiveChanged)
    Q_PROPERTY(bool isMatchWholeWord READ isMatchWholeWord WRITE setIsMatchWholeWord NOTIFY isMatchWholeWordChanged)
    Q_PROPERTY(bool isInvertedMatch READ isInvertedMatch WRITE setIsInvertedMatch NOTIFY isInvertedMatchChanged)
    Q_PROPERTY(
        bool searchByPortNumber READ searchByPortNumber WRITE setSearchByPortNumber NOTIFY searchByPortNumberChanged)
    Q_PROPERTY(bool isResourceTypeEnabled READ isResourceTypeEnabled WRITE setIsResourceTypeEnabled NOTIFY
                   isResourceTypeEnabledChanged)
    Q_PROPERTY(bool is4CharNamesEnabled READ is4CharNamesEnabled WRITE setIs4CharNamesEnabled NOTIFY
                   is4CharNamesEnabledChanged)
    Q_PROPERTY(bool is6CharNamesEnabled READ is6CharNamesEnabled WRITE setIs6CharNamesEnabled NOTIFY
                   is6CharNamesEnabledChanged)
    Q_PROPERTY(bool is8CharNamesEnabled READ is8CharNamesEnabled WRITE setIs8CharNamesEnabled NOTIFY
                   is8CharNamesEnabledChanged)
    Q_PROPERTY(bool isUnicodeNamesEnabled READ isUnicodeNamesEnabled WRITE setIsUnicodeNamesEnabled NOTIFY
                   isUnicodeNamesEnabledChanged)
    Q_PROPERTY(bool isInputAlphasEnabled READ isInputAlphasEnabled WRITE setIsInputAlphasEnabled NOTIFY
                   isInputAlphasEnabledChanged)
    Q_PROPERTY(bool isTrunkedAlphasEnabled READ isTrunkedAlphasEnabled WRITE setIsTrunkedAlphasEnabled NOTIFY
                   isTrunkedAlphasEnabledChanged)
    Q_PROPERTY(bool isDescriptionSearchEnabled READ isDescriptionSearchEnabled WRITE setIsDescriptionSearchEnabled
                   NOTIFY isDescriptionSearchEnabledChanged)
    Q_PROPERTY(bool isDescriptionExSearchEnabled READ isDescriptionExSearchEnabled WRITE setIsDescriptionExSearchEnabled
                   NOTIFY isDescriptionExSearchEnabledChanged)
public:
    explicit NameSearchProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    int minSearchLength() const { return m_minSearchLength; }
    void setMinSearchLength(int length);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    bool isCaseSensitive() const { return m_isCaseSensitive; }
    void setIsCaseSensitive(bool value);
    bool isMatchWholeWord() const { return m_isMatchWholeWord; }
    void setIsMatchWholeWord(bool value);
#define ARDO_NAME_SEARCH_ACCESSORS(name, setter, signal)                                                               \
    bool name() const { return m_##name; }                                                                             \
    void setter(bool value);
    ARDO_NAME_SEARCH_SWITCHES(ARDO_NAME_SEARCH_ACCESSORS)
#undef ARDO_NAME_SEARCH_ACCESSORS

    // The visible row of the resource with this id, or -1.
    Q_INVOKABLE int getIndexByUuid(const QUuid& uuid) const;
    Q_INVOKABLE void sortList();
    Q_INVOKABLE void invalidateList();
    // The rows' texts may have changed: the next change of the query tests
    // every row again. The rows shown stay as they are until then.
    Q_INVOKABLE void forgetTestedRows() { m_search.forget(); }

signals:
    void searchQueryChanged();
    void isCaseSensitiveChanged();
    void isMatchWholeWordChanged();
    void isInvertedMatchChanged();
    void minSearchLengthChanged();
    void searchByPortNumberChanged();
    void isResourceTypeEnabledChanged();
    void is4CharNamesEnabledChanged();
    void is6CharNamesEnabledChanged();
    void is8CharNamesEnabledChanged();
    void isUnicodeNamesEnabledChanged();
    void isInputAlphasEnabledChanged();
    void isTrunkedAlphasEnabledChanged();
    void isDescriptionSearchEnabledChanged();
    void isDescriptionExSearchEnabledChanged();
    void keyIndexSortOrderChanged(Qt::SortOrder keyIndexSortOrder);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool matches(const NameModel& row) const;
    // One compiled pattern per query and option set, not one per row.
    void rebuildPattern();
    // Tests the rows again; reusable: whether the last outcomes may stand
    // for rows the change cannot turn.
    void refilter(bool reusable);

    int m_minSearchLength = 0;
    QString m_searchQuery;
    bool m_isCaseSensitive = false;
    bool m_isMatchWholeWord = false;
#define ARDO_NAME_SEARCH_MEMBER(name, setter, signal) bool m_##name = false;
    ARDO_NAME_SEARCH_SWITCHES(ARDO_NAME_SEARCH_MEMBER)
#undef ARDO_NAME_SEARCH_MEMBER
    LiteralSearchExpression m_pattern;
    LiteralSearchExpression m_numberPattern;
    IncrementalRowSearch<NameModel> m_search;
};

} // namespace tavro_desktopclient
