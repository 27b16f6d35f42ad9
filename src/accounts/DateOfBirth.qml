import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    id: screen
    title: "Date of birth"
    backModel: view.BackButton

    Label { Layout.fillWidth: true; muted: true; text: "Turn the wheels to your birthday. Leave them on today to skip it." }

    Card {
        Layout.fillWidth: true
        DateWheels { view: screen.view }
    }

    footer: Actions {
        PrimaryButton { Layout.preferredWidth: 1; model: view.NextButton }
        SecondaryButton { Layout.preferredWidth: 1; model: view.SkipButton }
    }
}
