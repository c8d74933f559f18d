#pragma once
// The orders of the list editors' member lists: by resource type, then by
// alpha (plain, case-sensitive text order) or number; the party line's also
// groups listeners, talkers or members that do neither. They filter nothing.
//
// Main thread only, like their source models.

#include "desktop/models/row_placing_proxy_model.h"
#include <QtQml/qqmlregistration.h>

namespace tavro_desktopclient {

class KeyAssignmentResource;

// What both member orders share: the alpha length they compare, and whether
// they compare alphas at all or resource numbers only.
class MemberOrderProxyModel : public tavro_desktopclient::RowPlacingProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(bool sortByAlpha READ sortByAlpha WRITE setSortByAlpha NOTIFY sortByAlphaChanged)
public:
    using RowPlacingProxyModel::RowPlacingProxyModel;

    int alphaFormat() const { return m_alphaFormat; }
    void setAlphaFormat(int format);
    bool sortByAlpha() const { return m_sortByAlpha; }
    void setSortByAlpha(bool on);

    Q_INVOKABLE void sortList() { sort(0, Qt::AscendingOrder); }
    Q_INVOKABLE void invalidateList() { invalidate(); }

signals:
    void alphaFormatChanged();
    void sortByAlphaChanged();

protected:
    bool acceptsRow(int, const QModelIndex&) const override { return true; }
    // Many members renamed at once: the views over member lists re-sort here.
    void sourceResorted() override { invalidate(); }
    // Below, equal or above zero as a's alpha in the chosen length sorts
    // before, with or after b's.
    int compareAlphas(const KeyAssignmentResource& a, const KeyAssignmentResource& b) const;

private:
    int m_alphaFormat = 0;
    bool m_sortByAlpha = false;
};

class MemberListSortProxyModel : public tavro_desktopclient::MemberOrderProxyModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using MemberOrderProxyModel::MemberOrderProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

class PartyLineSortProxyModel : public tavro_desktopclient::MemberOrderProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sortByListener READ sortByListener WRITE setSortByListener NOTIFY sortByListenerChanged)
    Q_PROPERTY(bool sortByTalker READ sortByTalker WRITE setSortByTalker NOTIFY sortByTalkerChanged)
    Q_PROPERTY(bool sortByNotLT READ sortByNotLT WRITE setSortByNotLT NOTIFY sortByNotLTChanged)
    Q_PROPERTY(bool sortByIgnoreLT READ sortByIgnoreLT WRITE setSortByIgnoreLT NOTIFY sortByIgnoreLTChanged)
public:
    using MemberOrderProxyModel::MemberOrderProxyModel;

    bool sortByListener() const { return m_sortByListener; }
    void setSortByListener(bool on);
    bool sortByTalker() const { return m_sortByTalker; }
    void setSortByTalker(bool on);
    bool sortByNotLT() const { return m_sortByNotLT; }
    void setSortByNotLT(bool on);
    bool sortByIgnoreLT() const { return m_sortByIgnoreLT; }
    void setSortByIgnoreLT(bool on);

signals:
    void sortByListenerChanged();
    void sortByTalkerChanged();
    void sortByNotLTChanged();
    void sortByIgnoreLTChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool m_sortByListener = false;
    bool m_sortByTalker = false;
    bool m_sortByNotLT = false;
    bool m_sortByIgnoreLT = false;
};

} // namespace tavro_desktopclient
