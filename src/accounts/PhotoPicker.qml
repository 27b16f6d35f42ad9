import QtQuick
import QtQuick.Layouts
import Corvane

// The albums as rows with their covers; an album's photos as a grid of square thumbnails, more of them
// when the grid is scrolled to its end.
Screen {
    id: picker
    readonly property bool photos: view.button.visible
    readonly property int columns: width > 700 ? 5 : 3
    title: photos ? "Choose a photo" : "Albums"
    backModel: view.CloseButton

    SecondaryButton { model: view.button; visible: picker.photos }

    ListView {
        visible: !picker.photos
        model: view.gridLayout
        emptyTitle: "Nothing to show yet"
        emptyText: "Your albums appear here once Facebook answers."
        emptyIcon: "images"
        delegate: ListRow {
            required property var row
            title: row.name ? row.name.text : ""
            model: row.open
            Picture {
                anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                width: 48
                height: 48
                radius: Theme.radiusSmall
                model: row.picture
            }
        }
    }

    Grid {
        id: grid
        Layout.fillWidth: true
        visible: picker.photos
        columns: picker.columns
        spacing: Theme.unit
        readonly property real tile: (width - (columns - 1) * spacing) / columns
        Repeater {
            model: view.gridLayout.rows
            delegate: Item {
                required property var row
                width: grid.tile
                height: grid.tile
                visible: row.open.visible
                Accessible.role: Accessible.Button
                Accessible.name: row.open ? row.open.text : ""
                Picture {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    model: row.picture
                    scale: area.pressed ? 0.96 : 1
                    Behavior on scale { NumberAnimation { duration: Theme.fast } }
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    enabled: row.open.interactive
                    onClicked: row.open.click()
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        visible: picker.photos && view.gridLayout.count === 0
        muted: true
        text: "Loading the album…"
    }
    SecondaryButton { model: view.MoreButton }
    Label { model: view.EmptyText; visible: false }
}
