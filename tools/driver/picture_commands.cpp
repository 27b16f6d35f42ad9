// Commands that make the games' pictures: the catalogue with what is built, a shot of the world alone,
// a crop to a picture's size, and the title card of a game that is not built yet.

#include "app/app_runtime.h"
#include "app/game_registry.h"
#include "core/corvane_helper.h"
#include "driver/session.h"
#include "engine/scene/engine.h"
#include "minigame/registry.h"
#include "platform/render/world_renderer.h"
#include "platform/window/app_window.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <ostream>

namespace corvane::drive {
namespace {

// The error messages below spell this number out, so they have to change together with it.
constexpr int kLastGame = 44;
/// Hues a golden angle apart, so that neighbouring ids never share a colour.
constexpr double kGoldenAngle = 137.50776;
// Used here for measuring; the SVG names the family Inter, and whatever draws it needs that font
// for the measured widths to hold.
constexpr const char* kTitleFont = "/usr/share/fonts/opentype/inter/Inter-Black.otf";

int ToSize(const std::vector<std::string>& a, size_t i, const char* what) {
  const int value = static_cast<int>(Number(a, i, what));
  if (value < 16 || value > 4096) throw Failure(fmt::format("{} is 16 to 4096 pixels", what));
  return value;
}

QImage ReadPicture(const std::string& path) {
  QImage image(QString::fromStdString(path));
  if (image.isNull()) throw Failure(fmt::format("cannot read {}", path));
  // One pixel format for whatever the file held; alpha is dropped, so Detail compares plain
  // colours.
  return image.convertToFormat(QImage::Format_RGB32);
}

void Save(const QImage& image, const std::string& path) {
  // Written as PNG whatever the file's extension. For PNG, quality 0 asks Qt for the strongest
  // compression, with no loss of picture.
  if (!image.save(QString::fromStdString(path), "PNG", 0))
    throw Failure(fmt::format("could not save {}", path));
}

/// How much a picture shows: the edges over a coarse grid, colour by colour. Characters, blocks and
/// pickups have hard edges; an empty sky or a faded frame has few.
double Detail(const QImage& image) {
  // Every picture is squeezed to the same square, so that sums from different sizes and shapes can
  // be compared.
  const QImage small = image.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double edges = 0;
  for (int y = 1; y < small.height(); ++y)
    for (int x = 1; x < small.width(); ++x) {
      const QRgb p = small.pixel(x, y), left = small.pixel(x - 1, y), up = small.pixel(x, y - 1);
      const auto step = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      };
      edges += step(p, left) + step(p, up);
    }
  // A flat picture gives 0. One split into a black and a white half, side by side, has steps
  // adding up to 765 in each of 95 rows: 72675 / 9216, about 7.9.
  return edges / (small.width() * small.height());
}

/// The picture scaled to cover W x H and cut to it where it shows the most: a thumbnail of a tall
/// game keeps the part of the world where the play is.
QImage Cover(const QImage& image, int w, int h) {
  constexpr int kPlaces = 9;
  // The scaled picture covers the target, so slack is left along one side at most: 900 x 1600 for
  // 450 x 300 becomes 450 x 800, with 500 to spare in height and cuts at 0, 62, 125 and so on to
  // 500.
  const QImage scaled = image.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const int slackX = scaled.width() - w, slackY = scaled.height() - h;
  QImage best;
  // Below any real score, so the first cut is taken even when it is flat.
  double bestDetail = -1;
  for (int place = 0; place < kPlaces; ++place) {
    const double at = place / static_cast<double>(kPlaces - 1);
    QImage cut = scaled.copy(static_cast<int>(slackX * at), static_cast<int>(slackY * at), w, h);
    // The middle wins a near tie, so that an even picture stays centred.
    const double detail = Detail(cut) * (place == kPlaces / 2 ? 1.1 : 1.0);
    // A cut at the edge that scores 10 loses to a middle of 9.5, which counts as 10.45. Between
    // equals the earlier one stays.
    if (detail > bestDetail) {
      bestDetail = detail;
      best = std::move(cut);
    }
    if (slackX == 0 && slackY == 0) break;
  }
  return best;
}

QColor GameColour(int id) {
  // Game 3 lies at 412.52 degrees, which wraps to 52.52. Saturation and value are fixed, so hue
  // alone tells the games apart.
  const double hue = std::fmod(id * kGoldenAngle, 360.0);
  return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.62f, 0.62f);
}

