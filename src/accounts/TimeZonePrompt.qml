import QtQuick
import Corvane

Dialog {
    titleModel: view.title
    message: "Your workouts count by the day where you live."
    icon: "globe"
    Dropdown { model: view.dropdown }
    PrimaryButton { model: view.DoneButton }
}
