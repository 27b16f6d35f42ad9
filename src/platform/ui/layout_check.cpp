/*
 * Checks a panel against its layout by matching names in the QML source text, without creating any
 * QML object.
 */
#include "platform/ui/layout_check.h"

#include "engine/ui/panel.h"
#include "platform/ui/layouts.h"

namespace corvane {

std::vector<std::string> MissingLayoutNames(const UiPanel& panel) {
#ifdef CORVANE_LAYOUT_CHECK_SOURCE
  // A folder that is already set wins; setting one drops all found addresses.
  if (Layouts::DevelopmentSourceFolder().empty())
    Layouts::SetDevelopmentSourceFolder(CORVANE_LAYOUT_CHECK_SOURCE);
#endif
  const QUrl url = Layouts::Find(panel.Layout());
  if (url.isEmpty()) return {"no layout \"" + panel.Layout() + "\""};
  std::vector<std::string> missing;
  for (const std::string& name : Layouts::ViewNames(url))
    if (!panel.Widgets().Find(name)) missing.push_back(name);
  return missing;
}

}  // namespace corvane
