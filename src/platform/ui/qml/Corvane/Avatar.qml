import QtQuick
import QtQuick as Window
import Corvane as Kit

// A round picture of a person, or their initials while there is none. The photo is cut round as it is
// decoded (PictureSizes.round): see-through outside its circle, so it reads as round over a card, a
// game or a picture alike, and costs no more to draw than a square one.
Item {
    id: avatar

    property url source: ""
    // A name ("Ada Lovelace") or initials; the avatar shows the first letters of its first two words.
    property string initials: ""
    readonly property string letters: {
        const words = initials.trim().split(/\s+/).filter(w => w.length > 0)
        if (words.length > 1)
            return (words[0][0] + words[1][0]).toUpperCase()
        return initials.substring(0, 2).toUpperCase()
    }
    property int size: 48
    property bool ring: false

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: initials

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.cardRaised
        Label {
            anchors.centerIn: parent
            visible: photo.status !== Image.Ready
            text: avatar.letters
            font.pixelSize: avatar.size * 0.38
            font.weight: Font.ExtraBold
            lineHeight: 1
            wrapMode: Text.NoWrap
        }
        // Nobody named yet: a figure in place of letters.
        Icon {
            anchors.centerIn: parent
            visible: photo.status !== Image.Ready && avatar.letters.length === 0
            name: "person-fill"
            size: avatar.size * 0.5
            color: Theme.textMuted
        }
    }
    Image {
        id: photo
        anchors.fill: parent
        // Cut to the avatar's box, at the display's own density.
        source: Kit.PictureSizes.round(avatar.source, Window.Screen.devicePixelRatio)
        sourceSize.width: avatar.size
        sourceSize.height: avatar.size
        smooth: true
        asynchronous: true
        visible: status === Image.Ready
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: avatar.ring ? 2 : 0
        border.color: Theme.accent
    }
}
