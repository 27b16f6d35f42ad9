import QtQuick
import Corvane

Panel {
    TabBar {
        models: [view.Home, view.Progress, view.Challenges, view.Leaderboard, view.Settings]
        icons: ["house-fill", "graph-up", "trophy", "bar-chart-fill", "gear"]
    }
}
