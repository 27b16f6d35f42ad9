import QtQuick
import QtQuick.Layouts
import Corvane

// The photo in a square frame with a round window: drag to move it, pinch, scroll or slide to zoom.
Screen {
    id: crop
    title: "Move and scale"
    backModel: view.CancelButton

    // Opened without a photo: nothing to place, and a word on where photos come from.
    EmptyState {
        visible: view.noPhotoText.visible
        icon: "image"
        title: view.noPhotoTitle.text
        text: view.noPhotoText.text
    }

    Item {
        id: frame
        visible: !view.noPhotoText.visible
        // As large as fits in the view with the hint under it, so that everything shows without
        // scrolling: upright the controls stand below the view, turned they stand beside it.
        readonly property real side: Math.floor(Math.max(160, Math.min(parent ? parent.width : 0, 420,
                                                                        crop.viewHeight - hint.height - Theme.gap - 2 * Theme.margin)))
        Layout.preferredWidth: side
        Layout.preferredHeight: side
        Layout.alignment: Qt.AlignHCenter
        clip: true

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: Theme.card
        }
        // The whole picture where the controller places it; the frame shows the part inside.
        Picture {
            x: view.cropFrame.content.x * frame.width
            y: view.cropFrame.content.y * frame.height
            width: view.cropFrame.content.width * frame.width
            height: view.cropFrame.content.height * frame.height
            fillMode: Image.Stretch
            model: view.croppedImageHolder
        }
        // The corners outside the circle are dimmed: they are not part of the photo.
        Rectangle {
            anchors.centerIn: parent
            width: frame.width * 1.6
            height: width
            radius: width / 2
            color: "transparent"
            border.width: frame.width * 0.3
            border.color: Theme.scrim
            visible: view.cropFrame.visible
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            visible: view.cropFrame.visible
        }
        DragSurface {
            id: surface
            anchors.fill: parent
            model: view.cropFrame
            unit: frame.width
        }
        PinchHandler {
            id: pinch
            target: null
            enabled: view.cropFrame.visible
            property real startZoom: 1
            onActiveChanged: if (active) startZoom = view.zoomSlider.value
            onActiveScaleChanged: if (active) view.zoomSlider.move(startZoom * activeScale)
        }
        WheelHandler {
            target: null
            enabled: view.cropFrame.visible
            onWheel: (event) => view.zoomSlider.move(view.zoomSlider.value * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1))
        }
        ColumnLayout {
            anchors.centerIn: parent
            visible: view.loadingText.visible
            spacing: Theme.gap
            Spinner { Layout.alignment: Qt.AlignHCenter }
            Label { Layout.alignment: Qt.AlignHCenter; model: view.loadingText; muted: true }
        }
    }

    Label {
        id: hint
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        muted: true
        model: view.hintText
        visible: view.cropFrame.visible
    }

    footer: ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.unit * 1.5
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.unit
            visible: view.zoomSlider.visible
            IconButton { model: view.ZoomOutButton; iconName: "zoom-out"; label: "Zoom out"; flat: true }
            Slider { model: view.zoomSlider; label: "Zoom" }
            IconButton { model: view.ZoomInButton; iconName: "zoom-in"; label: "Zoom in"; flat: true }
        }
        PrimaryButton { Layout.fillWidth: true; model: view.DoneButton }
        SecondaryButton { Layout.fillWidth: true; model: view.CancelButton }
    }
}
