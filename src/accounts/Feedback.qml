import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane

// A few lines to the team: the words go into a new mail in the phone's mail app.
Screen {
    id: feedback
    title: "Feedback"
    backModel: view.CloseButton

    // A turned phone keeps its little height for the words.
    Rectangle {
        visible: !feedback.landscape
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.unit
        implicitWidth: 64
        implicitHeight: 64
        radius: 32
        color: Theme.cardRaised
        Icon { anchors.centerIn: parent; name: "chat-heart"; size: 30; color: Theme.accent }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        role: "heading"
        text: "What should we make better?"
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        muted: true
        text: "Tell us what you like and what gets in your way. Your mail app opens with your words, ready to send to our team."
    }

    T.TextArea {
        id: body
        Layout.fillWidth: true
        Layout.preferredHeight: feedback.landscape ? 120 : 176
        padding: Theme.gap
        wrapMode: TextEdit.Wrap
        color: Theme.text
        selectionColor: Theme.accent
        selectedTextColor: Theme.accentInk
        placeholderText: view.mainInputField.placeholder
        placeholderTextColor: Theme.textFaint
        font.family: Theme.family
        font.pixelSize: Theme.body
        Accessible.role: Accessible.EditableText
        Accessible.name: "Your message"
        background: Rectangle {
            radius: Theme.radiusSmall
            color: Theme.card
            border.width: 2
            border.color: body.activeFocus ? Theme.accent : "transparent"
            Behavior on border.color { ColorAnimation { duration: Theme.fast } }
        }
        Binding on text {
            when: !body.activeFocus
            value: view.mainInputField.text
        }
        onTextChanged: if (activeFocus) view.mainInputField.type(text)
        Label {
            x: body.leftPadding
            y: body.topPadding
            visible: body.text.length === 0 && !body.activeFocus
            text: body.placeholderText
            color: Theme.textFaint
        }
        onActiveFocusChanged: view.mainInputField.setFocused(activeFocus)
    }

    footer: ColumnLayout {
        Layout.fillWidth: true
        PrimaryButton { Layout.fillWidth: true; model: view.SendButton }
        SecondaryButton { Layout.fillWidth: true; model: view.DeactiveSendButton }
    }
}
