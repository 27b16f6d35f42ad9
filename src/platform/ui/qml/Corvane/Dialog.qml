import QtQuick
import QtQuick.Layouts

// A modal message: the screen dims and a card rises with a title, a message and its buttons. Its panel
// blocks input below; a dialog layout has this as its root. The panel's widgets are `view`.
Item {
    id: dialog

    property var view: null
    // What the window keeps for the pictures of a layout that covers the screen goes once it closes.
    readonly property bool coversScreen: true
    property string title: ""
    property var titleModel: null
    property string message: ""
    property var messageModel: null
    property string icon: ""
    property bool danger: false
    property color iconColor: danger ? Theme.danger : Theme.accent
    // The buttons and anything else, under the message.
    default property alias content: actions.data
    // A short window (a phone turned for a game) sets the card's lines closer and the icon small beside
    // the title rather than in its own row above it, so that the card fits.
    readonly property bool compact: height < 560
    readonly property real padding: compact ? Theme.gap : Theme.margin
    // One card at a time: under another card on show (a share card over a level's result) the dialog
    // waits, unseen, and rises once that card goes. The panel's frame says whether it waits.
    readonly property bool waiting: {
        const frame = dialog.parent
        return frame ? frame.waiting === true : false
    }

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: card.opacity
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        // Centred in the room above the tab bar, which stays drawn over the dimmed screen.
        anchors.verticalCenterOffset: (1 - opacity) * 24 - Theme.tabBarInset / 2
        // Wider on a turned phone, where height is short and every line saved counts.
        width: Math.min(parent.width - 2 * Theme.margin, dialog.compact ? 520 : 400)
        implicitHeight: body.implicitHeight + 2 * dialog.padding
        // The room above the tab bar and the keyboard; a taller card scrolls inside.
        readonly property real room: dialog.height - Theme.safeTop - Math.max(Theme.safeBottom + Theme.tabBarInset, Theme.keyboardHeight) - 2 * Theme.unit
        height: Math.min(implicitHeight, room)
        radius: Theme.radius + 8
        color: Theme.card
        readonly property bool raisesControls: true
        property bool risen: false
        opacity: risen && !dialog.waiting ? 1 : 0
        Component.onCompleted: risen = true
        Behavior on opacity { NumberAnimation { duration: Theme.slow; easing.type: Easing.OutCubic } }
        Accessible.role: Accessible.Dialog
        Accessible.name: titleLabel.text

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 2 * dialog.padding
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: body
                x: Theme.margin
                y: dialog.padding
                width: scroller.width - 2 * Theme.margin
                spacing: dialog.compact ? Theme.unit * 1.5 : Theme.gap
                // Short, a dialog sets its sign beside the title; one with no title keeps it above its
                // message, smaller, rather than losing it.
                Rectangle {
                    objectName: "dialogIcon"
                    visible: dialog.icon.length > 0 && !titleLabel.iconBeside
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: dialog.compact ? 40 : 56
                    implicitHeight: implicitWidth
                    radius: implicitWidth / 2
                    color: Theme.cardRaised
                    Icon { anchors.centerIn: parent; name: dialog.icon; size: dialog.compact ? 20 : 28; color: dialog.iconColor }
                }
                Label {
                    id: titleLabel
                    // The room of the small icon on both sides keeps the title centred.
                    readonly property bool iconBeside: dialog.compact && dialog.icon.length > 0 && text.length > 0
                    readonly property int iconSize: 24
                    Layout.fillWidth: true
                    leftPadding: iconBeside ? iconSize + Theme.unit : 0
                    rightPadding: leftPadding
                    role: "heading"
                    horizontalAlignment: Text.AlignHCenter
                    model: dialog.titleModel
                    text: dialog.titleModel ? dialog.titleModel.text : dialog.title
                    visible: text.length > 0

                    Icon {
                        objectName: "dialogIconBesideTitle"
                        visible: titleLabel.iconBeside
                        // Just before the title's first line, wherever the centring puts it.
                        x: (titleLabel.width - titleLabel.contentWidth) / 2 - width - Theme.unit
                        y: Math.round((titleLabel.font.pixelSize * titleLabel.lineHeight - height) / 2)
                        name: dialog.icon
                        size: titleLabel.iconSize
                        color: dialog.iconColor
                    }
                }
                Label {
                    id: messageLabel
                    // A message of a few lines is set in lines of even length, so that its last word
                    // never stands alone under the others; one with lines of its own keeps them.
                    readonly property int lines: Math.ceil(messageWords.advanceWidth / body.width)
                    readonly property bool balanced: lines > 1 && text.indexOf("\n") < 0
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: balanced ? Math.min(body.width, messageWords.advanceWidth / lines + 2 * font.pixelSize) : body.width
                    muted: true
                    horizontalAlignment: Text.AlignHCenter
                    model: dialog.messageModel
                    text: dialog.messageModel ? dialog.messageModel.text : dialog.message
                    visible: text.length > 0
                }
                TextMetrics {
                    id: messageWords
                    font: messageLabel.font
                    text: messageLabel.text
                }
                ColumnLayout {
                    id: actions
                    Layout.fillWidth: true
                    Layout.topMargin: dialog.compact ? 0 : Theme.unit
                    spacing: Theme.unit * 1.5
                }
            }
        }
    }
}
