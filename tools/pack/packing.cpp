/*
 * Turns list files into packed bundles, and packed bundles into the folder an asset server hands
 * out. PackBundle checks a list line by line, gathers a JSON index and the files to include, and
 * leaves the resource compiler run to Pack. WriteManifest works on bundles already packed to disk,
 * so it comes second: it reads the key and both lists, checks the dependencies, and only then
 * writes to the output folder. There it hashes and copies the bundles, signs the manifest and
 * removes what is left over.
 */
#include "packing.h"

#include "audio_steps.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/crypto.h"
#include "engine/bundles/manifest.h"
#include "process.h"
#include "source_json.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace corvane::pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kResourceCompiler = "/usr/lib/qt6/libexec/rcc";
// Each name serves twice: as the platform's folder and as the name of the manifest file inside it.
constexpr const char* kPlatforms[] = {"Android", "iOS"};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(fmt::format("{}: cannot be read", path));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that already holds these bytes is left alone and keeps its modification time. Otherwise
// the bytes go to a temporary file beside it, which the rename puts in place, so the old content
// stays until the new file is written.
void WriteIfChanged(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size() && ReadAll(path.string()) == bytes)
    return;
  fs::create_directories(path.parent_path());
  fs::path temp = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so buffered bytes have reached the file
    // by then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw SourceError(path.string() + ": cannot be written");
  }
  fs::rename(temp, path);
}

// Looks at each input character once, so the "&" of an entity it has just written is not escaped
// again: "Squat&Box" becomes "Squat&amp;Box".
std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out.push_back(c);
  }
  return out;
}

/// Packs files (name in the bundle -> file on disk) into a resource file. The oldest format of the file
/// holds no modification times, so the same contents always pack to the same bytes and the same hash.
void Pack(const std::vector<std::pair<std::string, std::string>>& diskFiles, const std::string& index,
          const std::string& outFile) {
  // Cleared first because a failed run throws before the cleanup at the end and leaves its work
  // folder behind.
  fs::path work = outFile + ".work";
  fs::remove_all(work);
  fs::create_directories(work);
  WriteIfChanged(work / "index.json", index);
  std::string qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
  qrc += fmt::format("<file alias=\"index.json\">{}</file>\n", XmlEscape((work / "index.json").string()));
  for (const auto& [name, disk] : diskFiles)
    qrc += fmt::format("<file alias=\"{}\">{}</file>\n", XmlEscape(name), XmlEscape(disk));
  qrc += "</qresource></RCC>\n";
  WriteIfChanged(work / "bundle.qrc", qrc);
  // The compiler writes to a temporary name, so a failure leaves an earlier bundle at outFile
  // untouched.
  ProcessResult r = Run({kResourceCompiler, "--binary", "--no-compress", "--format-version", "1",
                         (work / "bundle.qrc").string(), "-o", outFile + ".tmp"});
  if (r.status != 0)
    throw SourceError(fmt::format("{}: the resource compiler failed: {}", outFile, r.output));
  fs::rename(outFile + ".tmp", outFile);
  fs::remove_all(work);
}

bool ValidName(const std::string& name) {
  // "&" is allowed (the exercise "Squat&Box"): names are escaped in the resource list.
  return !name.empty() && name.find_first_of("/\\ \"<>") == std::string::npos && name != "." && name != "..";
}

}  // namespace

void PackBundle(const std::string& listFile, const std::string& outFile) {
  std::istringstream list(ReadAll(listFile));
  std::string path;
  // The ordered kind of JSON keeps keys in the order they are added, which keeps the index text,
  // and with it the bundle's hash, the same for the same list.
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  std::vector<std::pair<std::string, std::string>> files;
  std::set<std::string> names, fileNames;
  std::string line;
  for (int number = 1; std::getline(list, line); ++number) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    // Throws every time, so the code after a failed check can rely on the check.
    auto fail = [&](const std::string& why) {
      throw SourceError(fmt::format("{}:{}: {}", listFile, number, why));
    };
    if (word.empty()) continue;
    if (word == "path") {
      words >> path;
      if (!IsValidBundlePath(path)) fail(fmt::format("\"{}\" is not a bundle path", path));
    } else if (word == "template") {
      std::string name;
      words >> name;
      // The key joins kind and name, so a template and an object of another kind may share a name,
      // but two of one kind may not.
      if (!ValidName(name) || !names.insert("template:" + name).second)
        fail("template \"" + name + "\" is bad or twice");
      objects.push_back({{"name", name}, {"kind", "template"}});
    } else if (word == "object" || word == "file") {
      std::string kind, name, file, disk;
      if (word == "object") words >> kind >> name;
      words >> file >> disk;
      if (!fs::exists(disk)) fail(fmt::format("{} does not exist", disk));
      // One set covers "object" and "file" lines, since both put their file into the same bundle
      // under this name.
      if (!fileNames.insert(file).second) fail(fmt::format("two files are named {}", file));
      files.emplace_back(file, disk);
      // A plain file is packed but gets no entry in the index.
      if (word == "file") continue;
      auto parsed = ParseAssetKind(kind);
      if (!parsed || !ValidName(name) || !names.insert(kind + ":" + name).second)
        fail(fmt::format("{} \"{}\" is bad or named twice", kind, name));
      nlohmann::ordered_json object{{"name", name}, {"kind", kind}, {"file", file}};
      if (*parsed == AssetKind::AudioClip) object["length"] = AudioLength(disk);
      objects.push_back(std::move(object));
    } else {
      fail("unknown line \"" + word + "\"");
    }
  }
  // Checked only after the last line because the path may stand anywhere in the list.
  if (path.empty()) throw SourceError(listFile + ": the list names no bundle path");
  nlohmann::ordered_json index{{"bundle", path}, {"objects", objects}};
  Pack(files, index.dump(1) + "\n", outFile);
}

