import QtQuick
import QtQuick.Layouts
import Corvane

// The games sub-menu: all games, the mix, multiplayer, challenges, videos and the habit tracker.
Screen {
    id: menu
    title: "Games"
    backModel: view.BackButtonClicked

    component MenuTile: Tile {
        property var art: null
        picture: art ? art.source : ""
        opacity: (art ? art.tint.a : 1) * (model && model.interactive ? 1 : 0.5)
    }

    MenuTile { featured: true; model: view.GameSelected; art: view.allgames; title: view.allgamesCaption.text; detail: "Pick a game, set your time"; icon: "grid-3x3-gap-fill" }
    GridLayout {
        Layout.fillWidth: true
        // As many tiles to a row as keep one-word titles ("Multiplayer") whole, and never fewer than two.
        columns: Math.max(2, Math.floor((menu.columnWidth + Theme.gap) / (176 + Theme.gap)))
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        MenuTile { model: view.GameMixSelected; art: view.gamemix; title: view.gamemixCaption.text; icon: "shuffle" }
        MenuTile { model: view.MultiplayerSelected; art: view.multiplayer; title: view.multiplayerCaption.text; icon: "people-fill" }
        MenuTile { model: view.MultiChallengeSelected; art: view.challenges; title: view.challengesCaption.text; icon: "trophy" }
        MenuTile { model: view.HowToPlaySelected; art: view.howtoplay; title: view.howtoplayCaption.text; icon: "play-circle" }
        MenuTile { model: view.BootCampSelected; art: view.bootcamp; title: view.bootcampCaption.text; icon: "calendar-check" }
        MenuTile { model: view.SquatGameSelected; art: view.squatgames; title: view.squatgamesCaption.text; icon: "arrow-down-up" }
    }
    Card {
        Layout.fillWidth: true
        padding: 0
        spacing: 0
        ListRow { Layout.fillWidth: true; model: view.SettingsSelected; title: model.text; icon: "gear" }
        ListRow { Layout.fillWidth: true; model: view.HollowmereSelected; title: model.text; icon: "people" }
        ListRow { Layout.fillWidth: true; model: view.CorvaneUsageSelected; title: model.text; icon: "question-circle" }
        ListRow { Layout.fillWidth: true; model: view.ShopCorvaneSelected; title: model.text; icon: "bag" }
        ListRow { Layout.fillWidth: true; model: view.BriskletSelected; title: model.text; icon: "lightning-charge" }
        ListRow { Layout.fillWidth: true; model: view.HowtoplaySquat; title: model.text; icon: "play-circle" }
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.unit
        IconButton { model: view.OpenFacebookInBrowser; iconName: "facebook"; flat: true }
        IconButton { model: view.OpenInstagramInBrowser; iconName: "instagram"; flat: true }
        IconButton { model: view.OpenTwitterInBrowser; iconName: "twitter"; flat: true }
        IconButton { model: view.OpenYouTubeInBrowser; iconName: "youtube"; flat: true }
    }
}
