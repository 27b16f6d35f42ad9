import QtQuick
import QtQuick.Layouts
import Corvane

// The game list: a card per game with its picture, its name, the newest game's badge and a heart that
// keeps it among the favourites.
Screen {
    id: list

    title: "Games"
    titleModel: list.view.Heading
    backModel: list.view.BackButton
    contentMaxWidth: Theme.contentWideWidth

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
        // The two share the row equally, whatever their captions.
        SecondaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: list.view.FavouritesButton; Accessible.name: "Favorites" }
        PrimaryButton { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0; model: list.view.RandomBtn; Accessible.name: "Random game" }
    }
    ListView {
        id: games
        Layout.fillWidth: true
        // Two or three cards to a row where the column is wide enough for each to keep a phone's width.
        columns: Math.max(1, Math.min(3, Math.floor((width + spacing) / (340 + spacing))))
        model: list.view.Games
        emptyTitle: "No favourites yet"
        emptyText: "Tap the heart of a game to keep it here."
        emptyIcon: "heart"
        delegate: Card {
            id: game
            required property var row
            width: games.cellWidth
            padding: Theme.unit
            model: row.Tile
            RowLayout {
                Layout.fillWidth: true
                spacing: game.width < 360 ? Theme.unit * 1.5 : Theme.gap
                Picture {
                    // 16:9, narrower on a small phone so that the name keeps its room.
                    Layout.preferredWidth: Math.round(Math.min(128, game.width * 0.28))
                    Layout.minimumWidth: Layout.preferredWidth
                    Layout.preferredHeight: Math.round(Layout.preferredWidth * 9 / 16)
                    Layout.alignment: Qt.AlignVCenter
                    model: game.row.Picture
                    // The card already names the game.
                    Accessible.ignored: true
                    radius: Theme.radiusSmall
                    backdrop: game.color
                }
                ColumnLayout {
                    // The name takes the room that the picture and the heart leave, which hold their size.
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.unit / 2
                    Badge { visible: game.row.New.visible; text: "NEW" }
                    // Whole words only: a name with a long word is set smaller until that word fits.
                    Label {
                        Layout.fillWidth: true
                        text: game.row.Tile.text
                        role: "heading"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                        fitWords: true
                        minimumPixelSize: Theme.label
                    }
                }
                Heart { Layout.minimumWidth: Theme.touch; model: game.row.Favtoggle }
            }
        }
    }
}
