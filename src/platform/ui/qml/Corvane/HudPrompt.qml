import QtQuick

// A big instruction for the player ("TWIST LEFT"), on a dark pill, blinking when its widget asks.
Rectangle {
    id: prompt

    property var model: null
    property string text: model ? model.text : ""
    property bool accent: false
    // For a prompt laid along the foot of the screen: it pops up from its lower edge, which never moves,
    // rather than from its middle, which would push that edge down past the foot and back.
    property bool atFoot: false

    implicitWidth: label.implicitWidth + 2 * Theme.margin
    implicitHeight: label.implicitHeight + Theme.gap
    // Never wider than the window less its margins: a long instruction on a small phone turned takes
    // smaller type rather than running off both edges.
    width: Window.width > 0 ? Math.min(implicitWidth, Window.width - 2 * Theme.margin) : implicitWidth
    radius: height / 2
    color: accent ? Theme.accent : Theme.hudChip
    visible: (model ? model.visible : true) && text.length > 0
    // Under a modal card (the pause menu, a dialog) play stands still: a prompt or banner of the
    // panels it covers asks nothing of the player and does not show through the card's shade. The
    // panel's frame says whether it is covered.
    readonly property bool covered: {
        for (let item = prompt.parent; item; item = item.parent)
            if (item.covered !== undefined && item.blocksInput !== undefined) return item.covered
        return false
    }
    opacity: covered ? 0 : model ? model.alpha : 1
    scale: visible ? 1 : 0.8
    transformOrigin: atFoot ? Item.Bottom : Item.Center
    Behavior on scale { NumberAnimation { duration: Theme.normal; easing.type: Easing.OutBack } }
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Label {
        id: label
        anchors.centerIn: parent
        width: prompt.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.heading
        model: prompt.model
        text: prompt.text.toUpperCase()
        font.pixelSize: Theme.hudPrompt
        font.weight: Font.Black
        font.letterSpacing: 1
        color: prompt.accent ? Theme.accentInk : Theme.text
        wrapMode: Text.NoWrap
        lineHeight: 1
    }
}
