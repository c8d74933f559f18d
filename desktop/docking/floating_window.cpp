#include "desktop/docking/floating_window.h"

#include "desktop/docking/dock_bars.h"
#include "desktop/docking/dock_group.h"
#include "desktop/docking/dock_registry.h"
#include "desktop/docking/dock_view_factory.h"
#include "desktop/docking/dock_widget.h"
#include "desktop/docking/docking_area.h"
#include "desktop/docking/docking_config.h"
#include "desktop/docking/popup_watcher.h"
#include "desktop/docking/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>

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
      titleBar_(new TitleBarController(nullptr, this, this)), dropArea_(new QQuickItem()), normalGeometry_(geometry),
      ownPopups_(new PopupWatcher(window_.get(), this)) {
    const bool topLevel =
        DockingConfig::instance().internalFlags().testFlag(DockingConfig::InternalFlag::FloatingWindowsAreTopLevel);
    // The window manager keeps a window above the one it is transient for, so
    // a click on the main window leaves its floating editors in front. X marks
    // only dialog and tool windows transient: a top-level one is a dialog
    // window with the buttons of a plain one.
    window_->setFlags(topLevel ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                               : Qt::Tool);
    QQuickWindow* main = mainWindowFor(firstDock);
    if (main) window_->setTransientParent(main);
    // Inside the screen from the start: until the window system frames the
    // window, the main window's frame stands in for its own.
    const QMargins frame = main ? main->frameMargins() : QMargins();
    QRect content = geometry;
    if (placement == Placement::Frame) content.translate(frame.left(), frame.top());
    if (QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        content.setSize(content.size().boundedTo(shareOfRoom(available, frame, floatingShare)));
        content = fitOnScreen(content, frame, available, {}, floatingShare).geometry;
    }
    if (placement == Placement::Frame) {
        window_->resize(content.size());
        window_->setFramePosition(content.topLeft() - QPoint(frame.left(), frame.top()));
    } else {
        window_->setGeometry(content);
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
        if (!window_->isActive()) return;
        DockRegistry::instance().bringFloatingWindowToFront(this);
        // A window that comes to the front takes the keyboard, once the
        // activation has given back what it gives back.
        QMetaObject::invokeMethod(this, &FloatingWindow::focusCurrentDock, Qt::QueuedConnection);
    });
    connect(window_.get(), &QWindow::windowStateChanged, this, [this] {
        emit maximizedChanged();
        titleBar_->notifyChanged();
        group_->titleBar()->notifyChanged();
    });
    connect(this, &FloatingWindow::systemFramedChanged, titleBar_, &TitleBarController::notifyChanged);
    // Not where it stands aside for a while: it comes back.
    auto keepNormal = [this] {
        if (!isMaximized() && !steppedAside_) normalGeometry_ = window_->geometry();
    };
    connect(window_.get(), &QWindow::xChanged, this, keepNormal);
    connect(window_.get(), &QWindow::yChanged, this, keepNormal);
    // Framed and placed by the window system, or moved to another screen:
    // the room and the frame to fit may have changed.
    window_->installEventFilter(this);
    connect(window_.get(), &QWindow::screenChanged, this, &FloatingWindow::scheduleFitDocks);
    connect(window_.get(), &QWindow::widthChanged, this, keepNormal);
    connect(window_.get(), &QWindow::heightChanged, this, keepNormal);
    // Closing the window from the system closes its docks.
    connect(window_.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible || closing_ || steppedAside_) return;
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
    // Its own dialog or menu shows in front of the other floating windows.
    connect(ownPopups_, &PopupWatcher::changed, this, [this, shown = false]() mutable {
        const bool now = ownPopups_->anyShown();
        if (now && !shown) raise();
        shown = now;
    });
    if (auto* main = qobject_cast<QQuickWindow*>(mainWindow_.get())) {
        mainPopups_ = new PopupWatcher(main, this);
        connect(mainPopups_, &PopupWatcher::changed, this, &FloatingWindow::followMainPopups);
    }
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
    window_->removeEventFilter(this);
    // The watchers go before the windows they watch, which still report to
    // them on their way out.
    delete ownPopups_;
    delete mainPopups_;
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

void FloatingWindow::followMainPopups() {
    if (closing_ || !mainWindow_) return;
    const QList<QRect> popups = mainPopups_->shownPopups();
    // The keyboard goes to the popup: a dialog opened by a shortcut typed here
    // shows in the main window.
    if (!popups.isEmpty() && QGuiApplication::focusWindow() == window_.get()) mainWindow_->requestActivate();
    const QRect frame = steppedAside_ ? asideGeometry_.marginsAdded(window_->frameMargins()) : window_->frameGeometry();
    QRect covered;
    for (const QRect& popup : popups)
        if (popup.intersects(frame)) covered = covered.united(popup);
    stepAside(covered);
}

