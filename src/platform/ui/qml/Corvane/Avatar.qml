import QtQuick

// A round picture of a person, or their initials while there is none.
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
    // The colour behind the avatar, which rounds off the photo's corners.
    property color backdrop: Theme.card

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
        source: avatar.source
        sourceSize.width: avatar.size * 2
        sourceSize.height: avatar.size * 2
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    // Paints the backdrop outside the circle, so the photo reads as round.
    Canvas {
        anchors.fill: parent
        visible: photo.visible
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = avatar.backdrop
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            ctx.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI)
            ctx.fillRule = Qt.OddEvenFill
            ctx.fill()
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: avatar.ring ? 2 : 0
        border.color: Theme.accent
    }
}