QString TitleFamily() {
  // The font is registered once, on first use. If the file cannot be loaded the list is empty and
  // the plain name is used, which leaves finding a match to Qt.
  static const QString family = [] {
    const int font = QFontDatabase::addApplicationFont(kTitleFont);
    const QStringList families = QFontDatabase::applicationFontFamilies(font);
    return families.isEmpty() ? QString("Inter") : families.front();
  }();
  return family;
}

/// The lines and size of a title in heavy lettering: one line where it fits, else the two most even,
/// as large as the width allows.
struct Lettering {
  QStringList lines;
  double size = 0;
  // From the top of a line down to its baseline. SVG text is placed by the baseline, so the cards
  // add this to the top of their block.
  double ascent = 0;
  double lineHeight = 0;
};

Lettering FitTitle(const QString& title, double maxWidth, double startSize) {
  QFont font(TitleFamily());
  font.setWeight(QFont::Black);
  // Measures with the shared font and leaves it at the last size tried, which is why the size is
  // set again before the final metrics are read.
  auto widest = [&](const QStringList& set, double px) {
    font.setPixelSize(static_cast<int>(px));
    const QFontMetricsF m(font);
    double most = 0;
    for (const QString& line : set) most = std::max(most, m.horizontalAdvance(line));
    return most;
  };
  Lettering out{{title}, startSize};
  const QStringList words = title.split(' ', Qt::SkipEmptyParts);
  // Breaking comes before shrinking, as two shorter lines allow larger letters. A single word
  // cannot be broken and goes straight to shrinking.
  if (widest(out.lines, out.size) > maxWidth && words.size() > 1) {
    int best = 1;
    double bestWidth = 1e9;
    // Each gap between words is tried, and the one whose wider half is narrowest wins. Four words
    // give three tries.
    for (int cut = 1; cut < words.size(); ++cut) {
      const double width = widest({words.mid(0, cut).join(' '), words.mid(cut).join(' ')}, out.size);
      if (width < bestWidth) {
        bestWidth = width;
        best = cut;
      }
    }
    out.lines = {words.mid(0, best).join(' '), words.mid(best).join(' ')};
  }
  while (out.size > 8 && widest(out.lines, out.size) > maxWidth) out.size *= 0.94;
  // Shrinking goes by 6 percent a step, 100 to 94 to 88.36, and ends once the size is 8 or less,
  // so a very long title may still be too wide.
  font.setPixelSize(static_cast<int>(out.size));
  const QFontMetricsF metrics(font);
  out.size = font.pixelSize();
  out.ascent = metrics.ascent();
  out.lineHeight = metrics.height() * 0.92;
  return out;
}

std::string Hex(const QColor& c) { return c.name(QColor::HexRgb).toStdString(); }

// Titles go into XML, where a bare ampersand or angle bracket would break the card.
std::string Escape(const QString& text) { return text.toHtmlEscaped().toStdString(); }

