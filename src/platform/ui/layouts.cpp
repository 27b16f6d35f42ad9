#include "platform/ui/layouts.h"

#include "engine/base/log.h"
#include "engine/bundles/bundle.h"
#include "engine/ports/storage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <vector>

namespace corvane {

namespace {

/// Layout files by file name, each list in the order they were met.
using LayoutIndex = std::map<QString, std::vector<QString>>;

// Walking a root of the resource tree or a folder costs as much as all the files below it (every
// mounted bundle, or the whole source tree), so no search walks: the bundles' layouts are listed as
// they are mounted, and the program's and the source folder's are indexed by one walk each.
struct State {
  std::string developmentFolder;
  std::map<std::string, QUrl, std::less<>> found;
  int generation = 0;
  /// The layout files of each mounted bundle, as ":/bundles/<path>/<file>".
  std::map<std::string, std::vector<QString>, std::less<>> mounted;
  std::optional<LayoutIndex> builtIn, development;
};

State& Shared() {
  static State state;
  return state;
}

LayoutIndex Walk(const QString& root) {
  LayoutIndex index;
  QDirIterator it(root, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith(".qml")) index[QFileInfo(path).fileName()].push_back(path);
  }
  return index;
}

/// The first indexed path that ends in "/<relative>" and still exists.
QString Lookup(const LayoutIndex& index, const QString& relative) {
  const QString tail = "/" + relative;
  if (auto it = index.find(QFileInfo(relative).fileName()); it != index.end())
    for (const QString& path : it->second)
      if (path.endsWith(tail) && QFileInfo::exists(path)) return path;
  return {};
}

// Each looks for "<root>/<layout>.qml", then for the layout under any folder of the root
// ("screens/Home" in "core/screens/Home.qml").

QString SearchBundles(const QString& relative) {
  const QString direct = QString(":%1/").arg(QLatin1String(Bundle::kMountRoot)) + relative;
  if (QFileInfo::exists(direct)) return direct;
  const QString tail = "/" + relative;
  for (const auto& [path, files] : Shared().mounted)
    for (const QString& file : files)
      if (file.endsWith(tail)) return file;
  return {};
}

QString SearchBuiltIn(const QString& relative) {
  const QString root = ":/layouts";
  if (QFileInfo::exists(root + "/" + relative)) return root + "/" + relative;
  std::optional<LayoutIndex>& index = Shared().builtIn;
  if (!index) index = Walk(root);
  return Lookup(*index, relative);
}

/// The source folder's files may come and go while the program runs: a layout that its index lacks
/// is looked for again in a fresh index.
QString SearchDevelopment(const QString& folder, const QString& relative) {
  if (QFileInfo::exists(folder + "/" + relative)) return folder + "/" + relative;
  std::optional<LayoutIndex>& index = Shared().development;
  if (index)
    if (QString path = Lookup(*index, relative); !path.isEmpty()) return path;
  index = Walk(folder);
  return Lookup(*index, relative);
}

void Forget() {
  Shared().found.clear();
  ++Shared().generation;
}

}  // namespace

QUrl Layouts::Find(std::string_view layout) {
  State& state = Shared();
  if (auto it = state.found.find(layout); it != state.found.end()) return it->second;
  QUrl url;
  if (IsDataPath(layout)) {
    const QString relative = QString::fromUtf8(layout.data(), static_cast<qsizetype>(layout.size())) + ".qml";
    // Verified bundles are mounted below ":/bundles"; layouts built into the program below ":/layouts".
    QString path = SearchBundles(relative);
    if (path.isEmpty()) path = SearchBuiltIn(relative);
    if (!path.isEmpty()) {
      url = QUrl("qrc" + path);
    } else if (!state.developmentFolder.empty()) {
      const QString path = SearchDevelopment(QString::fromStdString(state.developmentFolder), relative);
      if (!path.isEmpty()) url = QUrl::fromLocalFile(path);
    }
  }
  if (url.isEmpty()) {
    LogError("ui: no registered bundle holds the layout \"{}\"", layout);
    return url;
  }
  state.found.emplace(std::string(layout), url);
  return url;
}

std::set<std::string> Layouts::ViewNames(const QUrl& layout) {
  std::set<std::string> names;
  QFile file(layout.isLocalFile() ? layout.toLocalFile() : ":" + layout.path());
  if (!file.open(QIODevice::ReadOnly)) return names;
  const QString source = QString::fromUtf8(file.readAll());
  static const QRegularExpression reference(R"((?<![\w.])view\.([A-Za-z_]\w*))");
  for (auto it = reference.globalMatch(source); it.hasNext();)
    names.insert(it.next().captured(1).toStdString());
  return names;
}

void Layouts::SetDevelopmentSourceFolder(std::string folder) {
  Shared().developmentFolder = std::move(folder);
  Rescan();
}

const std::string& Layouts::DevelopmentSourceFolder() { return Shared().developmentFolder; }

void Layouts::BundleMounted(const std::string& path, const std::vector<std::string>& files) {
  std::vector<QString>& layouts = Shared().mounted[path];
  layouts.clear();
  const QString root =
      QString(":%1/%2/").arg(QLatin1String(Bundle::kMountRoot), QString::fromStdString(path));
  for (const std::string& file : files)
    if (file.ends_with(".qml")) layouts.push_back(root + QString::fromStdString(file));
  Forget();
}

void Layouts::BundleUnmounted(const std::string& path) {
  Shared().mounted.erase(path);
  Forget();
}

void Layouts::Rescan() {
  Shared().builtIn.reset();
  Shared().development.reset();
  Forget();
}

int Layouts::Generation() { return Shared().generation; }

}  // namespace corvane
