#include "desktop/docking/floating_window.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>

namespace ardo::docking {

namespace {

// The window of the first docking area, else the dock's own.
QQuickWindow* mainWindowFor(const DockWidget* dock) {
    for (const DockingArea* area : DockRegistry::instance().areas())
        if (area && area->window()) return area->window();
    return dock ? dock->window() : nullptr;
}

} // namespace

FloatingWindow::FloatingWindow(DockWidget* firstDock, const QRect& geometry, QObject* parent, Placement placement)
    : QObject(parent), window_(std::make_unique<QQuickWindow>()), group_(new DockGroup(nullptr, this)),
      titleBar_(new TitleBarController(nullptr, this, this)), dropArea_(new QQuickItem()), normalGeometry_(geometry) {
    const bool topLevel =
        DockingConfig::instance().internalFlags().testFlag(DockingConfig::InternalFlag::FloatingWindowsAreTopLevel);
    // The window manager keeps a window above the one it is transient for, so
    // a click on the main window leaves its floating editors in front. X marks
    // only dialog and tool windows transient: a top-level one is a dialog
    // window with the buttons of a plain one.
    window_->setFlags(topLevel ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                               : Qt::Tool);
    if (QQuickWindow* main = mainWindowFor(firstDock)) window_->setTransientParent(main);
    if (placement == Placement::Frame) {
        window_->resize(geometry.size());
        window_->setFramePosition(geometry.topLeft());
    } else {
        window_->setGeometry(geometry);
    }
    view_ = createView(engineFor(firstDock), DockingConfig::instance().viewFactory().floatingWindowFilename(),
                       "floatingWindowController", this, window_->contentItem());
    if (view_) {
        auto fitView = [this] { view_->setSize(window_->contentItem()->size()); };
        connect(window_->contentItem(), &QQuickItem::widthChanged, view_.get(), fitView);
        connect(window_->contentItem(), &QQuickItem::heightChanged, view_.get(), fitView);
        fitView();
    }
    // A view that does not take the drop area in shows it over the window.
    if (!dropArea_->parentItem()) {
        dropArea_->setParentItem(window_->contentItem());
        auto fill = [this] { dropArea_->setSize(window_->contentItem()->size()); };
        connect(window_->contentItem(), &QQuickItem::widthChanged, dropArea_.get(), fill);
        connect(window_->contentItem(), &QQuickItem::heightChanged, dropArea_.get(), fill);
        fill();
    }
    auto fitAll = [this] {
        fitGroup();
        scheduleFitDocks();
    };
    connect(dropArea_.get(), &QQuickItem::widthChanged, this, fitAll);
    connect(dropArea_.get(), &QQuickItem::heightChanged, this, fitAll);
    connect(window_.get(), &QWindow::activeChanged, this, [this] {
        if (window_->isActive()) DockRegistry::instance().bringFloatingWindowToFront(this);
    });
    connect(window_.get(), &QWindow::windowStateChanged, this, [this] {
        emit maximizedChanged();
        titleBar_->notifyChanged();
        group_->titleBar()->notifyChanged();
    });
    auto keepNormal = [this] {
        if (!isMaximized()) normalGeometry_ = window_->geometry();
    };
    connect(window_.get(), &QWindow::xChanged, this, keepNormal);
    connect(window_.get(), &QWindow::yChanged, this, keepNormal);
    connect(window_.get(), &QWindow::widthChanged, this, keepNormal);
    connect(window_.get(), &QWindow::heightChanged, this, keepNormal);
    // Closing the window from the system closes its docks.
    connect(window_.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible || closing_) return;
        for (DockWidget* dock : group_->shownDocks()) dock->forceClose();
    });
    // The main window is the one the docking areas live in.
    const QList<DockingArea*> areas = DockRegistry::instance().areas();
    for (DockingArea* area : areas)
        if (area->window()) {
            mainWindow_ = area->window();
            break;
        }
    if (mainWindow_) connect(mainWindow_.get(), &QWindow::windowTitleChanged, this, &FloatingWindow::updateTitle);
    updateTitle();
    DockRegistry::instance().registerFloatingWindow(this);
    window_->show();
    fitGroup();
}