/// The title card of a game as a picture source: its name in heavy lettering on its colour, with the
/// board's tilt as quiet bands behind and the app's accent under the name.
std::string TitleCard(int id, const QString& title, int w, int h) {
  const QColor colour = GameColour(id);
  // Sizes hang on the shorter side, so that upright and wide cards look alike. At 1200 x 800 the
  // letters start at 192 px and the accent is 20.
  const double unit = std::min(w, h);
  const Lettering text = FitTitle(title, w * 0.84, unit * 0.24);
  const double accent = std::max(4.0, std::round(unit * 0.025));
  // The text plus three accents for the bar: 1.5 of gap, 1 of bar and 0.5 left below.
  const double block = text.lineHeight * text.lines.size() + accent * 3;
  const double top = (h - block) / 2 + text.ascent;

  // The raw strings need the ~ delimiter, because the bracket and quote that close url(#ground)
  // would end a plain one. The group opened last has its origin at the card's centre, and the
  // bands are placed from there.
  std::string svg = fmt::format(
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)~"
      "\n  <defs>\n"
      R"~(    <linearGradient id="ground" x1="0" y1="0" x2="1" y2="1">)~"
      R"~(<stop offset="0" stop-color="{2}"/><stop offset="1" stop-color="{3}"/></linearGradient>)~"
      "\n"
      R"~(    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.6">)~"
      R"~(<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.18"/>)~"
      R"~(<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>)~"
      "\n  </defs>\n"
      R"~(  <rect width="{0}" height="{1}" fill="url(#ground)"/>)~"
      "\n"
      R"~(  <g transform="translate({4} {5}) rotate(-18)">)~",
      w, h, Hex(colour.lighter(112)), Hex(colour.darker(260)), w / 2, h / 2);
  // Bands are 0.16 units high and come every 0.32, so stripes and gaps are equal. They are four
  // times w + h long, so that their ends stay off the card when tilted.
  for (int band = -4; band <= 4; ++band)
    svg +=
        fmt::format(R"~(<rect x="{}" y="{:.1f}" width="{}" height="{:.1f}" fill="{}" fill-opacity="{}"/>)~",
                    -2 * (w + h), band * unit * 0.32 - unit * 0.08, 4 * (w + h), unit * 0.16,
                    band % 2 == 0 ? "#FFFFFF" : "#000000", band % 2 == 0 ? "0.06" : "0.09");
  // The group closes first, so the glow lies over the bands but does not turn with them.
  svg += fmt::format(
      "</g>\n"
      R"~(  <rect width="{}" height="{}" fill="url(#glow)"/>)~"
      "\n",
      w, h);
  double y = top;
  for (const QString& line : text.lines) {
    const std::string letters = Escape(line);
    const std::string style = fmt::format(
        R"~(x="{:.1f}" text-anchor="middle" font-family="Inter" font-weight="900" font-size="{:.0f}")~",
        w / 2.0, text.size);
    // The shadow comes first, as in SVG a later element covers an earlier one.
    svg += fmt::format(R"~(  <text {} y="{:.1f}" fill="#000000" fill-opacity="0.35">{}</text>)~"
                       "\n",
                       style, y + unit * 0.012, letters);
    svg += fmt::format(R"~(  <text {} y="{:.1f}" fill="#F4F7FB">{}</text>)~"
                       "\n",
                       style, y, letters);
    y += text.lineHeight;
  }
  const double bar = std::round(unit * 0.16);
  // y has moved one line past the last, so y less the ascent is the bottom edge of the text block.
  svg += fmt::format(R"~(  <rect x="{:.1f}" y="{:.1f}" width="{}" height="{}" rx="{}" fill="#B6F03C"/>)~"
                     "\n",
                     (w - bar) / 2, y - text.ascent + accent * 1.5, bar, accent, accent / 2);
  svg += "</svg>\n";
  return svg;
}

/// A stand-in logo: the name in heavy lettering with a dark edge, on nothing, on one line or two, and
/// a bar of the game's colour under it.
std::string LogoCard(int id, const QString& title) {
  constexpr int kW = 640, kH = 200;
  const Lettering text = FitTitle(title, kW * 0.9, kH * 0.5);
  const double lines = text.lines.size();
  // Two lines may take 160 of the 200 px in height, which caps the size at about 76. One line
  // would allow 152, more than the start of 100, so it is not capped.
  const double fitted = std::min(text.size, kH * 0.8 / (lines * 1.05));
  const Lettering sized = FitTitle(title, kW * 0.9, fitted);
  double y = (kH - sized.lineHeight * lines) / 2 + sized.ascent - kH * 0.03;
  std::string svg = fmt::format(
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)~"
      "\n",
      kW, kH);
  for (const QString& line : sized.lines) {
    // paint-order draws the outline before the letters, so that just its outer half shows.
    svg += fmt::format(
        R"~(  <text x="{:.1f}" y="{:.1f}" text-anchor="middle" font-family="Inter" font-weight="900" )~"
        R"~(font-size="{:.0f}" letter-spacing="2" fill="#F4F7FB" stroke="#0E1420" stroke-width="6" )~"
        R"~(paint-order="stroke">{}</text>)~"
        "\n",
        kW / 2.0, y, sized.size, Escape(line));
    y += sized.lineHeight;
  }
  const double bar = kW * 0.12;
  // Held to 188 at the lowest, so that the 8 px bar ends inside the 200 px picture.
  svg += fmt::format(R"~(  <rect x="{:.1f}" y="{:.1f}" width="{:.0f}" height="8" rx="4" fill="{}"/>)~"
                     "\n",
                     (kW - bar) / 2, std::min<double>(kH - 12, y - sized.ascent + kH * 0.06), bar,
                     Hex(GameColour(id).lighter(130)));
  svg += "</svg>\n";
  return svg;
}

