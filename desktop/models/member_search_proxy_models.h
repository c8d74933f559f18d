#pragma once
// The searches of the list editors' toolbars, the key search, the keypanel
// firmware list and the assignment group selector: each filters its rows by
// the alpha of the resource a row stands for. The query is always a literal
// text; its pattern is built once per query, not per row.
//
// Main thread only, like their source models.

#include "desktop/models/search_options_proxy_model.h"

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
class MemberSearchProxyModelBase : public tavro_desktopclient::SearchQueryProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit MemberSearchProxyModelBase(QObject* parent = nullptr)
        : SearchQueryProxyModel(SameValue::Applies, parent) {}

    QString searchPattern() const { return m_searchPattern; }

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList();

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
    void searchChanged(SearchOption option) override;

private:
    void rebuildExpression();

    QString m_searchPattern;
    QRegularExpression m_expression{QString(), QRegularExpression::CaseInsensitiveOption};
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
class AssignmentGroupSearchProxyModel : public tavro_desktopclient::SearchOptionsProxyModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AssignmentGroupSearchProxyModel(QObject* parent = nullptr)
        : SearchOptionsProxyModel(SameValue::Applies, parent) {}

    QString searchPattern() const { return m_searchPattern; }

    // The source row of the group with that id; -1 when none.
    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;
    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

protected:
    bool acceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void searchChanged(SearchOption option) override;
    void orderChanged(SearchOption) override { invalidate(); }

private:
    void rebuildExpressions();

    QString m_searchPattern;
    QRegularExpression m_numberExpression;
    QRegularExpression m_alphaExpression;
    QRegularExpression m_descriptionExpression;
};

} // namespace tavro_desktopclient
