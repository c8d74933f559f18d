#pragma once
// The chain of proxies over the intercom manager's rows
// (IntercomManagerItemViewModel: a resource, its input name, its pending
// change count) that every resource list ends with: the matrices chosen, the
// assignable resources of the kinds enabled, and the text search with the
// list's order. Also the matrices the matrix filter menu offers.
//
// The search's query is always a literal text; its expressions are compiled
// once per change of the query or its options, never per row, and a
// keystroke tests only the rows whose outcome it can change.
//
// Main thread only, like their source models.

#include "desktop/models/incremental_row_search.h"
#include "desktop/models/literal_search_expression.h"
#include "desktop/models/search_options_proxy_model.h"

#include <QSortFilterProxyModel>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

class IntercomManagerItemViewModel;

// Text search over alpha, input alpha, port number and descriptions; order
// by pending change, matrix, resource type, then alpha or number.
class AssignableResourceSearchProxyModel : public tavro_desktopclient::SearchOptionsProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDescriptionExSearchEnabled READ isDescriptionExSearchEnabled WRITE setIsDescriptionExSearchEnabled
                   NOTIFY isDescriptionExSearchEnabledChanged)
    Q_PROPERTY(bool isInputAlphasEnabled READ isInputAlphasEnabled WRITE setIsInputAlphasEnabled NOTIFY
                   isInputAlphasEnabledChanged)
    Q_PROPERTY(bool showInputAlphas READ showInputAlphas WRITE setShowInputAlphas NOTIFY showInputAlphasChanged)
    Q_PROPERTY(bool showAllAlphas READ showAllAlphas WRITE setShowAllAlphas NOTIFY showAllAlphasChanged)
    Q_PROPERTY(
        Qt::SortOrder matrixSortOrder READ matrixSortOrder WRITE setMatrixSortOrder NOTIFY matrixSortOrderChanged)
    Q_PROPERTY(Qt::SortOrder roleSortOrder READ roleSortOrder WRITE setRoleSortOrder NOTIFY roleSortOrderChanged)
    Q_PROPERTY(bool sortByChanged READ sortByChanged WRITE setSortByChanged NOTIFY sortByChangedChanged)
    Q_PROPERTY(bool isTalkKey READ isTalkKey WRITE setIsTalkKey NOTIFY isTalkKeyChanged)

// Switches of its own that only change which rows pass.
#define ARDO_RESOURCE_SEARCH_SWITCHES(X)                                                                               \
    X(isDescriptionExSearchEnabled, setIsDescriptionExSearchEnabled, isDescriptionExSearchEnabledChanged)              \
    X(isInputAlphasEnabled, setIsInputAlphasEnabled, isInputAlphasEnabledChanged)                                      \
    X(showInputAlphas, setShowInputAlphas, showInputAlphasChanged)                                                     \
    X(showAllAlphas, setShowAllAlphas, showAllAlphasChanged)
// Switches of its own of the order (the talk key flag also changes the search).
#define ARDO_RESOURCE_SORT_SWITCHES(X)                                                                                 \
    X(sortByChanged, setSortByChanged, sortByChangedChanged)                                                           \
    X(isTalkKey, setIsTalkKey, isTalkKeyChanged)
#define ARDO_RESOURCE_SORT_ORDERS(X)                                                                                   \
    X(matrixSortOrder, setMatrixSortOrder, matrixSortOrderChanged)                                                     \
    X(roleSortOrder, setRoleSortOrder, roleSortOrderChanged)

public:
    explicit AssignableResourceSearchProxyModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // The literal pattern of the query.
    QString searchPattern() const { return m_searchPattern; }

