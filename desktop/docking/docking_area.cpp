/*
 * Arranges docks as a tree: splits divide their rectangle among children by share, and leaf groups
 * show tabbed docks. A change to the tree or to a group's docks ends in groupChanged, which
 * decides the folding against the room and then brings structure, separators, geometry and minimum
 * size up to date. Dragging a separator only shifts share between two neighbours, so it needs no
 * more than a relayout. While bulkDepth_ is above zero these passes are held back, so a half-built
 * tree is not laid out. Separators point straight into the tree, so they have to be rebuilt after
 * nodes are replaced and before they are used again.
 */
#include "desktop/docking/docking_area.h"

#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_config.h"

#include <algorithm>

namespace ardo::docking {

namespace {

// Keeps a requested share within 0.05 to 0.95, so that the division by 1 - part in insertBeside
// stays away from zero.
constexpr qreal smallestShare = 0.05;

qreal along(const QRectF& rect, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? rect.width() : rect.height();
}

qreal startOf(const QRectF& rect, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? rect.x() : rect.y();
}

// The smallest length the guests of a node's shown docks allow.
qreal minimumAlong(const DockingArea::Node& node, Qt::Orientation orientation) {
    qreal minimum = 0;
    if (node.kind == DockingArea::Node::Kind::Group) {
        // Tabs lie on top of each other, so the group needs the largest minimum among them, not
        // the sum. A direction given as -1 loses against the starting 0.
        for (DockWidget* dock : node.group->shownDocks()) {
            const QSize size = dock->guestMinimumSize();
            minimum = std::max<qreal>(minimum, orientation == Qt::Horizontal ? size.width() : size.height());
        }
        return minimum;
    }
    for (const auto& child : node.children) {
        const qreal childMinimum = minimumAlong(*child, orientation);
        // Lengths add up along the split and overlap across it: children of 100 and 60 need 160 in
        // a row but 100 when stacked. Separators are not counted here; shownMinimum adds them.
        minimum = node.orientation == orientation ? minimum + childMinimum : std::max(minimum, childMinimum);
    }
    return minimum;
}

} // namespace

DockingArea::DockingArea(QQuickItem* parent) : QQuickItem(parent) {}

DockingArea::~DockingArea() {
    DockRegistry::instance().unregisterArea(this);
    // Raised and not lowered again: a groupChanged that arrives while the docks leave must not
    // restructure a tree being taken down.
    ++bulkDepth_;
    unfoldAll();
    // Collected before the first detach, because a dock that leaves its group changes the member
    // lists this walk reads.
    QList<DockWidget*> docks;
    if (root_) forEachGroup(*root_, [&](DockGroup& group) { docks.append(group.members()); });
    for (DockWidget* dock : docks) dock->detach();
    // Separators go before the nodes that their split pointers refer to.
    separators_.clear();
    root_.reset();
}

void DockingArea::setUniqueName(const QString& name) {
    if (uniqueName_ == name) return;
    uniqueName_ = name;
    emit uniqueNameChanged();
}

void DockingArea::componentComplete() {
    QQuickItem::componentComplete();
    DockRegistry::instance().registerArea(this);
}

void DockingArea::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the rectangles depend on the item's size. The folding follows room_ instead, so a
    // resize leaves it alone.
    relayout();
}

void DockingArea::setRoom(const QSizeF& room) {
    if (room_ == room) return;
    room_ = room;
    emit roomChanged();
    // During a bulk change the room is just stored, and the groupChanged that ends the bulk
    // decides the folding with it. Otherwise the costly rebuild runs only when the new room folds
    // the groups differently.
    if (bulkDepth_ == 0 && tabTogetherToFit()) restructure();
}

// Walks depth first in child order, which gives groups from left to right and top to bottom.
// Hidden groups are visited too, so callers that want shown ones must test for that.
template <typename F>
void DockingArea::forEachGroup(const Node& node, F&& f) const {
    if (node.kind == Node::Kind::Group) return f(*node.group);
    for (const auto& child : node.children) forEachGroup(*child, f);
}

QList<DockGroup*> DockingArea::groups() const {
    QList<DockGroup*> result;
    if (root_) forEachGroup(*root_, [&](DockGroup& group) { result.append(&group); });
    return result;
}

