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
    // Paints the backdrop outside the circle, so the photo reads as round: the inside edge of a round
    // frame, which is the avatar's own circle, cut to the avatar's square.
    Item {
        anchors.fill: parent
        clip: true
        visible: photo.visible
        Rectangle {
            anchors.fill: parent
            anchors.margins: -border.width
            radius: width / 2
            color: "transparent"
            border.width: avatar.width / 2
            border.color: avatar.backdrop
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
