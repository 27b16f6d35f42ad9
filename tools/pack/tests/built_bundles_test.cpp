// The bundles of this build, as the asset server serves them, read by the engine with the key compiled
// into it: the whole road from source to loaded object.
#include "engine/bundles/bundle_manager.h"
#include "engine/tests/bundle_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane {
namespace {

constexpr const char* kServer = "http://127.0.0.1:1/AssetBundles/" CORVANE_APP_VERSION;

/// Serves the build's asset folder as the local service does.
class FolderHttp : public testing::FakeHttp {
 public:
  void Send(HttpRequest request, Callback done) override {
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
  for (int i = 0; i < 10; ++i) {
    http.Deliver();
    manager.Pump();
  }
  ASSERT_TRUE(ok) << "the manifest is signed with the key built into the engine";
  ASSERT_TRUE(manager.Manifest());
  EXPECT_GE(manager.Manifest()->bundles.size(), 170u) << "screens, game environments and music";
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].model->joints.size(), 2u);
  EXPECT_TRUE(meshes.Has("examples/racquetball:racquet/ball"));
  EXPECT_GE(got[1].clip->lengthSeconds, 30) << "the tune loops after half a minute or more";
  EXPECT_LT(got[2].clip->lengthSeconds, 0.5);
  EXPECT_EQ(got[3].object.file, "court.png");
  EXPECT_EQ(got[3].Bytes().substr(1, 3), "PNG");
  EXPECT_NE(got[4].Text().find("\"speed\":9.5"), std::string::npos);
  ASSERT_TRUE(empty) << "a screen not built yet is an empty bundle";
  EXPECT_TRUE(empty->Objects().empty());
  EXPECT_TRUE(manager.Loaded(bundle)->File("fonts/Inter-Bold.otf"));
}

}  // namespace
}  // namespace corvane
