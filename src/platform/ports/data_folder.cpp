#include "platform/ports/data_folder.h"

#include "engine/base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <filesystem>

namespace corvane {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

bool WriteFileAtomically(const std::string& absolutePath, std::string_view bytes, int mode) {
  const QString path = QString::fromStdString(absolutePath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // Never fall back to writing over the old file in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    LogWarning("files: cannot write {}: {}", absolutePath, file.errorString().toStdString());
    return false;
  }
  ::fchmod(file.handle(), static_cast<mode_t>(mode));
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.flush()) {
    LogWarning("files: writing {} failed ({}); the old file is kept", absolutePath,
               file.errorString().toStdString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    LogWarning("files: writing {} failed ({}); the old file is kept", absolutePath,
               file.errorString().toStdString());
    return false;
  }
  return true;
}

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  QDir().mkpath(QString::fromStdString(root_));
}

std::string DataFolder::DefaultRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

std::string DataFolder::AbsolutePath(std::string_view path) const {
  if (!IsDataPath(path)) return {};
  return root_ + "/" + std::string(path);
}

std::optional<std::string> DataFolder::Read(std::string_view path) const {
  if (!IsDataPath(path)) {
    LogWarning("files: refused to read outside the data folder: {}", path);
    return std::nullopt;
  }
  QFile file(QString::fromStdString(AbsolutePath(path)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool DataFolder::Write(std::string_view path, std::string_view bytes) {
  if (!IsDataPath(path)) {
    LogWarning("files: refused to write outside the data folder: {}", path);
    return false;
  }
  return WriteFileAtomically(AbsolutePath(path), bytes);
}

bool DataFolder::Exists(std::string_view path) const {
  return IsDataPath(path) && QFileInfo::exists(QString::fromStdString(AbsolutePath(path)));
}

bool DataFolder::Remove(std::string_view path) {
  if (!IsDataPath(path)) return false;
  return QFile::remove(QString::fromStdString(AbsolutePath(path)));
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
  if (!IsDataPath(from) || !IsDataPath(to)) return false;
  const std::filesystem::path target = AbsolutePath(to);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  // rename() replaces the target in one step.
  std::filesystem::rename(AbsolutePath(from), target, error);
  return !error;
}

std::vector<std::string> DataFolder::List(std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !IsDataPath(folder)) return out;
  const QString path = folder.empty() ? Q(root_) : Q(AbsolutePath(folder));
  const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) out.push_back(name.toStdString());
  return out;
}

}  // namespace corvane
