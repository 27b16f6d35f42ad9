#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Whether a path names something inside the data folder: relative, "/"-separated, with no empty, "."
/// or ".." part and no backslash or NUL. Everything that writes or reads data files checks it first.
bool IsDataPath(std::string_view path);
/// Whether a text is a single file name: a data path with no separator.
bool IsFileName(std::string_view name);

/// The bytes of a file, read-only, valid while this lives: mapped from the disk where the platform can,
/// so that only the parts in use take memory, or else a copy.
class FileBytes {
 public:
  virtual ~FileBytes() = default;
  virtual std::string_view View() const = 0;
  /// Gives the memory of the parts read so far back to the system; what is used again is read again
  /// from the disk. A copy keeps its memory.
  virtual void ForgetRead() const {}

  /// A copy held in memory.
  static std::shared_ptr<const FileBytes> Copy(std::string bytes);
  static std::shared_ptr<const FileBytes> Share(std::shared_ptr<const std::string> bytes);
  /// A part of `whole` (a view into its bytes), which it keeps open; forgetting it forgets `whole`.
  static std::shared_ptr<const FileBytes> Part(std::shared_ptr<const FileBytes> whole, std::string_view part);
};

/// Files below the app's private data folder. Paths are relative to it and may not climb out of it.
/// Every write is atomic: a failed write (a full disk) leaves the old file whole.
class FilePort {
 public:
  virtual ~FilePort() = default;
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  /// The file's bytes, mapped where the platform can (a large file read in part takes only that part's
  /// memory); by default read whole. None when it cannot be read.
  virtual std::shared_ptr<const FileBytes> Map(std::string_view path) const;
  virtual bool Write(std::string_view path, std::string_view bytes) = 0;
  virtual bool Exists(std::string_view path) const = 0;
  virtual bool Remove(std::string_view path) = 0;
  /// Moves a file aside (a damaged one is kept for inspection, not read again).
  virtual bool Rename(std::string_view from, std::string_view to) = 0;
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
  /// The absolute path, for handing to the platform (share sheet, image loading).
  virtual std::string AbsolutePath(std::string_view path) const = 0;
};

/// Secrets (tokens), kept out of the preferences file: a keyring, or an owner-only file where none runs.
class SecretPort {
 public:
  virtual ~SecretPort() = default;
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Remove(std::string_view key) = 0;
  virtual void Clear() = 0;
};

/// The wall clock and time zone, injected so that runs and tests are repeatable.
class WallClockPort {
 public:
  virtual ~WallClockPort() = default;
  /// Seconds since 1970-01-01 UTC.
  virtual double NowUtc() const = 0;
  /// Offset of local time from UTC at that moment, in seconds.
  virtual int UtcOffsetSeconds(double utc) const = 0;
  /// IANA name of the time zone ("Europe/Berlin"), or "UTC".
  virtual std::string TimeZoneName() const = 0;
};

}  // namespace corvane
