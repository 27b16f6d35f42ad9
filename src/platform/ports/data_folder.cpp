/*
 * Keeps the app's files under one root folder and turns relative data paths into absolute ones.
 * The file methods check IsDataPath before touching the disk, so a refused path ends as an empty
 * result or false. Reading copies a file into a string, mapping shares its pages, and writing goes
 * through WriteFileAtomically, which builds a temporary file and swaps it in at the end. Failures
 * are reported by return value, with a log line for some of them.
 */
#include "platform/ports/data_folder.h"

#include "engine/base/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace corvane {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

/// A file mapped read-only into memory. The file may be replaced or removed meanwhile: the mapping
/// keeps the bytes it had.
class MappedFile : public FileBytes {
 public:
  // Null means the file could not be opened or mapped. An empty file is not a failure: a mapping
  // of no bytes cannot be made, so data_ stays null and View() gives an empty view.
  static std::shared_ptr<const MappedFile> Open(const QString& path) {
    auto mapped = std::shared_ptr<MappedFile>(new MappedFile(path));
    if (!mapped->file_.open(QIODevice::ReadOnly)) return nullptr;
    const qint64 size = mapped->file_.size();
    if (size > 0) {
      mapped->data_ = mapped->file_.map(0, size);
      if (!mapped->data_) return nullptr;
      mapped->size_ = static_cast<size_t>(size);
    }
    return mapped;
  }
  ~MappedFile() override {
    // This runs before file_ is destroyed, so the mapping is undone while its QFile still exists.
    if (data_) file_.unmap(data_);
  }
  std::string_view View() const override {
    return data_ ? std::string_view(reinterpret_cast<const char*>(data_), size_) : std::string_view();
  }
  // Views handed out earlier stay valid: touching the bytes again brings the pages back from the
  // file.
  void ForgetRead() const override {
    // The pages stay in the system's file cache; this process stops holding them.
    if (data_) ::madvise(data_, size_, MADV_DONTNEED);
  }

 private:
  explicit MappedFile(const QString& path) : file_(path) {}
  QFile file_;
  uchar* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

// Missing parent folders are made first. Until commit() renames the temporary file over the
// target, a reader of the path sees the old content; false means the new bytes did not take its
// place.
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
  // The flush pushes Qt's buffer out to the system, so a full disk can show up here and not only
  // at the commit.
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

// The checks run from cheap to costly and the first failure gives the reason. The process id in
// the probe's name keeps two running copies of the app from using the same file.
std::string DataFolder::Unusable(const std::string& root) {
  if (root.empty()) return "no folder is named";
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(root, error)) return "it is not a folder";
  // A file made and removed again: permissions, a read-only disk and a full disk all show here.
  const std::string probe = root + "/.write-test-" + std::to_string(::getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  const bool written = ::write(fd, "x", 1) == 1;
  // errno is saved at once, because the close and the unlink that follow may overwrite it.
  const int writeError = errno;
  // Some file systems report a failed write only on close, so its result counts too.
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  ::unlink(probe.c_str());
  if (!written) return std::strerror(writeError);
  if (!closed) return std::strerror(closeError);
  return {};
}

// A refused path gives an empty string, which is why the callers here check the path before they
// use the result.
std::string DataFolder::AbsolutePath(std::string_view path) const {
  if (!IsDataPath(path)) return {};
  return root_ + "/" + std::string(path);
}

// An empty file gives an empty string, while a refused path or a file that cannot be opened gives
// nullopt, so callers can tell them apart.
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

std::shared_ptr<const FileBytes> DataFolder::Map(std::string_view path) const {
  if (!IsDataPath(path)) {
    LogWarning("files: refused to read outside the data folder: {}", path);
    return nullptr;
  }
  return MappedFile::Open(QString::fromStdString(AbsolutePath(path)));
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
  // The rename alone decides the result: it overwrites what making the folder left in error, and
  // fails itself if that folder is still missing.
  return !error;
}

// An empty name means the root itself. Files and subfolders of one level come back by bare name,
// in name order and without hidden entries; a refused or missing folder gives an empty list.
std::vector<std::string> DataFolder::List(std::string_view folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !IsDataPath(folder)) return out;
  const QString path = folder.empty() ? Q(root_) : Q(AbsolutePath(folder));
  const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) out.push_back(name.toStdString());
  return out;
}

}  // namespace corvane
