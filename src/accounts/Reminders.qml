import QtQuick
import QtQuick.Layouts
import Corvane

// Reminders: the two switches, then how often as one card of choices of which one is on.
Screen {
    title: "Reminders"
    backModel: view.CloseButton

    SwitchRow { model: view.notificationToggle; detail: "One reminder at 7 pm while your streak runs" }
    SwitchRow { model: view.generalNotificationToggle }
    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; role: "caption"; muted: true; font.weight: Font.DemiBold; text: "How often" }
    Card {
        Layout.fillWidth: true
        padding: 0
        spacing: 0
        Repeater {
            model: [view.DailyToggle, view.AlternateDaysToggle, view.Twice_WeekToggle, view.WeeklyToggle, view.MonthlyToggle]
            delegate: ListRow {
                required property var modelData
                model: modelData
                title: modelData.text
                chevron: false
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: modelData.checked

                Icon {
                    anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                    name: parent.modelData.checked ? "check-circle-fill" : "circle"
                    color: parent.modelData.checked ? Theme.accent : Theme.textFaint
                    size: 22
                }
            }
        }
    }
}
