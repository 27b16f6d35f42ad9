// The content pipeline's one program: turns sources into what bundles hold, packs bundles, signs the
// manifest, and draws previews for authors.
#include "audio_steps.h"
#include "engine/bundles/model.h"
#include "model_baker.h"
#include "packing.h"
#include "pictures.h"
#include "source_json.h"

#include <QGuiApplication>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::pack {
namespace {

constexpr const char* kUsage = R"(usage: corvane-pack COMMAND ...
  model SOURCE.json OUT.mesh          bake a model of coloured solids
  level SOURCE.json OUT.json          check level data
  svg SOURCE.svg OUT [--png WxH]      check a picture (and draw it to a PNG)
  abc SOURCE.abc OUT.ogg              render a tune
  sox SOURCE.sox OUT.ogg              render a sound recipe
  bundle LIST OUT.rcc                 pack one bundle
  manifest LIST KNOWN KEY FOLDER      write the asset server's folder and its signed manifest
  preview SOURCE.json|BAKED.mesh OUT.png [--size N] [--yaw DEG] [--pitch DEG]
                                      draw a model as a picture
)";

// Reads in binary, so the decoder and the packers get the bytes unchanged.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(fmt::format("{}: cannot be read", path));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes beside the target and then renames, so an interrupted run does not leave a half-written
// file under the final name. The inner block closes the stream first, which flushes it before the
// rename.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw SourceError(path + ": cannot be written");
  }
  std::filesystem::rename(temp, path);
}

// Chooses by the file's ending: ".mesh" is decoded as a baked model, and anything else is read as
// JSON source and baked on the spot.
Model LoadModel(const std::string& file) {
  std::string bytes = ReadAll(file);
  if (file.ends_with(".mesh")) {
    std::string why;
    auto model = DecodeModel(bytes, &why);
    if (!model) throw SourceError(file + ": " + why);
    return *model;
  }
  return BakeModel(SourceJson(file, bytes));
}

/// Qt's painting needs an application object; the pack tool never opens a window.
std::unique_ptr<QGuiApplication> PaintingApplication(int& argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Carries out one command. Wrong usage returns 2 here, while failures travel as exceptions to
// main, which returns 1.
int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    fmt::print(stderr, "{}", kUsage);
    return 2;
  }
  const std::string command = args[0];
  // Counts the arguments after the command's name, which is args[0]; "need(2)" therefore asks for
  // three entries. Further ones are not refused.
  auto need = [&](std::size_t n) {
    if (args.size() < n + 1) throw std::invalid_argument(fmt::format("{} needs {} arguments", command, n));
  };
  if (command == "model") {
    need(2);
    WriteAll(args[2], EncodeModel(LoadModel(args[1])));
  } else if (command == "level") {
    need(2);
    SourceJson level(args[1], ReadAll(args[1]));
    // Only the outermost kind is checked; the level is then written back in compact form, without
    // the source's spacing.
    if (!level.Root().is_object() && !level.Root().is_array())
      level.Fail("", "a level is an object or a list");
    WriteAll(args[2], level.Root().dump() + "\n");
  } else if (command == "svg") {
    need(2);
    auto app = PaintingApplication(argc, argv);
    // The option is recognised only straight after the two file names; otherwise the size stays
    // empty.
    std::string size = args.size() >= 5 && args[3] == "--png" ? args[4] : "";
    CheckPicture(args[1], args[2], size);
  } else if (command == "abc") {
    need(2);
    RenderTune(args[1], args[2]);
  } else if (command == "sox") {
    need(2);
    RenderSound(args[1], args[2]);
  } else if (command == "bundle") {
    need(2);
    PackBundle(args[1], args[2]);
  } else if (command == "manifest") {
    need(4);
    WriteManifest(args[1], args[2], args[3], args[4]);
  } else if (command == "preview") {
    need(2);
    int size = 512;
    float yaw = 35, pitch = 25;
    // Options are read as pairs of name and value after the two file names, so i stands on a name
    // at each step.
    for (std::size_t i = 3; i + 1 < args.size(); i += 2) {
      if (args[i] == "--size")
        size = std::stoi(args[i + 1]);
      else if (args[i] == "--yaw")
        yaw = std::stof(args[i + 1]);
      else if (args[i] == "--pitch")
        pitch = std::stof(args[i + 1]);
      else
        throw std::invalid_argument("unknown option " + args[i]);
    }
    if (size < 16 || size > 4096) throw std::invalid_argument("--size must be between 16 and 4096");
    Model model = LoadModel(args[1]);
    // The model is loaded first, so a faulty source is reported before Qt starts. The application
    // object has to live until the drawing is done.
    auto app = PaintingApplication(argc, argv);
    DrawPreview(model, args[2], size, yaw, pitch);
    fmt::print("{}\n", args[2]);
  } else {
    fmt::print(stderr, "unknown command \"{}\"\n{}", command, kUsage);
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace corvane::pack

// A SourceError already begins with the file it concerns and is printed as it stands, in the form
// editors can follow; other exceptions get "error:" in front.
int main(int argc, char** argv) {
  try {
    return corvane::pack::Main(argc, argv);
  } catch (const corvane::pack::SourceError& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
  }
  return 1;
}
