// STUB until the shell's style lands: the singleton the views import as
// App.Colors, still without its values.
pragma Singleton
import QtQuick

QtObject {
}
