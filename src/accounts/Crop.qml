import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Crop"
    Picture { Layout.fillWidth: true; Layout.preferredHeight: width; model: view.croppedImageHolder }
    Spinner { Layout.alignment: Qt.AlignHCenter }
}