QList<SeparatorController*> DockingArea::separators() const {
    QList<SeparatorController*> result;
    for (const auto& separator : separators_) result.append(separator.get());
    return result;
}

std::unique_ptr<DockingArea::Node> DockingArea::makeGroupNode() {
    auto node = std::make_unique<Node>();
    node->group.reset(new DockGroup(this, nullptr));
    return node;
}

// Searches the whole tree for the leaf that owns the group. A null group, or one that belongs to
// another area, gives null, which insertBeside takes to mean the side of the whole area.
DockingArea::Node* DockingArea::nodeOf(const DockGroup* group) const {
    Node* found = nullptr;
    std::function<void(Node&)> search = [&](Node& node) {
        if (node.kind == Node::Kind::Group) {
            if (node.group.get() == group) found = &node;
            return;
        }
        for (auto& child : node.children) search(*child);
    };
    if (root_ && group) search(*root_);
    return found;
}

void DockingArea::addDockWidget(DockWidget* dock, int location, DockWidget* relativeTo, qreal share, bool startHidden) {
    // The location comes in as a plain int, so its range is checked before it is cast to the enum.
    if (!dock || location < Left || location > Bottom) return;
    // The new group is empty between its insertion and placeInGroup. Without the raised depth a
    // restructure in between would prune it and leave group dangling.
    ++bulkDepth_;
    auto node = makeGroupNode();
    DockGroup* group = node->group.get();
    Node* target = relativeTo && relativeTo != dock ? nodeOf(relativeTo->placeholder()) : nullptr;
    insertBeside(target, std::move(node), static_cast<Location>(location), share);
    dock->placeInGroup(group, !startHidden);
    --bulkDepth_;
    // Naming the new group makes it the last changed one, so its current dock stays in front if
    // the room forces the group to fold at once.
    groupChanged(group);
}

void DockingArea::insertBeside(Node* target, std::unique_ptr<Node> node, Location location, qreal share) {
    if (!root_) {
        root_ = std::move(node);
        return;
    }
    // The root has no parent, so docking at a side of the area wraps the whole tree, even when the
    // root already splits in that direction. The share then counts against the area as a whole,
    // not against one of its columns or rows.
    if (!target) target = root_.get();
    const Qt::Orientation orientation = location == Left || location == Right ? Qt::Horizontal : Qt::Vertical;
    const bool before = location == Left || location == Top;
    Node* split = target->parent;
    if (!split || split->orientation != orientation || split->kind != Node::Kind::Split) {
        // Wrap the target in a split of the wanted orientation, in its place.
        auto wrapper = std::make_unique<Node>();
        wrapper->kind = Node::Kind::Split;
        wrapper->orientation = orientation;
        // The wrapper takes over the target's share, so the target's old siblings keep their
        // sizes. Inside the wrapper the target starts again at 1.
        wrapper->share = target->share;
        Node* parent = target->parent;
        // This is a reference to the pointer that owns the target, either in the parent's children
        // or root_ itself. Moving the target out and the wrapper in through it swaps them without
        // disturbing the order of the siblings.
        std::unique_ptr<Node>& slot = parent ? *std::find_if(parent->children.begin(), parent->children.end(),
                                                             [&](const auto& child) { return child.get() == target; })
                                             : root_;
        wrapper->parent = parent;
        std::unique_ptr<Node> wrapped = std::move(slot);
        wrapped->share = 1;
        wrapped->parent = wrapper.get();
        wrapper->children.push_back(std::move(wrapped));
        slot = std::move(wrapper);
        // The wrapper pointer is empty after the move, so the split is reached through its slot.
        split = slot.get();
        target = split->children.front().get();
    }
    qreal sum = 0;
    for (const auto& child : split->children) sum += child->share;
    // An even part is one over the new number of children. With two children already there it is
    // 1/3, which gives the newcomer their average share.
    const qreal part = share > 0 ? std::clamp<qreal>(share, smallestShare, 1 - smallestShare)
                                 : 1.0 / qreal(split->children.size() + 1);
    // Solves for the share that makes the new node exactly part of the new total, so the siblings
    // keep their proportions. With siblings of 1 and 1 and a part of 0.25 it is 2 * 0.25 / 0.75 =
    // 0.667, a quarter of 2.667.
    node->share = sum * part / (1 - part);
    node->parent = split;
    auto at = std::find_if(split->children.begin(), split->children.end(),
                           [&](const auto& child) { return child.get() == target; });
    if (!before) ++at;
    split->children.insert(at, std::move(node));
}

