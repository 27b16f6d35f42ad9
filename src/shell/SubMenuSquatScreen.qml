import QtQuick
import QtQuick.Layouts
import Corvane

// The squat sub-menu: the squat games and how to squat on the board.
Screen {
    title: "Squat trainer"
    backModel: view.BackButtonClicked

    Tile {
        featured: true
        model: view.SquatGameSelected
        picture: view.squatgames.source
        opacity: view.squatgames.tint.a
        title: view.squatgamesCaption.text
        detail: "Three games you play standing up"
        icon: "arrow-down-up"
    }
    Tile {
        model: view.HowtoplaySquat
        picture: view.squathowto.source
        opacity: view.squathowto.tint.a * (model.interactive ? 1 : 0.5)
        title: view.squathowtoCaption.text
        icon: "play-circle"
    }
    Card {
        Layout.fillWidth: true
        padding: 0
        spacing: 0
        ListRow { Layout.fillWidth: true; model: view.GameSelected; title: model.text; icon: "controller" }
        ListRow { Layout.fillWidth: true; model: view.GameMixSelected; title: model.text; icon: "shuffle" }
        ListRow { Layout.fillWidth: true; model: view.SettingsSelected; title: model.text; icon: "gear" }
        ListRow { Layout.fillWidth: true; model: view.ShopCorvaneSelected; title: model.text; icon: "bag" }
    }
}
