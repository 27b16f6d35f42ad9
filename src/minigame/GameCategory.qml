import QtQuick
import QtQuick.Layouts
import Corvane

// The game categories: the newest game as a large tile that starts it, then one tile a category.
Screen {
    id: categories

    title: "Categories"
    bottomInset: 64

    Label { Layout.fillWidth: true; text: "New on the board"; role: "label"; muted: true }
    Tile {
        Layout.fillWidth: true
        Layout.preferredHeight: categories.landscape ? 160 : Math.min(240, width * 0.55)
        featured: true
        model: categories.view.LatestGameButton
        title: categories.view.LatestGameTitle.text
        detail: "Tap to play"
        picture: categories.view.LatestGame.source
        icon: "stars"
        badge: "NEW"
    }
    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; text: "Browse"; role: "label"; muted: true }
    GridLayout {
        Layout.fillWidth: true
        columns: categories.landscape ? 4 : 2
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        Tile { model: categories.view.AllGamesButton; picture: categories.view.AllGamesButtonArt.source; detail: categories.view.AllGamesButtonDetail.text; icon: "grid-3x3-gap-fill" }
        Tile { model: categories.view.FavoritesButton; picture: categories.view.FavoritesButtonArt.source; detail: categories.view.FavoritesButtonDetail.text; icon: "heart-fill" }
        Tile { model: categories.view.SquatButton; picture: categories.view.SquatButtonArt.source; detail: categories.view.SquatButtonDetail.text; icon: "arrow-down-up" }
        Tile { model: categories.view.MultiplayerButton; picture: categories.view.MultiplayerButtonArt.source; detail: categories.view.MultiplayerButtonDetail.text; icon: "people-fill" }
    }
}
