import QtQuick
import QtQuick.Layouts
import Corvane

// The week's health tip: its picture, which carries the title, and its text in a scrolling box whose
// height the controller sets; the arrows page through all the tips.
Screen {
    id: screen
    title: "Health hack"
    backModel: view.CloseButton

    Picture {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(width * 0.5625, screen.height * 0.32)
        model: view.WorkoutImages
        fillMode: Image.PreserveAspectFit
        radius: Theme.radius
        backdrop: Theme.background
    }

    Card {
        Layout.fillWidth: true
        Flickable {
            id: body
            Layout.fillWidth: true
            // 80 per line in the tip's own units, drawn at a third of that.
            Layout.preferredHeight: Math.min(view.ContentTextBox.height * 0.3, screen.height * (screen.height < 760 ? 0.3 : 0.4))
            contentHeight: text.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentY: (1 - view.VerticalScroll.value) * Math.max(0, contentHeight - height)
            Accessible.role: Accessible.ScrollBar
            Accessible.name: "Tip text"
            Label {
                id: text
                width: body.width
                // A tab indents a list item by a little, not to the next default tab stop.
                text: view.ContentText.text.replace(/\t/g, "\u2003")
                wrapMode: Text.WordWrap
            }
        }
    }

    // The arrows stay in view below the page, also on a short phone.
    footer: RowLayout {
        Layout.fillWidth: true
        spacing: Theme.gap
        SecondaryButton { Layout.fillWidth: true; model: view.PreviousButton }
        SecondaryButton { Layout.fillWidth: true; model: view.NextButton }
    }
}
