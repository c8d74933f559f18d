#pragma once
// One dockable view: a unique name, a title and a guest item (its first
// child unless set). It is docked in a group of a docking area, floating in
// a window of its own, or closed; a closed or floating dock keeps its place
// in the area it was docked in, so it comes back there. Docked, it shows as
// a tab of its group, or of the group its own is folded into while the
// area lacks room. Main thread only.
#include <QPointer>
#include <QQuickItem>
#include <QRect>
#include <QString>

#include <optional>

namespace ardo::docking {

class DockGroup;
class FloatingWindow;

class DockWidget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uniqueName READ uniqueName WRITE setUniqueName NOTIFY uniqueNameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QQuickItem* guest READ guest WRITE setGuest NOTIFY guestChanged)
    Q_PROPERTY(QSize guestMinimumSize READ guestMinimumSize NOTIFY guestChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool isFloating READ isFloating WRITE setFloating NOTIFY isFloatingChanged)
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY isFocusedChanged)
    Q_PROPERTY(bool isCurrentTab READ isCurrentTab NOTIFY isCurrentTabChanged)
    Q_PROPERTY(bool closeAllowed READ closeAllowed WRITE setCloseAllowed NOTIFY closeAllowedChanged)
public:
    // Name of the guest property holding its minimum size; -1 leaves a
    // direction free.
    static constexpr const char* minimumSizeProperty = "kddockwidgets_min_size";
    // Name of the guest property holding the size it opens floating at, where
    // that is more than its minimum (a guest that scrolls its own content
    // needs less than it likes to show).
    static constexpr const char* floatingSizeProperty = "preferredFloatingSize";

    explicit DockWidget(QQuickItem* parent = nullptr);
    ~DockWidget() override;

    QString uniqueName() const { return uniqueName_; }
    void setUniqueName(const QString& name);
    QString title() const { return title_; }
    void setTitle(const QString& title);
    QQuickItem* guest() const { return guest_; }
    void setGuest(QQuickItem* guest);
    QSize guestMinimumSize() const;
    QSize guestFloatingSize() const;

    bool isOpen() const { return state_ != State::Closed; }
    bool isFloating() const { return state_ == State::Floating; }
    bool isDocked() const { return state_ == State::Docked; }
    bool isFocused() const { return focused_; }
    bool isCurrentTab() const;
    bool closeAllowed() const { return closeAllowed_; }
    void setCloseAllowed(bool allowed);

    // Shows the dock at its last place: floating when it last floated or has
    // no place in an area, else in its group, as the current tab.
    Q_INVOKABLE void open();
    Q_INVOKABLE void show() { open(); }
    // Closes unless closeAllowed is false; forceClose always closes.
    Q_INVOKABLE void close();
    Q_INVOKABLE void forceClose();
    Q_INVOKABLE void raise();
    // The current tab of its group, docked, or floating in the front one of
    // the floating windows.
    Q_INVOKABLE bool isInFront() const;
    Q_INVOKABLE void setAsCurrentTab();
    Q_INVOKABLE void addDockWidgetAsTab(ardo::docking::DockWidget* other);
    Q_INVOKABLE void setFloating(bool floating);
    // Floats the dock when docked, then toggles its window maximised.
    Q_INVOKABLE void toggleMaximized();
    // Brings the dock to the front and gives it the keyboard focus.
    Q_INVOKABLE void takeFocus();
    // Gives the keyboard focus to the dock's control that last had it, else
    // to its first control (the guest itself when it has none). Focus that
    // comes to the dock or its guest goes on there by itself.
    void focusContent();

    // Placement, kept by groups, areas, floating windows and the restore:
    // the group the dock belongs to, and the one whose tabs show it.
    DockGroup* placeholder() const;
    DockGroup* showingGroup() const;
    FloatingWindow* floatingWindow() const;
    std::optional<QRect> lastFloatingGeometry() const { return lastFloatingGeometry_; }
    void setLastFloatingGeometry(std::optional<QRect> geometry) { lastFloatingGeometry_ = geometry; }
    // Takes the dock into a group of an area (docked, or closed there).
    void placeInGroup(DockGroup* group, bool open);
    // Takes the dock into a floating window (made by the caller).
    void placeInFloatingWindow(FloatingWindow* window);
    // Leaves every group and window, closed and without a place.
    void detach();
    // Opens a closed dock in its group without making it the current tab
    // (a restore sets the current tabs itself).
    void openInPlace();
    void notifyCurrentTabChanged() { emit isCurrentTabChanged(); }

signals:
    void uniqueNameChanged();
    void titleChanged();
    void guestChanged();
    void isOpenChanged();
    void isFloatingChanged();
    void isFocusedChanged();
    void isCurrentTabChanged();
    void closeAllowedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    enum class State { Closed, Docked, Floating };

    void setState(State state);
    void leaveFloatingWindow();
    void fitGuest();
    void updateFocused();
    void passFocusOn();
    // The view that stands for the guest: the guest itself, or what a
    // loader guest made once its dock first opened.
    QQuickItem* guestView() const;
    QQuickItem* firstControl();

    QString uniqueName_;
    QString title_;
    QPointer<QQuickItem> guest_;
    QPointer<QQuickItem> lastControl_;
    State state_ = State::Closed;
    bool lastClosedWhileFloating_ = false;
    bool focused_ = false;
    bool closeAllowed_ = true;
    bool registered_ = false;
    QPointer<DockGroup> placeholder_;
    QPointer<FloatingWindow> floatingWindow_;
    std::optional<QRect> lastFloatingGeometry_;
    QMetaObject::Connection focusConnection_;
};

} // namespace ardo::docking