#define ARDO_RESOURCE_SEARCH_BOOL(name, setter, signal)                                                                \
    bool name() const { return m_##name; }                                                                             \
    void setter(bool on);
    ARDO_RESOURCE_SEARCH_SWITCHES(ARDO_RESOURCE_SEARCH_BOOL)
    ARDO_RESOURCE_SORT_SWITCHES(ARDO_RESOURCE_SEARCH_BOOL)
#undef ARDO_RESOURCE_SEARCH_BOOL
#define ARDO_RESOURCE_SEARCH_ORDER(name, setter, signal)                                                               \
    Qt::SortOrder name() const { return m_##name; }                                                                    \
    void setter(Qt::SortOrder order);
    ARDO_RESOURCE_SORT_ORDERS(ARDO_RESOURCE_SEARCH_ORDER)
#undef ARDO_RESOURCE_SEARCH_ORDER

    // The source row (not the proxy row) whose resource has that id; -1
    // when none.
    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;
    Q_INVOKABLE void sortList();
    Q_INVOKABLE void invalidateList();

signals:
    void isDescriptionExSearchEnabledChanged();
    void isInputAlphasEnabledChanged();
    void showInputAlphasChanged();
    void showAllAlphasChanged();
    void matrixSortOrderChanged(Qt::SortOrder matrixSortOrder);
    void roleSortOrderChanged(Qt::SortOrder roleSortOrder);
    void sortByChangedChanged();
    void isTalkKeyChanged();

protected:
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void searchChanged(SearchOption option) override;
    void orderChanged(SearchOption option) override;

private:
    void rebuildExpressions();
    bool matches(const IntercomManagerItemViewModel& item) const;
    // Tests the rows again; reusable: whether the last outcomes may stand
    // for rows the change cannot turn.
    void refilter(bool reusable);
    bool itemLess(const IntercomManagerItemViewModel& left, const IntercomManagerItemViewModel& right) const;

    QString m_searchPattern;
    LiteralSearchExpression m_numberExpression;
    LiteralSearchExpression m_alphaExpression;
    LiteralSearchExpression m_descriptionExpression;
    IncrementalRowSearch<IntercomManagerItemViewModel> m_search;
    bool m_isDescriptionExSearchEnabled = false;
    bool m_isInputAlphasEnabled = false;
    bool m_showInputAlphas = true;
    bool m_showAllAlphas = false;
    Qt::SortOrder m_matrixSortOrder = Qt::AscendingOrder;
    Qt::SortOrder m_roleSortOrder = Qt::AscendingOrder;
    bool m_sortByChanged = false;
    bool m_isTalkKey = false;
};

// Assignable resources of the enabled kinds; the null special function by
// showNull.
class AssignableResourceFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
#define ARDO_RESOURCE_KIND_SWITCHES(X)                                                                                 \
    X(areFiltersActive, setAreFiltersActive, areFiltersActiveChanged)                                                  \
    X(isP2P, setIsP2P, isP2PChanged)                                                                                   \
    X(isPL, setIsPL, isPLChanged)                                                                                      \
    X(isIFB, setIsIFB, isIFBChanged)                                                                                   \
    X(isSL, setIsSL, isSLChanged)                                                                                      \
    X(isIFB_SL, setIsIFB_SL, isIFB_SLChanged)                                                                          \
    X(isISO, setIsISO, isISOChanged)                                                                                   \
    X(isRY, setIsRY, isRYChanged)                                                                                      \
    X(isUR, setIsUR, isURChanged)                                                                                      \
    X(isSPCL, setIsSPCL, isSPCLChanged)                                                                                \
    X(showNull, setShowNull, showNullChanged)
    Q_PROPERTY(bool areFiltersActive READ areFiltersActive WRITE setAreFiltersActive NOTIFY areFiltersActiveChanged)
    Q_PROPERTY(bool isP2P READ isP2P WRITE setIsP2P NOTIFY isP2PChanged)
    Q_PROPERTY(bool isPL READ isPL WRITE setIsPL NOTIFY isPLChanged)
    Q_PROPERTY(bool isIFB READ isIFB WRITE setIsIFB NOTIFY isIFBChanged)
    Q_PROPERTY(bool isSL READ isSL WRITE setIsSL NOTIFY isSLChanged)
    Q_PROPERTY(bool isIFB_SL READ isIFB_SL WRITE setIsIFB_SL NOTIFY isIFB_SLChanged)
    Q_PROPERTY(bool isISO READ isISO WRITE setIsISO NOTIFY isISOChanged)
    Q_PROPERTY(bool isRY READ isRY WRITE setIsRY NOTIFY isRYChanged)
    Q_PROPERTY(bool isUR READ isUR WRITE setIsUR NOTIFY isURChanged)
    Q_PROPERTY(bool isSPCL READ isSPCL WRITE setIsSPCL NOTIFY isSPCLChanged)
    Q_PROPERTY(bool showNull READ showNull WRITE setShowNull NOTIFY showNullChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

#define ARDO_RESOURCE_KIND_BOOL(name, setter, signal)                                                                  \
    bool name() const { return m_##name; }                                                                             \
    void setter(bool on);
    ARDO_RESOURCE_KIND_SWITCHES(ARDO_RESOURCE_KIND_BOOL)
#undef ARDO_RESOURCE_KIND_BOOL

    // Tests every row again, signalling only those that leave or come in:
    // the rows stay where they are (a relayout would rebuild a view's rows).
    Q_INVOKABLE void refilter() { invalidateFilter(); }

signals:
    void areFiltersActiveChanged();
    void isP2PChanged();
    void isPLChanged();
    void isIFBChanged();
    void isSLChanged();
    void isIFB_SLChanged();
    void isRYChanged();
    void isISOChanged();
    void isURChanged();
    void isSPCLChanged();
    void showNullChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool passesKindSwitch(int role, int keyAssignmentIndex) const;

#define ARDO_RESOURCE_KIND_MEMBER(name, setter, signal) bool m_##name = false;
    ARDO_RESOURCE_KIND_SWITCHES(ARDO_RESOURCE_KIND_MEMBER)
#undef ARDO_RESOURCE_KIND_MEMBER
};

// Every row while off; while on, the rows of the listed matrices.
class MatrixFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFilterActive READ isFilterActive WRITE setIsFilterActive NOTIFY isFilterActiveChanged)
    Q_PROPERTY(QVariantList matrixIndexList READ matrixIndexList WRITE setMatrixIndexList NOTIFY matrixListChanged)
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    bool isFilterActive() const { return m_isFilterActive; }
    void setIsFilterActive(bool on);
    QVariantList matrixIndexList() const { return m_matrixIndexList; }
    void setMatrixIndexList(const QVariantList& list);

signals:
    void isFilterActiveChanged();
    void matrixListChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_isFilterActive = false;
    QVariantList m_matrixIndexList;
};

// The matrices the matrix filter menu offers (rows: MatrixResource): the
// local matrix and the remote ones with a defined trunk master.
class MatrixResourceTrunkMasterDefinedFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace tavro_desktopclient
