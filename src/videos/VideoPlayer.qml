import QtQuick
import QtQuick.Layouts
import Corvane

// The full-screen player: the picture, and the controls, which a press shows for a while. The picture
// keeps clear of the close button and of the control bar, so that they never cover a clip's own
// captions at its top and bottom.
Panel {
    id: player
    coversScreen: true

    // The close button takes a row of its own above the picture, or, where that leaves the picture
    // larger (a wide clip on a turned phone), stands in the bars beside it.
    readonly property real closeRow: Theme.safeTop + Theme.gap + closeButton.height + Theme.unit
    readonly property real closeColumn: Theme.margin + Math.max(Theme.safeLeft, Theme.safeRight) + closeButton.width + Theme.unit
    readonly property real controlRow: Theme.safeBottom + Theme.gap + controls.height + Theme.unit
    readonly property real aspect: surface.pictureSize.width > 0 && surface.pictureSize.height > 0
                                   ? surface.pictureSize.width / surface.pictureSize.height : 16 / 9
    function fittedWidth(w, h) { return Math.max(0, Math.min(w, h * aspect)) }
    readonly property bool closeBeside: fittedWidth(width - 2 * closeColumn, height - Theme.safeTop - controlRow)
                                        > fittedWidth(width, height - closeRow - controlRow)

    Rectangle {
        anchors.fill: parent
        color: Theme.videoBackdrop
    }
    VideoSurface {
        id: surface
        anchors {
            fill: parent
            topMargin: player.closeBeside ? Theme.safeTop : player.closeRow
            bottomMargin: player.controlRow
            leftMargin: player.closeBeside ? player.closeColumn : 0
            rightMargin: player.closeBeside ? player.closeColumn : 0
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
