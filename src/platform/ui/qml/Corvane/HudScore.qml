import QtQuick

// The score of a game: big, heavy figures of equal width with a dark edge, readable over any world.
// It pops when the number changes.
Item {
    id: score

    property var model: null
    property string text: model ? model.text : "0"
    property string caption: ""
    property int size: Theme.hudScore
    property color color: model && model.tint !== undefined && !Qt.colorEqual(model.tint, "white") ? model.tint : Theme.text

    implicitWidth: Math.max(figure.implicitWidth, captionLabel.implicitWidth)
    implicitHeight: figure.implicitHeight + (caption ? captionLabel.implicitHeight : 0)
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1
    Accessible.role: Accessible.StaticText
    Accessible.name: (caption ? caption + " " : "") + text

    Label {
        id: captionLabel
        anchors.horizontalCenter: parent.horizontalCenter
        visible: score.caption.length > 0
        text: score.caption.toUpperCase()
        role: "caption"
        font.weight: Font.Black
        font.letterSpacing: 1.5
        style: Text.Outline
        styleColor: Theme.hudShadow
        wrapMode: Text.NoWrap
    }
    Label {
        id: figure
        anchors { horizontalCenter: parent.horizontalCenter; top: score.caption ? captionLabel.bottom : parent.top }
        text: score.text
        tabular: true
        color: score.color
        font.pixelSize: score.size
        font.weight: Font.Black
        style: Text.Outline
        styleColor: Theme.hudShadow
        wrapMode: Text.NoWrap
        lineHeight: 1
        onTextChanged: pop.restart()
        SequentialAnimation {
            id: pop
            NumberAnimation { target: figure; property: "scale"; to: 1.18; duration: 90; easing.type: Easing.OutQuad }
            NumberAnimation { target: figure; property: "scale"; to: 1; duration: 160; easing.type: Easing.OutBack }
        }
    }
}
