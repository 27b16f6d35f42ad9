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

    readonly property var sizes: ({
            "display": Theme.display,
            "title": Theme.title,
            "heading": Theme.heading,
            "body": Theme.body,
            "label": Theme.label,
            "caption": Theme.caption
        })
    readonly property bool heavy: role === "display" || role === "title" || role === "heading"

    text: model ? model.text : ""
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    textFormat: Text.PlainText
    // A widget tinted by its controller (a score turning red) shows its tint; white means none.
    readonly property bool tinted: !!model && model.tint !== undefined && !Qt.colorEqual(model.tint, "white")
    color: tinted ? model.tint : muted ? Theme.textMuted : Theme.text
    font.family: tabular ? Theme.figures : Theme.family
    font.pixelSize: sizes[role] || Theme.body
    font.weight: role === "display" || role === "title" ? Font.Black : role === "heading" ? Font.ExtraBold : role === "label" ? Font.DemiBold : Font.Normal
    font.letterSpacing: heavy ? -0.4 : 0
    lineHeight: heavy ? 1.1 : 1.3
    wrapMode: Text.Wrap
    elide: Text.ElideRight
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
