/*
 * Reads a Qt binary resource file into a map from full path to the place of the file's bytes,
 * copying no contents. Open checks the header and walks the node tree from its root, joining names
 * into paths; File and Paths then answer from the finished map. Failure is tracked in two ways, by
 * the Reader's flag for a read past the end and by a text for a wrong structure, and either one
 * stops the walk and makes Open return none.
 */
#include "engine/bundles/archive.h"

#include <fmt/format.h>

#include <cstdint>
#include <functional>

namespace corvane {
namespace {

constexpr std::uint16_t kDirectory = 0x02;
constexpr std::uint16_t kCompressed = 0x01 | 0x04;  // zlib or zstd: never written by the pack tool
constexpr int kMaxDepth = 32;

// Reads big-endian numbers, so the bytes 0, 0, 1, 2 give 258. A read past the end gives 0 and
// leaves ok false from then on, so a caller can do several reads and test once.
struct Reader {
  std::string_view data;
  bool ok = true;

  std::uint32_t U32(std::size_t at) {
    // The second test catches an offset so large that the sum wraps round.
    if (at + 4 > data.size() || at + 4 < at) return Fail();
    auto b = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
  }
  std::uint16_t U16(std::size_t at) {
    if (at + 2 > data.size() || at + 2 < at) return static_cast<std::uint16_t>(Fail());
    auto b = [&](std::size_t i) {
      return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at + i]));
    };
    return static_cast<std::uint16_t>((b(0) << 8) | b(1));
  }
  std::uint32_t Fail() {
    ok = false;
    return 0;
  }
};

}  // namespace

std::optional<BundleArchive> BundleArchive::Open(std::shared_ptr<const FileBytes> file, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<BundleArchive> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!file) return fail("no bytes");
  const std::string_view bytes = file->View();
  Reader r{bytes};
  // Twenty bytes hold the four-byte mark and the four numbers read next, so those reads cannot
  // fail.
  if (bytes.size() < 20 || bytes.substr(0, 4) != "qres") return fail("not a bundle archive");
  std::uint32_t version = r.U32(4);
  if (version < 1 || version > 3) return fail(fmt::format("unknown archive version {}", version));
  const std::size_t tree = r.U32(8), data = r.U32(12), names = r.U32(16);
  // The fields used below lie in the first 14 bytes of a node, so the version only changes the
  // step: node 3 starts 66 bytes into the tree from version 2 on, 42 before.
  const std::size_t nodeSize = version >= 2 ? 22 : 14;

  BundleArchive archive;
  archive.bytes_ = file;

  auto nameAt = [&](std::size_t offset) {
    std::size_t at = names + offset;
    std::uint16_t length = r.U16(at);
    std::string name;
    for (std::size_t i = 0; i < length && r.ok; ++i) {
      // A name is a 2-byte length, 4 bytes that are skipped here, then 2 bytes for each code unit.
      std::uint16_t unit = r.U16(at + 6 + 2 * i);
      // Bundle file names are plain ASCII; anything else is kept as UTF-8 of the code unit.
      if (unit < 0x80) {
        name.push_back(static_cast<char>(unit));
      } else if (unit < 0x800) {
        name.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        name.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
      } else {
        name.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        name.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        name.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
      }
    }
    return name;
  };

  std::string problem;
  std::function<void(std::uint32_t, const std::string&, int)> walk =
      [&](std::uint32_t node, const std::string& prefix, int depth) {
        if (depth > kMaxDepth) return void(problem = "folders nested too deep");
        std::size_t at = tree + static_cast<std::size_t>(node) * nodeSize;
        if (at + nodeSize > bytes.size()) return void(problem = "file table is cut short");
        std::uint16_t flags = r.U16(at + 4);
        // The root gets an empty name, which keeps paths free of a leading slash.
        std::string name = node == 0 ? std::string() : nameAt(r.U32(at));
        if (!r.ok) return;
        std::string path = prefix.empty() ? name : prefix + "/" + name;
        if (flags & kDirectory) {
          std::uint32_t count = r.U32(at + 6), first = r.U32(at + 10);
          // Children must lie after their folder in the table, so a damaged one cannot lead the
          // walk round in a circle.
          if (first <= node && count > 0) return void(problem = "folder points backwards");
          for (std::uint32_t i = 0; i < count && r.ok && problem.empty(); ++i)
            walk(first + i, path, depth + 1);
          return;
        }
        if (flags & kCompressed) return void(problem = fmt::format("{} is compressed", path));
        std::size_t offset = data + r.U32(at + 10);
        std::size_t size = r.U32(offset);
        if (!r.ok || offset + 4 + size > bytes.size())
          return void(problem = fmt::format("{} is cut short", path));
        // Contents follow their own 4-byte size: a size of 50 read at offset 100 is stored as
        // offset 104 and ends at 154.
        archive.files_[path] = {offset + 4, size};
      };
  walk(0, "", 0);
  if (!r.ok) return fail("archive is cut short");
  if (!problem.empty()) return fail(problem);
  return archive;
}

std::optional<std::string_view> BundleArchive::File(std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  // A view into the shared bytes, not a copy; Open has already checked the range.
  return bytes_->View().substr(it->second.offset, it->second.size);
}

std::vector<std::string> BundleArchive::Paths() const {
  std::vector<std::string> out;
  for (const auto& [path, entry] : files_) out.push_back(path);
  return out;
}

}  // namespace corvane