QRectF DockingArea::groupGeometry(DockWidget* dock) const {
    // Asks for the showing group, so a dock folded into a neighbour reports the rectangle where
    // its tab is. A null, closed or floating dock has none and gives an empty rectangle.
    const Node* node = dock ? nodeOf(dock->showingGroup()) : nullptr;
    return node && nodeShown(*node) ? node->geometry : QRectF();
}

void DockingArea::groupChanged(DockGroup* group) {
    // Remembered during a bulk change as well. A null group, as applyLayout passes, leaves the
    // earlier one in place.
    if (group) lastChanged_ = group;
    if (bulkDepth_ > 0) {
        structureChanged_ = true;
        return;
    }
    // The result does not matter here: the docks themselves changed, so the structure is brought
    // up to date even when the folding stays the same.
    tabTogetherToFit();
    restructure();
}

// The order matters. Pruning frees nodes that old separators point to, so the separators are
// rebuilt before relayout reads them, and relayout then places the new ones. The signal comes
// last, so listeners see the finished layout.
void DockingArea::restructure() {
    removeEmptyGroups();
    rebuildSeparators();
    relayout();
    updateMinimumSize();
    emit layoutChanged();
}

// The room a node needs with its separators, skipping hidden children, which cost neither length
// nor a separator. Three shown children of 100, 50 and 80 in a row need 230 + 2 * 4 = 238; across
// that direction they need 100.
qreal DockingArea::shownMinimum(const Node& node, Qt::Orientation orientation) const {
    if (!nodeShown(node)) return 0;
    if (node.kind == Node::Kind::Group) return minimumAlong(node, orientation);
    qreal minimum = 0;
    int shown = 0;
    for (const auto& child : node.children) {
        if (!nodeShown(*child)) continue;
        ++shown;
        const qreal childMinimum = shownMinimum(*child, orientation);
        minimum = node.orientation == orientation ? minimum + childMinimum : std::max(minimum, childMinimum);
    }
    if (node.orientation == orientation && shown > 1) minimum += separatorThickness * (shown - 1);
    return minimum;
}

void DockingArea::updateMinimumSize() {
    // Without a tree the minimum is a default QSizeF, which is invalid (-1 by -1) rather than
    // zero.
    const QSizeF minimum =
        root_ ? QSizeF(shownMinimum(*root_, Qt::Horizontal), shownMinimum(*root_, Qt::Vertical)) : QSizeF();
    if (minimum == minimumSize_) return;
    minimumSize_ = minimum;
    emit minimumSizeChanged();
}

bool DockingArea::tabTogetherToFit() {
    // A room not yet laid out (a window still being made) says nothing.
    if (!root_ || room_.width() <= 0 || room_.height() <= 0) return false;
    // Decided from the tree as arranged, never from the folding a smaller
    // room left: the layout then follows the room, not the order in which
    // the window system and the program's own changes came.
    const auto before = std::exchange(folds_, {});
    // With the old folds undone, the minimums measured below count each group at its own place. A
    // group deleted since it was folded reads as null and is passed over.
    for (const auto& [giver, keeper] : before) {
        if (giver) giver->unfold();
    }
    // The width is settled first, so the vertical pass measures the groups as the folds for the
    // width left them.
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const qreal room = orientation == Qt::Horizontal ? room_.width() : room_.height();
        // Folds one pair at a time and measures again. Minimums of 300 and 200 need 504; in a room
        // of 400 the second goes into the first and 300 is enough. Half a pixel of excess is
        // tolerated against rounding. The loop also ends when no pair is left, even if the docks
        // still need more than the room.
        while (shownMinimum(*root_, orientation) > room + 0.5 && tabNeighboursTogether(orientation)) {
        }
    }
    // Compares the pairs and their order, so undoing the folds and arriving at the same ones again
    // counts as no change, and the groups are not told.
    if (folds_ == before) return false;
    for (DockGroup* group : groups()) group->foldingChanged();
    return true;
}

