import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "About you"
    backModel: view.BackButton

    // Each question as the country's below it: its caption close over its control, the same gap between
    // questions.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        Label { Layout.fillWidth: true; role: "caption"; muted: true; font.weight: Font.DemiBold; text: "Gender" }
        Segmented { Layout.fillWidth: true; models: [view.maleToggle, view.femaleToggle, view.noneToggle] }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit
        visible: view.DobButton.visible
        Label { Layout.fillWidth: true; role: "caption"; muted: true; font.weight: Font.DemiBold; text: "Date of birth" }
        // The date itself is the way to change it: one field, drawn as the country's below it.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.controlHeight
            radius: Theme.radiusSmall
            color: dobArea.pressed ? Theme.cardPressed : Theme.card
            visible: view.DobButton.visible
            Accessible.role: Accessible.Button
            Accessible.name: view.DobButton.text + ": " + view.DobText.text
            Label {
                anchors { left: parent.left; right: dobChevron.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                tabular: true
                maximumLineCount: 1
                model: view.DobText
            }
            Icon {
                id: dobChevron
                anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                name: "chevron-right"
                size: 18
                color: Theme.textMuted
            }
            MouseArea {
                id: dobArea
                anchors.fill: parent
                enabled: view.DobButton.interactive
                onClicked: view.DobButton.click()
            }
        }
    }
    Dropdown { model: view.countryDropdown; label: "Country" }

    footer: PrimaryButton { model: view.ContinueButton }
}
