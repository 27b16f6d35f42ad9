import QtQuick
import Corvane

Screen {
    id: screen
    title: "Wheels"
    DateWheels { view: screen.view }
}
