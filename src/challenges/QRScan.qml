import QtQuick
import QtQuick.Layouts
import Corvane

// The QR-code scan over the join screen: the camera fills the screen, dimmed around a square to aim
// at, with the heading and hint above it and Cancel below (beside it when the phone is turned).
// Without the camera a card says why and how to go on.
Panel {
    id: scan
    coversScreen: true

    readonly property bool camera: view.ViewFinder.visible
    readonly property real side: landscape ? Math.max(Theme.margin, Theme.safeLeft) : Math.max(Theme.margin, (width - Theme.contentMaxWidth) / 2)
    // Where the finder may lie: below the heading and above Cancel, or right of both when turned.
    readonly property rect room: landscape
        ? Qt.rect(width / 2, Theme.safeTop, width / 2 - Math.max(Theme.margin, Theme.safeRight), height - Theme.safeTop - Theme.safeBottom)
        : Qt.rect(0, heading.y + heading.height, width, cancel.y - heading.y - heading.height)
    readonly property real finderSize: Math.max(0, Math.min(room.width - 4 * Theme.margin, room.height - 2 * Theme.margin, Math.max(320, Math.min(width, height) / 2)))

    // Opaque, and it takes every touch: the join screen lies below.
    Rectangle { anchors.fill: parent; color: scan.camera ? Theme.videoBackdrop : Theme.background }
    MouseArea { anchors.fill: parent }

    CameraPreview { anchors.fill: parent; visible: scan.camera }

    // The scrim around the finder, in four pieces.
    Item {
        anchors.fill: parent
        visible: scan.camera
        Rectangle { x: 0; y: 0; width: parent.width; height: finder.y; color: Theme.scrim }
        Rectangle { x: 0; y: finder.y + finder.height; width: parent.width; height: parent.height - y; color: Theme.scrim }
        Rectangle { x: 0; y: finder.y; width: finder.x; height: finder.height; color: Theme.scrim }
        Rectangle { x: finder.x + finder.width; y: finder.y; width: parent.width - x; height: finder.height; color: Theme.scrim }
    }

    Item {
        id: finder
        x: scan.room.x + (scan.room.width - width) / 2
        y: scan.room.y + (scan.room.height - height) / 2
        width: scan.finderSize
        height: scan.finderSize
        visible: scan.camera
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
    }

    ColumnLayout {
        id: heading
        x: scan.side
        y: scan.landscape ? Math.max(Theme.safeTop + Theme.margin, (cancel.y - height) / 2) : Theme.safeTop + Theme.margin * 2
        width: (scan.landscape ? scan.width / 2 : scan.width) - 2 * scan.side
        spacing: Theme.unit
        Icon { Layout.alignment: Qt.AlignHCenter; name: "qr-code-scan"; color: Theme.accent; size: 40 }
        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; role: "title"; text: "Scan the code" }
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.margin
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: scan.camera
            model: view.ScanHint
        }
    }

    Card {
        x: scan.room.x + scan.side
        width: scan.room.width - 2 * scan.side
        y: scan.room.y + (scan.room.height - height) / 2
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
        id: cancel
        x: scan.side
        width: heading.width
        y: scan.height - height - Theme.safeBottom - Theme.margin
        model: view.CancelButton
    }
}
