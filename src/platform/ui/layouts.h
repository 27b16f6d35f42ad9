#pragma once

#include <QString>
#include <QUrl>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Finds layouts. A layout "folder/File" is the QML file File.qml of that feature folder. Layouts are
/// code, so they are loaded only from bundles whose signed manifest vouched for them and which were
/// registered with Qt's resource system, under ":/layouts/". During development a source folder may
/// stand in for the bundles; that is the one switch below, and it is off unless a program turns it on.
class Layouts {
 public:
  /// The address of the layout, or an empty one when no registered bundle holds it.
  static QUrl Find(std::string_view layout);
  /// Names of the widgets a layout's source refers to as `view.Name`.
  static std::set<std::string> ViewNames(const QUrl& layout);

  /// Lets layouts load straight from a source tree ("" turns it off again). For development only.
  static void SetDevelopmentSourceFolder(std::string folder);
  static const std::string& DevelopmentSourceFolder();
  /// Notes the files of a bundle just registered at ":/bundles/<path>/", or dropped, and forgets the
  /// addresses found so far.
  static void BundleMounted(const std::string& path, const std::vector<std::string>& files);
  static void BundleUnmounted(const std::string& path);
  /// Forgets found addresses and looks at the program's layouts and the source folder afresh.
  static void Rescan();
  /// Counts the rescans, so that those who keep compiled layouts know to drop them.
  static int Generation();
};

}  // namespace corvane
