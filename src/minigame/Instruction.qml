import QtQuick
import QtQuick.Layouts
import Corvane

// How a game is played, when it has no clip: numbered steps on a card, closed by Got it.
Item {
    id: sheet

    property var view: null
    readonly property bool landscape: width > height
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, sheet.landscape ? 760 : 440)
        height: Math.min(body.implicitHeight + 2 * Theme.margin, parent.height - 2 * Theme.gap)
        radius: Theme.radius + 8
        color: Theme.card

        Flickable {
            anchors {
                fill: parent
                margins: Theme.margin
            }
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: body
                width: parent.width
                spacing: Theme.gap

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.gap
                    Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: 24
                        color: Theme.cardRaised
                        Icon {
                            anchors.centerIn: parent
                            name: "controller"
                            color: Theme.accent
                            size: 26
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            model: sheet.view.Subtitle
                            role: "caption"
                            muted: true
                            font.capitalization: Font.AllUppercase
                        }
                        Label {
                            Layout.fillWidth: true
                            model: sheet.view.Title
                            role: "title"
                            elide: Text.ElideRight
                        }
                    }
                    // Turned, the card is short: Got it stands beside the title.
                    PrimaryButton {
                        visible: sheet.landscape
                        model: sheet.view.CloseButton
                        Accessible.name: "Got it"
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: sheet.landscape ? 2 : 1
                    rowSpacing: Theme.gap
                    columnSpacing: Theme.margin
                    Repeater {
                        model: sheet.view.Steps.rows
                        delegate: RowLayout {
                            required property var row
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: Theme.gap
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 28
                                implicitHeight: 28
                                radius: 14
                                color: Theme.accent
                                Label {
                                    anchors.centerIn: parent
                                    model: row.Number
                                    role: "label"
                                    color: Theme.accentInk
                                    font.weight: Font.Black
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                model: row.Step
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
                PrimaryButton {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.unit
                    visible: !sheet.landscape
                    model: sheet.view.CloseButton
                    Accessible.name: "Got it"
                }
            }
        }
    }
}
