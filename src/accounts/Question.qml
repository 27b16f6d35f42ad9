import QtQuick
import QtQuick.Layouts
import Corvane

// One sign-up question: the question, why it is asked, and its answers as large rows of which one
// may be on.
Screen {
    id: question
    backModel: view.BackButton
    // A turned phone has no height for a title of its own: the question moves up beside the back button.
    titleModel: landscape ? view.questionText : null

    Label {
        Layout.fillWidth: true
        role: "title"
        wrapMode: Text.WordWrap
        model: view.questionText
        visible: !question.landscape && view.questionText.visible
    }
    Label { Layout.fillWidth: true; muted: true; wrapMode: Text.WordWrap; model: view.detailText }
    Item { implicitHeight: Theme.unit }
    Repeater {
        model: view.choices.rows
        delegate: ListRow {
            required property var row
            model: row.choice
            title: row.choice.text
            icon: row.icon.icon
            highlighted: row.choice.checked
            chevron: false
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: row.choice.checked

            Icon {
                anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                name: row.choice.checked ? "check-circle-fill" : "circle"
                color: row.choice.checked ? Theme.accent : Theme.textFaint
                size: 22
            }
        }
    }

    footer: PrimaryButton { model: view.NextButton }
}
