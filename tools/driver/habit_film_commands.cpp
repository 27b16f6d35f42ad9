// The habit tracker's film: its real screens, driven by touch through the local service, saved as stills
// and laid out frame by frame with a caption card in the kit's type and colours, the finger shown where
// it touches and drags. A script of "habitfilm" steps tells the story; tools/record-habit-film encodes
// the frames.

#include "app/app_runtime.h"
#include "drive.h"
#include "platform/window/app_window.h"
#include "session.h"
#include "workouts/habits/home_screen.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QString>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

namespace corvane::drive {
namespace {

// The kit's colours.
const QColor kInk(0x0E, 0x14, 0x20), kPale(0xF4, 0xF7, 0xFB), kMuted(0x93, 0xA1, 0xB8),
    kAccent(0xB6, 0xF0, 0x3C);

// How long a new screen fades in over the last, a caption's words rise, and a touch shows.
constexpr double kFadeSeconds = 0.25, kWordsSeconds = 0.3, kTouchSeconds = 0.55;

QFont Font(int pixels, int weight) {
  QFont font("Inter");
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QColor Faded(QColor c, double alpha) {
  c.setAlphaF(c.alphaF() * std::clamp(alpha, 0.0, 1.0));
  return c;
}

struct Caption {
  bool top = false;
  QString chip, title, line;
};

/// The film being made: the still on screen, the one it fades from, and the caption over them.
struct Film {
  std::filesystem::path folder;
  int fps = 24;
  int frames = 0;
  QImage still, before;
  double stillSince = 0;  // film time the still came on
  Caption caption;
  double captionSince = 0;
  std::optional<QRectF> ring;  // an item picked out, in picture pixels
  double ringSince = 0;

  double Now() const { return frames / static_cast<double>(fps); }
};

std::optional<Film>& Current() {
  static std::optional<Film> film;
  return film;
}

Film& Running() {
  if (!Current()) throw Failure("no film is being made (habitfilm start FOLDER [FPS])");
  return *Current();
}

/// The caption card: a chip in the accent, the step in large type, and its line beneath, wrapped.
void DrawCaption(QPainter& p, const Film& film, int w, int h) {
  const Caption& c = film.caption;
  if (c.title.isEmpty()) return;
  const double t = film.Now() - film.captionSince;
  const double in = std::clamp(t / kWordsSeconds, 0.0, 1.0);
  const QFont chip = Font(13, 800), title = Font(25, 900), line = Font(16, 600);
  const int margin = 14, pad = 18;
  const double width = w - 2 * margin;
  const QRect lineBox = QFontMetrics(line).boundingRect(QRect(0, 0, static_cast<int>(width) - 2 * pad, h),
                                                        Qt::TextWordWrap | Qt::AlignLeft, c.line);
  const double height =
      pad + 18 + 6 + QFontMetrics(title).height() + (c.line.isEmpty() ? 0 : 4 + lineBox.height()) + pad;
  const double top = c.top ? margin + 8 : h - margin - height - 8;
  const QRectF box(margin, top + (c.top ? -8 : 8) * (1 - in), width, height);
  QPainterPath card;
  card.addRoundedRect(box, 18, 18);
  p.fillPath(card, QColor(kInk.red(), kInk.green(), kInk.blue(), 250));
  p.setPen(QPen(Faded(QColor(244, 247, 251, 46), in), 1.5));
  p.drawPath(card);
  p.setFont(chip);
  p.setPen(Faded(kAccent, in));
  p.drawText(QRectF(box.left() + pad, box.top() + pad, width - 2 * pad, 18), Qt::AlignLeft | Qt::AlignVCenter,
             c.chip);
  const double titleTop = box.top() + pad + 18 + 6;
  p.setFont(title);
  p.setPen(Faded(kPale, in));
  p.drawText(QRectF(box.left() + pad, titleTop, width - 2 * pad, QFontMetrics(title).height()), Qt::AlignLeft,
             c.title);
  if (c.line.isEmpty()) return;
  p.setFont(line);
  p.setPen(Faded(kMuted, in));
  p.drawText(QRectF(box.left() + pad, titleTop + QFontMetrics(title).height() + 4, width - 2 * pad,
                    lineBox.height()),
             Qt::TextWordWrap | Qt::AlignLeft, c.line);
}

/// A finger: a dot that presses, and for a touch (not a drag) a ring that spreads from it.
void DrawFinger(QPainter& p, QPointF at, double t, bool ringOut) {
  if (t < 0 || t > 1) return;
  if (ringOut) {
    const double ring = std::min(1.0, t * 1.6);
    p.setPen(QPen(Faded(kAccent, 1 - ring), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 12 + 26 * ring, 12 + 26 * ring);
  }
  p.setPen(QPen(Faded(kInk, 0.8), 2));
  p.setBrush(Faded(kPale, t < 0.8 ? 0.85 : (1 - t) * 4.25));
  p.drawEllipse(at, 13, 13);
  p.setBrush(Qt::NoBrush);
}

/// Writes one frame: the still (fading in over the one before), the item picked out, the caption and
/// the finger when there is one.
void Emit(Film& film, std::optional<QPointF> finger = std::nullopt, double fingerT = 0, bool touch = false) {
  QImage frame = film.still.convertToFormat(QImage::Format_RGB32);
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double fade = (film.Now() - film.stillSince) / kFadeSeconds;
  if (!film.before.isNull() && fade < 1) {
    p.setOpacity(1 - std::clamp(fade, 0.0, 1.0));
    p.drawImage(QRectF(frame.rect()), film.before);
    p.setOpacity(1);
  }
  if (film.ring) {
    const double in = std::clamp((film.Now() - film.ringSince) / 0.35, 0.0, 1.0);
    p.setPen(QPen(Faded(kAccent, in), 4));
    p.setBrush(Qt::NoBrush);
    const double grow = 6 + 10 * (1 - in);
    p.drawRoundedRect(film.ring->adjusted(-grow, -grow, grow, grow), 18, 18);
  }
  DrawCaption(p, film, frame.width(), frame.height());
  if (finger) DrawFinger(p, *finger, fingerT, touch);
  p.end();
  const std::string path = (film.folder / fmt::format("frame-{:04}.png", ++film.frames)).string();
  if (!frame.save(QString::fromStdString(path))) throw Failure("could not write " + path);
}

/// Takes the window as it now shows; the next frames fade it in over the still before.
void TakeStill(Session& s, Film& film) {
  const std::string path = (film.folder / "still.png").string();
  s.Shot(path);
  QImage image(QString::fromStdString(path));
  if (image.isNull()) throw Failure("could not read back " + path);
  film.before = film.still;
  film.still = image;
  film.stillSince = film.Now();
}

/// Where a target is on the still: engine pixels run from the bottom left, the still's from the top left
/// at the window's scale.
QPointF OnStill(Session& s, const Film& film, Vec2 at) {
  const double scale = film.still.height() / static_cast<double>(s.App().Window()->Window().height());
  return {at.x * scale, film.still.height() - at.y * scale};
}

void Frames(Film& film, double seconds, std::optional<QPointF> finger = std::nullopt, bool touch = false) {
  const int count = std::max(1, static_cast<int>(std::lround(seconds * film.fps)));
  for (int i = 0; i < count; ++i) Emit(film, finger, finger ? (i + 0.5) / count : 0, touch);
}

const Registration habitFilm(
    "habitfilm",
    "habitfilm start FOLDER [FPS] | caption top|bottom CHIP | TITLE | LINE | caption off | hold SECONDS\n"
    "                    | ring NAME | tap NAME | slide NAME FROM TO STEPS | drag NAME DX DY STEPS | end\n"
    "                    the habit tracker's film: stills of the app as it is driven, captioned, as frames",
    [](Session& s, const std::vector<std::string>& a) {
      const std::string step = a.empty() ? "" : a[0];
      if (step == "start") {
        if (a.size() < 2 || a.size() > 3) throw Failure("usage: habitfilm start FOLDER [FPS]");
        if (!s.App().Window()) throw Failure("a headless run draws nothing to save");
        Film film;
        film.folder = a[1];
        film.fps = a.size() > 2 ? static_cast<int>(Number(a, 2, "FPS")) : 24;
        if (film.fps < 1 || film.fps > 60) throw Failure("FPS is 1 to 60");
        std::filesystem::create_directories(film.folder);
        Current() = std::move(film);
        TakeStill(s, *Current());
        Current()->before = QImage();
        return;
      }
      Film& film = Running();
      if (step == "caption" && a.size() == 2 && a[1] == "off") {
        // Clears the card, so that what it covered can be touched in sight.
        film.caption = {};
      } else if (step == "caption") {
        // caption top|bottom CHIP | TITLE | LINE
        if (a.size() < 3 || (a[1] != "top" && a[1] != "bottom"))
          throw Failure("usage: habitfilm caption top|bottom CHIP | TITLE | LINE");
        std::vector<QString> parts{""};
        for (size_t i = 2; i < a.size(); ++i) {
          if (a[i] == "|") {
            parts.emplace_back();
            continue;
          }
          QString& part = parts.back();
          if (!part.isEmpty()) part += ' ';
          part += QString::fromStdString(a[i]);
        }
        parts.resize(3);
        film.caption = {a[1] == "top", parts[0], parts[1], parts[2]};
        film.captionSince = film.Now();
      } else if (step == "hold") {
        Expect(a, 2, "habitfilm hold SECONDS");
        TakeStill(s, film);
        Frames(film, Number(a, 1, "SECONDS"));
      } else if (step == "ring") {
        if (a.size() < 2) throw Failure("usage: habitfilm ring NAME");
        const Target t = s.Find(Rest(a, 1));
        const double scale = film.still.height() / static_cast<double>(s.App().Window()->Window().height());
        const QPointF centre = OnStill(s, film, t.centre);
        const QSizeF size(t.size.x * scale, t.size.y * scale);
        film.ring = QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
        film.ringSince = film.Now();
      } else if (step == "tap") {
        if (a.size() < 2) throw Failure("usage: habitfilm tap NAME");
        const std::string name = Rest(a, 1);
        const QPointF at = OnStill(s, film, s.Find(name).centre);
        film.ring.reset();
        Frames(film, kTouchSeconds, at, true);
        (*FindCommand("tap"))(s, {name});
      } else if (step == "slide" || step == "drag") {
        // slide: along a slider from one fraction of its width to another; drag: by pixels from the item.
        if (a.size() < 5) throw Failure("usage: habitfilm slide NAME FROM TO STEPS | drag NAME DX DY STEPS");
        const std::vector<std::string> named(a.begin() + 1, a.end() - 3);
        const std::string name = Rest(named, 0);
        const float p = Number(a, a.size() - 3, "FROM"), q = Number(a, a.size() - 2, "TO");
        const int steps = static_cast<int>(Number(a, a.size() - 1, "STEPS"));
        if (steps < 1 || steps > 20) throw Failure("STEPS is 1 to 20");
        film.ring.reset();
        for (int i = 0; i < steps; ++i) {
          const Target t = s.Find(name);
          Vec2 from, by;
          if (step == "slide") {
            const float left = t.centre.x - t.size.x / 2;
            const float x0 = left + t.size.x * (p + (q - p) * i / steps);
            const float x1 = left + t.size.x * (p + (q - p) * (i + 1) / steps);
            from = {x0, t.centre.y};
            by = {x1 - x0, 0};
          } else {
            from = t.centre;
            by = {p / steps, q / steps};
          }
          const QPointF was = OnStill(s, film, from);
          s.Drag(from, by);
          TakeStill(s, film);
          film.before = QImage();  // a drag moves the picture on; it does not fade
          // The finger follows the drag over the new still (a scroll moves the picture under it).
          const QPointF now = OnStill(s, film, from + by);
          const int count = std::max(1, static_cast<int>(std::lround(0.14 * film.fps)));
          for (int k = 0; k < count; ++k) {
            const double f = (k + 1.0) / count;
            Emit(film, was + (now - was) * f, 0.3, false);
          }
        }
      } else if (step == "end") {
        s.Out() << "habitfilm " << film.frames << " frames at " << film.fps << " fps, video "
                << HabitSettings::Get().instructionVideoId << "\n";
        Current().reset();
      } else {
        throw Failure("usage: habitfilm start|caption|hold|ring|tap|slide|drag|end ...");
      }
    });

}  // namespace
}  // namespace corvane::drive
