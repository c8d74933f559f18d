/*
 * Turns JSON bytes into a LayoutDocument and back. Reading passes a size check, then Qt's parser,
 * then LayoutReader, which walks the tree in a fixed order: dock list, main layouts, floating
 * windows. That order matters because the dock list fills the set of names against which later
 * placements are checked. The first refusal is held in one member, and a document built so far is
 * dropped once it is set. Writing spells out the same keys separately, so a key renamed on one
 * side has to be renamed on the other.
 */
#include "desktop/docking/layout/layout_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace ardo::docking {

namespace {

constexpr auto formatName = "ardo-docking-layout";

// Sticky-failure reader over one parsed JSON tree: the first refusal is kept
// and every later step returns at once.
class LayoutReader {
public:
    // Keeps a reference, so the limits have to outlive the reader. readLayoutDocument creates and
    // uses the reader within one expression, which keeps that true.
    explicit LayoutReader(const LayoutLimits& limits) : limits_(limits) {}

    LayoutReadResult read(const QJsonObject& top) {
        LayoutDocument document;
        if (top.value("format").toString() != formatName) return refuse(LayoutError::WrongFormat);
        const QJsonValue version = top.value("version");
        // The version has to be a JSON number equal to the constant: 1 and 1.0 pass, 2 and the
        // text "1" do not.
        if (!version.isDouble() || version.toDouble() != LayoutDocument::version) {
            return refuse(LayoutError::WrongVersion);
        }
        readDockWidgets(top.value("dockWidgets"), document);
        readMainLayouts(top.value("mainLayouts"), document);
        readFloatingWindows(top.value("floatingWindows"), document);
        // The three steps above return nothing and report through error_, so a partly filled
        // document is discarded here.
        if (error_ != LayoutError::None) return {std::nullopt, error_};
        return {std::move(document), LayoutError::None};
    }

private:
    LayoutReadResult refuse(LayoutError error) {
        fail(error);
        return {std::nullopt, error_};
    }
    // Later failures are often mere consequences of the first, so they must not replace it. A
    // group of "Left", "Left" with currentIndex 1 stops at the second name as DuplicateName with
    // one name kept; index 1 then looks out of range, but BadNode is not recorded.
    void fail(LayoutError error) {
        if (error_ == LayoutError::None) error_ = error;
    }
    bool failed() const { return error_ != LayoutError::None; }

    // A missing or non-string value becomes an empty string and ends as BadName. The name is
    // returned even when refused, so callers test failed() before they put it in a set.
    QString readName(const QJsonValue& value) {
        const QString name = value.toString();
        if (!value.isString() || !isValidUniqueName(name, limits_)) fail(LayoutError::BadName);
        return name;
    }

    // Names placed in a group or floating window must be listed docks.
    QString readPlacedName(const QJsonValue& value) {
        const QString name = readName(value);
        if (!failed() && !listed_.contains(name)) fail(LayoutError::UnknownName);
        return name;
    }

