#pragma once

#include <cstddef>
#include <vector>

namespace corvane {

class Engine;
class UiPanel;

/// The panels of every scene in the order they are drawn, bottom first: those under each scene's
/// "UIRoot", then those under each scene's "UIRootOverlay" (the persistent scene after the others),
/// each root's in sibling order.
std::vector<UiPanel*> PanelsInDrawOrder(Engine& engine);

/// How many of `panels`, in drawing order, lie under a shown panel that blocks input (a modal dialog,
/// the busy indicator): no touch reaches them, whichever way it comes.
std::size_t CoveredCount(const std::vector<UiPanel*>& panels);

}  // namespace corvane
