import QtQuick
import QtQuick.Layouts
import Corvane

// The QR-code scan over the join screen: the camera fills the screen, dimmed around a square to aim
// at, with a hint above and Cancel below. Without the camera a card says why and how to go on.
Panel {
    id: scan

    readonly property real finderSize: Math.min(width - 2 * Theme.margin * 2, height * 0.5, 320)
    readonly property real finderTop: Math.max(Theme.safeTop + 120, (height - finderSize) / 2 - Theme.margin)

    // Opaque, and it takes every touch: the join screen lies below.
    Rectangle { anchors.fill: parent; color: Theme.videoBackdrop }
    MouseArea { anchors.fill: parent }

    CameraPreview { anchors.fill: parent; visible: view.ViewFinder.visible }

    // The scrim around the finder, in four pieces.
    Item {
        anchors.fill: parent
        visible: view.ViewFinder.visible
        Rectangle { x: 0; y: 0; width: parent.width; height: scan.finderTop; color: Theme.scrim }
        Rectangle {
            x: 0; y: scan.finderTop + scan.finderSize
            width: parent.width; height: parent.height - y
            color: Theme.scrim
        }
        Rectangle { x: 0; y: scan.finderTop; width: finder.x; height: scan.finderSize; color: Theme.scrim }
        Rectangle {
            x: finder.x + finder.width; y: scan.finderTop
            width: parent.width - x; height: scan.finderSize
            color: Theme.scrim
        }
    }

    Item {
        id: finder
        x: (parent.width - width) / 2
        y: scan.finderTop
        width: scan.finderSize
        height: scan.finderSize
        visible: view.ViewFinder.visible
        Accessible.role: Accessible.Graphic
        Accessible.name: "Viewfinder"

        // Accent corners, the way a camera frames what it reads.
        Repeater {
            model: 4
            Item {
                readonly property bool atRight: index % 2 === 1
                readonly property bool atBottom: index >= 2
                readonly property real arm: finder.width * 0.16
                x: atRight ? finder.width - arm : 0
                y: atBottom ? finder.height - arm : 0
                width: arm
                height: arm
                Rectangle { x: 0; y: parent.atBottom ? parent.height - 6 : 0; width: parent.width; height: 6; radius: 3; color: Theme.accent }
                Rectangle { x: parent.atRight ? parent.width - 6 : 0; y: 0; width: 6; height: parent.height; radius: 3; color: Theme.accent }
            }
        }

        // A line that sweeps the square while the camera looks.
        Rectangle {
            id: sweep
            x: Theme.gap
            width: parent.width - 2 * Theme.gap
            height: 2
            radius: 1
            color: Theme.accent
            opacity: 0.7
            SequentialAnimation on y {
                running: finder.visible
                loops: Animation.Infinite
                NumberAnimation { from: Theme.gap; to: finder.height - Theme.gap; duration: 1600; easing.type: Easing.InOutSine }
                NumberAnimation { from: finder.height - Theme.gap; to: Theme.gap; duration: 1600; easing.type: Easing.InOutSine }
            }
        }
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.safeTop + Theme.margin * 2 }
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        spacing: Theme.unit
        Icon { Layout.alignment: Qt.AlignHCenter; name: "qr-code-scan"; color: Theme.accent; size: 40 }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "title"; text: "Scan the code" }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            muted: true
            visible: view.ViewFinder.visible
            model: view.ScanHint
        }
    }

    Card {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin }
        padding: Theme.margin
        visible: view.CameraRefusedPanel.visible
        Icon { Layout.alignment: Qt.AlignHCenter; name: "camera-video-off-fill"; color: Theme.textMuted; size: 48 }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            model: view.CameraRefusedText
        }
    }

    SecondaryButton {
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            leftMargin: Math.max(Theme.margin, (parent.width - Theme.contentMaxWidth) / 2)
            rightMargin: Math.max(Theme.margin, (parent.width - Theme.contentMaxWidth) / 2)
            bottomMargin: Theme.safeBottom + Theme.margin
        }
        model: view.CancelButton
    }
}
