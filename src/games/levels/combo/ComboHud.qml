import QtQuick
import "../../../minigame"

// The planets game's HUD: the classic one, with the sub-games' hints at the foot, clear of the target
// and the planets in the middle of the screen.
GameHudClassic {
    promptAtFoot: true
}
