import QtQuick
import QtQuick.Layouts
import Corvane

// The game list: a card per game with its picture, its name, the newest game's badge and a heart that
// keeps it among the favourites.
Screen {
    id: list

    title: "Games"
    backModel: list.view.BackButton

    // A heart that follows a Toggle widget, with a small pop when it fills.
    component Heart: Item {
        id: heart
        property var model: null
        readonly property bool checked: model ? model.checked : false
        implicitWidth: Theme.touch
        implicitHeight: Theme.touch
        visible: model ? model.visible : true
        Accessible.role: Accessible.CheckBox
        Accessible.name: model ? model.text : ""
        Accessible.checkable: true
        Accessible.checked: checked
        Accessible.onToggleAction: if (model) model.click()
        Icon {
            id: icon
            anchors.centerIn: parent
            name: heart.checked ? "heart-fill" : "heart"
            color: heart.checked ? Theme.danger : Theme.textMuted
            size: 24
            scale: area.pressed ? 0.85 : 1
            Behavior on scale { NumberAnimation { duration: Theme.fast; easing.type: Easing.OutBack } }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: heart.model !== null
            onClicked: heart.model.click()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: list.view.FavouritesButton; Accessible.name: "Favorites" }
        PrimaryButton { Layout.fillWidth: true; model: list.view.RandomBtn; Accessible.name: "Random game" }
    }
    ListView {
        Layout.fillWidth: true
        model: list.view.Games
        emptyTitle: "No favourites yet"
        emptyText: "Tap the heart of a game to keep it here."
        emptyIcon: "heart"
        delegate: Card {
            required property var row
            width: parent ? parent.width : 0
            padding: Theme.unit
            model: row.Tile
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.gap
                Picture {
                    // 16:9, narrower on a small phone so that the name keeps its words whole.
                    Layout.preferredWidth: Math.round(Math.min(128, list.width * 0.28))
                    Layout.preferredHeight: Math.round(Layout.preferredWidth * 9 / 16)
                    model: row.Picture
                    radius: Theme.radiusSmall
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit / 2
                    Badge { visible: row.New.visible; text: "NEW" }
                    Label {
                        Layout.fillWidth: true
                        text: row.Tile.text
                        role: "heading"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                    }
                }
                Heart { model: row.Favtoggle }
            }
        }
    }
}
