import QtQuick
import QtQuick.Layouts

// A full screen of the menus: a title bar with an optional back button, a scrolling column of content
// and an optional footer that stays put. The panel's widgets are `view`.
Rectangle {
    id: screen

    property var view: null
    // What the window keeps for the pictures of a layout that covers the screen goes once it closes.
    readonly property bool coversScreen: true
    property string title: ""
    // A Text widget for a title that the controller sets.
    property var titleModel: null
    // A Button widget that goes back; none hides the back button.
    property var backModel: null
    // Items that stay at the bottom, above the keyboard (a main action).
    property alias footer: footerColumn.data
    default property alias content: column.data
    // Room kept free at the bottom for a bar drawn over the screen (the tab bar). A screen laid over
    // the others (a modal one, on the overlay that its panel's frame tells of) lies over the bar too
    // and hides it: nothing to keep free.
    readonly property bool overTabBar: {
        const frame = screen.parent
        return frame ? frame.overlay === true : false
    }
    property real bottomInset: overTabBar ? 0 : Theme.tabBarInset
    readonly property bool landscape: width > height
    // The widest the column grows on a tablet or a turned phone: a screen of tiles or cards raises it to
    // `Theme.contentWideWidth`, so that it lays them out in more columns rather than in a narrow strip.
    property real contentMaxWidth: Theme.contentMaxWidth
    // A phone turned on its side has too little height for a column and the actions under it: the
    // actions stand in a column of their own beside the content, at the foot, so that a form keeps
    // its rows in sight and the width is used. A tablet turned has the height and keeps the footer.
    // A footer whose actions are all hidden (a step of a form that has its own) takes no column.
    readonly property bool hasFooter: footerColumn.visibleChildren.length > 0
    readonly property bool sideFooter: landscape && height < Theme.shortHeight && hasFooter
    readonly property real footerWidth: Math.round(Math.min(Theme.sideFooterMaxWidth, Math.max(Theme.sideFooterMinWidth, width * 0.34)))
    // Content and the actions beside it, centred together as one group.
    readonly property real groupWidth: sideFooter ? contentMaxWidth + Theme.margin + footerWidth : contentMaxWidth
    readonly property real sideMargin: Math.max(Theme.margin, (width - groupWidth) / 2)
    // The width of the content's column, which a row sized by hand (a list's delegate) takes.
    readonly property real columnWidth: column.width
    // The height of the content's view, by which a screen keeps an item whole in sight (a clip).
    readonly property real viewHeight: flick.height

    // What the bottom edge keeps free: the bar drawn over the screen, or the keyboard when it is up.
    readonly property real footerBottom: Math.max(Theme.safeBottom + bottomInset, Theme.keyboardHeight)

    anchors.fill: parent
    color: Theme.background

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.safeTop }
        height: screen.title || screen.titleModel || screen.backModel ? (screen.landscape ? 56 : 72) : 0
        visible: height > 0

        IconButton {
            id: back
            anchors { left: parent.left; leftMargin: screen.sideMargin - 12; verticalCenter: parent.verticalCenter }
            model: screen.backModel
            visible: screen.backModel !== null && screen.backModel.visible
            iconName: "chevron-left"
            label: screen.backModel ? screen.backModel.text || "Back" : "Back"
            flat: true
        }
        Label {
            anchors {
                left: back.visible ? back.right : parent.left
                leftMargin: back.visible ? Theme.unit : screen.sideMargin
                right: parent.right
                rightMargin: screen.sideMargin
                verticalCenter: parent.verticalCenter
            }
            role: "title"
            maximumLineCount: 1
            // A long title on a narrow phone shrinks to the heading size before it is cut short.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.heading
            model: screen.titleModel
            text: screen.titleModel ? screen.titleModel.text : screen.title
        }
    }

    Flickable {
        id: flick
        objectName: "screenScroll"
        anchors {
            left: parent.left
            right: parent.right
            rightMargin: screen.sideFooter ? screen.sideMargin + screen.footerWidth : 0
            top: header.bottom
            bottom: screen.sideFooter ? parent.bottom : footerColumn.top
            bottomMargin: screen.sideFooter ? screen.footerBottom
                          : screen.hasFooter ? Theme.gap : 0
        }
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.margin * 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: screen.sideMargin
            y: Theme.unit
            width: flick.width - screen.sideMargin - (screen.sideFooter ? Theme.margin : screen.sideMargin)
            spacing: Theme.gap
        }

        // Keeps the focused field in sight when the keyboard comes up.
        function reveal(item) {
            const point = item.mapToItem(column, 0, 0)
            const bottom = point.y + item.height + Theme.margin
            if (bottom > contentY + height)
                contentY = Math.min(bottom - height, Math.max(0, contentHeight - height))
            else if (point.y < contentY)
                contentY = Math.max(0, point.y - Theme.margin)
        }
    }

    // Content that runs on under the footer or the tab bar fades out there instead of being cut off.
    Rectangle {
        anchors { left: flick.left; right: flick.right; bottom: flick.bottom }
        height: Theme.margin
        visible: flick.contentY + flick.height < flick.contentHeight - 1
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }

    ColumnLayout {
        id: footerColumn
        anchors {
            right: parent.right
            rightMargin: screen.sideMargin
            bottom: parent.bottom
            bottomMargin: screen.footerBottom + (screen.hasFooter ? Theme.margin : 0)
        }
        width: screen.sideFooter ? screen.footerWidth : screen.width - 2 * screen.sideMargin
        spacing: Theme.unit * 1.5
    }
}
