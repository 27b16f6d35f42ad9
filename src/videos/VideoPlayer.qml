import QtQuick
import QtQuick.Layouts
import Corvane

// The full-screen player: the picture, and the controls, which a press shows for a while. The picture
// keeps clear of the close button's row and of the control bar, so that they never cover a clip's own
// captions at its top and bottom.
Panel {
    id: player
    coversScreen: true

    Rectangle {
        anchors.fill: parent
        color: Theme.videoBackdrop
    }
    VideoSurface {
        anchors {
            fill: parent
            topMargin: Theme.safeTop + Theme.gap + closeButton.height + Theme.unit
            bottomMargin: Theme.safeBottom + Theme.gap + controls.height + Theme.unit
        }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: player.view.Surface.click()
        Accessible.role: Accessible.Button
        Accessible.name: "Show video controls"
    }

    // While the video loads, or when it cannot play.
    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, Theme.contentMaxWidth)
        spacing: Theme.gap
        visible: player.view.Status.visible
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: !player.view.Controlles.visible || player.view.Status.text.indexOf("Loading") === 0
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            model: player.view.Status
            muted: true
        }
    }

    Item {
        id: overlay
        anchors.fill: parent
        opacity: player.view.Controlles.visible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.slow } }

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Theme.safeTop + 120
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.hudShadow }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Theme.safeBottom + 160
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.hudShadow }
            }
        }
        IconButton {
            id: closeButton
            anchors {
                right: parent.right
                top: parent.top
                rightMargin: Theme.margin + Theme.safeRight
                topMargin: Theme.safeTop + Theme.gap
            }
            model: player.view.CloseButton
            iconName: "x-lg"
            label: "Close video"
        }
        ColumnLayout {
            id: controls
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                leftMargin: Theme.margin + Theme.safeLeft
                rightMargin: Theme.margin + Theme.safeRight
                bottomMargin: Theme.safeBottom + Theme.gap
            }
            spacing: Theme.unit

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 6
                radius: 3
                color: Theme.hudTrack
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Played"
                Rectangle {
                    width: parent.width * player.view.Progress.fill
                    height: parent.height
                    radius: 3
                    color: Theme.accent
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.unit
                Label { model: player.view.time; tabular: true; role: "label" }
                Label { text: "/"; muted: true; role: "label" }
                Label { model: player.view.TotalTime; tabular: true; muted: true; role: "label" }
                Item { Layout.fillWidth: true }
                Icon { name: "volume-up-fill"; color: Theme.textMuted; size: 20 }
                Slider {
                    Layout.fillWidth: false
                    Layout.preferredWidth: Math.min(180, player.width * 0.35)
                    model: player.view.MusicSlider
                    label: "Volume"
                }
            }
        }
    }
}
