import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Create a challenge"
    backModel: view.Back

    FieldPair {
        TextField { label: "Minutes"; model: view.Minutes }
        TextField { label: "Seconds"; model: view.Seconds }
    }
    TextField { label: "Challenge name"; model: view.Name }
    TextField { label: "Code"; model: view.Code }
    Dropdown { label: "Show"; model: view.Filter }
    Label { text: "Energy"; role: "label"; muted: true }
    Slider { label: "Energy"; model: view.Energy; markers: 5 }
    Slider { label: "Sleep"; model: view.Sleep; markers: 5 }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        Tile { model: view.Portrait; icon: "phone" }
        Tile { model: view.Landscape; icon: "phone-landscape"; locked: !view.Landscape.interactive }
    }
    Card {
        Layout.fillWidth: true
        DateWheels { view: screen.view }
    }
    footer: PrimaryButton { model: view.Create }
}