    // An absent key means false, while a key that is present with another type, null included,
    // refuses the file.
    bool readBool(const QJsonObject& object, const char* key) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) return false;
        if (!value.isBool()) fail(LayoutError::BadNode);
        return value.toBool();
    }

    // The index must be a whole number that points into the list: with three names 0 to 2 pass and
    // 3 is refused. An empty list has no valid position, so 0 stands for it and nothing else is
    // taken. An absent key also means 0.
    int readIndex(const QJsonObject& object, int count) {
        const QJsonValue value = object.value("currentIndex");
        if (value.isUndefined()) return 0;
        const double index = value.toDouble(-1);
        if (!value.isDouble() || index != std::floor(index) || index < 0 || (count > 0 && index >= count) ||
            (count == 0 && index != 0)) {
            fail(LayoutError::BadNode);
            return 0;
        }
        return static_cast<int>(index);
    }

    // Sizes may not be negative or huge; positions stay within the limit.
    QRect readGeometry(const QJsonValue& value) {
        const QJsonArray values = value.toArray();
        if (!value.isArray() || values.size() != 4) {
            fail(LayoutError::BadGeometry);
            return {};
        }
        int parts[4] = {};
        for (int i = 0; i < 4; ++i) {
            const double part = values.at(i).toDouble(NAN);
            // The first two values are x and y and may go down to -maxCoordinate; the last two are
            // width and height and start at 0. With the default limits a width of 65535 passes and
            // 65536 is refused.
            const double bound = i < 2 ? limits_.maxCoordinate : limits_.maxExtent;
            const double lowest = i < 2 ? -bound : 0;
            // The range is tested on the double, before the cast below, because converting a
            // double that does not fit into an int is undefined behaviour. A width of 200.5
            // differs from its floor, 200, and is refused rather than rounded.
            if (!values.at(i).isDouble() || std::isnan(part) || part != std::floor(part) || part < lowest ||
                part > bound) {
                fail(LayoutError::BadGeometry);
                return {};
            }
            parts[i] = static_cast<int>(part);
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }

    // The caller chooses the set that names must be unique in, and the set outlives the call, so a
    // repeat is found across separate groups or windows as well as within one list. On failure the
    // names read so far are returned; the caller relies on error_ to drop them.
    QStringList readPlacedNames(const QJsonValue& value, QSet<QString>& placedIn) {
        QStringList names;
        if (!value.isArray()) {
            fail(LayoutError::BadNode);
            return names;
        }
        const QJsonArray array = value.toArray();
        if (array.size() > limits_.maxDockWidgets) {
            fail(LayoutError::TooManyDockWidgets);
            return names;
        }
        for (const QJsonValue& entry : array) {
            const QString name = readPlacedName(entry);
            if (failed()) return names;
            if (placedIn.contains(name)) {
                fail(LayoutError::DuplicateName);
                return names;
            }
            placedIn.insert(name);
            names.append(name);
        }
        return names;
    }

    void readDockWidgets(const QJsonValue& value, LayoutDocument& document) {
        if (failed()) return;
        if (!value.isArray()) return fail(LayoutError::BadNode);
        const QJsonArray array = value.toArray();
        if (array.size() > limits_.maxDockWidgets) return fail(LayoutError::TooManyDockWidgets);
        for (const QJsonValue& entry : array) {
            const QJsonObject object = entry.toObject();
            if (!entry.isObject()) return fail(LayoutError::BadNode);
            DockWidgetState state;
            state.uniqueName = readName(object.value("uniqueName"));
            state.open = readBool(object, "open");
            // Without the key the optional stays empty. A key that is present must hold a full
            // geometry, so null is refused as BadGeometry.
            if (object.contains("lastFloatingGeometry")) {
                state.lastFloatingGeometry = readGeometry(object.value("lastFloatingGeometry"));
            }
            // Tested before the name is entered in listed_, so that later placements are matched
            // against accepted names alone.
            if (failed()) return;
            if (listed_.contains(state.uniqueName)) return fail(LayoutError::DuplicateName);
            listed_.insert(state.uniqueName);
            document.dockWidgets.push_back(std::move(state));
        }
    }

    // Reads a node and, for a split, its children by recursion, with the root at depth 0. The
    // depth is tested before anything in the node is looked at, which bounds the recursion: with a
    // limit of 16, sixteen nested splits may hold a group at depth 16, and a seventeenth would put
    // it at 17.
    LayoutNode readNode(const QJsonValue& value, int depth) {
        LayoutNode node;
        if (failed()) return node;
        if (depth > limits_.maxSplitDepth) {
            fail(LayoutError::TooDeep);
            return node;
        }
        const QJsonObject object = value.toObject();
        if (!value.isObject()) {
            fail(LayoutError::BadNode);
            return node;
        }
        const QJsonValue share = object.value("share");
        if (!share.isUndefined()) {
            node.share = share.toDouble(NAN);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. Without the key the share stays at its default of 1.0.
            if (!share.isDouble() || !(node.share > 0 && node.share <= 1)) fail(LayoutError::BadNode);
        }
        const QString type = object.value("type").toString();
        if (type == "group") {
            node.kind = LayoutNode::Kind::Group;
            // One set serves the groups of every main layout, so a dock has at most one place
            // among them. Floating windows use another set, which lets the same dock be named in a
            // main layout and in a floating window.
            node.dockWidgets = readPlacedNames(object.value("dockWidgets"), placedInMain_);
            node.currentIndex = readIndex(object, int(node.dockWidgets.size()));
            return node;
        }
        if (type != "split") {
            fail(LayoutError::BadNode);
            return node;
        }
        node.kind = LayoutNode::Kind::Split;
        const QString orientation = object.value("orientation").toString();
        if (orientation != "horizontal" && orientation != "vertical") fail(LayoutError::BadNode);
        node.orientation = orientation == "vertical" ? Qt::Vertical : Qt::Horizontal;
        const QJsonArray children = object.value("children").toArray();
        // A missing or non-array value reads as an empty array, so it is refused here as well.
        if (children.isEmpty()) fail(LayoutError::BadNode);
        // Every split holds at least one group, so a file cannot hold more
        // splits than the dock limit allows groups.
        if (children.size() > limits_.maxDockWidgets) fail(LayoutError::TooManyDockWidgets);
        // The checks above only record their failure; the test at the top of the loop is what
        // keeps a refused split from descending into its children.
        for (const QJsonValue& child : children) {
            if (failed()) return node;
            node.children.push_back(readNode(child, depth + 1));
        }
        return node;
    }

    void readMainLayouts(const QJsonValue& value, LayoutDocument& document) {
        if (failed()) return;
        const QJsonArray array = value.toArray();
        // At least one main layout is required, unlike floating windows, whose key may be left out
        // altogether.
        if (!value.isArray() || array.isEmpty()) return fail(LayoutError::BadNode);
        // Main layouts share the limit of floating windows, since both stand for top-level
        // windows.
        if (array.size() > limits_.maxFloatingWindows) return fail(LayoutError::TooManyFloatingWindows);
        QSet<QString> names;
        for (const QJsonValue& entry : array) {
            const QJsonObject object = entry.toObject();
            if (!entry.isObject()) return fail(LayoutError::BadNode);
            MainLayoutState state;
            state.uniqueName = readName(object.value("uniqueName"));
            state.windowGeometry = readGeometry(object.value("windowGeometry"));
            state.windowMaximized = readBool(object, "windowMaximized");
            state.root = readNode(object.value("root"), 0);
            if (failed()) return;
            if (names.contains(state.uniqueName)) return fail(LayoutError::DuplicateName);
            names.insert(state.uniqueName);
            document.mainLayouts.push_back(std::move(state));
        }
    }

    void readFloatingWindows(const QJsonValue& value, LayoutDocument& document) {
        if (failed()) return;
        // Only an absent key counts as no floating windows; null is a value that is not an array
        // and is refused below.
        if (value.isUndefined()) return;
        const QJsonArray array = value.toArray();
        if (!value.isArray()) return fail(LayoutError::BadNode);
        if (array.size() > limits_.maxFloatingWindows) return fail(LayoutError::TooManyFloatingWindows);
        for (const QJsonValue& entry : array) {
            const QJsonObject object = entry.toObject();
            if (!entry.isObject()) return fail(LayoutError::BadNode);
            FloatingWindowState state;
            state.geometry = readGeometry(object.value("geometry"));
            state.maximized = readBool(object, "maximized");
            state.dockWidgets = readPlacedNames(object.value("dockWidgets"), placedFloating_);
            // A floating window needs at least one dock, whereas a group in a main layout may be
            // empty. An earlier failure, which can also leave the list empty, keeps its own error.
            if (!failed() && state.dockWidgets.isEmpty()) fail(LayoutError::BadNode);
            state.currentIndex = readIndex(object, int(state.dockWidgets.size()));
            if (failed()) return;
            document.floatingWindows.push_back(std::move(state));
        }
    }

    const LayoutLimits& limits_;
    // Neither the error nor the sets below are ever reset, so one reader serves one document.
    LayoutError error_ = LayoutError::None;
    // Filled by readDockWidgets alone and complete before the first placement is read.
    QSet<QString> listed_;
    QSet<QString> placedInMain_;
    QSet<QString> placedFloating_;
};

