// The instruction clip of a game: its scripted player plays while the window is saved frame by frame,
// each frame captioned with the movement the player makes, so that tools/record-instructions can encode
// the frames into the clip the start screen plays.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "core/corvane_helper.h"
#include "drive.h"
#include "engine/scene/engine.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/services.h"
#include "platform/motion/simulated_board.h"
#include "platform/window/app_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

namespace corvane::drive {
namespace {

// Plays the running game with its scripted player, one engine frame at a time at 60 a second, and
// saves every few frames as a picture. Each saved picture is read back, and unless the run is bare
// it is painted over and written to the same path. Movement puts a board move into words,
// CaptionTrack steadies those words over time, and Caption draws them with the title and the
// current step. The clip command needs a game already in play, while the separate startscreen
// command sets up a run itself and only opens the game's start screen.
constexpr double kIntroSeconds = 2.5;
constexpr double kHoldCaptionSeconds = 0.8;
// A movement must last this long before it may become the caption, so the short leans between two
// movements are passed over.
constexpr double kSettleMoveSeconds = 0.25;
constexpr float kTiltThreshold = 0.05f;  // g
constexpr float kTwistThreshold = 4.0f;  // degrees

/// The movement a board move shows, in the words of the captions.
std::string Movement(const BoardMove& move) {
  // The order of the tests decides mixed moves: a squat wins over a twist and a twist over a tilt,
  // so twist 10 with tilt.x 0.3 reads "Twist left". A weight under 0.97 counts as a squat even
  // when the squat flag is not set.
  if (move.squat || move.weight < 0.97f) return "Squat";
  if (std::fabs(move.twist) > kTwistThreshold) return move.twist > 0 ? "Twist left" : "Twist right";
  const Vec2 t = move.tilt;
  if (std::fabs(t.x) < kTiltThreshold && std::fabs(t.y) < kTiltThreshold) return "Hold the board level";
  // The stronger axis names the tilt and a tie goes to x: (-0.2, 0.1) gives "Tilt left", (0.1,
  // 0.2) gives "Tilt forward".
  if (std::fabs(t.x) >= std::fabs(t.y)) return t.x < 0 ? "Tilt left" : "Tilt right";
  return t.y > 0 ? "Tilt forward" : "Tilt back";
}

// Splits at line breaks and drops empty lines, so no step of the captions is blank. The result can
// be empty, which the caller checks before it picks a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

/// Keeps a caption on screen long enough to read, and takes a new movement only once it has lasted.
class CaptionTrack {
 public:
  // Must be called for every played frame with rising times, also for frames that are not saved,
  // or the two waits are measured wrongly. With a caption shown at 1.0 s and a new movement from
  // 1.5 s on, the settling ends at 1.75 s but the hold at about 1.8 s, so the caption changes
  // then.
  const std::string& At(double time, const std::string& movement) {
    if (movement != pending_) {
      pending_ = movement;
      pendingSince_ = time;
    }
    if (pending_ != shown_ && time - pendingSince_ >= kSettleMoveSeconds &&
        time - shownSince_ >= kHoldCaptionSeconds) {
      shown_ = pending_;
      shownSince_ = time;
    }
    return shown_;
  }

