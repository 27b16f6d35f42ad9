// Commands that look at the pictures the app wrote: a shared card or a profile photo, as a developer
// opening the data folder would.

#include "driver/drive.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <filesystem>

namespace corvane::drive {
namespace {

/// The file of the data folder that a name stands for; one "*" in its last part matches any text
/// (the profile photo is named after the user's id).
std::filesystem::path Resolve(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  fs::path path = fs::path(folder) / name;
  const std::string leaf = path.filename().string();
  const size_t star = leaf.find('*');
  if (star == std::string::npos) return path;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
    const std::string candidate = entry.path().filename().string();
    if (candidate.size() >= leaf.size() - 1 && candidate.starts_with(leaf.substr(0, star)) &&
        candidate.ends_with(leaf.substr(star + 1)))
      return entry.path();
  }
  return path;
}

const Registration stored("stored",
                          "stored FILE          print the size of a picture the app wrote, and \"round\" "
                          "when its corners are clear",
                          [](Session& s, const std::vector<std::string>& a) {
                            Expect(a, 1, "stored FILE");
                            const std::filesystem::path path = Resolve(s.DataFolder(), Rest(a, 0));
                            QImage image(QString::fromStdString(path.string()));
                            if (image.isNull()) throw Failure("no picture at " + Rest(a, 0));
                            const bool clearCorner =
                                image.hasAlphaChannel() && qAlpha(image.pixel(0, 0)) == 0;
                            s.Out() << image.width() << "x" << image.height()
                                    << (clearCorner ? " round" : " square") << "\n";
                          });

}  // namespace
}  // namespace corvane::drive
