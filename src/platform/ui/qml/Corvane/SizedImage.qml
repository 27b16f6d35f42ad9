import QtQuick
import QtQuick as Window
import Corvane as Kit

// The kit's pictures as Qt draws them. A picture is decoded once it shows, not before (a hidden row, a
// screen not open yet), and at the size it shows in device pixels: covering its box where it is cropped
// to fill it, fitting it otherwise, and never above the size it is stored at unless it is a drawing.
// Once shown it stays decoded while hidden, so that it comes back at once; it is not kept in Qt's cache
// once its item goes, so that the pictures of a closed screen go with it. Nor is it kept decoded beside
// its texture: the kit's own pictures are decoded for the texture and let go of (PictureSizes.unheld).
Image {
    property url address: ""
    // Shown at its own size, which only the decoded picture knows.
    property bool nativeSize: false
    readonly property bool shown: visible && (nativeSize || (width > 0 && height > 0))
    readonly property size wanted: nativeSize
                                   ? Qt.size(-1, -1)
                                   : Kit.PictureSizes.decodeSize(address, width, height, Window.Screen.devicePixelRatio,
                                                                 fillMode === Image.PreserveAspectCrop)

    // A picture at its own size keeps Qt's way, which alone knows a drawing's size on this display.
    readonly property url decodedFrom: nativeSize ? address
                                                  : Kit.PictureSizes.unheld(address, fillMode,
                                                                            Window.Screen.devicePixelRatio)

    function refresh() {
        const next = String(decodedFrom)
        if (!shown) {
            // A new picture waits until it shows; the one shown stays.
            if (String(source) !== next) source = ""
            return
        }
        if (String(source) !== next) source = ""
        sourceSize = wanted
        source = decodedFrom
    }
    onShownChanged: refresh()
    onWantedChanged: refresh()
    onDecodedFromChanged: refresh()
    Component.onCompleted: refresh()

    asynchronous: true
    cache: false
}
