#pragma once

#include <string>
#include <vector>

namespace corvane {

class UiPanel;

/// The widget names that a panel's layout refers to (`view.Name`) and the panel lacks, or the problem
/// when the layout cannot be found. Empty when they match. For controllers' tests, which run without
/// QML: `EXPECT_EQ(MissingLayoutNames(panel), std::vector<std::string>{})`. Layouts are looked up as
/// the app does, and in the source tree when no bundle holds them.
std::vector<std::string> MissingLayoutNames(const UiPanel& panel);

}  // namespace corvane
