import QtQuick
import Corvane

// The five tabs along the bottom of the menus.
Panel {
    TabBar {
        models: [view.Home, view.Progress, view.Challenges, view.Leaderbord, view.Settings]
        icons: ["house-door-fill", "graph-up", "trophy-fill", "bar-chart-fill", "gear-fill"]
        note: view.OfflineNote
    }
}
