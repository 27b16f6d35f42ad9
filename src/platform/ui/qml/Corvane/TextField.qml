import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// A labelled text field that follows an InputField widget. Typing reports the text, focus and Enter go
// back to the widget, and Enter moves on to the next field. The keyboard fits the kind of text.
ColumnLayout {
    id: root

    property var model: null
    property string label: ""
    // What a screen reader calls a field that shows no label (one digit of a code).
    property string accessibleName: ""
    // Shown under the field, e.g. why the text is not accepted; in the danger colour with `error`.
    property string hint: ""
    property bool error: false
    // Whether a surface that raises its controls (a Card, a Dialog's card) holds the field.
    readonly property bool onCard: {
        for (let item = parent; item; item = item.parent)
            if (item.raisesControls === true)
                return true
        return false
    }
    // The field's own colour; a field on a card (a dialog) takes the raised one to stand out.
    property color fill: onCard ? Theme.cardRaised : Theme.card
    property alias field: input
    // A small control inside the field at its right end (the eye that shows a password).
    property alias trailing: trailingSlot.data
    readonly property string keyboard: model ? model.keyboard : "text"

    signal submitted

    Layout.fillWidth: true
    spacing: Theme.unit
    visible: model ? model.visible : true
    opacity: model ? model.alpha : 1

    Label {
        visible: root.label.length > 0
        text: root.label
        role: "caption"
        muted: true
        font.weight: Font.DemiBold
    }

    T.TextField {
        id: input
        Layout.fillWidth: true
        implicitHeight: Theme.controlHeight
        leftPadding: Theme.gap
        rightPadding: trailingSlot.children.length > 0 ? trailingSlot.width + Theme.unit : Theme.gap
        enabled: root.model ? root.model.interactive : true
        // Read-only: shown as a field, but neither typed in nor focused.
        readOnly: root.model ? root.model.readOnly : false
        activeFocusOnPress: !readOnly
        color: Theme.text
        selectionColor: Theme.accent
        selectedTextColor: Theme.accentInk
        placeholderText: root.model ? root.model.placeholder : ""
        placeholderTextColor: Theme.textFaint
        font.family: Theme.family
        font.pixelSize: Theme.body
        verticalAlignment: TextInput.AlignVCenter
        echoMode: root.keyboard === "password" ? TextInput.Password : TextInput.Normal
        maximumLength: root.model && root.model.maxLength > 0 ? root.model.maxLength : 32767
        validator: RegularExpressionValidator {
            regularExpression: root.model && root.model.digitsOnly ? /[0-9]*/ : /.*/
        }
        inputMethodHints: {
            switch (root.keyboard) {
            case "email":
                return Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            case "password":
                return Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            case "number":
                return Qt.ImhDigitsOnly
            case "phone":
                return Qt.ImhDialableCharactersOnly
            default:
                return root.model && root.model.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNone
            }
        }
        EnterKey.type: Qt.EnterKeyNext
        Accessible.role: Accessible.EditableText
        Accessible.name: root.label || root.accessibleName || placeholderText
        Accessible.passwordEdit: echoMode === TextInput.Password
        Accessible.readOnly: readOnly

        background: Rectangle {
            radius: Theme.radiusSmall
            color: root.fill
            border.width: 2
            border.color: root.error ? Theme.danger : input.activeFocus ? Theme.accent : input.readOnly ? Theme.divider : "transparent"
            Behavior on border.color { ColorAnimation { duration: Theme.fast } }
        }

        // The template draws no placeholder of its own.
        Text {
            x: input.leftPadding
            width: input.width - input.leftPadding - input.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: input.length === 0 && input.preeditText.length === 0
            text: input.placeholderText
            color: input.placeholderTextColor
            font: input.font
            elide: Text.ElideRight
        }

        Row {
            id: trailingSlot
            anchors { right: parent.right; rightMargin: Theme.unit / 2; verticalCenter: parent.verticalCenter }
        }

        // The widget's text shows while the user is not typing; while typing, the field leads.
        Binding on text {
            when: !input.activeFocus
            value: root.model ? root.model.text : ""
        }
        // A controller that empties the field under the user's fingers (a sent message, a time field
        // cleared for a new value) empties what shows too.
        Connections {
            target: root.model
            function onChanged() {
                if (input.activeFocus && root.model.text === "" && input.text !== "")
                    input.text = ""
            }
        }
        onTextEdited: if (root.model) root.model.type(text)
        onActiveFocusChanged: {
            if (root.model) root.model.setFocused(activeFocus)
            if (activeFocus) {
                for (let p = root.parent; p; p = p.parent) {
                    if (p.reveal !== undefined) {
                        p.reveal(root)
                        break
                    }
                }
            }
        }
        Keys.onReturnPressed: root.submit()
        Keys.onEnterPressed: root.submit()
    }

    Label {
        visible: root.hint.length > 0
        text: root.hint
        role: "caption"
        color: root.error ? Theme.danger : Theme.textMuted
    }

    function submit() {
        if (model) model.submit()
        submitted()
        const next = input.nextItemInFocusChain(true)
        if (next && next !== input) next.forceActiveFocus(Qt.TabFocusReason)
        else input.focus = false
    }

    // The controller asks for focus by setting the widget's focus flag.
    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onChanged() {
            if (root.model.focused && !input.activeFocus) input.forceActiveFocus()
        }
    }
}
