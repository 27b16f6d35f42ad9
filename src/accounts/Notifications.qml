import QtQuick
import Corvane

Screen {
    title: "Messages"
    backModel: view.CloseButton
    ListView {
        model: view.list
        emptyTitle: "No messages"
        emptyText: view.MessegeObject.text
        delegate: ListRow {
            required property var row
            title: row.title.text
            model: row.itemToggle
        }
    }
}
