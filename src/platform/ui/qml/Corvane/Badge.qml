import QtQuick

// A small pill with a count or a word: the accent for news, the danger colour for warnings.
Rectangle {
    id: badge

    property string text: ""
    property bool danger: false
    property bool quiet: false

    implicitWidth: Math.max(height, label.implicitWidth + Theme.gap)
    implicitHeight: 24
    radius: height / 2
    color: quiet ? Theme.cardRaised : danger ? Theme.danger : Theme.accent
    visible: text.length > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Label {
        id: label
        anchors.centerIn: parent
        text: badge.text
        role: "caption"
        // Figures of one width for a count; a word ("NEW") looks the same in the plain face, which the
        // buttons' labels hold anyway, so that it needs no glyph cache of its own.
        tabular: /[0-9+\-:.,%\/]/.test(text)
        font.weight: Font.Bold
        color: badge.quiet ? Theme.textMuted : badge.danger ? Theme.text : Theme.accentInk
        wrapMode: Text.NoWrap
    }
}