// The order x, y, width, height is the one readGeometry expects.
QJsonArray geometryJson(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// Writes one node and its subtree by recursion. The share is always written, for the root too,
// although the reader would take its absence as 1.0.
QJsonObject nodeJson(const LayoutNode& node) {
    QJsonObject object{{"share", node.share}};
    if (node.kind == LayoutNode::Kind::Group) {
        object.insert("type", "group");
        object.insert("dockWidgets", QJsonArray::fromStringList(node.dockWidgets));
        object.insert("currentIndex", node.currentIndex);
        return object;
    }
    object.insert("type", "split");
    object.insert("orientation", node.orientation == Qt::Vertical ? "vertical" : "horizontal");
    QJsonArray children;
    for (const LayoutNode& child : node.children) children.append(nodeJson(child));
    object.insert("children", children);
    return object;
}

} // namespace

// The cases are generated from the same list as the enum, so a new entry there gets its text
// without a change here. The return after the switch answers for a value outside the enum.
const char* layoutErrorText(LayoutError error) {
    switch (error) {
#define ARDO_LAYOUT_ERROR_TEXT(name, text)                                                                             \
    case LayoutError::name: return text;
        ARDO_LAYOUT_ERRORS(ARDO_LAYOUT_ERROR_TEXT)
#undef ARDO_LAYOUT_ERROR_TEXT
    }
    return "unknown error";
}