void DockingArea::unfoldAll() {
    // The list is taken out first, so folds_ is already empty while the groups unfold.
    for (const auto& [giver, keeper] : std::exchange(folds_, {})) {
        if (giver) giver->unfold();
    }
}

bool DockingArea::tabNeighboursTogether(Qt::Orientation orientation) {
    // The group inside a node nearest to the neighbour at its first or last
    // side (across that direction, a stack's first), and the node whose
    // minimum it adds to that direction: the outermost stack across it, or
    // the group itself.
    struct Target {
        Node* group = nullptr;
        Node* counted = nullptr;
    };
    std::function<Target(Node*, bool)> nearest = [&](Node* node, bool last) -> Target {
        if (node->kind == Node::Kind::Group) return {node, node};
        Node* found = nullptr;
        // The first shown child is kept, unless the last side is wanted and the split runs in this
        // direction; then each later shown child replaces it.
        for (auto& child : node->children)
            if (nodeShown(*child) && (!found || (last && node->orientation == orientation))) found = child.get();
        if (!found) return {};
        Target target = nearest(found, last);
        // Set after the recursion returns, so an outer crossing stack overrides an inner one. A
        // stack is as wide as its widest member, so its whole minimum is what the fold has to be
        // measured against.
        if (node->orientation != orientation) target.counted = node;
        return target;
    };
    // Of two neighbours side by side in that direction, at least one a
    // group, the pair whose tabbing together gives back the most room: the
    // smaller of the two minimums and a separator. A group beside a split
    // joins the split's nearest group; of two groups, the one with the
    // smaller minimum joins the other. Of equals, the last pair (the right or
    // lower one) goes first.
    Node* keeper = nullptr;
    Node* giver = nullptr;
    // Lower than any possible gain, which is at least the thickness of a separator, so the first
    // usable pair is taken.
    qreal best = -1;
    std::function<void(Node&)> visit = [&](Node& node) {
        if (node.kind == Node::Kind::Group) return;
        Node* previous = nullptr;
        for (auto& child : node.children) {
            if (!nodeShown(*child)) continue;
            Node* const next = child.get();
            if (previous && node.orientation == orientation &&
                (previous->kind == Node::Kind::Group || next->kind == Node::Kind::Group)) {
                const bool bothGroups = previous->kind == Node::Kind::Group && next->kind == Node::Kind::Group;
                // Between two groups of equal minimum the first one keeps its place. Beside a
                // split the group is the one that gives way, whatever the sizes.
                const bool previousKeeps =
                    bothGroups ? shownMinimum(*previous, orientation) >= shownMinimum(*next, orientation)
                               : previous->kind != Node::Kind::Group;
                Node* const side = previousKeeps ? previous : next;
                Node* const given = previousKeeps ? next : previous;
                // The keeper is entered from the side that touches the giver: its last side when
                // it comes first, else its first side.
                const Target target = nearest(side, previousKeeps);
                if (target.group) {
                    const qreal gain =
                        std::min(shownMinimum(*target.counted, orientation), shownMinimum(*given, orientation)) +
                        separatorThickness;
                    // In a row of 300, 200 and 250 both pairs give back 204, so the later one wins
                    // and the 200 goes into the 250. The row then needs 554 instead of 758.
                    if (gain >= best) {
                        best = gain;
                        keeper = target.group;
                        giver = given;
                    }
                }
            }
            previous = next;
            // Goes on into nested splits whatever their direction, since a stack can hold rows
            // whose groups could be tabbed together.
            visit(*child);
        }
    };
    visit(*root_);
    // Without a pair the caller's loop has to stop.
    if (!keeper) return false;
    // The giver's docks show as the keeper's tabs; it keeps its place in the
    // tree, hidden, for when the room comes back. The group a person just
    // opened a dock in keeps that dock in front.
    DockGroup* into = keeper->group.get();
    DockGroup* from = giver->group.get();
    // Read before the fold, while the group still shows its own docks.
    DockWidget* front = lastChanged_ == from ? from->currentDock() : nullptr;
    from->foldInto(into);
    folds_.emplace_back(from, into);
    if (front) into->setShownFront(front);
    return true;
}

