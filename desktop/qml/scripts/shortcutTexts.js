.pragma library
// The shortcut texts the menus show, by platform: one form in every menu
// (the tooltips keep their own headline form).

function forPlatform(isMac) {
    return isMac ? { enter: "Return", altEnter: "\u2325 + Return", copy: "\u2318C", paste: "\u2318V",
                     clear: "\u232B", goTo: "\u2318G", openNew: "\u2318+Shift+G",
                     portSelector: "\u2318L", setupPageManager: "\u2318P" }
                 : { enter: "Enter", altEnter: "Alt+Enter", copy: "Ctrl+C", paste: "Ctrl+V", clear: "Del",
                     goTo: "Ctrl+G", openNew: "Ctrl+Shift+G", portSelector: "Ctrl+L",
                     setupPageManager: "Ctrl+P" }
}