// The length is counted in UTF-16 units, so a character outside the basic plane uses two of them.
bool isValidUniqueName(const QString& name, const LayoutLimits& limits) {
    if (name.isEmpty() || name.size() > limits.maxNameLength) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.category() == QChar::Other_Control) return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate()) return false;
            // Steps over the low half of a valid pair; otherwise the next round would take it for
            // an unpaired one.
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

LayoutReadResult readLayoutDocument(const QByteArray& bytes, const LayoutLimits& limits) {
    // Comes before parsing so that an oversized file costs no parse. A file of exactly the limit
    // is still read.
    if (bytes.size() > limits.maxFileBytes) return {std::nullopt, LayoutError::TooLarge};
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parseError);
    // A valid document whose top level is an array, such as [], also counts as NotJson.
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) return {std::nullopt, LayoutError::NotJson};
    return LayoutReader(limits).read(json.object());
}

QByteArray writeLayoutDocument(const LayoutDocument& document) {
    QJsonArray mainLayouts;
    for (const MainLayoutState& state : document.mainLayouts) {
        mainLayouts.append(QJsonObject{{"uniqueName", state.uniqueName},
                                       {"windowGeometry", geometryJson(state.windowGeometry)},
                                       {"windowMaximized", state.windowMaximized},
                                       {"root", nodeJson(state.root)}});
    }
    QJsonArray floatingWindows;
    for (const FloatingWindowState& state : document.floatingWindows) {
        floatingWindows.append(QJsonObject{{"geometry", geometryJson(state.geometry)},
                                           {"maximized", state.maximized},
                                           {"dockWidgets", QJsonArray::fromStringList(state.dockWidgets)},
                                           {"currentIndex", state.currentIndex}});
    }
    QJsonArray dockWidgets;
    for (const DockWidgetState& state : document.dockWidgets) {
        QJsonObject object{{"uniqueName", state.uniqueName}, {"open", state.open}};
        // The key is left out when there is no geometry, which the reader turns back into an empty
        // optional.
        if (state.lastFloatingGeometry)
            object.insert("lastFloatingGeometry", geometryJson(*state.lastFloatingGeometry));
        dockWidgets.append(object);
    }
    const QJsonObject top{{"format", formatName},
                          {"version", LayoutDocument::version},
                          {"mainLayouts", mainLayouts},
                          {"floatingWindows", floatingWindows},
                          {"dockWidgets", dockWidgets}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

} // namespace ardo::docking
