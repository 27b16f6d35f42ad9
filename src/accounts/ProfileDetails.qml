import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "About you"
    backModel: view.BackButton

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Gender" }
    Segmented { Layout.fillWidth: true; models: [view.maleToggle, view.femaleToggle, view.noneToggle] }
    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Date of birth" }
    Card {
        Layout.fillWidth: true
        implicitHeight: Theme.controlHeight
        Label { anchors.centerIn: parent; tabular: true; model: view.DobText }
    }
    SecondaryButton { model: view.DobButton }
    Dropdown { model: view.countryDropdown; label: "Country" }

    footer: PrimaryButton { model: view.ContinueButton }
}