const Registration catalogue(
    "catalogue", "catalogue            print every game: id, picture name, built or card, orientation",
    [](Session& s, const auto&) {
      // Installed before the lookup, so that the registry can know the built games. Without a
      // registry each game is printed as a card.
      InstallMiniGames(s.GetEngine());
      const auto* registry = s.GetEngine().GetService<GameRegistry>();
      for (int id = 1; id <= kLastGame; ++id) {
        const auto game = static_cast<PremiumGameType>(id);
        const GameEntry* built = registry ? registry->Find(id) : nullptr;
        const bool portrait = built ? built->portrait : CorvaneHelper::IsPortrait(game);
        s.Out() << id << " " << PremiumGameTypeName(game) << " " << (built ? "built" : "card") << " "
                << (portrait ? "portrait" : "landscape") << "\n";
      }
    });

const Registration worldshot(
    "worldshot", "worldshot FILE       save the window without its screens, HUD and passing texts",
    [](Session& s, const std::vector<std::string>& a) {
      Expect(a, 1, "worldshot FILE");
      AppWindow* window = s.App().Window();
      if (!window) throw Failure("a headless run draws nothing to save");
      // Null when the window has no such item; the shot is then taken without hiding any screens.
      QQuickItem* panels = window->Window().contentItem()->findChild<QQuickItem*>("panelLayer");
      // The score pops and callouts that pass over the world go with the HUD.
      WorldRenderer* renderer = s.App().Renderer();
      const auto passing = [&](bool shown) {
        if (!renderer) return;
        renderer->SetPassingTexts(shown);
        renderer->Sync();
        window->Window().update();
      };
      if (panels) panels->setVisible(false);
      passing(false);
      s.Shot(a[0]);
      passing(true);
      if (panels) panels->setVisible(true);
      s.Out() << "saved " << a[0] << "\n";
    });

const Registration picture("picture", "picture OUT W H IN...  cut the fullest of the shots to W x H",
                           [](Session& s, const std::vector<std::string>& a) {
                             Expect(a, 4, "picture OUT W H IN...");
                             const int w = ToSize(a, 1, "W"), h = ToSize(a, 2, "H");
                             QImage best;
                             double bestDetail = -1;
                             for (size_t i = 3; i < a.size(); ++i) {
                               QImage shot = ReadPicture(a[i]);
                               // Whole shots are compared here, and Cover then looks for the best
                               // part of the winner alone. On a tie the shot named first stays.
                               const double detail = Detail(shot);
                               if (detail > bestDetail) {
                                 bestDetail = detail;
                                 best = std::move(shot);
                               }
                             }
                             Save(Cover(best, w, h), a[0]);
                             s.Out() << "saved " << a[0] << "\n";
                           });

const Registration titlecard("titlecard", "titlecard OUT W H ID  the title card of a game, as SVG",
                             [](Session& s, const std::vector<std::string>& a) {
                               Expect(a, 4, "titlecard OUT W H ID");
                               const int w = ToSize(a, 1, "W"), h = ToSize(a, 2, "H");
                               const int id = static_cast<int>(Number(a, 3, "ID"));
                               // Checked before the cast, so that the name lookup gets no number
                               // outside the list.
                               if (id < 1 || id > kLastGame) throw Failure("a game id is 1 to 44");
                               const auto name =
                                   CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(id));
                               std::ofstream out(a[0]);
                               out << TitleCard(
                                   id, QString::fromUtf8(name.data(), static_cast<int>(name.size())), w, h);
                               // This one check after writing also catches a file that could not
                               // be opened, as writes to such a stream fail.
                               if (!out) throw Failure(fmt::format("could not save {}", a[0]));
                               s.Out() << "saved " << a[0] << "\n";
                             });

const Registration logocard("logocard", "logocard OUT ID       the stand-in logo of a game, as SVG",
                            [](Session& s, const std::vector<std::string>& a) {
                              Expect(a, 2, "logocard OUT ID");
                              const int id = static_cast<int>(Number(a, 1, "ID"));
                              if (id < 1 || id > kLastGame) throw Failure("a game id is 1 to 44");
                              const auto name =
                                  CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(id));
                              std::ofstream out(a[0]);
                              out << LogoCard(id,
                                              QString::fromUtf8(name.data(), static_cast<int>(name.size())));
                              if (!out) throw Failure(fmt::format("could not save {}", a[0]));
                              s.Out() << "saved " << a[0] << "\n";
                            });

}  // namespace
}  // namespace corvane::drive
