// Commands for measuring and for pictures: scenes by name, benchmarks, contact sheets.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "driver/session.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "minigame/registry.h"
#include "platform/render/world_renderer.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

namespace corvane::drive {
namespace {

/// Frames drawn to time the picture; enough to even out the first one's shader work.
constexpr int kDrawnFrames = 60;
/// Pictures across a contact sheet, and the width of each.
constexpr int kSheetColumns = 4;
constexpr int kSheetCellWidth = 300;

const Registration scenes("scenes", "scenes               print the registered scenes",
                          [](Session& s, const auto&) {
                            for (const std::string& name : s.GetEngine().SceneNames())
                              s.Out() << name << "\n";
                          });

const Registration scene("scene", "scene NAME           open a registered scene and wait until it runs",
                         [](Session& s, const std::vector<std::string>& a) {
                           Expect(a, 1, "scene NAME");
                           if (!s.GetEngine().HasScene(a[0]))
                             throw Failure(fmt::format("no scene \"{}\"", a[0]));
                           auto load = s.GetEngine().LoadScene(a[0]);
                           if (!s.Until([&] { return load->IsDone(); }, 10))
                             throw Failure("the scene did not load");
                           s.Frames(1);
                         });

const Registration games("games", "games                print the built games, an id and a name a line",
                         [](Session& s, const auto&) {
                           InstallMiniGames(s.GetEngine());
                           if (const auto* registry = s.GetEngine().GetService<GameRegistry>())
                             for (const GameEntry& game : registry->All())
                               s.Out() << game.id << " " << game.enumName << "\n";
                         });

const Registration commands("commands", "commands             print the names of the commands",
                            [](Session& s, const auto&) {
                              for (const auto& [name, usage] : CommandUsages()) s.Out() << name << "\n";
                            });

const Registration measure(
    "measure", "measure              start timing the engine's frames (load_ms: the previous command)",
    [](Session& s, const auto&) {
      s.SetMeasuring(true);
      s.measureLoadMilliseconds = s.previousCommandMilliseconds;
    });

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// Resident memory now, from the kernel's page count.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const Registration memory("memory",
                          "memory NAME          print one JSON line of the memory and the objects in use now",
                          [](Session& s, const std::vector<std::string>& a) {
                            Expect(a, 1, "memory NAME");
                            s.Out() << fmt::format(
                                "{{\"memory\": \"{}\", \"resident_mb\": {:.1f}, \"objects\": {}}}\n", a[0],
                                ResidentMegabytes(), s.GetEngine().ObjectCount());
                          });

const Registration report(
    "report", "report NAME          print one JSON line of what was measured since \"measure\"",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "report NAME");
      s.SetMeasuring(false);
      std::vector<double> steps = s.StepMilliseconds();
      double mean = 0, p99 = 0;
      if (!steps.empty()) {
        for (double v : steps) mean += v;
        mean /= static_cast<double>(steps.size());
        std::sort(steps.begin(), steps.end());
        p99 = steps[std::min(steps.size() - 1, static_cast<size_t>(std::ceil(0.99 * steps.size())) - 1)];
      }
      double frame = s.DrawMilliseconds(kDrawnFrames);
      int batches = s.App().Renderer() ? s.App().Renderer()->Stats().batches : 0;
      int instances = s.App().Renderer() ? s.App().Renderer()->Stats().instances : 0;
      // The level the picture was drawn at, as the renderer has it (the display's without a window).
      const auto* display = s.GetEngine().GetService<DisplayPort>();
      const int quality = s.App().Renderer() ? s.App().Renderer()->QualityLevel()
                          : display          ? display->QualityLevel()
                                             : 0;
      s.Out() << fmt::format(
          "{{\"game\": \"{}\", \"quality\": {}, \"step_mean_ms\": {:.4f}, \"step_p99_ms\": {:.4f}, "
          "\"frame_ms\": {:.2f}, \"batches\": {}, \"instances\": {}, \"load_ms\": {:.1f}, \"peak_mb\": "
          "{:.1f}}}\n",
          a[0], quality, mean, p99, frame, batches, instances, s.measureLoadMilliseconds, PeakMegabytes());
    });

const Registration sheet("sheet", "sheet OUT IN...      lay pictures out on one contact sheet",
                         [](Session& s, const std::vector<std::string>& a) {
                           Expect(a, 2, "sheet OUT IN...");
                           std::vector<QImage> images;
                           std::vector<QString> labels;
                           for (size_t i = 1; i < a.size(); ++i) {
                             QImage image(QString::fromStdString(a[i]));
                             if (image.isNull()) throw Failure(fmt::format("cannot read {}", a[i]));
                             images.push_back(image.scaledToWidth(kSheetCellWidth, Qt::SmoothTransformation));
                             labels.push_back(QFileInfo(QString::fromStdString(a[i])).baseName());
                           }
                           constexpr int kLabel = 22, kGap = 8;
                           int cellHeight = 0;
                           for (const QImage& image : images)
                             cellHeight = std::max(cellHeight, image.height());
                           int columns = std::min<int>(kSheetColumns, static_cast<int>(images.size()));
                           int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
                           QImage out(columns * (kSheetCellWidth + kGap) + kGap,
                                      rows * (cellHeight + kLabel + kGap) + kGap, QImage::Format_RGB32);
                           out.fill(QColor(0x0E, 0x14, 0x20));
                           QPainter painter(&out);
                           painter.setPen(QColor(0xF4, 0xF7, 0xFB));
                           for (size_t i = 0; i < images.size(); ++i) {
                             int x = kGap + static_cast<int>(i % columns) * (kSheetCellWidth + kGap);
                             int y = kGap + static_cast<int>(i / columns) * (cellHeight + kLabel + kGap);
                             painter.drawImage(x, y, images[i]);
                             painter.drawText(QRect(x, y + cellHeight, kSheetCellWidth, kLabel),
                                              Qt::AlignCenter, labels[i]);
                           }
                           painter.end();
                           if (!out.save(QString::fromStdString(a[0]), "PNG"))
                             throw Failure(fmt::format("could not save {}", a[0]));
                           s.Out() << "saved " << a[0] << "\n";
                         });

}  // namespace
}  // namespace corvane::drive
