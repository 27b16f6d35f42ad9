import QtQuick
import QtQuick.Layouts
import Corvane

// Home: a featured tile for the games, a grid of the other tiles, then settings and outside pages.
Screen {
    id: home
    title: "Home"
    contentMaxWidth: Theme.contentWideWidth
    // Four tiles to a row from a turned phone up, the games' tile over two of them and two rows.
    readonly property bool wide: columnWidth >= 700

    // Dimmed offline: the tile's picture carries the tint the controller sets.
    component MenuTile: Tile {
        property var art: null
        picture: art ? art.source : ""
        opacity: (art ? art.tint.a : 1) * (model && model.interactive ? 1 : 0.5)
    }

    Label { Layout.fillWidth: true; role: "heading"; model: view.Greeting }

    Card {
        Layout.fillWidth: true
        visible: view.OfflineDataUploadScreen.visible
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.gap
            Spinner { size: 24 }
            Label { Layout.fillWidth: true; model: view.OfflineDataUploadText }
        }
    }

    // New users start with the app's own instruction video, full screen over the menu.
    ListRow {
        Layout.fillWidth: true
        model: view.PlayInstructionVideo
        title: model.text
        detail: "Set up the board and play your first game"
        icon: "play-circle-fill"
    }
    GridLayout {
        id: tiles
        Layout.fillWidth: true
        // As many tiles to a row as keep one-word titles ("Multiplayer") whole, and never fewer than two;
        // four where the column is wide, so that the eight tiles fill their rows.
        columns: home.wide ? 4 : Math.max(2, Math.min(3, Math.floor((home.columnWidth + Theme.gap) / (176 + Theme.gap))))
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        MenuTile {
            Layout.columnSpan: home.wide ? 2 : tiles.columns
            Layout.rowSpan: home.wide ? 2 : 1
            // The columns share the row equally, whatever the titles.
            Layout.preferredWidth: 1
            featured: true
            model: view.GameSelected
            art: view.games
            title: view.gamesCaption.text
            detail: "44 games to play in a plank"
            icon: "controller"
        }
        MenuTile { model: view.SquatGameSelected; art: view.squattrainer; title: view.squattrainerCaption.text; icon: "arrow-down-up" }
        MenuTile { model: view.GameMixSelected; art: view.gamemix; title: view.gamemixCaption.text; icon: "shuffle" }
        MenuTile { model: view.BaseLineSelected; art: view.baseline; title: view.baselineCaption.text; icon: "bullseye" }
        MenuTile { model: view.BootCampSelected; art: view.bootcamp; title: view.bootcampCaption.text; icon: "calendar-check" }
        MenuTile { model: view.HowToPlaySelected; art: view.howtoplay; title: view.howtoplayCaption.text; icon: "play-circle" }
        MenuTile { model: view.MultiChallengeSelected; art: view.challenges; title: view.challengesCaption.text; icon: "trophy" }
        MenuTile { model: view.HollowmereSelected; art: view.community; title: view.communityCaption.text; icon: "people" }
        MenuTile { model: view.BriskletSelected; art: view.brisklet; title: view.briskletCaption.text; icon: "lightning-charge" }
    }

    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; role: "caption"; muted: true; text: "More" }
    Card {
        Layout.fillWidth: true
        padding: 0
        spacing: 0
        ListRow { Layout.fillWidth: true; model: view.MyPerfomanceSelected; title: model.text; icon: "graph-up-arrow" }
        ListRow { Layout.fillWidth: true; model: view.NotificationSelected; title: model.text; icon: "bell" }
        ListRow { Layout.fillWidth: true; model: view.SettingsSelected; title: model.text; icon: "gear" }
        ListRow { Layout.fillWidth: true; model: view.SquatTrainerSelected; title: model.text; icon: "box-arrow-up-right" }
        ListRow { Layout.fillWidth: true; model: view.CorvaneUsageSelected; title: model.text; icon: "question-circle" }
        ListRow { Layout.fillWidth: true; model: view.ShopCorvaneSelected; title: model.text; icon: "bag" }
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.unit
        IconButton { model: view.OpenFacebookInBrowser; iconName: "facebook"; flat: true }
        IconButton { model: view.OpenInstagramInBrowser; iconName: "instagram"; flat: true }
        IconButton { model: view.OpenTwitterInBrowser; iconName: "twitter"; flat: true }
        IconButton { model: view.OpenYouTubeInBrowser; iconName: "youtube"; flat: true }
    }
    Badge { visible: view.NotificAlertImage.visible; text: "!" }
    Item { visible: view.TimeZonePanel.visible; implicitHeight: 1 }
}
