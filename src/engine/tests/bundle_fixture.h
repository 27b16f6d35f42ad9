/*
 * Gives bundle tests real archives built by the resource compiler, an HTTP port that answers from
 * a table and a file port held in a map. A test serves packed bytes under an address, requests
 * only queue up, and Deliver then hands out the replies. The tables are public, so a test can
 * change or damage entries between two steps.
 */
#pragma once

#include "engine/bundles/crypto.h"
#include "engine/bundles/manifest.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

/// Packs files into a bundle archive with the platform's resource compiler, as the pack tool does.
inline std::string PackArchive(const std::map<std::string, std::string>& files, int formatVersion = 1) {
  namespace fs = std::filesystem;
  static int counter = 0;
  // The process id keeps test programs that run side by side apart, and the counter does so for
  // calls within one program.
  fs::path dir = fs::temp_directory_path() /
                 ("corvane-archive-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  std::ostringstream qrc;
  qrc << "<RCC><qresource prefix=\"/\">";
  int n = 0;
  for (const auto& [name, bytes] : files) {
    // Files lie on disk under plain numbers while the alias carries their path in the archive, so
    // "a/b/c.txt" may be f0 and needs no subfolders.
    std::string disk = "f" + std::to_string(n++);
    std::ofstream(dir / disk, std::ios::binary) << bytes;
    qrc << "<file alias=\"" << name << "\">" << disk << "</file>";
  }
  qrc << "</qresource></RCC>";
  std::ofstream(dir / "b.qrc") << qrc.str();
  std::string command = "cd '" + dir.string() +
                        "' && /usr/lib/qt6/libexec/rcc --binary --no-compress --format-version " +
                        std::to_string(formatVersion) + " b.qrc -o b.rcc";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(dir / "b.rcc", std::ios::binary);
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return out;
}

/// Answers requests from a table of addresses; replies wait for Deliver, as on the phone.
class FakeHttp : public HttpPort {
 public:
  std::map<std::string, HttpResponse> routes;
  std::vector<std::string> requested;

  void Send(HttpRequest request, Callback done) override {
    requested.push_back(request.url);
    auto it = routes.find(request.url);
    // The reply is chosen when the request is sent, so a route changed later affects later
    // requests only. An address without a route gets status 0.
    HttpResponse response = it != routes.end() ? it->second : HttpResponse{0, "", {}, "unreachable"};
    queue_.emplace_back(std::move(response), std::move(done));
  }
  void Deliver() override {
    // The queue is taken out first because a callback may call Send; what it adds waits for the
    // next Deliver.
    auto queue = std::exchange(queue_, {});
    for (auto& [response, done] : queue) done(response);
  }
  int Count(const std::string& url) const {
    int n = 0;
    for (const auto& u : requested) n += u == url;
    return n;
  }
  void Serve(const std::string& url, std::string body) {
    routes[url] = HttpResponse{200, std::move(body), {}, ""};
  }

 private:
  std::deque<std::pair<HttpResponse, Callback>> queue_;
};

/// Files in memory.
class MemoryFiles : public FilePort {
 public:
  std::map<std::string, std::string, std::less<>> files;
  mutable int lists = 0;  // folders listed

  std::optional<std::string> Read(std::string_view path) const override {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Write(std::string_view path, std::string_view bytes) override {
    files[std::string(path)] = std::string(bytes);
    return true;
  }
  bool Exists(std::string_view path) const override { return files.count(path) > 0; }
  bool Remove(std::string_view path) override {
    auto it = files.find(path);
    if (it == files.end()) return false;
    files.erase(it);
    return true;
  }
  bool Rename(std::string_view from, std::string_view to) override {
    // Read gives a copy, so the bytes outlive the removal, and renaming a path to itself keeps its
    // contents.
    auto bytes = Read(from);
    if (!bytes) return false;
    Remove(from);
    return Write(to, *bytes);
  }
  std::vector<std::string> List(std::string_view folder) const override {
    // As a folder lists: its files and the names of its subfolders, once each.
    ++lists;
    std::vector<std::string> out;
    // The slash keeps a sibling such as "cache2/x" out of a listing of "cache".
    std::string prefix = std::string(folder) + "/";
    for (const auto& [path, bytes] : files) {
      if (path.rfind(prefix, 0) != 0) continue;
      std::string name = path.substr(prefix.size());
      name = name.substr(0, name.find('/'));
      // The map is sorted, so paths under one subfolder are neighbours and a look at the last name
      // suffices: "videos/a" and "videos/b" give "videos" once.
      if (out.empty() || out.back() != name) out.push_back(name);
    }
    return out;
  }
  std::string AbsolutePath(std::string_view path) const override { return "/memory/" + std::string(path); }
};

}  // namespace corvane::testing
