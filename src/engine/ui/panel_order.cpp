/*
 * Lists panels bottom first by walking the object trees under the UI roots, then counts from the
 * top of such a list how many panels a blocking one covers.
 */
#include "engine/ui/panel_order.h"

#include "engine/scene/engine.h"
#include "engine/ui/panel.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr const char* kRoots[] = {"UIRoot", "UIRootOverlay"};

// A parent's panels come before its children's; a destroyed object ends the walk for its whole
// subtree. Hidden panels are listed too.
void CollectPanels(Object& object, std::vector<UiPanel*>& out) {
  if (object.IsDestroyed()) return;
  for (UiPanel* panel : object.GetAll<UiPanel>()) out.push_back(panel);
  for (Object* child : object.GetTransform().Children()) CollectPanels(*child, out);
}

}  // namespace

std::vector<UiPanel*> PanelsInDrawOrder(Engine& engine) {
  std::vector<UiPanel*> panels;
  std::vector<Scene*> scenes = engine.Scenes();
  scenes.push_back(&engine.PersistentScene());
  for (const char* root : kRoots)
    for (Scene* scene : scenes)
      for (const auto& object : scene->Objects())
        if (object->Name() == root && !object->IsDestroyed()) CollectPanels(*object, panels);
  return panels;
}

std::size_t CoveredCount(const std::vector<UiPanel*>& panels) {
  const auto top = std::find_if(panels.rbegin(), panels.rend(), [](const UiPanel* panel) {
    return panel->blocksInput && panel->IsActiveAndEnabled();
  });
  // With five panels and the topmost blocker at index 3, `rend() - top` is 4 and the result 3: the
  // blocker itself isn't covered.
  return top == panels.rend() ? 0 : static_cast<std::size_t>(panels.rend() - top) - 1;
}

}  // namespace corvane
