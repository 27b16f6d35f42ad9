import QtQuick
import Corvane

Screen {
    title: "Set the time"
    TextField { label: "Minutes"; model: view.Minutes }
    footer: PrimaryButton { model: view.Save }
}
