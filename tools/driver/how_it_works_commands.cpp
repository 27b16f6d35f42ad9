// The home screen's "how it works" film: the engine's stage played frame by frame, captioned in the
// kit's type and colours, with the app's own screens on the way to a first game taken from the running
// app and laid over the end. tools/record-how-it-works encodes the frames.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "core/app_settings.h"
#include "drive.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "platform/render/world_renderer.h"
#include "platform/window/app_window.h"
#include "session.h"
#include "workouts/howitworks/how_it_works.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

namespace corvane::drive {
namespace {

// The kit's colours.
const QColor kInk(0x0E, 0x14, 0x20), kCard(0x1A, 0x23, 0x33), kPale(0xF4, 0xF7, 0xFB),
    kMuted(0x93, 0xA1, 0xB8), kAccent(0xB6, 0xF0, 0x3C);

constexpr int kWidth = 844, kHeight = 390;
// How long after its step starts a screen is touched, and how long a touch shows.
constexpr float kTouchAfter = 0.8f, kTouchSeconds = 0.9f, kSlideSeconds = 0.3f;
// The start screen's count-down at the end, which gives the player the time to get into the plank.
constexpr float kCountStep = 0.6f;

QFont Font(int pixels, int weight) {
  QFont font("Inter");
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QColor Faded(QColor c, float alpha) {
  c.setAlphaF(c.alphaF() * std::clamp(alpha, 0.0f, 1.0f));
  return c;
}

float Rise(float from, float seconds, float t) { return std::clamp((t - from) / seconds, 0.0f, 1.0f); }

/// One of the app's screens as it was shown, and where on it the finger goes.
struct AppPicture {
  QImage image;
  QPointF touch;  // in the picture's pixels
};

/// Shows the screen on top, then touches the item that shows `touch` and waits for `next` to show.
AppPicture TakeAndTouch(Session& s, const std::filesystem::path& folder, const char* name,
                        const std::string& touch, const std::string& next) {
  (*FindCommand("settle"))(s, {});
  const std::string path = (folder / fmt::format("app-{}.png", name)).string();
  s.Shot(path);
  AppPicture picture{QImage(QString::fromStdString(path)), {}};
  if (picture.image.isNull()) throw Failure("could not read back " + path);
  const Target target = s.Find(touch);
  // Engine pixels run from the bottom left; the picture's from the top left, at the window's scale.
  const double scale = picture.image.height() / static_cast<double>(s.App().Window()->Window().height());
  picture.touch = {target.centre.x * scale, picture.image.height() - target.centre.y * scale};
  (*FindCommand("tap"))(s, {touch});
  std::vector<std::string> words;
  for (size_t from = 0; from < next.size();) {
    const size_t space = std::min(next.find(' ', from), next.size());
    words.push_back(next.substr(from, space - from));
    from = space + 1;
  }
  (*FindCommand("await"))(s, words);
  return picture;
}

/// The caption card: which part of four this is, the step, and the line beneath.
void Caption(QPainter& p, const HowItWorksStep& step, float t) {
  // The card comes with each part; within a part only the words change.
  float since = step.start;
  for (const HowItWorksStep& s : HowItWorksSteps())
    if (s.start < step.start && s.part == step.part) since = std::min(since, s.start);
  const float in = Rise(since, 0.3f, t), words = Rise(step.start, 0.3f, t);
  // Large enough to read on a phone, where the player keeps the picture clear of its controls.
  const QFont chip = Font(18, 800), title = Font(37, 900), line = Font(22, 600);
  const QString chipText = QString::fromStdString(fmt::format("STEP {} OF 4", step.part));
  const QString titleText = QString::fromUtf8(step.title), lineText = QString::fromUtf8(step.line);
  const int pad = 20, chipHeight = 24;
  // One width for the whole part, so that the card holds still while its words change.
  int width = 200;
  for (const HowItWorksStep& s : HowItWorksSteps())
    if (s.part == step.part)
      width = std::max({width, QFontMetrics(title).horizontalAdvance(QString::fromUtf8(s.title)),
                        QFontMetrics(line).horizontalAdvance(QString::fromUtf8(s.line))});
  width += 2 * pad;
  const int height =
      pad + chipHeight + 6 + QFontMetrics(title).height() + 2 + QFontMetrics(line).height() + pad;
  const QRectF box(16, 16 - 6 * (1 - in), width, height);
  QPainterPath card;
  card.addRoundedRect(box, 16, 16);
  p.fillPath(card, Faded(QColor(kInk.red(), kInk.green(), kInk.blue(), 232), in));
  p.setPen(QPen(Faded(QColor(244, 247, 251, 40), in), 1.5));
  p.drawPath(card);
  p.setFont(chip);
  p.setPen(Faded(kAccent, in));
  p.drawText(QRectF(box.left() + pad, box.top() + pad, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
             chipText);
  p.setFont(title);
  p.setPen(Faded(kPale, words));
  const double titleTop = box.top() + pad + chipHeight + 6;
  p.drawText(QRectF(box.left() + pad, titleTop, width, QFontMetrics(title).height()), Qt::AlignLeft,
             titleText);
  p.setFont(line);
  p.setPen(Faded(kMuted, words));
  p.drawText(QRectF(box.left() + pad, titleTop + QFontMetrics(title).height() + 2, width,
                    QFontMetrics(line).height()),
             Qt::AlignLeft, lineText);
}

/// A phone's bezel round a picture of its screen.
void Bezel(QPainter& p, const QRectF& screen, float alpha) {
  QPainterPath body;
  body.addRoundedRect(screen.adjusted(-7, -7, 7, 7), 18, 18);
  p.fillPath(body, Faded(kInk, alpha));
  p.setPen(QPen(Faded(QColor(147, 161, 184, 120), alpha), 1.5));
  p.drawPath(body);
}

/// A finger's touch: a dot that presses and a ring that spreads from it.
void Touch(QPainter& p, QPointF at, float t) {
  if (t < 0 || t > 1) return;
  const float ring = std::min(1.0f, t * 1.6f);
  p.setPen(QPen(Faded(kAccent, 1 - ring), 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(at, 10 + 26 * ring, 10 + 26 * ring);
  p.setPen(QPen(Faded(kInk, 0.8f), 2));
  p.setBrush(Faded(kPale, t < 0.8f ? 0.9f : (1 - t) * 4.5f));
  p.drawEllipse(at, 11, 11);
  p.setBrush(Qt::NoBrush);
}

/// The way to a first game over a darkened picture: the app's screen of the step, slid in from the
/// right, and the finger touching what leads on.
void AppScreen(QPainter& p, const std::vector<AppPicture>& screens, float t) {
  const HowItWorksStep& step = HowItWorksStepAt(t);
  float first = kHowItWorksSeconds, last = 0;
  for (const HowItWorksStep& s : HowItWorksSteps())
    if (s.screen >= 0) first = std::min(first, s.start), last = std::max(last, s.start);
  const float veil =
      Rise(first, kSlideSeconds, t) * (1 - Rise(last + kTouchAfter + kTouchSeconds, kSlideSeconds, t));
  if (veil <= 0) return;
  p.fillRect(QRectF(0, 0, kWidth, kHeight), Faded(QColor(14, 20, 32, 165), veil));
  if (step.screen < 0 || step.screen >= static_cast<int>(screens.size())) return;
  const AppPicture& shown = screens[static_cast<size_t>(step.screen)];
  // As large as the picture allows, right of the caption; a turned start screen lies on its side,
  // below the caption.
  const bool turned = shown.image.width() > shown.image.height();
  const QSizeF room = turned ? QSizeF(kWidth * 0.5, kHeight * 0.5) : QSizeF(kWidth * 0.5, kHeight - 40);
  const QSizeF size = QSizeF(shown.image.size()).scaled(room, Qt::KeepAspectRatio);
  const float slide = 1 - Rise(step.start, kSlideSeconds, t);
  const double top = turned ? kHeight - 24 - size.height() : (kHeight - size.height()) / 2;
  const QRectF screen(kWidth - 30 - size.width() + 60 * slide * slide, top, size.width(), size.height());
  const float alpha = veil * (1 - slide);
  Bezel(p, screen, alpha);
  QPainterPath round;
  round.addRoundedRect(screen, 12, 12);
  p.save();
  p.setClipPath(round);
  p.setOpacity(alpha);
  p.drawImage(screen, shown.image);
  p.restore();
  p.save();
  p.setOpacity(alpha);
  Touch(p, screen.topLeft() + shown.touch * (size.height() / shown.image.height()),
        (t - step.start - kTouchAfter) / kTouchSeconds);
  p.restore();
}

/// The start screen's count-down, which gives the player the time to get into the plank.
void CountDown(QPainter& p, float t) {
  const float from = HowItWorksSteps().back().start + 0.2f;
  if (t < from) return;
  const int shown = static_cast<int>((t - from) / kCountStep);
  if (shown > 2) return;
  const float f = std::fmod(t - from, kCountStep) / kCountStep;
  // The digit in the accent with a dark edge, so that it reads over the pale wall.
  const QFont font = Font(static_cast<int>(120 + 40 * (1 - f)), 900);
  const QString digit = QString::number(3 - shown);
  const QFontMetrics metrics(font);
  const QPointF at(kWidth * 0.75 - metrics.horizontalAdvance(digit) / 2.0,
                   kHeight * 0.55 + (metrics.ascent() - metrics.descent()) / 2.0);
  QPainterPath path;
  path.addText(at, font, digit);
  const float alpha = 1 - f * f;
  p.strokePath(path, QPen(Faded(kInk, alpha), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.fillPath(path, Faded(kAccent, alpha));
}

/// The phone's own screen beside the board, framed as a phone lying on its side.
void ScreenFrame(QPainter& p, const Camera& view, float t) {
  const Vec4 v = view.viewport;
  const QRectF screen(v.x * kWidth, (1 - v.y - v.w) * kHeight, v.z * kWidth, v.w * kHeight);
  // It comes with the movements, the third part.
  float from = kHowItWorksSeconds;
  for (const HowItWorksStep& step : HowItWorksSteps())
    if (step.part == 3) from = std::min(from, step.start);
  const float in = Rise(from - 0.2f, 0.3f, t);
  QPainterPath body, hole;
  body.addRoundedRect(screen.adjusted(-10, -10, 10, 10), 22, 22);
  hole.addRoundedRect(screen, 12, 12);
  p.fillPath(body.subtracted(hole), Faded(kInk, in));
  p.setPen(QPen(Faded(QColor(147, 161, 184, 140), in), 1.5));
  p.drawPath(body);
  // Its name on a chip of the kit above it, readable over the pale room.
  const QFont font = Font(17, 800);
  const QString label = "ON YOUR SCREEN";
  const double w = QFontMetrics(font).horizontalAdvance(label) + 32;
  QPainterPath chip;
  const QRectF box(screen.center().x() - w / 2, screen.top() - 50, w, 32);
  chip.addRoundedRect(box, 16, 16);
  p.fillPath(chip, Faded(kInk, in));
  p.setFont(font);
  p.setPen(Faded(kAccent, in));
  p.drawText(box, Qt::AlignCenter, label);
}

const Registration howItWorks(
    "howitworks",
    "howitworks FOLDER GAME [FPS]   from the home screen, take the way to GAME's start screen, then record "
    "the\n"
    "                    \"how it works\" film as captioned frames",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2 || a.size() > 3) throw Failure("usage: howitworks FOLDER GAME [FPS]");
      AppWindow* window = s.App().Window();
      if (!window) throw Failure("a headless run draws nothing to save");
      const int fps = a.size() > 2 ? static_cast<int>(Number(a, 2, "FPS")) : 24;
      if (fps < 1 || fps > 60) throw Failure("FPS is 1 to 60");
      const std::filesystem::path folder = a[0];
      std::filesystem::create_directories(folder);

      // The app's own screens on the way to a first game, each touched where the film's finger goes.
      std::vector<AppPicture> screens;
      screens.push_back(TakeAndTouch(s, folder, "home", "Games", "Pick a game, set your time"));
      screens.push_back(TakeAndTouch(s, folder, "menu", "All games", a[1]));
      screens.push_back(TakeAndTouch(s, folder, "games", a[1], "PLAY"));
      (*FindCommand("settle"))(s, {});
      // The start screen's first tip is closed, as a player would, so that PLAY shows.
      for (const Target& t : s.Targets())
        if (t.text == "GOT IT") {
          (*FindCommand("tap"))(s, {"GOT IT"});
          (*FindCommand("settle"))(s, {});
          break;
        }
      const std::string startPath = (folder / "app-start.png").string();
      s.Shot(startPath);
      AppPicture start{QImage(QString::fromStdString(startPath)), {}};
      const Target play = s.Find("PLAY");
      const double scale = start.image.height() / static_cast<double>(window->Window().height());
      start.touch = {play.centre.x * scale, start.image.height() - play.centre.y * scale};
      screens.push_back(start);

      // The stage, turned as the home screen plays the film.
      Engine& engine = s.GetEngine();
      InstallMiniGames(engine);
      (*FindCommand("size"))(s, {std::to_string(kWidth), std::to_string(kHeight)});
      auto load = engine.LoadScene(std::string(kHowItWorksScene));
      if (!s.Until([&] { return load->IsDone(); }, 10)) throw Failure("the stage did not load");
      s.Frames(2);
      auto* stage = engine.FindComponent<HowItWorksStage>();
      if (!stage || !stage->screenCamera) throw Failure("the stage is not built");
      QQuickWindow& view = window->Window();
      QQuickItem* panels = view.contentItem()->findChild<QQuickItem*>("panelLayer");
      if (panels) panels->setVisible(false);
      WorldRenderer* renderer = s.App().Renderer();
      if (renderer) renderer->SetInterpolation(false);
      stage->Seek(0);
      s.Frames(2);
      const int frames = static_cast<int>(std::lround(kHowItWorksSeconds * static_cast<float>(fps)));
      for (int i = 0; i < frames; ++i) {
        const float t = kHowItWorksSeconds * static_cast<float>(i) / static_cast<float>(frames);
        stage->Seek(t);
        s.Frames(1);
        s.App().SyncPicture();
        QImage image = view.grabWindow().convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) throw Failure("the window gave no picture");
        if (image.width() != kWidth)
          image = image.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        {
          QPainter p(&image);
          p.setRenderHint(QPainter::Antialiasing);
          p.setRenderHint(QPainter::TextAntialiasing);
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          if (stage->screenCamera->GetObject().ActiveSelf()) ScreenFrame(p, *stage->screenCamera, t);
          AppScreen(p, screens, t);
          CountDown(p, t);
          Caption(p, HowItWorksStepAt(t), t);
        }
        const std::string path = (folder / fmt::format("frame-{:04}.png", i + 1)).string();
        if (!image.save(QString::fromStdString(path))) throw Failure("could not write " + path);
      }
      if (renderer) renderer->SetInterpolation(true);
      if (panels) panels->setVisible(true);
      s.Out() << "howitworks " << frames << " frames at " << fps << " fps, video "
              << AppSettings::Get().instructionVideoId << "\n";
    });

}  // namespace
}  // namespace corvane::drive
