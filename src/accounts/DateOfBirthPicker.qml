import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Pick a date"
    backModel: view.BackButton

    Label { Layout.fillWidth: true; muted: true; text: "Turn the wheels to your birthday. Leave them on today to skip it." }

    Card {
        Layout.fillWidth: true
        DateWheels { view: screen.view }
    }

    footer: PrimaryButton { model: view.SetButton }
}
