#pragma once
// The searches of the list editors' toolbars, the key search, the keypanel
// firmware list and the assignment group selector: each filters its rows by
// the alpha of the resource a row stands for. The query is always a literal
// text; its pattern is built once per query, not per row.
//
// Main thread only, like their source models.

#include "desktop/models/row_placing_proxy_model.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

class KeyAssignmentResource;

// The member search rule: rows whose resource's alpha contains the query,
// ignoring case; none while the query is shorter than minSearchLength.
class MemberSearchProxyModelBase : public tavro_desktopclient::RowPlacingProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(int minSearchLength READ minSearchLength WRITE setMinSearchLength NOTIFY minSearchLengthChanged)
public:
    using RowPlacingProxyModel::RowPlacingProxyModel;

    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    int alphaFormat() const { return m_alphaFormat; }
    void setAlphaFormat(int format);
    int minSearchLength() const { return m_minSearchLength; }
    void setMinSearchLength(int length);
    QString searchPattern() const { return m_searchPattern; }

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList();

signals:
    void searchQueryChanged();
    void alphaFormatChanged();
    void minSearchLengthChanged();

protected:
    // The resource a source row stands for; null when the row has none.
    virtual const KeyAssignmentResource* resourceOfRow(const QModelIndex& index) const = 0;
    // Called before every pass over all rows.
    virtual void beforeFullPass() {}
    // Many members renamed at once: the views over member lists re-sort here.
    void sourceResorted() override { invalidateList(); }
    void refilterAll();

    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool matchesAlpha(const KeyAssignmentResource& resource) const;

private:
    void rebuildExpression();

    QString m_searchQuery;
    QString m_searchPattern;
    QRegularExpression m_expression{QString(), QRegularExpression::CaseInsensitiveOption};
    int m_alphaFormat = 0;
    int m_minSearchLength = 0;
};

// Members of an assignment group, IFB special list or special list.
class MemberListSearchProxyModel : public tavro_desktopclient::MemberSearchProxyModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    using MemberSearchProxyModelBase::MemberSearchProxyModelBase;

protected:
    const KeyAssignmentResource* resourceOfRow(const QModelIndex& index) const override;
};

class IFBSpecialListSearchProxyModel : public tavro_desktopclient::MemberListSearchProxyModel {
    Q_OBJECT
public:
    using MemberListSearchProxyModel::MemberListSearchProxyModel;
};

class SpecialListSearchProxyModel : public tavro_desktopclient::MemberListSearchProxyModel {
    Q_OBJECT
public:
    using MemberListSearchProxyModel::MemberListSearchProxyModel;
};

// The permanent members of a party line.
class PartyLineSearchProxyModel : public tavro_desktopclient::MemberSearchProxyModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    using MemberSearchProxyModelBase::MemberSearchProxyModelBase;

protected:
    const KeyAssignmentResource* resourceOfRow(const QModelIndex& index) const override;
};

// The keypanels of the firmware list, by their port.
class KeyPanelSearchProxyModel : public tavro_desktopclient::MemberSearchProxyModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    using MemberSearchProxyModelBase::MemberSearchProxyModelBase;

protected:
    const KeyAssignmentResource* resourceOfRow(const QModelIndex& index) const override;
};

// The keys of a keypanel's pages: one row per resource and setup page, the
// first in source order; equal alphas in page order.
class KeySearchProxyModel : public tavro_desktopclient::MemberSearchProxyModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    using MemberSearchProxyModelBase::MemberSearchProxyModelBase;

    void setSourceModel(QAbstractItemModel* model) override;
    Q_INVOKABLE void clearUniqueModel() { m_accepted.clear(); }

protected:
    const KeyAssignmentResource* resourceOfRow(const QModelIndex& index) const override;
    void beforeFullPass() override { clearUniqueModel(); }
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Key {
        QUuid resource;
        QUuid setupPage;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
            return qHashMulti(seed, key.resource, key.setupPage);
        }
    };
    // The row object accepted for each key in this pass; not owned.
    mutable QHash<Key, QPointer<QObject>> m_accepted;
};

