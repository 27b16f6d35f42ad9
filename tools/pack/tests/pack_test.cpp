/*
 * Tests the pack tool's parts in process: reading JSON, baking models, checking and drawing
 * pictures, and rendering audio. Tables of broken sources are run through ErrorOf, which turns the
 * SourceError into text to compare with the expected place and message. Good sources are then run
 * and their results measured: lines, triangles, pixels and lengths. The JSON and model tests work
 * on text in memory; the picture and audio tests write their sources into a TempDir, which is
 * deleted when the test ends.
 */
#include "../audio_steps.h"
#include "../model_baker.h"
#include "../pictures.h"
#include "../source_json.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::pack {
namespace {

namespace fs = std::filesystem;

/// The message of the SourceError that the call throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& call) {
  // Catches SourceError alone: any other exception leaves the function, and GoogleTest reports it
  // as a failure.
  try {
    call();
  } catch (const SourceError& e) {
    return e.what();
  }
  return "";
}

// The process id keeps test programs running side by side apart. Two of these in one process would
// share a folder, and the first to be destroyed would delete it for both, so a test holds one at a
// time.
struct TempDir {
  fs::path dir = fs::temp_directory_path() / ("corvane-pack-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(dir); }
  ~TempDir() { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The unnamed stream is closed at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

TEST(SourceJson, NamesLineAndColumnOfSyntaxMistakesAndRefusesDuplicateKeys) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": [1, 2,, 3]\n}", "level.json:3:14: unexpected ','"},
      {"{\"a\": 1, \"a\": 2}", "level.json:1:10: \"a\" is given twice"},
      {"{\"a\": tru}", "level.json:1:7: unexpected 't'"},
      {"{\"a\": 1", "level.json:1:8: expected '}'"},
      {"[1] 2", "level.json:1:5: text after the end of the document"},
      {"{\"a\": \"open\n\"}", "level.json:1:12: a text runs past the end of its line"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf([&] { SourceJson("level.json", c.text); }), c.error) << c.text;
  SourceJson ok("level.json", "{\n \"rows\": [\n  {\"x\": 1.5e1}\n ]\n}");
  EXPECT_EQ(ok.Root()["rows"][0]["x"], 15.0);
  EXPECT_EQ(ok.LineOf("/rows/0/x"), 3);
}

TEST(ModelBaker, ReportsTheFileLineAndFieldOfEachMistake) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"solids": []})", "m.json:1: solids: a model needs a list of solids"},
      {"{\"solids\": [\n {\"shape\": \"box\"},\n {\"shape\": \"blob\"}]}",
       "m.json:3: solids[1].shape: unknown shape \"blob\" (box, sphere, cylinder, cone, lathe, extrusion)"},
      {"{\"solids\": [\n {\"shape\": \"box\",\n  \"colur\": \"#fff\"}]}",
       "m.json:3: solids[0].colur: unknown field"},
      {R"({"solids": [{"shape": "box", "colour": "red"}]})",
       "m.json:1: solids[0].colour: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"solids": [{"shape": "box", "position": [1, 2]}]})",
       "m.json:1: solids[0].position: expected [x, y, z]"},
      {R"({"solids": [{"shape": "box", "joint": "arm"}]})",
       "m.json:1: solids[0].joint: no joint is named \"arm\""},
      {R"({"joints": [{"name": "a"}, {"name": "b", "parent": "c"}], "solids": [{"shape": "box"}]})",
       "m.json:1: joints[1].parent: no joint \"c\" is named before this one"},
      {R"({"joints": [{"name": "a"}, {"name": "b"}], "solids": [{"shape": "box"}]})",
       "m.json:1: joints[1]: joint \"b\" has no solids"},
      {R"({"solids": [{"shape": "sphere", "segments": 1000}]})",
       "m.json:1: solids[0].segments: must be between 3 and 128"},
      {R"({"solids": [{"shape": "extrusion", "outline": [[0,0],[1,1],[2,2]]}]})",
       "m.json:1: solids[0].outline: the outline encloses no area"},
      {R"({"solids": [{"shape": "extrusion", "outline": [[0,0],[4,0],[4,3],[1,-1],[0,3]]}]})",
       "m.json:1: solids[0].outline: the outline crosses itself"},
      {R"({"solids": [{"shape": "box", "scale": [1, 0, 1]}]})",
       "m.json:1: solids[0].scale: a scale of 0 leaves nothing to see"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf([&] { BakeModel(SourceJson("m.json", c.text)); }), c.error) << c.text;
}

