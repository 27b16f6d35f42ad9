import QtQuick
import QtQuick.Layouts
import Corvane

Screen {
    title: "Final standings"
    backModel: view.BackButton

    Card {
        Label { Layout.fillWidth: true; role: "title"; model: view.challengeName }
        Label { Layout.fillWidth: true; role: "caption"; muted: true; model: view.groupCodeText }
    }
    MemberList { model: view.members }
}