// The assignment group selector: groups by alpha, number or description.
class AssignmentGroupSearchProxyModel : public tavro_desktopclient::RowPlacingProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(bool isCaseSensitive READ isCaseSensitive WRITE setIsCaseSensitive NOTIFY isCaseSensitiveChanged)
    Q_PROPERTY(bool isMatchWholeWord READ isMatchWholeWord WRITE setIsMatchWholeWord NOTIFY isMatchWholeWordChanged)
    Q_PROPERTY(bool isInvertedMatch READ isInvertedMatch WRITE setIsInvertedMatch NOTIFY isInvertedMatchChanged)
    Q_PROPERTY(
        bool searchByPortNumber READ searchByPortNumber WRITE setSearchByPortNumber NOTIFY searchByPortNumberChanged)
    Q_PROPERTY(int minSearchLength READ minSearchLength WRITE setMinSearchLength NOTIFY minSearchLengthChanged)
    Q_PROPERTY(bool isDescriptionSearchEnabled READ isDescriptionSearchEnabled WRITE setIsDescriptionSearchEnabled
                   NOTIFY isDescriptionSearchEnabledChanged)
    Q_PROPERTY(Qt::SortOrder keyIndexSortOrder READ keyIndexSortOrder WRITE setKeyIndexSortOrder NOTIFY
                   keyIndexSortOrderChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)
public:
    using RowPlacingProxyModel::RowPlacingProxyModel;

    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    int alphaFormat() const { return m_alphaFormat; }
    void setAlphaFormat(int format);
    bool isCaseSensitive() const { return m_isCaseSensitive; }
    void setIsCaseSensitive(bool on);
    bool isMatchWholeWord() const { return m_isMatchWholeWord; }
    void setIsMatchWholeWord(bool on);
    bool isInvertedMatch() const { return m_isInvertedMatch; }
    void setIsInvertedMatch(bool on);
    bool searchByPortNumber() const { return m_searchByPortNumber; }
    void setSearchByPortNumber(bool on);
    int minSearchLength() const { return m_minSearchLength; }
    void setMinSearchLength(int length);
    bool isDescriptionSearchEnabled() const { return m_isDescriptionSearchEnabled; }
    void setIsDescriptionSearchEnabled(bool on);
    Qt::SortOrder keyIndexSortOrder() const { return m_keyIndexSortOrder; }
    void setKeyIndexSortOrder(Qt::SortOrder order);
    bool sortByAlpha() const { return m_sortByAlpha; }
    void setSortByAlpha(bool on);
    QString searchPattern() const { return m_searchPattern; }

    // The source row of the group with that id; -1 when none.
    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;
    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void searchQueryChanged();
    void alphaFormatChanged();
    void isCaseSensitiveChanged();
    void isMatchWholeWordChanged();
    void isInvertedMatchChanged();
    void searchByPortNumberChanged();
    void minSearchLengthChanged();
    void isDescriptionSearchEnabledChanged();
    void keyIndexSortOrderChanged(Qt::SortOrder keyIndexSortOrder);
    void sortByAlphaChanged();

protected:
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void rebuildExpressions();

    QString m_searchQuery;
    QString m_searchPattern;
    QRegularExpression m_numberExpression;
    QRegularExpression m_alphaExpression;
    QRegularExpression m_descriptionExpression;
    int m_alphaFormat = 0;
    bool m_isCaseSensitive = false;
    bool m_isMatchWholeWord = false;
    bool m_isInvertedMatch = false;
    bool m_searchByPortNumber = false;
    int m_minSearchLength = 0;
    bool m_isDescriptionSearchEnabled = false;
    Qt::SortOrder m_keyIndexSortOrder = Qt::AscendingOrder;
    bool m_sortByAlpha = false;
};

} // namespace tavro_desktopclient
