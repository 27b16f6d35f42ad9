#include "platform/ui/layouts.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace corvane {

namespace {

struct State {
  std::string developmentFolder;
  std::map<std::string, QUrl, std::less<>> found;
  int generation = 0;
};

State& Shared() {
  static State state;
  return state;
}

/// Looks for "<prefix>/<layout>.qml", then for the layout under any folder of the prefix
/// ("screens/Home" in "core/screens/Home.qml").
QString Search(const QString& prefix, const QString& relative) {
  const QString direct = prefix + "/" + relative;
  if (QFileInfo::exists(direct)) return direct;
  QDirIterator it(prefix, {QFileInfo(relative).fileName()}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith("/" + relative)) return path;
  }
  return {};
}

}  // namespace

QUrl Layouts::Find(std::string_view layout) {
  State& state = Shared();
  if (auto it = state.found.find(layout); it != state.found.end()) return it->second;
  QUrl url;
  if (IsDataPath(layout)) {
    const QString relative = QString::fromUtf8(layout.data(), static_cast<qsizetype>(layout.size())) + ".qml";
    // Verified bundles are mounted below ":/bundles"; layouts built into the program below ":/layouts".
    QString path = Search(":/bundles", relative);
    if (path.isEmpty()) path = Search(":/layouts", relative);
    if (!path.isEmpty()) {
      url = QUrl("qrc" + path);
    } else if (!state.developmentFolder.empty()) {
      const QString path = Search(QString::fromStdString(state.developmentFolder), relative);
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

void Layouts::Rescan() {
  Shared().found.clear();
  ++Shared().generation;
}

int Layouts::Generation() { return Shared().generation; }

}  // namespace corvane
