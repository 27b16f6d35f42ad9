import QtQuick

Window {
    width: 390
    height: 844
    visible: true
    color: "#14202c"

    Text {
        anchors.centerIn: parent
        text: "SCORE 120"
        font.pixelSize: 40
        color: "white"
    }
}
