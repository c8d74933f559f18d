#pragma once
// The main docking area: a tree of splits whose leaves are groups of tabbed
// docks, laid out over the item's size with a separator between neighbours.
// Groups of closed docks stay in the tree, so reopened docks come back to
// their place. Where the room is too small for the shown docks side by
// side, groups are folded into their neighbours as tabs; the tree itself
// stays as it was arranged, so the folding is decided anew from it and the
// room alone, whatever rooms came before. Main thread only.
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "desktop/docking/dock_views.h"
#include "desktop/docking/layout/layout_document.h"

namespace ardo::docking {

class DockGroup;
class DockWidget;
class SeparatorController;

class DockingArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uniqueName READ uniqueName WRITE setUniqueName NOTIFY uniqueNameChanged)
    // The least size that shows every open dock at its guest's minimum size,
    // separators included: the window holding the area keeps at least that.
    Q_PROPERTY(QSizeF minimumSize READ minimumSize NOTIFY minimumSizeChanged)
    // The room the docks must fit in, when the area lies in a view that
    // scrolls (unset: no limit). Where the shown docks' minimum sizes need
    // more, neighbouring docks are tabbed together until they fit.
    Q_PROPERTY(QSizeF room READ room WRITE setRoom NOTIFY roomChanged)
public:
    enum Location { Left, Right, Top, Bottom };
    Q_ENUM(Location)

    static constexpr qreal separatorThickness = 4;

    explicit DockingArea(QQuickItem* parent = nullptr);
    ~DockingArea() override;

    QString uniqueName() const { return uniqueName_; }
    void setUniqueName(const QString& name);
    QSizeF minimumSize() const { return minimumSize_; }
    QSizeF room() const { return room_; }
    void setRoom(const QSizeF& room);

    // Docks at a side of the area, or of relativeTo's group, taking share
    // (0..1) of the split it joins (0: an even part). A dock added hidden
    // keeps that place for when it opens.
    Q_INVOKABLE void addDockWidget(ardo::docking::DockWidget* dock, int location,
                                   ardo::docking::DockWidget* relativeTo = nullptr, qreal share = 0,
                                   bool startHidden = false);

    // Where each group lies, in area coordinates (for views and tests).
    Q_INVOKABLE QRectF groupGeometry(ardo::docking::DockWidget* dock) const;
    QList<DockGroup*> groups() const;
    QList<SeparatorController*> separators() const;

    // The arrangement as saved; applying replaces it (every dock named in
    // the node must exist).
    LayoutNode saveLayout() const;
    void applyLayout(const LayoutNode& root, const QHash<QString, DockWidget*>& docks);

    void groupChanged(DockGroup* group);
    // Moves the separator at index of a split to a position in area
    // coordinates; separators call it.
    struct Node;
    void moveSeparator(Node* split, int index, qreal position);
    void equalizeAround(Node* split, int index);

    struct Node {
        enum class Kind { Split, Group };
        Kind kind = Kind::Group;
        Qt::Orientation orientation = Qt::Horizontal;
        qreal share = 1;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        LaterPtr<DockGroup> group;
        QRectF geometry;
    };

signals:
    void uniqueNameChanged();
    void layoutChanged();
    void minimumSizeChanged();
    void roomChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    std::unique_ptr<Node> makeGroupNode();
    Node* nodeOf(const DockGroup* group) const;
    void insertBeside(Node* target, std::unique_ptr<Node> node, Location location, qreal share);
    void removeEmptyGroups();
    void relayout();
    void layoutNode(Node& node, const QRectF& rect);
    bool nodeShown(const Node& node) const;
    qreal shownMinimum(const Node& node, Qt::Orientation orientation) const;
    void updateMinimumSize();
    // Folds neighbouring groups together as tabs while the shown docks need
    // more than the room, decided anew from the arranged tree; true when the
    // folding changed.
    bool tabTogetherToFit();
    void unfoldAll();
    bool tabNeighboursTogether(Qt::Orientation orientation);
    void restructure();
    void rebuildSeparators();
    LayoutNode saveNode(const Node& node) const;
    std::unique_ptr<Node> buildNode(const LayoutNode& saved, const QHash<QString, DockWidget*>& docks, Node* parent);
    template <typename F>
    void forEachGroup(const Node& node, F&& f) const;

    QString uniqueName_;
    std::unique_ptr<Node> root_;
    std::vector<LaterPtr<SeparatorController>> separators_;
    QSizeF minimumSize_;
    QSizeF room_;
    // The group whose docks changed last: the one a person just opened.
    QPointer<DockGroup> lastChanged_;
    // Each group folded for the room and the group it went into, in order.
    std::vector<std::pair<QPointer<DockGroup>, QPointer<DockGroup>>> folds_;
    int bulkDepth_ = 0;
    bool structureChanged_ = false;
};

// The separator between two shown neighbours of a split; published to its
// view as "separatorController".
class SeparatorController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A docking area makes its separators")
    Q_PROPERTY(bool isVertical READ isVertical CONSTANT)
public:
    SeparatorController(DockingArea* area, DockingArea::Node* split, int index);

    // Vertical separators part docks stacked above each other.
    bool isVertical() const { return split_ && split_->orientation == Qt::Vertical; }
    DockingArea::Node* split() const { return split_; }
    int index() const { return index_; }
    QQuickItem* viewItem() const { return view_.get(); }
    void setView(LaterPtr<QQuickItem> view) { view_ = std::move(view); }
    void place(const QRectF& geometry);
    // Left behind by a rebuild: QML may still call it until it is deleted.
    void retire();

    Q_INVOKABLE void onMousePressed() { pressed_ = true; }
    // Position in scene (window) coordinates.
    Q_INVOKABLE void onMouseMoved(const QPointF& scenePosition);
    Q_INVOKABLE void onMouseReleased() { pressed_ = false; }
    Q_INVOKABLE void onMouseDoubleClicked();

private:
    QPointer<DockingArea> area_;
    DockingArea::Node* split_;
    int index_;
    bool pressed_ = false;
    LaterPtr<QQuickItem> view_;
};

} // namespace ardo::docking
