import QtQuick
import QtQuick.Layouts
import Corvane

Dialog {
    titleModel: view.Title
    messageModel: view.Status
    icon: "controller"
    Gauge { Layout.fillWidth: true; model: view.Progess }
    PrimaryButton { Layout.fillWidth: true; model: view.ReLoadBtn }
}