// Every triangle of a closed convex solid must face away from its centre, whatever its placement; a
// wrong winding shows as a hole in the picture.
TEST(ModelBaker, EveryShapeFacesOutwardsWithOneMeshPerJoint) {
  // The cylinder's scale of -1 in y mirrors it, which reverses the winding of its triangles; the
  // check below passes only if the baker turns them back. The box combines a rotation with uneven
  // scales.
  const char* text = R"({
    "joints": [{"name": "body"}, {"name": "arm", "parent": "body", "pivot": [2, 0, 0]}],
    "solids": [
      {"shape": "box", "position": [0, 0, 0], "rotation": [10, 20, 30], "scale": [1, 2, 3], "colour": "#ff0000"},
      {"shape": "sphere", "position": [0, 5, 0], "scale": 2, "smooth": true},
      {"shape": "cylinder", "position": [0, -5, 0], "scale": [1, -1, 1]},
      {"shape": "cone", "position": [5, 0, 0], "rotation": [90, 0, 0]},
      {"shape": "lathe", "position": [-5, 0, 0], "profile": [[0, -0.5], [0.5, -0.2], [0.4, 0.3], [0, 0.5]]},
      {"shape": "extrusion", "joint": "arm", "position": [2, 0, 0], "depth": 0.5,
       "outline": [[0, 0], [0, 1], [1, 1], [1, 0]]}
    ]})";
  Model model = BakeModel(SourceJson("m.json", text));
  ASSERT_EQ(model.joints.size(), 2u);
  EXPECT_EQ(model.joints[1].parent, "body");
  EXPECT_EQ(model.joints[1].pivot, Vec3(2, 0, 0));
  // The positions of the body's five solids, in the order of the text. They lie far enough apart
  // for the nearest one to tell which solid a triangle belongs to.
  const Vec3 centres[] = {{0, 0, 0}, {0, 5, 0}, {0, -5, 0}, {5, 0, 0}, {-5, 0, 0}};
  const MeshData& body = *model.joints[0].mesh;
  for (std::size_t i = 0; i < body.indices.size(); i += 3) {
    Vec3 a = body.positions[body.indices[i]], b = body.positions[body.indices[i + 1]],
         c = body.positions[body.indices[i + 2]];
    Vec3 mid = (a + b + c) / 3.0f;
    Vec3 centre = centres[0];
    for (Vec3 candidate : centres)
      if (glm::distance(mid, candidate) < glm::distance(mid, centre)) centre = candidate;
    // The cross product is the normal of a counter-clockwise triangle, and its dot product with
    // the way from the centre is positive when it points outwards. A triangle without area gives 0
    // and fails as well.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mid - centre), 0) << "triangle " << i / 3;
  }
  // The red box is the first solid in the text, so its vertices come first in the mesh.
  EXPECT_EQ(body.colors[0], Color::Hex(0xff0000));
  // The arm's vertices are relative to its pivot, which the engine places.
  EXPECT_NEAR(model.joints[1].mesh->boundsMin.x, 0, 1e-5);
  // Half of the depth 0.5, as the extrusion is centred on z = 0.
  EXPECT_NEAR(model.joints[1].mesh->boundsMax.z, 0.25, 1e-5);
}

