import QtQuick
import QtQuick.Layouts

// Two short fields that belong together (first and last name): side by side where both fit, one above
// the other on the narrowest phones.
GridLayout {
    Layout.fillWidth: true
    columns: width >= 300 ? 2 : 1
    columnSpacing: Theme.gap
    rowSpacing: Theme.gap
}