 private:
  std::string pending_, shown_;
  // The start at -100 lets the first movement wait only for the settling time; until then the
  // shown text is empty.
  double pendingSince_ = 0, shownSince_ = -100;
};

QFont Font(int pixels, int weight) {
  QFont font("Inter");
  font.setPixelSize(pixels);
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

/// A rounded dark pill with text, centred on x at the given top.
void Pill(QPainter& p, const QString& text, const QFont& font, QColor ink, int centreX, int top, int padX,
          int padY) {
  const QFontMetrics metrics(font);
  // The box grows with the text and nothing wraps here, so only short texts fit this helper; the
  // longer step line has its own wrapping box in Caption.
  const int w = metrics.horizontalAdvance(text) + 2 * padX, h = metrics.height() + 2 * padY;
  const QRectF box(centreX - w / 2.0, top, w, h);
  QPainterPath path;
  path.addRoundedRect(box, h / 2.0, h / 2.0);
  p.fillPath(path, QColor(14, 20, 32, 215));
  p.setPen(QPen(QColor(244, 247, 251, 50), 1.5));
  p.drawPath(path);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(box, Qt::AlignCenter, text);
}

void Caption(QImage& frame, const std::string& title, const std::string& headline, const std::string& line) {
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int w = frame.width(), h = frame.height();
  // All sizes and gaps scale with the shorter side but never drop below 8: a 1080 x 1920 picture
  // gives 22, hence a title font of 22 * 3 / 2 + 4 = 37 pixels.
  const int unit = std::max(8, std::min(w, h) / 48);
  // Which game this is, at the top between the HUD's score and clock.
  Pill(p, QString::fromStdString("HOW TO PLAY · " + title), Font(unit * 3 / 2 + 4, 800), QColor(182, 240, 60),
       w / 2, h > w ? unit * 12 : unit * 2, unit * 2, unit);
  const int bottom = h - unit * 3;
  const QFont big = Font(unit * 3 + 4, 900), small = Font(unit * 2 + 2, 600);
  // Equals the height Pill gives the headline with a padding of one unit, so the pill ends exactly
  // at bottom. The step line is placed from it even when there is no headline, which keeps the
  // line from jumping when the intro ends.
  const int bigHeight = QFontMetrics(big).height() + 2 * unit;
  if (!headline.empty())
    Pill(p, QString::fromStdString(headline), big, QColor(244, 247, 251), w / 2, bottom - bigHeight, unit * 3,
         unit);
  if (!line.empty()) {
    // The step wraps onto a second line on a narrow (upright) picture rather than being cut short.
    const QFontMetrics metrics(small);
    const QString text = QString::fromStdString(line);
    const QRect fit =
        metrics.boundingRect(QRect(0, 0, w - 8 * unit, h), Qt::TextWordWrap | Qt::AlignCenter, text);
    const int padX = unit * 2, padY = unit / 2 + 2;
    const QRectF box(w / 2.0 - fit.width() / 2.0 - padX, bottom - bigHeight - unit - fit.height() - 2 * padY,
                     fit.width() + 2 * padX, fit.height() + 2 * padY);
    QPainterPath path;
    // Capped at two units so that a box of several lines keeps modest corners instead of
    // half-round ends.
    const double radius = std::min(box.height() / 2.0, unit * 2.0);
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, QColor(14, 20, 32, 215));
    p.setPen(QPen(QColor(244, 247, 251, 50), 1.5));
    p.drawPath(path);
    p.setFont(small);
    p.setPen(QColor(244, 247, 251));
    p.drawText(box, Qt::TextWordWrap | Qt::AlignCenter, text);
  }
}

const Registration clip(
    "clip",
    "clip FOLDER SECONDS [FPS] [bare]   record the game's scripted play as captioned frames for its clip\n"
    "                    (bare: the game alone, without HUD, captions or thumbnail, as the intro loop's "
    "footage)",
    [](Session& s, const std::vector<std::string>& a) {
      if (a.size() < 2) throw Failure("usage: clip FOLDER SECONDS [FPS] [bare]");
      const bool bare = a.size() > 3 && a[3] == "bare";
      if (a.size() > 3 && !bare) throw Failure("usage: clip FOLDER SECONDS [FPS] [bare]");
      Engine& engine = s.GetEngine();
      const auto* registry = engine.GetService<GameRegistry>();
      auto* services = engine.GetService<RunServices>();
      const GameEntry* entry = registry && services ? registry->Find(GameId(services->Run())) : nullptr;
      if (!entry || !entry->player) throw Failure("no game with a scripted player is being played");
      const auto video = CorvaneHelper::GameInstructionVideo(static_cast<PremiumGameType>(entry->id));
      // A game without a clip is a normal outcome, not a failure: the command reports zero frames
      // and ends. Bare footage does not need a clip number and goes on.
      if (!video && !bare) {
        s.Out() << "clip 0 frames, video none\n";  // the game has an instruction screen instead
        return;
      }
      const std::filesystem::path folder = a[0];
      std::filesystem::create_directories(folder);
      const double seconds = Number(a, 1, "SECONDS");
      const int fps = a.size() > 2 ? static_cast<int>(Number(a, 2, "FPS")) : 12;
      // Pictures are taken a whole number of engine frames apart: 12 a second means every 5th
      // frame, while 25 would need 2.4 and is refused.
      if (fps < 1 || fps > 60 || 60 % fps != 0) throw Failure("FPS divides 60");
      const int every = 60 / fps;

      const std::vector<std::string> lines = Lines(entry->instructions);
      const std::string title(
          CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(entry->id)));
      std::unique_ptr<ScriptedPlayer> player = entry->player();
      CaptionTrack captions;
      BoardMove last{{1e9f, 1e9f}, 1e9f};
      const int frames = static_cast<int>(seconds * 60);
      int saved = 0;
      // The intro's footage shows the game alone: its HUD would clash with the words laid over it.
      QQuickItem* panels = nullptr;
      if (bare) {
        AppWindow* window = s.App().Window();
        if (!window) throw Failure("a headless run draws nothing to save");
        // The layer is looked up by its object name; when there is none, the footage is taken with
        // whatever the window shows.
        panels = window->Window().contentItem()->findChild<QQuickItem*>("panelLayer");
        if (panels) panels->setVisible(false);
      }
      for (int i = 0; i < frames; ++i) {
        // Every frame is played and fed to the captions before the skip below, so the play and the
        // caption timing do not depend on FPS.
        const BoardMove move = PlayFrame(s, *entry, *player, last);
        const double time = i / 60.0;
        const std::string& movement = captions.At(time, Movement(move));
        if (i % every != 0) continue;
        // Four digits with leading zeros keep the names in playing order when sorted, up to frame
        // 9999.
        const std::string path = (folder / fmt::format("frame-{:04}.png", saved++)).string();
        s.Shot(path);
        QImage image(QString::fromStdString(path));
        if (image.isNull()) throw Failure("could not read back " + path);
        if (bare) continue;
        image = image.convertToFormat(QImage::Format_RGB32);
        // Picks the picture two fifths into the clip; saved has already moved on, hence the minus
        // one. 10 seconds at 12 a second take picture 48. It is cut before Caption runs, so the
        // thumbnail carries no words.
        if (saved - 1 == static_cast<int>(seconds * fps * 0.4)) {
          // A 16:9 cut from the middle of the picture, as the library's cards show it.
          const QImage& thumbnail = image;
          const int cutHeight = std::min(thumbnail.height(), thumbnail.width() * 9 / 16);
          const int cutWidth = cutHeight * 16 / 9;
          thumbnail
              .copy((thumbnail.width() - cutWidth) / 2, (thumbnail.height() - cutHeight) / 2, cutWidth,
                    cutHeight)
              .scaledToWidth(std::min(640, cutWidth), Qt::SmoothTransformation)
              .save(QString::fromStdString((folder / "thumbnail.jpg").string()), "JPG", 82);
        }
        // The game's own words first, then the movement as it happens with the steps beneath in turn.
        const bool intro = time < kIntroSeconds;
        std::string line;
        if (!lines.empty()) {
          // After the intro each step stays for 4 seconds and the list starts over at its end. The
          // first line therefore shows through the intro and on to 6.5 s, the second from 6.5 s to
          // 10.5 s.
          const int step = static_cast<int>((time - kIntroSeconds) / 4.0);
          line = intro ? lines.front() : lines[static_cast<size_t>(std::max(0, step)) % lines.size()];
        }
        Caption(image, title, intro ? std::string() : movement, line);
        if (!image.save(QString::fromStdString(path))) throw Failure("could not write " + path);
      }
      if (panels) panels->setVisible(true);
      s.Out() << "clip " << saved << " frames at " << fps << " fps, video "
              << (video ? std::to_string(*video) : "none") << "\n";
    });

const Registration startScreen(
    "startscreen", "startscreen ID        open a game's start screen and leave it waiting for Play",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "startscreen ID");
      Engine& engine = s.GetEngine();
      InstallMiniGames(engine);
      GameState& run = engine.GetService<RunServices>()->Run();
      // The run is filled in before the start scene is asked for, and the selection left by an
      // earlier game is cleared so that it does not carry over.
      run.CurrenPremiumGameType = static_cast<PremiumGameType>(static_cast<int>(Number(a, 0, "ID")));
      run.CurrentChallegeType = ChallengeType::SinglePlayer;
      run.CurrentGameType = GameType::Endurance;
      run.CurrenPremiumGameSelectionInfo.reset();
      MainGameController::GetSharedInstance(engine).ShowGameStartScene();
      if (!s.Until([&] { return engine.ActiveScene().Name() == scenes::kGameStart; }, 10))
        throw Failure("the start screen did not open");
      s.Seconds(1.2);
    });

}  // namespace
}  // namespace corvane::drive
