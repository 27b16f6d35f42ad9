import QtQuick
import QtQuick.Layouts
import Corvane

// The game categories: the newest game as a large card that starts it, then one card a category. Every
// picture sits in its own rounded frame with its words under it (beside it on a turned phone), so that
// no artwork is ever drawn over a title.
Screen {
    id: categories

    // Side by side on a turned phone, where height is short.
    readonly property bool wide: categories.landscape

    title: "Categories"

    // A pressable card with its art framed at the top (or at the left when `wide`) and its words clear
    // of it.
    component ArtCard: Card {
        id: art

        property var picture: null
        property string detail: ""
        property bool wide: false
        property real pictureWidth: 96
        property real aspect: 2
        property string badge: ""
        property string titleRole: "heading"
        property bool action: false

        padding: Theme.unit
        Layout.fillWidth: true
        // Cards side by side share the row evenly, whatever the length of their words.
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        Layout.alignment: Qt.AlignTop

        // The picture and the words, placed by hand: beside each other when wide, one above the other
        // otherwise.
        Item {
            id: body
            Layout.fillWidth: true
            // A card stretched to the height of its neighbour keeps its picture at the top.
            Layout.fillHeight: true
            implicitHeight: art.wide ? Math.max(frame.height, words.implicitHeight) : frame.height + Theme.unit * 1.5 + words.implicitHeight + Theme.unit / 2
            Item {
                id: frame
                width: art.wide ? art.pictureWidth : body.width
                height: Math.round(width / art.aspect)
                y: art.wide ? (body.height - height) / 2 : 0
                Picture {
                    anchors.fill: parent
                    model: art.picture
                    // The card already names what it opens.
                    Accessible.ignored: true
                    radius: Theme.radiusSmall
                    backdrop: art.color
                }
                // A fine edge, so that a dark picture keeps its frame on the dark card.
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.divider
                }
                Badge {
                    anchors { left: parent.left; top: parent.top; margins: Theme.unit * 1.5 }
                    text: art.badge
                }
            }
            RowLayout {
                id: words
                x: art.wide ? frame.width + Theme.gap : Theme.unit
                y: art.wide ? (body.height - implicitHeight) / 2 : frame.height + Theme.unit * 1.5
                width: body.width - x - Theme.unit
                spacing: Theme.gap
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.unit / 2
                    Label {
                        Layout.fillWidth: true
                        text: art.model ? art.model.text : ""
                        role: art.titleRole
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fitWords: true
                        minimumPixelSize: Theme.body
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: art.detail.length > 0
                        text: art.detail
                        role: "caption"
                        muted: true
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                    }
                }
                // The card's main action, drawn as the accent; the whole card takes the tap.
                Rectangle {
                    visible: art.action
                    Layout.alignment: Qt.AlignVCenter
                    Layout.minimumWidth: Theme.touch
                    implicitWidth: Theme.touch
                    implicitHeight: Theme.touch
                    radius: width / 2
                    color: art.pressed ? Theme.accentPressed : Theme.accent
                    Icon { anchors.centerIn: parent; anchors.horizontalCenterOffset: 2; name: "play-fill"; size: 24; color: Theme.accentInk }
                }
            }
        }
    }

    Label { Layout.fillWidth: true; text: "New on the board"; role: "label"; muted: true }
    ArtCard {
        model: categories.view.LatestGameButton
        picture: categories.view.LatestGame
        wide: categories.wide
        pictureWidth: Math.min(280, width * 0.45)
        aspect: 2.2
        badge: "NEW"
        titleRole: "title"
        detail: "Tap to play"
        action: true
    }
    Label { Layout.fillWidth: true; Layout.topMargin: Theme.unit; text: "Browse"; role: "label"; muted: true }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.gap
        rowSpacing: Theme.gap
        ArtCard { model: categories.view.AllGamesButton; picture: categories.view.AllGamesButtonArt; detail: categories.view.AllGamesButtonDetail.text; wide: categories.wide }
        ArtCard { model: categories.view.FavoritesButton; picture: categories.view.FavoritesButtonArt; detail: categories.view.FavoritesButtonDetail.text; wide: categories.wide }
        ArtCard { model: categories.view.SquatButton; picture: categories.view.SquatButtonArt; detail: categories.view.SquatButtonDetail.text; wide: categories.wide }
        ArtCard { model: categories.view.MultiplayerButton; picture: categories.view.MultiplayerButtonArt; detail: categories.view.MultiplayerButtonDetail.text; wide: categories.wide }
    }
}