void DockingArea::removeEmptyGroups() {
    // True when the node holds no dock any more; a split of one child is
    // replaced by that child, which takes the split's share.
    std::function<bool(std::unique_ptr<Node>&)> prune = [&](std::unique_ptr<Node>& node) {
        // Goes by members, not by shown docks: a group whose docks are all closed has to stay, as
        // it marks where they reopen.
        if (node->kind == Node::Kind::Group) return node->group->members().isEmpty();
        auto& children = node->children;
        for (auto it = children.begin(); it != children.end();) {
            // The child is passed as its owning pointer, so a split among the children can be
            // replaced in place while this loop runs. Erasing yields the next position, so no
            // child is skipped.
            it = prune(*it) ? children.erase(it) : it + 1;
        }
        if (children.empty()) return true;
        if (children.size() == 1) {
            // The child is moved out before the split is overwritten, else it would be destroyed
            // along with it. If the split had a share of 2 and its last child 0.5, the child takes
            // 2 and fills the same space.
            std::unique_ptr<Node> only = std::move(children.front());
            only->share = node->share;
            only->parent = node->parent;
            node = std::move(only);
        }
        return false;
    };
    if (root_ && prune(root_)) root_.reset();
    // insertBeside relies on a root without a parent to know when it has to wrap the whole tree.
    if (root_) root_->parent = nullptr;
}

bool DockingArea::nodeShown(const Node& node) const {
    if (node.kind == Node::Kind::Group) return node.group->hasShownDocks();
    return std::any_of(node.children.begin(), node.children.end(),
                       [&](const auto& child) { return nodeShown(*child); });
}

void DockingArea::relayout() {
    if (bulkDepth_ > 0 || !root_) return;
    layoutNode(*root_, QRectF(0, 0, width(), height()));
    for (const auto& separator : separators_) {
        const Node* split = separator->split();
        const Node& first = *split->children.at(separator->index());
        // The separator starts where the first neighbour ends, in the gap layoutNode left there. A
        // neighbour reaching from 0 to 298 puts it at 298 to 302.
        const qreal end = startOf(first.geometry, split->orientation) + along(first.geometry, split->orientation);
        if (split->orientation == Qt::Horizontal) {
            separator->place(QRectF(end, split->geometry.y(), separatorThickness, split->geometry.height()));
        } else {
            separator->place(QRectF(split->geometry.x(), end, split->geometry.width(), separatorThickness));
        }
    }
}

void DockingArea::layoutNode(Node& node, const QRectF& rect) {
    // Stored even for hidden nodes: moveSeparator and groupGeometry read it later instead of
    // working it out again.
    node.geometry = rect;
    if (node.kind == Node::Kind::Group) {
        if (node.group->hasShownDocks()) {
            node.group->showView(this, rect);
        } else {
            node.group->hideView();
        }
        return;
    }
    std::vector<Node*> shown;
    for (auto& child : node.children) {
        if (nodeShown(*child)) {
            shown.push_back(child.get());
        } else {
            // Hidden children are still visited, with an empty rectangle, so that the views of the
            // groups below them are hidden. The test for an empty list therefore comes after this
            // loop.
            layoutNode(*child, QRectF());
        }
    }
    if (shown.empty()) return;
    const qreal length = std::max<qreal>(0, along(rect, node.orientation) - separatorThickness * (shown.size() - 1));
    // Shares, except that no child gets less than its docks' minimum while
    // the others can give way: those below it take it, the rest share what
    // is left, until none is below.
    std::vector<qreal> minimum(shown.size()), extents(shown.size());
    std::vector<bool> held(shown.size(), false);
    for (size_t i = 0; i < shown.size(); ++i) minimum[i] = shownMinimum(*shown[i], node.orientation);
    // For a length of 400, shares 1, 1, 2 and minimums 150, 50, 120, the first pass gives 100,
    // 100, 200 and holds the first child at 150. The second divides the remaining 250 into 83.3
    // and 166.7, and nothing is below its minimum. A further pass needs a newly held child, so the
    // loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        qreal left = length, freeShare = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (held[i]) {
                left -= minimum[i];
            } else {
                freeShare += shown[i]->share;
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            extents[i] = held[i]         ? minimum[i]
                         : freeShare > 0 ? std::max<qreal>(0, left) * shown[i]->share / freeShare
                                         : 0;
            // Once the held minimums have used up the length, nothing more is held and the
            // remaining children get 0.
            if (!held[i] && extents[i] < minimum[i] && left > 0) held[i] = changed = true;
        }
    }
    qreal position = startOf(rect, node.orientation);
    for (size_t i = 0; i < shown.size(); ++i) {
        Node* child = shown[i];
        const qreal extent = extents[i];
        const QRectF childRect = node.orientation == Qt::Horizontal ? QRectF(position, rect.y(), extent, rect.height())
                                                                    : QRectF(rect.x(), position, rect.width(), extent);
        layoutNode(*child, childRect);
        position += extent + separatorThickness;
    }
}

