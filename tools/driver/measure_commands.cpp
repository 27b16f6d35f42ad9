// Commands for measuring and for pictures: scenes by name, benchmarks, contact sheets.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "core/corvane_helper.h"
#include "core/navigation.h"
#include "driver/app_steps.h"
#include "driver/paced_ports.h"
#include "driver/session.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "minigame/registry.h"
#include "minigame/timer.h"
#include "platform/render/world_renderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>

namespace corvane::drive {
namespace {

/// Frames drawn to time the picture; enough to even out the first one's shader work.
constexpr int kDrawnFrames = 60;
/// The longest that "measure" waits, in engine time, for a game's run to begin.
constexpr double kRunBeginsSeconds = 30;
/// The longest that a screen's measured opening waits for what the screen before it still loads.
constexpr double kSettleBeforeOpenSeconds = 30;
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

const Registration games(
    "games",
    "games                print the built games: an id, a name and the title the player sees, a line",
    [](Session& s, const auto&) {
      InstallMiniGames(s.GetEngine());
      if (const auto* registry = s.GetEngine().GetService<GameRegistry>())
        for (const GameEntry& game : registry->All())
          s.Out() << game.id << " " << game.enumName << " "
                  << CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(game.id)) << "\n";
    });

const Registration commands("commands", "commands             print the names of the commands",
                            [](Session& s, const auto&) {
                              for (const auto& [name, usage] : CommandUsages()) s.Out() << name << "\n";
                            });

/// Whether the run of the game on show has begun: its clock runs. Empty where no run clock exists (a
/// showcase scene).
std::optional<bool> RunBegun(const Engine& engine) {
  const std::vector<TimerController*> clocks = engine.FindComponents<TimerController>(true);
  if (clocks.empty()) return std::nullopt;
  return std::any_of(clocks.begin(), clocks.end(), [](const TimerController* c) { return c->IsPlaying(); });
}

/// Whether the scene still fetches what it is built from: a reply on its way, or a bundle being read,
/// checked or handed over.
bool Fetching(Session& s) {
  if (const auto* bundles = s.GetEngine().GetSystem<BundleManager>(); bundles && bundles->Busy()) return true;
  try {
    return s.Network().InFlight() > 0;
  } catch (const Failure&) {
    return false;  // a run without a network of its own
  }
}

const Registration measure(
    "measure",
    "measure              start timing the engine's frames once the game's run has begun (its clock\n"
    "                    runs) and its scene has all it fetches; at once in a scene without a run clock\n"
    "                    (load_ms: the previous command); prints the engine seconds it waited",
    [](Session& s, const auto&) {
      s.measureLoadMilliseconds = s.previousCommandMilliseconds;
      // Play is what is measured: the frames that count the player in, and those that fetch, check and
      // build the scene's parts, belong to the scene's load, which has a budget of its own.
      const Engine& engine = s.GetEngine();
      const double from = engine.Time();
      if (RunBegun(engine).has_value()) {
        auto playing = [&] { return RunBegun(engine).value_or(true) && !Fetching(s); };
        if (!s.Until(playing, kRunBeginsSeconds))
          throw Failure(fmt::format("the run did not begin within {} s", kRunBeginsSeconds));
        // What the last delivery built starts in the frame after it.
        s.Frames(1);
      }
      s.SetMeasuring(true);
      s.Out() << fmt::format("measuring after {:.2f} s\n", engine.Time() - from);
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

/// How long a screen takes to open: from the navigation to it to the end of its first picture (to the
/// screen on top, headless). The first opening of a screen reads its layout; later ones come from the
/// cache that keeps it.
const Registration openTime(
    "opentime",
    "opentime SCREEN      open a screen by name and print one JSON line of the wall-clock milliseconds\n"
    "                    to its first picture (open_ms)",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "opentime SCREEN");
      const std::optional<GameScreen> screen = ScreenNamed(a[0]);
      if (!screen) throw Failure("no screen is called " + a[0]);
      // What the screen before it still waits for (a video library's thumbnails) is let in first: the
      // drive answers requests one at a time, in order, so they would hold up this screen's frames.
      // A screen still being built on top (a message that the one before put up) would have the
      // navigation dropped, as the app drops a tap that comes too soon; it is waited for too.
      ScreenNavigationController& navigator = ScreenNavigationController::GetSharedInstance();
      std::any arguments = OpeningArguments(s, *screen);
      auto topBuilt = [&] { return navigator.Stack().empty() || !navigator.Stack().back().building; };
      s.UntilReal([&] { return s.Loading().empty() && topBuilt(); }, kSettleBeforeOpenSeconds);
      QElapsedTimer clock;
      clock.start();
      navigator.Navigate(*screen, std::move(arguments));
      // Open once it is built, also under a message that the screen before left on top of it.
      auto opened = [&] {
        const std::vector<ScreenInfo>& stack = navigator.Stack();
        return std::any_of(stack.begin(), stack.end(), [&](const ScreenInfo& e) {
          return e.Screen == *screen && !e.building && e.ScreenObject.Get() &&
                 !e.ScreenObject.Get()->IsDestroyed();
        });
      };
      // A screen that needs what another screen hands it may not open alone; the run goes on. What a
      // screen asks of the service is not waited for: its first picture shows it loading.
      if (!opened() && !s.UntilReal(opened, 10)) {
        s.Out() << fmt::format("{{\"screen\": \"{}\", \"error\": \"did not open\"}}\n", a[0]);
        return;
      }
      s.DrawNowMilliseconds();
      s.Out() << fmt::format("{{\"screen\": \"{}\", \"open_ms\": {:.1f}}}\n", a[0],
                             static_cast<double>(clock.nsecsElapsed()) / 1e6);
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

/// One picture of a contact sheet, with its label, cut or fitted to its cell.
struct SheetCell {
  QImage image;
  QString label;
};

/// A picture made to fill a cell of w x h: whole (fit, the cell's backdrop round it) or its middle (cut).
QImage IntoCell(const QImage& image, int w, int h, bool fit) {
  if (fit) return image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  const QImage filled = image.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  return filled.copy((filled.width() - w) / 2, (filled.height() - h) / 2, w, h);
}

/// A run of sheet cells of one size, `columns` across.
struct SheetBlock {
  std::vector<SheetCell> cells;
  int columns = 1, w = 0, h = 0;
  int Rows() const { return (static_cast<int>(cells.size()) + columns - 1) / columns; }
};

/// The pictures of a list file (a path, a tab and a label a line) on one sheet, each fitted or cut to
/// one cell size; or (shape) each in a cell of its own shape: upright pictures in cells of W x H, then
/// those wider than tall in cells of that shape turned, as many across as fill the same width, so that
/// a game played upright and one played turned both show whole.
const Registration contact(
    "contact",
    "contact OUT LIST COLUMNS W H fit|cut|shape   lay the pictures LIST names (path TAB label a line)\n"
    "                    out on one contact sheet, in cells of W x H: each whole (fit), its middle filling\n"
    "                    the cell (cut), or in a cell of its own shape, upright ones first (shape)",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 6, "contact OUT LIST COLUMNS W H fit|cut|shape");
      const int columns = static_cast<int>(Number(a, 2, "COLUMNS"));
      const int w = static_cast<int>(Number(a, 3, "W")), h = static_cast<int>(Number(a, 4, "H"));
      if (columns < 1 || w < 40 || h < 40)
        throw Failure("a sheet has a column or more of cells of 40 points or more");
      const std::string& mode = a[5];
      if (mode != "fit" && mode != "cut" && mode != "shape") throw Failure("the cells are fit, cut or shape");
      QFile list(QString::fromStdString(a[1]));
      if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) throw Failure("cannot read " + a[1]);
      std::vector<std::pair<QImage, QString>> pictures;
      QTextStream in(&list);
      for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.trimmed().isEmpty()) continue;
        const QString path = line.section('\t', 0, 0), label = line.section('\t', 1);
        QImage image(path);
        if (image.isNull()) throw Failure(fmt::format("cannot read {}", path.toStdString()));
        pictures.emplace_back(image, label);
      }
      if (pictures.empty()) throw Failure("the list names no pictures");

      // The kit's backdrop, card corners and type.
      constexpr int kGap = 12, kRadius = 14;
      std::vector<SheetBlock> blocks;
      if (mode == "shape") {
        SheetBlock upright{{}, columns, w, h}, turned;
        const QImage* firstTurned = nullptr;
        for (const auto& [image, label] : pictures)
          if (image.width() > image.height() && !firstTurned) firstTurned = &image;
        const int width = columns * (w + kGap);
        turned.columns = std::max(1, width / (h + kGap));
        turned.w = width / turned.columns - kGap;
        // The turned cells keep the turned pictures' own shape rather than the upright cells' turned.
        turned.h = firstTurned ? turned.w * firstTurned->height() / firstTurned->width() : w;
        for (const auto& [image, label] : pictures) {
          SheetBlock& block = image.width() > image.height() ? turned : upright;
          block.cells.push_back({IntoCell(image, block.w, block.h, false), label});
        }
        for (SheetBlock* block : {&upright, &turned})
          if (!block->cells.empty()) blocks.push_back(std::move(*block));
      } else {
        SheetBlock block{{}, std::min<int>(columns, static_cast<int>(pictures.size())), w, h};
        for (const auto& [image, label] : pictures)
          block.cells.push_back({IntoCell(image, w, h, mode == "fit"), label});
        blocks.push_back(std::move(block));
      }

      QFont font("Inter");
      font.setPixelSize(15);
      font.setWeight(QFont::Bold);
      const QFontMetrics metrics(font);
      // A label that is wider than its cell takes a second line, and then every label has room for two.
      bool twoLines = false;
      for (const SheetBlock& block : blocks)
        for (const SheetCell& cell : block.cells)
          twoLines = twoLines || metrics.horizontalAdvance(cell.label) > block.w - kGap;
      const int label = twoLines ? 2 * metrics.lineSpacing() + kGap : 30;

      int sheetWidth = 0, sheetHeight = kGap;
      for (const SheetBlock& block : blocks) {
        sheetWidth = std::max(sheetWidth, block.columns * (block.w + kGap) + kGap);
        sheetHeight += block.Rows() * (block.h + label + kGap);
      }
      QImage out(sheetWidth, sheetHeight, QImage::Format_RGB32);
      out.fill(QColor(0x0E, 0x14, 0x20));
      QPainter painter(&out);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      painter.setFont(font);
      int top = kGap;
      for (const SheetBlock& block : blocks) {
        // A block narrower than the sheet stands in its middle, and so does a last row that is not full.
        const int count = static_cast<int>(block.cells.size());
        const int left = (sheetWidth - (block.columns * (block.w + kGap) + kGap)) / 2 + kGap;
        for (int i = 0; i < count; ++i) {
          const int row = i / block.columns;
          const int inRow = std::min(block.columns, count - row * block.columns);
          const int x =
              left + (block.columns - inRow) * (block.w + kGap) / 2 + (i % block.columns) * (block.w + kGap);
          const int y = top + row * (block.h + label + kGap);
          const QImage& image = block.cells[static_cast<size_t>(i)].image;
          const QRectF cell(x, y, block.w, block.h);
          QPainterPath card;
          card.addRoundedRect(cell, kRadius, kRadius);
          painter.fillPath(card, QColor(0x1A, 0x23, 0x33));
          painter.save();
          painter.setClipPath(card);
          painter.drawImage(
              QPointF(x + (block.w - image.width()) / 2.0, y + (block.h - image.height()) / 2.0), image);
          painter.restore();
          painter.setPen(QColor(0xF4, 0xF7, 0xFB));
          painter.drawText(QRectF(x, y + block.h + kGap / 2.0, block.w, label - kGap / 2.0),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                           block.cells[static_cast<size_t>(i)].label);
        }
        top += block.Rows() * (block.h + label + kGap);
      }
      painter.end();
      if (!out.save(QString::fromStdString(a[0]), "PNG"))
        throw Failure(fmt::format("could not save {}", a[0]));
      s.Out() << "saved " << a[0] << "\n";
    });

}  // namespace
}  // namespace corvane::drive