TEST(Pictures, RefusesBrokenOrUnsafeSvgAndDrawsTheRest) {
  TempDir t;
  // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // locals declared before it.
  int argc = 1;
  char name[] = "pack_tests";
  char* argv[] = {name};
  QGuiApplication app(argc, argv);
  const struct {
    const char* svg;
    const char* error;
  } cases[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>\n<rect width='5'\n",
       ":3:0: Premature end of document"},
      {"<html/>", ":1:7: the picture's root must be <svg>"},
      {"<svg xmlns='http://www.w3.org/2000/svg'/>", "needs a viewBox or a width and height"},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'>\n<script>x()</script></svg>",
       ":2:8: <script> is not allowed"},
      {"<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 1 1'>"
       "<image xlink:href='http://example.org/a.png'/></svg>",
       "reaches outside the picture"},
  };
  for (const auto& c : cases) {
    std::string file = t.Write("p.svg", c.svg);
    std::string error = ErrorOf([&] { CheckPicture(file, t / "out.svg"); });
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the path.
    EXPECT_EQ(error.rfind(file, 0), 0u) << "names the file: " << error;
  }
  std::string good =
      t.Write("good.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' r='4' "
              "fill='#B6F03C'/></svg>");
  CheckPicture(good, t / "good.png", "64x64");
  QImage image(QString::fromStdString(t / "good.png"));
  ASSERT_EQ(image.size(), QSize(64, 64));
  // The radius of 4 in a box of 10 becomes 25.6 of the 64 pixels, so the middle is covered by the
  // circle, while the corner checked next stays outside it and must be fully transparent.
  EXPECT_EQ(QColor(image.pixel(32, 32)).name(), "#b6f03c");
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

TEST(Audio, SoundRecipesAndTunesRenderAndMistakesNameTheirLine) {
  TempDir t;
  std::string recipe = t.Write("hit.sox",
                               "# a hit\nsynth 0.1 sine 880 fade 0 0.1 0.05 gain -6\n"
                               "at 0.05 synth 0.1 square 440 gain -12\nmaster reverb 10\n");
  RenderSound(recipe, t / "hit.ogg");
  // The second layer starts at 0.05 s and lasts 0.1 s, so it ends last, at 0.15 s. The reverb may
  // not lengthen the sound by more than the tolerance.
  EXPECT_NEAR(AudioLength(t / "hit.ogg"), 0.15, 0.02);

  const struct {
    const char* name;
    const char* text;
    const char* error;
  } bad[] = {
      {"silent.sox", "synth 0.2 sine 440 gain -80\n", "silent.sox: the sound is silent"},
      {"loud.sox", "synth 0.2 square 440 gain 12\n", "loud.sox"},
      {"typo.sox", "# ok\nsynth 0.2 sine 440\nsynht 0.2 sine 440\n",
       "typo.sox:3: a layer starts with \"synth\""},
      {"effect.sox", "synth 0.2 sine 440 wobble 3\n", "effect.sox:1: sox failed"},
      {"master.sox", "synth 0.2 sine 440\n\nmaster gain 20\n", "master.sox:3: sox failed"},
  };
  for (const auto& c : bad) {
    std::string error = ErrorOf([&] { RenderSound(t.Write(c.name, c.text), t / "out.ogg"); });
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }

  // Four bars of 4/4 at 120 a minute: exactly 8 s, with the ringing folded back into the start.
  std::string tune = t.Write("tune.abc",
                             "X:1\nT:Test\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n"
                             "|: C2 E2 G2 c2 | B2 G2 E2 D2 :|\n");
  RenderTune(tune, t / "tune.ogg");
  // The repeat signs play the two written bars twice: 4 bars of 4 beats at 0.5 s each make 8 s.
  // The narrow tolerance would show a tail left hanging at the end.
  EXPECT_NEAR(AudioLength(t / "tune.ogg"), 8.0, 0.01);
  std::string broken = t.Write("broken.abc", "X:1\nT:Bad\nM:4/4\nL:1/8\nK:C\nC2 E2 G2 c2 |\nzz&&& ^^^^ |\n");
  std::string error = ErrorOf([&] { RenderTune(broken, t / "broken.ogg"); });
  EXPECT_NE(error.find("broken.abc:7:"), std::string::npos) << error;
  std::string shortBar = t.Write("short.abc",
                                 "X:1\nT:Short\nM:4/4\nL:1/8\nK:C\nV:1\nC2 E2 G2 c2 | B2 G2 E2 D2 |\n"
                                 "V:2\nC,8 | G,6 |\n");
  error = ErrorOf([&] { RenderTune(shortBar, t / "short.ogg"); });
  EXPECT_NE(error.find("short.abc:9:10: Track 2 Bar 1 has 3 time units"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvane::pack