FloatingWindow::~FloatingWindow() {
    closing_ = true;
    // Nothing the window or its views do on their way out may reach this
    // object any more.
    disconnect(window_.get(), nullptr, this, nullptr);
    disconnect(dropArea_.get(), nullptr, this, nullptr);
    DockRegistry::instance().unregisterFloatingWindow(this);
    for (DockWidget* dock : group_->members()) {
        if (dock->floatingWindow() == this) dock->forceClose();
    }
    // The group's view and the drop area live in the window: delete them
    // now, before the window goes.
    view_.reset();
    dropArea_.reset();
    delete group_.release();
    window_->hide();
}

bool FloatingWindow::isMaximized() const { return window_->windowStates().testFlag(Qt::WindowMaximized); }

void FloatingWindow::toggleMaximized() { setMaximized(!isMaximized()); }

void FloatingWindow::setMaximized(bool maximized) {
    if (maximized == isMaximized()) return;
    if (maximized) {
        window_->showMaximized();
    } else {
        window_->showNormal();
        window_->setGeometry(normalGeometry_);
    }
}

QRect FloatingWindow::normalGeometry() const { return isMaximized() ? normalGeometry_ : window_->geometry(); }

void FloatingWindow::raise() {
    DockRegistry::instance().bringFloatingWindowToFront(this);
    window_->raise();
    window_->requestActivate();
}

void FloatingWindow::dockAllBack() {
    for (DockWidget* dock : group_->shownDocks()) dock->setFloating(false);
}

void FloatingWindow::groupChanged() {
    titleBar_->notifyChanged();
    if (!group_->hasShownDocks() && !closing_) {
        closing_ = true;
        window_->hide();
        deleteLater();
    }
    updateTitle();
    fitGroup();
    scheduleFitDocks();
}

void FloatingWindow::scheduleFitDocks() {
    // Once the window, its view and the group have all taken the new size:
    // halfway through, a guest's size says nothing of the window's chrome.
    if (fitPending_) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitPending_ = false;
            fitDocks();
        },
        Qt::QueuedConnection);
}

void FloatingWindow::updateTitle() {
    if (closing_ || !group_) return;
    const DockWidget* dock = group_->currentDock();
    const QString text = dock ? DockingConfig::instance().viewFactory().titleText(dock->title()) : QString();
    const QString program = mainWindow_ ? mainWindow_->title() : QGuiApplication::applicationDisplayName();
    window_->setTitle(text.isEmpty() ? program : program.isEmpty() ? text : text + " - " + program);
}

void FloatingWindow::fitDocks() {

    if (closing_ || !group_) return;
    // What the window draws around a guest: its title bar, the group's own
    // bars and the margins, measured on the current dock as laid out.
    const DockWidget* current = group_->currentDock();
    const QQuickItem* guest = current ? current->guest() : nullptr;
    if (!guest || guest->width() <= 0 || guest->height() <= 0) return;
    const QSize chrome = window_->size() - guest->size().toSize();
    QSize least(0, 0);
    for (const DockWidget* dock : group_->members()) {
        const QSize minimum = dock->guestMinimumSize();
        least = least.expandedTo(QSize(std::max(minimum.width(), 0), std::max(minimum.height(), 0)));
    }
    const QSize minimum(least.width() > 0 ? least.width() + chrome.width() : 0,
                        least.height() > 0 ? least.height() + chrome.height() : 0);
    window_->setMinimumSize(minimum);
    if (!isMaximized() && (window_->width() < minimum.width() || window_->height() < minimum.height()))
        window_->resize(window_->size().expandedTo(minimum));
}

void FloatingWindow::fitGroup() {
    if (closing_ || !group_) return;
    group_->showView(dropArea_.get(), QRectF(QPointF(0, 0), dropArea_->size()));
}

} // namespace ardo::docking
