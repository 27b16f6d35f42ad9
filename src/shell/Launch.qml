import QtQuick
import QtQuick.Layouts
import Corvane

// The splash: the picture, the mark, and the start-up's line, bar and counter along the bottom.
Panel {
    id: launch
    coversScreen: true

    Rectangle { anchors.fill: parent; color: Theme.background }
    Image {
        anchors.fill: parent
        source: view.SplashBG.icon ? "splash/" + view.SplashBG.icon + ".svg" : ""
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: width
        sourceSize.height: height
        Accessible.ignored: true
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.artScrimTop }
            GradientStop { position: 1.0; color: Theme.artScrimBottom }
        }
    }
    ColumnLayout {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: -parent.height * 0.3 }
        spacing: Theme.unit
        Label { Layout.alignment: Qt.AlignHCenter; role: "display"; text: "CORVANE" }
        Label { Layout.alignment: Qt.AlignHCenter; role: "body"; muted: true; text: "Core training you can play" }
    }
    ColumnLayout {
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            leftMargin: Theme.margin; rightMargin: Theme.margin
            bottomMargin: Theme.safeBottom + Theme.margin * 2
        }
        spacing: Theme.gap
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; model: view.Status }
        ColumnLayout {
            Layout.fillWidth: true
            visible: view.ProgressionObj.visible
            spacing: Theme.unit
            Gauge { Layout.fillWidth: true; model: view.Progression }
            Label { Layout.alignment: Qt.AlignHCenter; role: "caption"; muted: true; tabular: true; model: view.Cnt }
        }
        PrimaryButton { Layout.fillWidth: true; model: view.ReLoadBtn }
    }
}
