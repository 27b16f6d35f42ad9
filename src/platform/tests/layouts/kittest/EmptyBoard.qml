import QtQuick
import Corvane

// A board with its choices above and nothing on it: the empty state stands under two rows of controls.
Screen {
    title: "Leaders"
    backModel: view.Back
    SecondaryButton { model: view.Period }
    SecondaryButton { model: view.Kind }
    EmptyState {
        icon: "exclamation-triangle"
        title: "The board is resting"
        text: "The leaderboard could not be reached. The overall board may still answer."
        action: view.Retry
    }
}
