import QtQuick

// Text in one of the theme's styles. Always plain text: users' and the service's words are never markup.
Text {
    id: label

    // A Text widget (or any widget with a text) to show; or set `text` directly.
    property var model: null
    // "display", "title", "heading", "body", "label" or "caption".
    property string role: "body"
    property bool muted: false
    // Figures of equal width, for scores and clocks.
    property bool tabular: false
    // Shrinks the type, down to `minimumPixelSize`, until the longest word fits the width, so that a
    // long name wraps between its words instead of breaking inside one or running out.
    property bool fitWords: false

    readonly property bool heavy: role === "display" || role === "title" || role === "heading"

    text: model ? model.text : ""
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    textFormat: Text.PlainText
    // A widget tinted by its controller (a score turning red) shows its tint; white means none.
    readonly property bool tinted: !!model && model.tint !== undefined && !Qt.colorEqual(model.tint, "white")
    color: tinted ? model.tint : muted ? Theme.textMuted : Theme.text
    readonly property string roleFamily: tabular ? Theme.figures : Theme.family
    font.family: roleFamily
    readonly property int rolePixelSize: role === "display" ? Theme.display : role === "title" ? Theme.title : role === "heading" ? Theme.heading : role === "label" ? Theme.label : role === "caption" ? Theme.caption : Theme.body
    font.pixelSize: fitWords && width > 0 ? Math.max(minimumPixelSize, Math.min(rolePixelSize, Math.floor(rolePixelSize * width / longestWord))) : rolePixelSize
    readonly property int plainWeight: role === "display" || role === "title" ? Font.Black : role === "heading" ? Font.ExtraBold : role === "label" ? Font.DemiBold : Font.Normal
    // The copy with tabular figures has three faces (Medium, Bold, Black), which Qt also draws for the
    // weights between. The scene graph keeps a glyph cache for each weight asked for, not for each face,
    // so a tabular label asks for the weight of the face it is drawn in: the same look, one cache a face.
    readonly property int roleWeight: !tabular ? plainWeight : plainWeight <= Font.Medium ? Font.Medium : plainWeight <= Font.Bold ? Font.Bold : Font.Black
    font.weight: roleWeight
    readonly property real roleLetterSpacing: heavy ? -0.4 : 0
    font.letterSpacing: roleLetterSpacing
    lineHeight: heavy ? 1.1 : 1.3
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    // The words measured at the role's own size.
    readonly property real longestWord: {
        if (!fitWords)
            return 0
        const font = Qt.font({
                "family": roleFamily,
                "weight": roleWeight,
                "letterSpacing": roleLetterSpacing,
                "pixelSize": rolePixelSize
            })
        let widest = 1
        for (const word of text.split(/\s+/))
            widest = Math.max(widest, Theme.wordWidth(word, font))
        return widest
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SequentialAnimation on opacity {
        running: !!label.model && label.model.animationState === "Blinktext"
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation { to: 0.15; duration: 450; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1; duration: 450; easing.type: Easing.InOutSine }
    }
}