// Beside what it covered where its screen has the room, so it stays in
// sight. Where it has none it stays where it was, shown but open where the
// popups lie: the window manager keeps it above the main window, so the
// popups show and take clicks only through it.
void FloatingWindow::stepAside(const QRect& covered) {
    if (covered.isNull()) {
        if (!steppedAside_) return;
        window_->setMask(QRegion());
        window_->setGeometry(asideGeometry_);
        steppedAside_ = false;
        return;
    }
    if (!steppedAside_) asideGeometry_ = window_->geometry();
    steppedAside_ = true;
    const QMargins frameMargins = window_->frameMargins();
    const QScreen* screen = window_->screen();
    const QRect beside =
        screen ? besideCovered(asideGeometry_.marginsAdded(frameMargins), covered, screen->availableGeometry())
               : QRect();
    if (beside.isNull()) {
        window_->setGeometry(asideGeometry_);
        const QRect own(QPoint(0, 0), asideGeometry_.size());
        window_->setMask(QRegion(own).subtracted(covered.translated(-asideGeometry_.topLeft())));
        return;
    }
    window_->setMask(QRegion());
    window_->setGeometry(beside.marginsRemoved(frameMargins));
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

QRect FloatingWindow::normalGeometry() const {
    if (steppedAside_ && !isMaximized()) return asideGeometry_;
    return isMaximized() ? normalGeometry_ : window_->geometry();
}

void FloatingWindow::focusCurrentDock() {
    if (closing_ || !window_->isActive()) return;
    // Where the window's own view or nothing holds it: a title bar button or
    // a dialog of the window keeps it.
    const QQuickItem* focus = window_->activeFocusItem();
    if (focus && focus != window_->contentItem() && focus != view_.get()) return;
    if (DockWidget* dock = group_->currentDock()) dock->focusContent();
}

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

void FloatingWindow::setViewport(QQuickItem* viewport) {
    if (viewport_ == viewport) return;
    viewport_ = viewport;
    emit viewportChanged();
    scheduleFitDocks();
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::Expose) scheduleFitDocks();
    return QObject::eventFilter(watched, event);
}

bool FloatingWindow::updateSystemFramed() {
    const bool framed = !window_->flags().testFlag(Qt::FramelessWindowHint) && !window_->frameMargins().isNull();
    if (framed == systemFramed_) return false;
    systemFramed_ = framed;
    emit systemFramedChanged();
    return true;
}

void FloatingWindow::fitDocks() {
    if (closing_ || !group_) return;
    // Framed by the window system, the view trades its own title bar for a
    // slimmer one: measured before its docks take the room that frees, the
    // window grew by the difference, and never gave it back.
    if (updateSystemFramed()) return scheduleFitDocks();
    // What the window draws around a guest: the group's own bars and the
    // margins inside the drop area, the view's title bar around the part
    // that shows it, measured on the current dock as laid out.
    const DockWidget* current = group_->currentDock();
    QQuickItem* const guest = current ? current->guest() : nullptr;
    // Measured again whenever the group lays the guest out anew: a first
    // measure before its first layout here must not be the last.
    if (guest != watchedGuest_) {
        disconnect(guestWatch_[0]);
        disconnect(guestWatch_[1]);
        watchedGuest_ = guest;
        if (guest) {
            guestWatch_[0] = connect(guest, &QQuickItem::widthChanged, this, &FloatingWindow::scheduleFitDocks);
            guestWatch_[1] = connect(guest, &QQuickItem::heightChanged, this, &FloatingWindow::scheduleFitDocks);
        }
    }
    QSize wanted(0, 0);
    // Only a guest laid out inside the drop area says what the chrome is: one
    // still at its size from before the group's first layout here does not.
    const QRectF laidOut = guest ? guest->mapRectToItem(dropArea_.get(), guest->boundingRect()) : QRectF();
    if (guest && guest->width() > 0 && guest->height() > 0 &&
        QRectF(QPointF(0, 0), dropArea_->size()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(laidOut)) {
        QSize least(0, 0);
        for (const DockWidget* dock : group_->members()) {
            const QSize minimum = dock->guestMinimumSize();
            least = least.expandedTo(QSize(std::max(minimum.width(), 0), std::max(minimum.height(), 0)));
        }
        const QSize groupChrome = dropArea_->size().toSize() - guest->size().toSize();
        const QSize content(least.width() > 0 ? least.width() + groupChrome.width() : 0,
                            least.height() > 0 ? least.height() + groupChrome.height() : 0);
        if (content != contentMinimumSize_) {
            contentMinimumSize_ = content;
            emit contentMinimumSizeChanged();
        }
        const QQuickItem* shown = viewport_ ? viewport_.data() : dropArea_.get();
        const QSize windowChrome = window_->size() - shown->size().toSize();
        wanted = QSize(content.width() > 0 ? content.width() + windowChrome.width() : 0,
                       content.height() > 0 ? content.height() + windowChrome.height() : 0);
    }
    QScreen* screen = window_->screen();
    if (!screen) return;
    QRect geometry = window_->geometry();
    // Until the window system has framed it, the window opened with the main
    // window's frame for its own: it keeps to its share with the real one.
    if (openingFit_)
        geometry.setSize(geometry.size().boundedTo(
            shareOfRoom(screen->availableGeometry(), window_->frameMargins(), floatingShare)));
    const ScreenFit fit =
        fitOnScreen(geometry, window_->frameMargins(), screen->availableGeometry(), wanted, floatingShare);
    if (window_->isExposed() && systemFramed_) openingFit_ = false;
    window_->setMinimumSize(fit.minimum);
    if (isMaximized()) return;
    const bool resized = fit.geometry.size() != window_->size();
    if (resized) window_->resize(fit.geometry.size());
    // The person may move it partly off the screen; the program never does.
    if ((placementPending_ || resized) && fit.geometry.topLeft() != window_->position())
        window_->setPosition(fit.geometry.topLeft());
    if (window_->isExposed()) placementPending_ = false;
}

void FloatingWindow::fitGroup() {
    if (closing_ || !group_) return;
    group_->showView(dropArea_.get(), QRectF(QPointF(0, 0), dropArea_->size()));
}

} // namespace ardo::docking
