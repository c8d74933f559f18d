#pragma once
// The member rows of the lists the list editors show (a party line's
// permanent and transient members, a special list's, an IFB special list's
// and an assignment group's), by the resource each row stands for. A member
// row shows its resource's names itself; the sorted and searched views over
// the member lists learn of a rename only when the member's list is told of
// that row. Built on the first look-up, once for an answer: one pass over
// the shown lists' members, then a hash look-up per renamed resource
// instead of a walk over every list.
//
// The member lists must not change while it lives (an answer's renames add
// or remove no member).
//
// Threads: the main thread only; one lives for one answer.

#include <QMultiHash>
#include <QPointer>

#include <optional>

namespace dravikclient {
class Entity;
class EntityContext;
} // namespace dravikclient

namespace tavro_desktopclient {

class EntityListModelBase;
class KeyAssignmentResource;

class ShownListMembers {
public:
    struct Row {
        QPointer<EntityListModelBase> list;
        dravikclient::Entity* member = nullptr;
    };

    explicit ShownListMembers(const dravikclient::EntityContext& context) : m_context(&context) {}

    // Every shown member row of the resource, in no particular order.
    QList<Row> rowsOf(const KeyAssignmentResource* resource) const;

private:
    void build() const;

    const dravikclient::EntityContext* m_context;
    mutable std::optional<QMultiHash<const KeyAssignmentResource*, Row>> m_rows;
};

} // namespace tavro_desktopclient
