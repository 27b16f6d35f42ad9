import QtQuick
import Corvane

Screen {
    title: "Form"
    backModel: view.Back

    Label {
        objectName: "title"
        model: view.Title
        role: "heading"
    }
    TextField {
        objectName: "name"
        model: view.Name
        label: "Name"
    }
    TextField {
        objectName: "age"
        model: view.Age
        label: "Age"
    }
    SwitchRow {
        objectName: "remind"
        model: view.Remind
    }
    ListView {
        objectName: "rows"
        model: view.Rows
        emptyTitle: "No rows"
        delegate: ListRow {
            required property var row
            objectName: "row"
            title: row.Title.text
            model: row.Open
        }
    }
    footer: PrimaryButton {
        objectName: "save"
        model: view.Save
    }
}
