#pragma once
// The saved docking arrangement as plain values, and its JSON form. The file
// is outside input: the reader checks the whole text against LayoutLimits
// before anything uses it, so a restore either gets a document that can be
// applied as it stands or an error and no document.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ardo::docking {

// Bounds on a layout file. Each one stops a file from making the restore
// allocate, recurse or create windows without end.
struct LayoutLimits {
    qsizetype maxFileBytes = 1 << 20; // whole file
    int maxDockWidgets = 256;         // docks named in the file
    int maxFloatingWindows = 32;      // top-level windows a restore opens
    int maxSplitDepth = 16;           // nesting of splits below a main layout
    int maxNameLength = 256;          // characters of a unique name
    int maxCoordinate = 100000;       // |x|, |y| of a window
    int maxExtent = 65535;            // width, height of a window
};

// Every reason the reader refuses a file.
#define ARDO_LAYOUT_ERRORS(X)                                                                                          \
    X(None, "no error")                                                                                                \
    X(TooLarge, "file larger than the limit")                                                                          \
    X(NotJson, "not a JSON object")                                                                                    \
    X(WrongFormat, "not a docking layout")                                                                             \
    X(WrongVersion, "unsupported layout version")                                                                      \
    X(BadName, "ill-formed unique name")                                                                               \
    X(TooManyDockWidgets, "too many dock widgets")                                                                     \
    X(TooManyFloatingWindows, "too many floating windows")                                                             \
    X(TooDeep, "splits nested too deep")                                                                               \
    X(BadGeometry, "window geometry out of range")                                                                     \
    X(BadNode, "ill-formed layout node")                                                                               \
    X(DuplicateName, "a name placed twice")                                                                            \
    X(UnknownName, "a placement names no listed dock widget")

enum class LayoutError {
#define ARDO_LAYOUT_ERROR_ENUM(name, text) name,
    ARDO_LAYOUT_ERRORS(ARDO_LAYOUT_ERROR_ENUM)
#undef ARDO_LAYOUT_ERROR_ENUM
};

const char* layoutErrorText(LayoutError error);

// One node of a main layout: a split of children along an orientation, or a
// group of tabbed dock widgets (names in tab order, closed ones included:
// they keep their place there).
struct LayoutNode {
    enum class Kind { Split, Group };
    Kind kind = Kind::Group;
    Qt::Orientation orientation = Qt::Horizontal;
    double share = 1.0; // part of the parent split's length, in (0, 1]
    std::vector<LayoutNode> children;
    QStringList dockWidgets;
    int currentIndex = 0;
};

struct MainLayoutState {
    QString uniqueName;
    QRect windowGeometry;
    bool windowMaximized = false;
    LayoutNode root;
};

struct FloatingWindowState {
    QRect geometry;
    bool maximized = false;
    QStringList dockWidgets;
    int currentIndex = 0;
};

struct DockWidgetState {
    QString uniqueName;
    bool open = false;
    std::optional<QRect> lastFloatingGeometry;
};

struct LayoutDocument {
    static constexpr int version = 1;
    std::vector<MainLayoutState> mainLayouts;
    std::vector<FloatingWindowState> floatingWindows;
    std::vector<DockWidgetState> dockWidgets;
};

struct LayoutReadResult {
    std::optional<LayoutDocument> document;
    LayoutError error = LayoutError::None;
};

// Unique names of docks and docking areas: not empty, not over the limit, no
// control characters, no unpaired surrogates.
bool isValidUniqueName(const QString& name, const LayoutLimits& limits = {});

LayoutReadResult readLayoutDocument(const QByteArray& bytes, const LayoutLimits& limits = {});
QByteArray writeLayoutDocument(const LayoutDocument& document);

} // namespace ardo::docking
