import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Filter"
    backModel: view.CloseButton

    // The current game's picture with its logo over it.
    Item {
        Layout.fillWidth: true
        implicitHeight: 72
        visible: view.BgImage.source != ""
        Picture { anchors.fill: parent; model: view.BgImage; radius: Theme.radius; backdrop: Theme.background }
        Picture {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: parent.height * 0.8
            fillMode: Image.PreserveAspectFit
            model: view.NinjaImage
            visible: view.NinjaImage.visible && view.NinjaImage.source != ""
        }
        Picture {
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: parent.height * 0.8
            fillMode: Image.PreserveAspectFit
            model: view.LogoImage
            visible: view.LogoImage.visible && view.LogoImage.source != ""
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Country" }
    Segmented { models: [view.allCountryToggle, view.countryDropDownToggle] }
    Card {
        visible: view.countryDropDownToggle.checked
        RowLayout {
            Layout.fillWidth: true
            Picture { model: view.dropDownListImage; implicitWidth: 28; implicitHeight: 20; radius: 4 }
            Label { Layout.fillWidth: true; role: "label"; model: view.dropDownListText }
        }
    }
    ListView {
        // The few hundred countries are made only while the picker is open, not with the screen.
        model: view.countrySelectionList.visible ? view.countryContent : null
        visible: view.countrySelectionList.visible
        scrolls: true
        delegate: ListRow {
            required property var row
            title: row.name.text
            detail: row.code.text
            model: row.button
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Gender" }
    Segmented { models: [view.bothToggle, view.maleToggle, view.femaleToggle] }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Age" }
    GridLayout {
        Layout.fillWidth: true
        columns: 5
        columnSpacing: Theme.unit
        rowSpacing: Theme.unit
        Repeater {
            model: [view.allAgeToggle, view.fiveToTenToggle, view.elevenToTwentyToggle, view.twentyOneToThirtyToggle,
                view.thirtyOneToFourtyToggle, view.fourtyOneToFiftyToggle, view.fiftyOneToSixtyToggle,
                view.sixtyToSeventyToggle, view.seventyToEightyToggle, view.eightyOnePlusToggle]
            delegate: Segmented {
                required property var modelData
                Layout.fillWidth: true
                models: [modelData]
            }
        }
    }

    Label { Layout.fillWidth: true; role: "caption"; muted: true; text: "Order by" }
    Segmented { models: [view.scoreToggle, view.dateToggle, view.timeToggle] }

    footer: PrimaryButton { model: view.SaveButton }
}
