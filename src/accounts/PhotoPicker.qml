import QtQuick
import Corvane

Screen {
    title: view.button.visible ? "Photos" : "Albums"
    backModel: view.CloseButton

    SecondaryButton { model: view.button }
    ListView {
        model: view.gridLayout
        emptyTitle: "Nothing to show yet"
        emptyText: "Your albums appear here once Facebook answers."
        emptyIcon: "images"
        delegate: ListRow {
            required property var row
            title: row.name ? row.name.text : ""
            model: row.open
            Picture { width: 56; height: 56; radius: Theme.radiusSmall; model: row.picture }
        }
    }
    SecondaryButton { model: view.MoreButton; visible: view.button.visible }
    Label { model: view.EmptyText; visible: false }
}