void DockingArea::rebuildSeparators() {
    // Retired before they are dropped, because a separator's deletion is delayed and its split may
    // be gone by then.
    for (auto& separator : separators_) separator->retire();
    separators_.clear();
    if (!root_) return;
    std::function<void(Node&)> visit = [&](Node& node) {
        if (node.kind == Node::Kind::Group) return;
        // Index of the last shown child, -1 before there is one. Hidden children are stepped over,
        // so shown, hidden, shown gives a single separator with index 0.
        int previous = -1;
        for (int i = 0; i < int(node.children.size()); ++i) {
            if (!nodeShown(*node.children[i])) continue;
            if (previous >= 0) {
                LaterPtr<SeparatorController> separator(new SeparatorController(this, &node, previous));
                separator->setView(createView(engineFor(this),
                                              DockingConfig::instance().viewFactory().separatorFilename(),
                                              "separatorController", separator.get(), this));
                separators_.push_back(std::move(separator));
            }
            previous = i;
            visit(*node.children[i]);
        }
    };
    visit(*root_);
}

void DockingArea::moveSeparator(Node* split, int index, qreal position) {
    // The neighbour after the separator is the next shown child, which need not be the one at
    // index + 1.
    auto next = std::find_if(split->children.begin() + index + 1, split->children.end(),
                             [&](const auto& child) { return nodeShown(*child); });
    if (next == split->children.end()) return;
    Node& first = *split->children.at(index);
    Node& second = **next;
    const Qt::Orientation orientation = split->orientation;
    const qreal start = startOf(first.geometry, orientation);
    const qreal end = startOf(second.geometry, orientation) + along(second.geometry, orientation);
    const qreal available = end - start - separatorThickness;
    if (available <= 0) return;
    // With 600 available and minimums of 200 and 150, the first neighbour may be 200 to 450 long.
    // When both minimums do not fit, the first one's wins and both bounds meet, since clamp needs
    // its lower bound not to exceed the upper.
    const qreal lowest = std::min(available, minimumAlong(first, orientation));
    const qreal highest = std::max(lowest, available - minimumAlong(second, orientation));
    const qreal firstLength = std::clamp(position - start, lowest, highest);
    const qreal total = first.share + second.share;
    // The two shares keep their sum, so the split's other children are not affected. With a total
    // of 2 and a length of 450 out of 600 they become 1.5 and 0.5.
    first.share = total * firstLength / available;
    second.share = total - first.share;
    // No child is added, hidden or reordered, so the separators stay valid, and the one being
    // dragged must survive the drag.
    relayout();
    emit layoutChanged();
}

void DockingArea::equalizeAround(Node* split, int index) {
    auto next = std::find_if(split->children.begin() + index + 1, split->children.end(),
                             [&](const auto& child) { return nodeShown(*child); });
    if (next == split->children.end()) return;
    // The average keeps the pair's sum: 1.5 and 0.5 become 1 and 1. The layout may still make them
    // unequal where a minimum demands it.
    const qreal half = (split->children.at(index)->share + (*next)->share) / 2;
    split->children.at(index)->share = half;
    (*next)->share = half;
    relayout();
    emit layoutChanged();
}

