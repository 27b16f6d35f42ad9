import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Reminders"
    backModel: view.CloseButton

    SwitchRow { model: view.notificationToggle; detail: "One reminder at 7 pm while your streak runs" }
    SwitchRow { model: view.generalNotificationToggle }
    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "How often" }
    SwitchRow { model: view.DailyToggle }
    SwitchRow { model: view.AlternateDaysToggle }
    SwitchRow { model: view.Twice_WeekToggle }
    SwitchRow { model: view.WeeklyToggle }
    SwitchRow { model: view.MonthlyToggle }
}
