pragma Singleton
import QtQuick

// The one theme: every colour, size, font and timing that screens use comes from here.
QtObject {
    // Colours.
    readonly property color background: "#0E1420"
    readonly property color card: "#1A2333"
    readonly property color cardRaised: "#232E42"
    readonly property color cardPressed: "#2B3850"
    readonly property color divider: "#2A3548"
    readonly property color text: "#F4F7FB"
    readonly property color textMuted: "#93A1B8"
    readonly property color textFaint: "#5D6B82"
    readonly property color accent: "#B6F03C"
    readonly property color accentPressed: "#98CC2A"
    readonly property color accentInk: "#0E1420"
    readonly property color danger: "#FF5D5D"
    readonly property color dangerPressed: "#E04848"
    readonly property color scrim: "#B30A0F18"
    readonly property color hudShadow: "#99000000"
    // Dark chips and tracks of the in-game HUD, which must read over any world.
    readonly property color hudChip: "#CC0E1420"
    readonly property color hudTrack: "#990E1420"
    readonly property color hudEdge: "#33F4F7FB"
    // The shade of the HUD's top band, over whatever the world shows there.
    readonly property color hudShade: "#8C0A0F18"
    readonly property color coin: "#FFC93C"
    readonly property color coinEdge: "#C98A00"
    // Behind a video's picture, where the picture does not fill the screen.
    readonly property color videoBackdrop: "#000000"
    // A cover over artwork that darkens towards the bottom, where text stands.
    readonly property color artScrimTop: "#440E1420"
    readonly property color artScrimMiddle: "#880E1420"
    readonly property color artScrimBottom: "#F40E1420"

    // The 8 px grid.
    readonly property int unit: 8
    readonly property int gap: 2 * unit
    readonly property int margin: 3 * unit
    readonly property int touch: 48
    readonly property int controlHeight: 56
    readonly property int radius: 16
    readonly property int radiusSmall: 12
    readonly property int contentMaxWidth: 560
    // The column of a screen of tiles or cards, which sets them out side by side where it is this wide.
    readonly property int contentWideWidth: 1040
    // Below this height a turned screen sets its actions beside the content rather than under it.
    readonly property int shortHeight: 560
    readonly property int sideFooterMinWidth: 200
    readonly property int sideFooterMaxWidth: 320

    // Type: Inter, heavy headings, tabular figures for numbers.
    readonly property string family: "Inter"
    readonly property string figures: "Inter Tabular"
    readonly property int display: 40
    readonly property int title: 28
    readonly property int heading: 20
    readonly property int body: 16
    readonly property int label: 15
    readonly property int caption: 13
    readonly property int hudScore: 56
    readonly property int hudClock: 40
    readonly property int hudPrompt: 34
    // Height of the HUD's top row below the safe area: the band that the world's play keeps out of.
    readonly property int hudBand: 104

    // Motion.
    readonly property int fast: 150
    readonly property int normal: 200
    readonly property int slow: 250

    // Insets of the screen covered by system bars or a notch; the window sets them.
    property real safeTop: 0
    property real safeBottom: 0
    // Height of the tab bar while one is shown over the screens (its own safe area left out).
    property real tabBarInset: 0
    // Room at the foot of the screen taken by the note on how to level the board while it shows: the
    // in-game HUDs stand above it, so that a banner along their foot stays readable.
    property real noteInset: 0
    property real safeLeft: 0
    property real safeRight: 0

    // Height of the on-screen keyboard while it shows.
    readonly property var inputMethod: Qt.inputMethod
    readonly property real keyboardHeight: inputMethod.visible ? inputMethod.keyboardRectangle.height : 0

    // The width of a word set in `font`. One set of metrics serves every Label that fits its words,
    // so that no Label carries metrics of its own.
    readonly property FontMetrics wordMetrics: FontMetrics {}
    function wordWidth(word, font) {
        wordMetrics.font = font
        return wordMetrics.advanceWidth(word)
    }

    function icon(name, color) {
        // The colour goes without its "#", which would end the address.
        return "image://icon/" + name + "?" + String(color).replace("#", "")
    }
}