LayoutNode DockingArea::saveNode(const Node& node) const {
    LayoutNode saved;
    if (node.kind == Node::Kind::Group) {
        saved.kind = LayoutNode::Kind::Group;
        // Closed docks are saved with the others, so their place in the group survives. The index
        // below refers to this same list.
        const QList<DockWidget*> members = node.group->members();
        for (DockWidget* dock : members) saved.dockWidgets.append(dock->uniqueName());
        DockWidget* current = node.group->memberInFront();
        saved.currentIndex = current ? int(members.indexOf(current)) : 0;
        return saved;
    }
    saved.kind = LayoutNode::Kind::Split;
    saved.orientation = node.orientation;
    qreal sum = 0;
    for (const auto& child : node.children) sum += child->share;
    for (const auto& child : node.children) {
        LayoutNode savedChild = saveNode(*child);
        // Siblings are saved as fractions of their sum, so 1 and 3 become 0.25 and 0.75. The lower
        // bound keeps a tiny share above zero.
        savedChild.share = sum > 0 ? std::clamp<qreal>(child->share / sum, 1e-6, 1) : 1;
        saved.children.push_back(std::move(savedChild));
    }
    return saved;
}

LayoutNode DockingArea::saveLayout() const {
    if (!root_) return LayoutNode{};
    return saveNode(*root_);
}

std::unique_ptr<DockingArea::Node> DockingArea::buildNode(const LayoutNode& saved,
                                                          const QHash<QString, DockWidget*>& docks, Node* parent) {
    if (saved.kind == LayoutNode::Kind::Group) {
        auto node = makeGroupNode();
        node->parent = parent;
        node->share = saved.share;
        for (const QString& name : saved.dockWidgets) {
            // Docks go in closed, so building the tree opens nothing. A name without a dock is
            // left out.
            if (DockWidget* dock = docks.value(name)) dock->placeInGroup(node->group.get(), false);
        }
        const QList<DockWidget*> members = node->group->members();
        // Checked against the docks that really went into the group, which can be fewer than the
        // saved names.
        if (saved.currentIndex >= 0 && saved.currentIndex < members.size()) {
            node->group->setCurrentDock(members.at(saved.currentIndex));
        }
        return node;
    }
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Split;
    node->orientation = saved.orientation;
    node->share = saved.share;
    node->parent = parent;
    for (const LayoutNode& child : saved.children) node->children.push_back(buildNode(child, docks, node.get()));
    return node;
}

void DockingArea::applyLayout(const LayoutNode& root, const QHash<QString, DockWidget*>& docks) {
    ++bulkDepth_;
    unfoldAll();
    // Empties the old groups before they are destroyed. A dock the new layout does not name ends
    // up closed and without a place.
    for (DockGroup* group : groups()) {
        for (DockWidget* dock : group->members()) dock->detach();
    }
    root_.reset();
    root_ = buildNode(root, docks, nullptr);
    --bulkDepth_;
    // The one pass for the whole change. It also replaces the separators, which until here still
    // point into the old tree.
    groupChanged(nullptr);
}

// The split is borrowed from the area's tree, so the controller is usable only until the next
// rebuild retires it.
SeparatorController::SeparatorController(DockingArea* area, DockingArea::Node* split, int index)
    : area_(area), split_(split), index_(index) {}

void SeparatorController::place(const QRectF& geometry) {
    if (!view_) return;
    view_->setPosition(geometry.topLeft());
    view_->setSize(geometry.size());
}

void SeparatorController::retire() {
    // With both cleared, a mouse call that still arrives returns early instead of reaching a node
    // that may be freed.
    area_.clear();
    split_ = nullptr;
    // Gone from the screen at once, though deleted only once control is back
    // in the event loop.
    if (view_) view_->setVisible(false);
    view_.reset();
}

void SeparatorController::onMouseMoved(const QPointF& scenePosition) {
    if (!area_ || !split_) return;
    // Area coordinates stay put while the separator's own view moves under the pointer, and they
    // are what the node geometries are stored in.
    const QPointF local = area_->mapFromScene(scenePosition);
    area_->moveSeparator(split_, index_, split_->orientation == Qt::Horizontal ? local.x() : local.y());
}

void SeparatorController::onMouseDoubleClicked() {
    if (area_ && split_) area_->equalizeAround(split_, index_);
}

} // namespace ardo::docking
