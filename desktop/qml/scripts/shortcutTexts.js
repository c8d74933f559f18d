.pragma library
// The shortcut texts the resource menus show, by platform.

function forPlatform(isMac) {
    return isMac ? { enter: "Return", altEnter: "\u2325 + Return", copy: "\u2318C", paste: "\u2318V",
                     clear: "\u232B", goTo: "\u2318G", openNew: "\u2318+Shift+G" }
                 : { enter: "Enter", altEnter: "Alt+Enter", copy: "Ctrl+C", paste: "Ctrl+V", clear: "Del",
                     goTo: "Ctrl+G", openNew: "Ctrl+Shift+G" }
}