void WriteManifest(const std::string& listFile, const std::string& knownFile,
                   const std::string& secretKeyFile, const std::string& outFolder) {
  std::string secretHex = ReadAll(secretKeyFile), secretBytes;
  SecretKey secret{};
  // 128 hex digits give 64 bytes; whatever follows them, such as a line end, is ignored. The size
  // check must pass before the copy into the fixed-size key.
  if (!FromHex(secretHex.substr(0, 128), secretBytes) || secretBytes.size() != secret.size())
    throw SourceError(secretKeyFile + ": the signing key is damaged");
  std::copy(secretBytes.begin(), secretBytes.end(), secret.begin());

  BundleManifest manifest;
  std::map<std::string, std::string> packedFiles;  // path -> rcc on disk
  std::istringstream list(ReadAll(listFile));
  std::string line;
  for (int number = 1; std::getline(list, line); ++number) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "version") {
      words >> manifest.version;
    } else if (word == "bundle") {
      std::string path, file;
      BundleEntry entry;
      words >> path >> entry.version >> file;
      for (std::string dep; words >> dep;) entry.dependencies.push_back(dep);
      packedFiles[path] = file;
      manifest.bundles[path] = std::move(entry);
    }
  }

  // Every bundle the app may ask for is listed, packed or not.
  std::istringstream known(ReadAll(knownFile));
  std::vector<std::string> placeholders;
  for (int number = 1; std::getline(known, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string path;
    if (!(words >> path)) continue;
    if (!IsValidBundlePath(path))
      throw SourceError(fmt::format("{}:{}: \"{}\" is not a bundle path", knownFile, number, path));
    // A packed bundle keeps its entry. A path listed twice becomes a placeholder once, since the
    // first time adds it to the manifest.
    if (!manifest.bundles.count(path)) {
      manifest.bundles[path] = BundleEntry{};
      placeholders.push_back(path);
    }
  }

  // Runs after the known paths are added, so a dependency on a placeholder passes. It must come
  // before the walk below, whose lookup with [] would add a missing bundle to the map.
  for (const auto& [path, entry] : manifest.bundles)
    for (const std::string& dep : entry.dependencies)
      if (!manifest.Find(dep))
        throw SourceError(fmt::format("bundle {} depends on {}, which nothing packs", path, dep));
  // Depth-first search for cycles: onPath holds the chain being followed, done the bundles already
  // cleared. If A needs B and B needs A, the second visit to A finds it on the chain and throws.
  // If B and C both need D, the second visit to D returns at once.
  std::set<std::string> done, onPath;
  std::function<void(const std::string&)> visit = [&](const std::string& p) {
    if (done.count(p)) return;
    if (!onPath.insert(p).second) throw SourceError(fmt::format("bundle {} depends on itself", p));
    for (const std::string& dep : manifest.bundles[p].dependencies) visit(dep);
    onPath.erase(p);
    done.insert(p);
  };
  for (const auto& [path, entry] : manifest.bundles) visit(path);

  fs::path out(outFolder);
  std::string empty;
  // One empty bundle is packed and its bytes serve for all placeholders.
  if (!placeholders.empty()) {
    std::string emptyFile = (out / ".empty.rcc").string();
    fs::create_directories(out);
    Pack({}, "{\"bundle\":\"\",\"objects\":[]}\n", emptyFile);
    empty = ReadAll(emptyFile);
    fs::remove(emptyFile);
  }
  std::set<fs::path> keep;
  for (auto& [path, entry] : manifest.bundles) {
    std::string bytes = packedFiles.count(path) ? ReadAll(packedFiles[path]) : empty;
    // Hash and size come from the same bytes that are written below for both platforms.
    entry.sha256 = Sha256Hex(bytes);
    entry.size = bytes.size();
    for (const char* platform : kPlatforms) {
      fs::path target = out / platform / path;
      WriteIfChanged(target, bytes);
      keep.insert(target);
    }
  }
  // Must follow the loop above, which fills in the hashes and sizes the signature covers.
  const std::string signedManifest = manifest.Signed(secret);
  for (const char* platform : kPlatforms) {
    fs::path target = out / platform / platform;
    WriteIfChanged(target, signedManifest);
    // Without this the cleanup below would delete the new manifest.
    keep.insert(target);
  }
  // Bundles that are no longer built leave the server's folder.
  std::vector<fs::path> stale;
  for (const char* platform : kPlatforms)
    for (const auto& item : fs::recursive_directory_iterator(out / platform))
      if (item.is_regular_file() && !keep.count(item.path())) stale.push_back(item.path());
  // Deleted after the walk, not during it, as changing a folder while iterating over it gives
  // unspecified results. Only files go; emptied folders stay.
  for (const fs::path& file : stale) fs::remove(file);
  fmt::print("{} bundles ({} empty) in {}\n", manifest.bundles.size(), placeholders.size(), outFolder);
}

}  // namespace corvane::pack
