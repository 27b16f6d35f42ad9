import QtQuick
import QtQuick.Layouts
import QtQuick.Window

// What a list or screen shows with nothing in it: an icon, a title, a line and an optional action.
ColumnLayout {
    id: empty

    property string icon: "inbox"
    property string title: ""
    property string text: ""
    // A Button widget for the way forward, or none.
    property var action: null
    // A short window (a turned phone) has little room under a screen's own controls: the icon stands
    // small beside the title and the margins close up, so that the words and the action stay in sight.
    readonly property bool compact: Window.height > 0 && Window.height < Theme.shortHeight
    readonly property bool iconBeside: compact && titleLabel.visible
    // On a surface that raises its controls (a card) the sign's disc takes the raised colour, as a
    // secondary button does, rather than melting into it.
    readonly property bool onCard: {
        for (let item = parent; item; item = item.parent)
            if (item.raisesControls === true)
                return true
        return false
    }

    Layout.fillWidth: true
    spacing: compact ? Theme.unit : Theme.unit * 1.5

    Item { implicitHeight: empty.compact ? 0 : Theme.margin }
    Rectangle {
        objectName: "emptyIcon"
        visible: !empty.iconBeside
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: empty.compact ? 48 : 72
        implicitHeight: implicitWidth
        radius: implicitWidth / 2
        color: empty.onCard ? Theme.cardRaised : Theme.card
        Icon { anchors.centerIn: parent; name: empty.icon; size: empty.compact ? 24 : 32; color: Theme.textMuted }
    }
    Label {
        id: titleLabel
        readonly property int iconSize: 24
        Layout.fillWidth: true
        // The room of the small icon on both sides keeps the title centred.
        leftPadding: empty.iconBeside ? iconSize + Theme.unit : 0
        rightPadding: leftPadding
        horizontalAlignment: Text.AlignHCenter
        role: "heading"
        text: empty.title
        visible: text.length > 0

        Icon {
            objectName: "emptyIconBesideTitle"
            visible: empty.iconBeside
            // Just before the title's first line, wherever the centring puts it.
            x: (titleLabel.width - titleLabel.contentWidth) / 2 - width - Theme.unit
            y: Math.round((titleLabel.font.pixelSize * titleLabel.lineHeight - height) / 2)
            name: empty.icon
            size: titleLabel.iconSize
            color: Theme.textMuted
        }
    }
    Label {
        Layout.fillWidth: true
        // Upright the line keeps in from the edges; turned, the width is what there is plenty of.
        Layout.leftMargin: empty.compact ? 0 : Theme.margin
        Layout.rightMargin: Layout.leftMargin
        horizontalAlignment: Text.AlignHCenter
        muted: true
        text: empty.text
        visible: text.length > 0
    }
    SecondaryButton {
        objectName: "emptyAction"
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: false
        Layout.topMargin: empty.compact ? 0 : Theme.unit
        implicitHeight: empty.compact ? Theme.touch : Theme.controlHeight
        model: empty.action
        visible: empty.action !== null && empty.action.visible
    }
    Item { implicitHeight: empty.compact ? Theme.unit : Theme.margin }
}
