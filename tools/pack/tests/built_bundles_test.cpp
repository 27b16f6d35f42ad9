// The bundles of this build, as the asset server serves them, read by the engine with the key compiled
// into it: the whole road from source to loaded object.
#include "engine/bundles/bundle_manager.h"
#include "engine/tests/bundle_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

// The manager and FolderHttp must share this address: the fake finds a file by cutting it off the
// front of the request.
constexpr const char* kServer = "http://127.0.0.1:1/AssetBundles/" CORVANE_APP_VERSION;

/// Serves the build's asset folder as the local service does.
class FolderHttp : public testing::FakeHttp {
 public:
  // Reads the file when it is asked for and registers its bytes with Serve before the base class
  // sees the request. For a file that cannot be opened, or another address, nothing is registered
  // and FakeHttp gets the request as it is.
  void Send(HttpRequest request, Callback done) override {
    // The slash belongs to the prefix: a remainder starting with "/" would be an absolute path,
    // and joining it would drop the asset folder.
    const std::string prefix = std::string(kServer) + "/";
    if (request.url.rfind(prefix, 0) == 0) {
      std::filesystem::path file =
          std::filesystem::path(CORVANE_ASSET_FOLDER) / request.url.substr(prefix.size());
      std::ifstream in(file, std::ios::binary);
      if (in)
        Serve(request.url,
              std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    FakeHttp::Send(std::move(request), std::move(done));
  }
};

TEST(BuiltBundles, EveryKnownBundleIsSignedAndTheExampleContentLoads) {
  FolderHttp http;
  testing::MemoryFiles files;
  BundleManager manager(http, files, {kServer, "iOS"});
  MeshLibrary meshes;
  ClipLibrary clips;
  manager.SetMeshLibrary(&meshes);
  manager.SetClipLibrary(&clips);
  bool ok = false;
  manager.Initialize([&](bool success) { ok = success; });
  std::vector<LoadedAsset> got;
  // Objects are kept in the order their callbacks run; the checks by index below rely on that
  // being the order of the requests.
  auto keep = [&](const LoadedAsset& a) { got.push_back(a); };
  const char* bundle = "examples/racquetball";
  manager.LoadObject(bundle, "racquet", AssetKind::Mesh, 0, keep);
  manager.LoadObject(bundle, "rally", AssetKind::AudioClip, 0, keep);
  manager.LoadObject(bundle, "hit", AssetKind::AudioClip, 0, keep);
  manager.LoadObject(bundle, "court", AssetKind::Texture, 0, keep);
  manager.LoadObject(bundle, "serve", AssetKind::Text, 0, keep);
  manager.LoadObject(bundle, "flag-de", AssetKind::Texture, 0, keep);
  std::shared_ptr<const Bundle> empty;
  manager.LoadBundle("ui/inviteviatextscreen", 1, [&](std::shared_ptr<const Bundle> b) { empty = b; });
  // The number of rounds is fixed, so a bundle that never arrives fails the checks below instead
  // of hanging the test.
  for (int i = 0; i < 10; ++i) {
    http.Deliver();
    manager.Pump();
  }
  ASSERT_TRUE(ok) << "the manifest is signed with the key built into the engine";
  ASSERT_TRUE(manager.Manifest());
  EXPECT_GE(manager.Manifest()->bundles.size(), 170u) << "screens, game environments and music";
  // Must be an ASSERT, since the lines below index into got. The last object, the flag, is checked
  // by this count alone.
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].model->joints.size(), 2u);
  EXPECT_TRUE(meshes.Has("examples/racquetball:racquet/ball"));
  EXPECT_GE(got[1].clip->lengthSeconds, 30) << "the tune loops after half a minute or more";
  EXPECT_LT(got[2].clip->lengthSeconds, 0.5);
  EXPECT_EQ(got[3].object.file, "court.png");
  // A PNG starts with the byte 0x89 and then these three letters, hence the offset of 1.
  EXPECT_EQ(got[3].Bytes().substr(1, 3), "PNG");
  EXPECT_NE(got[4].Text().find("\"speed\":9.5"), std::string::npos);
  // A null pointer would mean that the bundle did not load; an empty one is loaded and has no
  // objects.
  ASSERT_TRUE(empty) << "a screen not built yet is an empty bundle";
  EXPECT_TRUE(empty->Objects().empty());
  EXPECT_TRUE(manager.Loaded(bundle)->File("fonts/Inter-Bold.otf"));
}

/// The width written in a PNG's header.
int PngWidth(std::string_view png) {
  // Returning 0 for anything too short or not a PNG makes the width checks fail rather than read
  // past the end.
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return 0;
  int width = 0;
  // The width follows the 8-byte signature and the length and type of the first chunk, highest
  // byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
  for (size_t i = 16; i < 20; ++i) width = width * 256 + static_cast<unsigned char>(png[i]);
  return width;
}

TEST(BuiltBundles, EveryGameHasABackgroundAThumbnailAndALogoAndAShotOutranksDrawnArt) {
  FolderHttp http;
  testing::MemoryFiles files;
  BundleManager manager(http, files, {kServer, "iOS"});
  manager.Initialize([](bool) {});
  std::shared_ptr<const Bundle> thumbs, backgrounds, logos;
  manager.LoadBundle("corvanecommon/gamethumb", 1, [&](std::shared_ptr<const Bundle> b) { thumbs = b; });
  manager.LoadBundle("corvanecommon/bg", 1, [&](std::shared_ptr<const Bundle> b) { backgrounds = b; });
  manager.LoadBundle("corvanecommon/gamelogo", 1, [&](std::shared_ptr<const Bundle> b) { logos = b; });
  for (int i = 0; i < 10; ++i) {
    http.Deliver();
    manager.Pump();
  }
  ASSERT_TRUE(thumbs && backgrounds && logos);
  std::vector<std::string> named;
  // The thumbnails set the list of games: each texture name found here must be in both other
  // bundles. EXPECT keeps going, so one run names every game that lacks something.
  for (const BundleObject& o : thumbs->Objects())
    if (o.kind == AssetKind::Texture) {
      named.push_back(o.name);
      EXPECT_TRUE(backgrounds->Find(o.name, AssetKind::Texture)) << o.name << " has no background";
      EXPECT_TRUE(logos->Find(o.name, AssetKind::Texture)) << o.name << " has no logo";
    }
  EXPECT_EQ(named.size(), 44u) << "one thumbnail a game of the catalogue";
  // The tower game draws its own thumbnail at 422 pixels; the shot of the running game is 640 wide.
  const BundleObject* tower = thumbs->Find("TowerStack", AssetKind::Texture);
  ASSERT_TRUE(tower);
  EXPECT_EQ(PngWidth(*thumbs->File(tower->file)), 640);
  // A title card stands in for a game that is not built.
  const BundleObject* golf = thumbs->Find("Golf", AssetKind::Texture);
  ASSERT_TRUE(golf);
  EXPECT_EQ(PngWidth(*thumbs->File(golf->file)), 640);
}

}  // namespace
}  // namespace corvane
