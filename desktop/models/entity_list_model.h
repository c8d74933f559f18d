#pragma once

#include "desktop/models/entity_list_model_base.h"
#include "framework/model/entity.h"
#include "framework/model/entity_provider.h"

#include <QVariant>

namespace tavro_desktopclient {

// The typed face of EntityListModelBase for entity kind X: what handlers put
// in and views read out is an X. Each kind's <Kind>ProxyListModel derives
// from it and adds its QML-invokable getVisible.
template <typename X>
class EntityListModel : public EntityListModelBase {
public:
    using Filter = std::function<bool(X*)>;
    using SecondFilter = std::function<bool(X*, int)>;
    using Comparator = std::function<bool(const X*, const X*)>;
    using Compare = std::function<int(const X*, const X*)>;

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != modelDataRole) return {};
        return QVariant::fromValue(visibleAt(index.row()));
    }

    X* visibleAt(int row) const { return static_cast<X*>(visibleEntityAt(row)); }
    X* getSource(int row) const { return static_cast<X*>(sourceEntityAt(row)); }
    X* getSource(const QModelIndex& index) const { return index.isValid() ? getSource(index.row()) : nullptr; }

    void add(const QSharedPointer<X>& entity) { addEntity(entity); }

    void addById(dravikclient::EntityProvider* provider, const QUuid& id) {
        if (provider) add(qSharedPointerObjectCast<X>(provider->getById(id)));
    }

    void insertSorted(const QSharedPointer<X>& entity, Compare compare) {
        insertEntitySorted(entity, [&compare](const dravikclient::Entity* a, const dravikclient::Entity* b) {
            return compare(static_cast<const X*>(a), static_cast<const X*>(b));
        });
    }

    // Orders the source list itself (stably); less must be a strict weak order.
    void sort(Comparator less) {
        if (less)
            sortSource([&less](const dravikclient::Entity* a, const dravikclient::Entity* b) {
                return less(static_cast<const X*>(a), static_cast<const X*>(b));
            });
    }

    // The functions apply from the next update; an empty one switches its stage off.
    void setFilter(Filter filter) {
        setFilterFunction(filter ? EntityListModelBase::Filter([filter = std::move(filter)](dravikclient::Entity* e) {
            return filter(static_cast<X*>(e));
        })
                                 : EntityListModelBase::Filter());
    }

    void setSecondFilter(SecondFilter filter) {
        setSecondFilterFunction(
            filter ? EntityListModelBase::SecondFilter([filter = std::move(filter)](dravikclient::Entity* e, int left) {
                return filter(static_cast<X*>(e), left);
            })
                   : EntityListModelBase::SecondFilter());
    }

    // Views see the rows in this order, kept stable among equals; it must be a
    // strict weak order.
    void setComparator(Comparator comparator) {
        setComparatorFunction(comparator ? EntityListModelBase::Comparator([comparator = std::move(comparator)](
                                                                               const dravikclient::Entity* a,
                                                                               const dravikclient::Entity* b) {
            return comparator(static_cast<const X*>(a), static_cast<const X*>(b));
        })
                                         : EntityListModelBase::Comparator());
    }

protected:
    explicit EntityListModel(QObject* parent) : EntityListModelBase(parent) {}
};

} // namespace tavro_desktopclient
