import QtQuick
import QtQuick.Layouts
import Corvane

// The game list: a tile per game with its thumbnail, the newest game's badge and a favourite switch.
Screen {
    id: list

    title: "Games"
    backModel: list.view.BackButton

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
        emptyText: "Switch on the heart of a game to keep it here."
        emptyIcon: "heart"
        delegate: Card {
            required property var row
            width: parent ? parent.width : 0
            model: row.Tile
            RowLayout {
                Layout.fillWidth: true
                Picture { Layout.preferredWidth: 88; Layout.preferredHeight: 60; model: row.Picture; radius: Theme.radiusSmall }
                Label { Layout.fillWidth: true; text: row.Tile.text; role: "heading"; elide: Text.ElideRight }
                Badge { visible: row.New.visible; text: "NEW" }
                Toggle { model: row.Favtoggle }
            }
        }
    }
}
