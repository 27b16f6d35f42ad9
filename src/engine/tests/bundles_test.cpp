/*
 * Checks the bundle code from the archive format up to the manager: sound bytes must give back
 * what was packed, and cut or altered ones must be refused. BundleServer packs bundles, signs a
 * manifest over their hashes and serves both through the fake HTTP port. Managers made from it
 * share its files in memory, which is how a second one finds what the first cached. Nothing moves
 * by itself: a test asks for loads, then Settle takes turns between delivering replies and pumping
 * the manager until the callbacks have run. Damage is done by editing served or cached bytes
 * between those steps.
 */
#include "engine/base/log.h"
#include "engine/bundles/archive.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/bundles/hash_worker.h"
#include "engine/bundles/model.h"
#include "engine/bundles/model_object.h"
#include "engine/render/components.h"
#include "engine/tests/bundle_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using testing::FakeHttp;
using testing::MemoryFiles;
using testing::PackArchive;

constexpr const char* kBase = "http://assets.test/AssetBundles/2.5";
// What the manager has to build from kBase and the platform name "Android". The manifest is served
// in this folder under that same name.
constexpr const char* kFolder = "http://assets.test/AssetBundles/2.5/Android/";

// One joint with its pivot at (0, 2, 0) and one triangle, so 2 is the highest valid index. The
// Model tests rest on these numbers.
std::string TinyModel() {
  auto mesh = std::make_shared<MeshData>();
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh->colors = {Color::Hex(0xff0000), Color::Hex(0x00ff00), Color::Hex(0x0000ff)};
  mesh->indices = {0, 1, 2};
  mesh->boundsMax = {1, 1, 0};
  Model model;
  model.joints.push_back({"head", "", {0, 2, 0}, mesh});
  return EncodeModel(model);
}

/// Collects log lines, so that tests can tell that a refusal was reported.
struct LogCapture {
  std::vector<std::string> lines;
  // Put back on destruction, because the installed lambda holds this object. Captures that overlap
  // must end in the reverse order of their making, as nested scopes do.
  LogSink previous;
  LogCapture() {
    previous = SetLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { SetLogSink(previous); }
  bool Has(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

/// A server with a signed manifest over a few bundles, and a manager that reads from it.
struct BundleServer {
  PublicKey publicKey{};
  SecretKey secretKey{};
  BundleManifest manifest;
  // Archives by bundle path, kept so that a test can damage one before serving it or compare a
  // cached file with it.
  std::map<std::string, std::string> packed;
  // Managers work on this port and on the files below, not on copies, so the server must be
  // declared before its managers and outlive them.
  FakeHttp http;
  MemoryFiles files;

  BundleServer() {
    MakeKeyPair(publicKey, secretKey);
    manifest.version = "2.5";
    Add("common/art", R"({"objects":[{"name":"logo","kind":"texture","file":"logo.svg"}]})",
        {{"logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"}});
    // Holds a text, a video, a mesh, a clip and a template that names no file. Its dependency on
    // common/art lets tests see what happens to one bundle when the other is mounted, refused or
    // replaced.
    Add("game/world",
        R"({"objects":[{"name":"level1","kind":"text","file":"level1.json"},
                       {"name":"intro","kind":"video","file":"clips/intro.mp4"},
                       {"name":"racquet","kind":"mesh","file":"racquet.mesh"},
                       {"name":"hit","kind":"audio","file":"hit.ogg","length":0.25},
                       {"name":"World","kind":"template"}]})",
        {{"level1.json", R"({"rows":3})"},
         {"racquet.mesh", TinyModel()},
         {"hit.ogg", "OggS..."},
         {"clips/intro.mp4", "video bytes"}},
        {"common/art"});
    Publish();
  }
  // Packs the contents with their index and enters the archive's true size and hash in the
  // manifest. Adding a path again replaces its whole entry, dependencies included. Nothing is
  // served until Publish runs.
  void Add(const std::string& path, const std::string& index, std::map<std::string, std::string> contents,
           std::vector<std::string> deps = {}) {
    contents["index.json"] = index;
    packed[path] = PackArchive(contents);
    manifest.bundles[path] = {Sha256Hex(packed[path]), packed[path].size(), 1, std::move(deps)};
  }
  // Signs the manifest as it stands, so it must follow the last Add. It also serves each packed
  // archive again, which overwrites any damaged copy a test had put at that address.
  void Publish() {
    http.Serve(std::string(kFolder) + "Android", manifest.Signed(secretKey));
    for (const auto& [path, bytes] : packed) http.Serve(kFolder + path, bytes);
  }
  // Each call gives a fresh manager over the same server and files, which stands for a restart of
  // the program with its cache intact.
  std::unique_ptr<BundleManager> Manager() {
    auto m = std::make_unique<BundleManager>(http, files, BundleManagerConfig{kBase, "Android", publicKey});
    return m;
  }
  /// Delivers replies and runs callbacks until nothing is left to do.
  static void Settle(FakeHttp& http, BundleManager& manager) {
    // One reply can lead to the next request, from the manifest to a bundle, so a single round is
    // not enough. The fixed count ends the test even if a manager were to go on asking.
    for (int i = 0; i < 20; ++i) {
      http.Deliver();
      manager.Pump();
    }
  }
  void Settle(BundleManager& manager) { Settle(http, manager); }
};

// Keeps paths in the order of their first mounting, so a test can tell that a dependency came
// before the bundle that needs it.
struct RecordingMounts : ResourceMountPort {
  std::vector<std::string> mounted;
  bool Mount(const Bundle& bundle) override {
    // As the platform does: a mount of a path already mounted takes its place.
    if (std::find(mounted.begin(), mounted.end(), bundle.Path()) == mounted.end())
      mounted.push_back(bundle.Path());
    return true;
  }
  void Unmount(const Bundle& bundle) override { std::erase(mounted, bundle.Path()); }
};

TEST(BundleArchive, ReadsTheResourceCompilersFilesAndRefusesEveryCutShortCopy) {
  for (int format : {1, 3}) {
    SCOPED_TRACE(format);
    std::string bytes =
        PackArchive({{"index.json", "{}"}, {"ui/Home.qml", "Item {}"}, {"a/b/c.txt", "deep"}}, format);
    ASSERT_FALSE(bytes.empty());
    auto archive = BundleArchive::Open(std::make_shared<const std::string>(bytes));
    ASSERT_TRUE(archive);
    // The paths come back whole and sorted, whatever the nesting of folders inside the archive.
    EXPECT_EQ(archive->Paths(), (std::vector<std::string>{"a/b/c.txt", "index.json", "ui/Home.qml"}));
    EXPECT_EQ(archive->File("ui/Home.qml"), "Item {}");
    EXPECT_EQ(archive->File("a/b/c.txt"), "deep");
    EXPECT_FALSE(archive->File("missing"));

    // Starts from an empty file. A step of 7 shifts the cut against four-byte fields: 0, 7, 14 and
    // 21 lie 0, 3, 2 and 1 bytes past a multiple of four.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
      std::string error;
      EXPECT_FALSE(BundleArchive::Open(std::make_shared<const std::string>(bytes.substr(0, cut)), &error))
          << "cut at " << cut;
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_FALSE(BundleArchive::Open(std::make_shared<const std::string>("not an archive at all")));

  // An index with a field of the wrong type, or naming a file the bundle lacks, is refused.
  for (const char* index :
       {R"({"objects":[{"name":5,"kind":"text","file":"a"}]})",
        R"({"objects":[{"name":"a","kind":"text","file":"missing.txt"}]})",
        R"({"objects":[{"name":"a","kind":"sound","file":"index.json"}]})", R"({"objects":7})"}) {
    std::string error;
    // The archive itself is intact, so the refusal has to come from reading the index. The "sound"
    // case names index.json, a file that is there, which leaves the kind as the reason.
    auto packed = std::make_shared<const std::string>(PackArchive({{"index.json", index}}));
    EXPECT_FALSE(Bundle::Open("a/b", packed, &error)) << index;
    EXPECT_FALSE(error.empty());
  }
}

// Builds the header line by hand, so that a body BundleManifest would not write can still carry a
// valid signature. Such a file gets past the signature and tests the reading of the body.
std::string SignedBody(const std::string& body, const SecretKey& key) {
  Signature signature = Sign(body, key);
  return "corvane-manifest 1 " + ToHex({reinterpret_cast<const char*>(signature.data()), signature.size()}) +
         "\n" + body;
}

TEST(BundleManifest, OnlyAnIntactFileSignedWithTheKeyIsRead) {
  PublicKey pub{}, otherPub{};
  SecretKey secret{}, otherSecret{};
  MakeKeyPair(pub, secret);
  MakeKeyPair(otherPub, otherSecret);
  BundleManifest manifest;
  manifest.version = "2.5";
  // The hash is made up but has the 64 hex digits of a SHA-256. Reading a manifest compares it
  // with no bundle, so none is needed here.
  manifest.bundles["ui/menunew"] = {std::string(64, 'a'), 10, 3, {"common/fonts"}};
  const std::string file = manifest.Signed(secret);

  auto read = BundleManifest::Read(file, pub);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, "2.5");
  ASSERT_TRUE(read->Find("ui/menunew"));
  EXPECT_EQ(read->Find("ui/menunew")->version, 3u);
  EXPECT_EQ(read->Find("ui/menunew")->dependencies, std::vector<std::string>{"common/fonts"});

  std::string altered = file;
  // Offset 9 in the text found is the 0 of 10, so the size now reads 19. The body is still well
  // formed, and it is the signature that gives the change away.
  altered[altered.find("\"size\": 10") + 9] = '9';
  std::string badSignature = file;
  // The words before the signature take 19 characters, so index 20 is its second hex digit. The
  // swap always changes the digit and leaves a hex digit in its place.
  badSignature[20] = badSignature[20] == '0' ? '1' : '0';
  const struct {
    const char* what;
    std::string bytes;
    const PublicKey* key;
  } refused[] = {
      {"altered body", altered, &pub},
      {"altered signature", badSignature, &pub},
      {"cut short", file.substr(0, file.size() - 5), &pub},
      {"header only", file.substr(0, file.find('\n')), &pub},
      {"unsigned", manifest.Body(), &pub},
      {"another key", file, &otherPub},
      {"empty", "", &pub},
      {"signed but mistyped", SignedBody(R"({"bundles":{"ui/a":{"sha256":"x","size":"ten"}}})", secret),
       &pub},
      {"signed but not a list", SignedBody("[1, 2]", secret), &pub},
  };
  for (const auto& c : refused) {
    // A fresh string for each case, so that a message left by an earlier refusal cannot satisfy
    // the check below.
    std::string error;
    EXPECT_FALSE(BundleManifest::Read(c.bytes, *c.key, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(BundlePath, RefusesAnythingThatCouldLeaveTheBundleFolder) {
  for (const char* ok :
       {"ui/menunew", "WBSquat/wakeboardSquatEnvironment", "bgmusic", "a.b/c-d_e", "tovrel/squat&box"})
    EXPECT_TRUE(IsValidBundlePath(ok)) << ok;
  // A bundle path becomes part of both a web address and a cache file name. So, besides empty
  // segments and dots that climb, it may not hold a backslash, a space, a "?" that would start a
  // query, or a "%" that could stand for an escaped slash.
  for (const char* bad :
       {"", "/ui", "ui/", "../x", "ui/../../etc", "ui//x", ".", "a\\b", "a b", "a?b", "a%2F"})
    EXPECT_FALSE(IsValidBundlePath(bad)) << bad;
}

TEST(Model, SurvivesItsBinaryFormAndRefusesDamage) {
  std::string bytes = TinyModel();
  auto model = DecodeModel(bytes);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->joints.size(), 1u);
  const MeshData& mesh = *model->joints[0].mesh;
  EXPECT_EQ(model->joints[0].name, "head");
  // TinyModel sets no pivot on the mesh itself; this value is the joint's, carried over on the way
  // through the binary form.
  EXPECT_EQ(mesh.pivot, Vec3(0, 2, 0));
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(mesh.colors[1], Color::Hex(0x00ff00));
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{3}, std::size_t{12}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(DecodeModel(bytes.substr(0, cut))) << cut;
  // The length stays right, so it is the range of the index that has to be checked, not the size
  // of the file.
  std::string badIndex = bytes;
  badIndex[badIndex.size() - 4] = 9;  // the last index points past the three vertices
  EXPECT_FALSE(DecodeModel(badIndex));
  // A byte left over after the model counts as damage too.
  EXPECT_FALSE(DecodeModel(bytes + "x"));
}

TEST(Model, BuildsAnObjectPerJointPlacedAtItsPivot) {
  auto mesh = DecodeModel(TinyModel())->joints[0].mesh;
  Model model;
  model.joints = {
      {"body", "", {0, 1, 0}, mesh}, {"arm", "body", {2, 1, 0}, mesh}, {"hand", "arm", {3, 1, 0}, mesh}};
  Engine engine;
  Object& root = engine.LoadSceneNow("Test").Create("robot");
  root.GetTransform().SetLocalPosition({10, 0, 0});
  auto parts = AttachModel(root, model, "game/world:robot");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts["arm"]->Parent(), parts["body"]);
  // Pivots are given in the model's space, while a transform is relative to its parent: the hand's
  // (3, 1, 0) less the arm's (2, 1, 0) leaves (1, 0, 0). With the root at (10, 0, 0) the hand
  // stands at (13, 1, 0) in the world.
  EXPECT_EQ(parts["hand"]->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(parts["hand"]->GetTransform().Position(), Vec3(13, 1, 0));
  // A mesh is known by the reference given to AttachModel, a slash and the joint's name.
  EXPECT_EQ(parts["arm"]->Get<MeshRenderer>()->mesh, "game/world:robot/arm");
}

TEST(BundleManager, LoadsObjectsOfEachKindWithTheirDependenciesMountedFirst) {
  BundleServer server;
  RecordingMounts mounts;
  auto manager = server.Manager();
  MeshLibrary meshes;
  ClipLibrary clips;
  // Handed over before anything loads, because mounting and the filling of the libraries happen as
  // a bundle arrives.
  manager->SetMounts(&mounts);
  manager->SetMeshLibrary(&meshes);
  manager->SetClipLibrary(&clips);
  EXPECT_EQ(manager->FolderAddress(), kFolder);

  bool initialized = false;
  manager->Initialize([&](bool ok) { initialized = ok; });
  std::vector<LoadedAsset> got;
  // Asked for before the manifest has come, so the loads must wait for it. The checks on got[0] to
  // got[3] also hold the callbacks to the order of the calls.
  for (auto [name, kind] : {std::pair{"level1", AssetKind::Text}, std::pair{"racquet", AssetKind::Mesh},
                            std::pair{"hit", AssetKind::AudioClip}, std::pair{"World", AssetKind::Template}})
    manager->LoadObject("game/world", name, kind, 0, [&](const LoadedAsset& a) { got.push_back(a); });
  EXPECT_TRUE(got.empty()) << "never inside the call";
  server.Settle(*manager);

  EXPECT_TRUE(initialized);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].Text(), R"({"rows":3})");
  EXPECT_EQ(got[0].Url(), "qrc:/bundles/game/world/level1.json");
  ASSERT_TRUE(got[1].model);
  // The key joins bundle path, object and joint: "game/world", "racquet" and "head".
  EXPECT_TRUE(meshes.Has("game/world:racquet/head"));
  ASSERT_TRUE(got[2].clip);
  EXPECT_EQ(got[2].clip->name, "game/world:hit");
  EXPECT_DOUBLE_EQ(got[2].clip->lengthSeconds, 0.25);
  EXPECT_EQ(clips.Find("game/world:hit"), got[2].clip);
  EXPECT_EQ(got[3].kind, AssetKind::Template);
  // A video is written out once into the data folder, where the player reads files.
  std::optional<LoadedAsset> video;
  manager->LoadObject("game/world", "intro", AssetKind::VideoClip, 0,
                      [&](const LoadedAsset& a) { video = a; });
  server.Settle(*manager);
  ASSERT_TRUE(video && !video->videoFile.empty());
  EXPECT_EQ(server.files.Read(video->videoFile), "video bytes");
  // The slash of the bundle path becomes "~", so the videos of different bundles lie side by side
  // in one folder. Searching from position 0 only tests how the name begins; what follows the "@"
  // is left open.
  EXPECT_EQ(video->videoFile.rfind("bundlecache/videos/game~world@", 0), 0u) << video->videoFile;
  EXPECT_EQ(mounts.mounted, (std::vector<std::string>{"common/art", "game/world"}));
  EXPECT_EQ(manager->TextureUrl("common/art:logo"), "qrc:/bundles/common/art/logo.svg");
  EXPECT_EQ(server.http.Count(std::string(kFolder) + "game/world"), 1) << "one download for four loads";

  manager->Release("game/world");
  EXPECT_FALSE(manager->Loaded("game/world"));
  EXPECT_EQ(mounts.mounted, (std::vector<std::string>{"common/art", "game/world"}))
      << "a screen on show may still draw from a released bundle";
  // The bundle was released, so this load mounts it a second time. RecordingMounts keeps a path
  // once, which is why the list must not grow.
  manager->LoadBundle("game/world", 0, {});
  server.Settle(*manager);
  EXPECT_EQ(mounts.mounted, (std::vector<std::string>{"common/art", "game/world"})) << "mounted afresh, once";
  manager.reset();
  EXPECT_TRUE(mounts.mounted.empty()) << "nothing stays mounted past the manager";
}

TEST(BundleManager, ALoadedBundlePublishesItsMeshesClipsAndPicturesByReference) {
  BundleServer server;
  auto manager = server.Manager();
  MeshLibrary meshes;
  ClipLibrary clips;
  manager->SetMeshLibrary(&meshes);
  manager->SetClipLibrary(&clips);
  manager->Initialize();
  // Asks for the bundle alone and for none of its objects; the libraries and picture addresses
  // have to be filled all the same.
  manager->LoadBundle("game/world", 0, {});
  server.Settle(*manager);
  EXPECT_TRUE(meshes.Has("game/world:racquet/head"));
  ASSERT_TRUE(clips.Find("game/world:hit"));
  EXPECT_EQ(clips.Find("game/world:hit")->encoded->View(), "OggS...");
  EXPECT_EQ(manager->TextureUrl("common/art:logo"), "qrc:/bundles/common/art/logo.svg")
      << "and its dependencies'";
  EXPECT_EQ(manager->TextureUrl("common/art:nothing"), "");
}

TEST(BundleManager, AMissNeverCallsBackAndFailedBundlesReportNull) {
  BundleServer server;
  auto manager = server.Manager();
  manager->Initialize();
  int calls = 0;
  // Three different misses: a name the bundle lacks, a name it holds as another kind (level1 is
  // text, not a mesh), and a bundle the manifest does not list.
  manager->LoadObject("game/world", "nothing", AssetKind::Text, 0, [&](const LoadedAsset&) { ++calls; });
  manager->LoadObject("game/world", "level1", AssetKind::Mesh, 0, [&](const LoadedAsset&) { ++calls; });
  manager->LoadObject("not/listed", "x", AssetKind::Text, 0, [&](const LoadedAsset&) { ++calls; });
  int nulls = 0;
  // Unlike LoadObject, LoadBundle answers a failure, with null. That holds for a well-formed path
  // that is not listed and for one that is no valid path at all.
  manager->LoadBundle("not/listed", 0, [&](std::shared_ptr<const Bundle> b) { nulls += b == nullptr; });
  manager->LoadBundle("../escape", 0, [&](std::shared_ptr<const Bundle> b) { nulls += b == nullptr; });
  server.Settle(*manager);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(nulls, 2);
}

TEST(BundleManager, RefusesTruncatedAlteredAndUnlistedDownloadsWithALogLine) {
  // The manifest keeps the true size and hash while the served bytes change. Half a file and an
  // empty body fail on size. Flipping the lowest bit of the last byte keeps the size, so there the
  // hash has to tell.
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
    const char* logged;
  } cases[] = {
      {"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }, "bytes where the manifest says"},
      {"altered", [](std::string b) { return b.back() ^= 1, b; }, "hash does not match"},
      {"missing", [](std::string) { return std::string(); }, "bytes where the manifest says"},
  };
  for (const auto& c : cases) {
    BundleServer server;
    server.http.Serve(std::string(kFolder) + "common/art", c.damage(server.packed["common/art"]));
    RecordingMounts mounts;
    auto manager = server.Manager();
    manager->SetMounts(&mounts);
    // Set up before Initialize, so that lines logged from the first request on are caught.
    LogCapture log;
    manager->Initialize();
    int nulls = 0;
    manager->LoadBundle("common/art", 0, [&](std::shared_ptr<const Bundle> b) { nulls += b == nullptr; });
    // A bundle whose dependency was refused is refused too.
    manager->LoadBundle("game/world", 0, [&](std::shared_ptr<const Bundle> b) { nulls += b == nullptr; });
    server.Settle(*manager);
    EXPECT_EQ(nulls, 2) << c.what;
    EXPECT_TRUE(log.Has(c.logged)) << c.what;
    // game/world arrives whole, yet it must not be mounted without its dependency. The refused
    // bytes must not stay in the cache either, where a later manager would look for them.
    EXPECT_EQ(mounts.mounted, std::vector<std::string>{}) << c.what << ": never opened";
    EXPECT_FALSE(manager->IsCached("common/art", 0)) << c.what;
  }
}

TEST(BundleManager, CachesByVersionOrHashAndFetchesADamagedEntryAgain) {
  BundleServer server;
  {
    auto manager = server.Manager();
    manager->Initialize();
    // Taken after Initialize, so that listings made by that call are left out of the difference.
    const int lists = server.files.lists;
    // A load with version 1 is cached under that number, as "game~world.v1". Its dependency is
    // loaded without one, and IsCached finds it with version 0.
    manager->LoadBundle("game/world", 1, {});
    server.Settle(*manager);
    EXPECT_TRUE(manager->IsCached("game/world", 1));
    EXPECT_TRUE(manager->IsCached("common/art", 0)) << "dependencies are kept by hash";
    EXPECT_LE(server.files.lists - lists, 2)
        << "the cache and its films are listed once, not for every fetch";
  }
  server.http.requested.clear();
  {
    auto manager = server.Manager();
    manager->Initialize();
    std::shared_ptr<const Bundle> got;
    manager->LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    server.Settle(*manager);
    ASSERT_TRUE(got);
    // Zero covers common/art as well: the dependency was found in the cache by its hash.
    EXPECT_EQ(manager->DownloadCount(), 0) << "read from the disk cache";
  }
  {
    // Asked for with another cache version, the copy that matches the manifest serves all the same.
    auto manager = server.Manager();
    manager->Initialize();
    std::shared_ptr<const Bundle> got;
    manager->LoadBundle("game/world", 0, [&](std::shared_ptr<const Bundle> b) { got = b; });
    server.Settle(*manager);
    ASSERT_TRUE(got);
    EXPECT_EQ(manager->DownloadCount(), 0);
  }
  // Damage the cached copy: it is removed, fetched again and replaced.
  std::string& cached = server.files.files.at("bundlecache/game~world.v1");
  // A flip with a nonzero mask always changes the byte and keeps the length, so the hash has to
  // find it. The reference must not be used past this point, since the manager removes the entry
  // it refers to.
  cached[cached.size() / 2] ^= 0x55;
  {
    auto manager = server.Manager();
    LogCapture log;
    manager->Initialize();
    std::shared_ptr<const Bundle> got;
    manager->LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    server.Settle(*manager);
    ASSERT_TRUE(got);
    EXPECT_EQ(manager->DownloadCount(), 1);
    EXPECT_TRUE(log.Has("does not match the manifest"));
    // The fetched bytes take the place of the damaged ones under the same name, so the next run
    // can read them from the cache.
    EXPECT_EQ(server.files.files.at("bundlecache/game~world.v1"), server.packed["game/world"]);
  }
  // A new build changes a bundle: the copy kept under its old hash, and copies of bundles that are
  // gone, are dropped once the new manifest arrives.
  server.files.Write("bundlecache/gone~away.v1", "old");
  server.files.Write("bundlecache/videos/common~art@0123456789abcdef@intro.mp4", "old video");
  // Other contents give common/art another hash, while the entry of game/world stays as it was.
  // That difference decides below which cached copies go and which stay.
  server.Add("common/art", R"({"objects":[]})", {{"new.txt", "new"}});
  server.Publish();
  {
    auto manager = server.Manager();
    manager->Initialize();
    // No bundle is asked for here: the arrival of the manifest alone must clear out the old
    // copies.
    server.Settle(*manager);
    EXPECT_FALSE(server.files.Exists("bundlecache/gone~away.v1"));
    EXPECT_FALSE(server.files.Exists("bundlecache/videos/common~art@0123456789abcdef@intro.mp4"));
    // The dot after the name limits the search to copies of the bundle itself; its videos have an
    // "@" there and lie in their own folder.
    for (const std::string& name : server.files.List("bundlecache"))
      EXPECT_EQ(name.find("common~art."), std::string::npos) << name;
    EXPECT_TRUE(server.files.Exists("bundlecache/game~world.v1"));
  }
}

// A copy checked earlier in the run is trusted without its hash, but not once it no longer opens: it is
// checked again, found damaged and fetched anew.
TEST(BundleManager, ACheckedCopyDamagedSinceIsCheckedAgainAndFetchedAnew) {
  BundleServer server;
  auto manager = server.Manager();
  manager->Initialize();
  auto load = [&] {
    std::shared_ptr<const Bundle> got;
    manager->LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    server.Settle(*manager);
    return got;
  };
  ASSERT_TRUE(load());
  const int downloads = manager->DownloadCount();
  // Without the release the next load could be answered by the bundle still in memory, and the
  // cached file would not be opened again.
  manager->Release("game/world");
  ASSERT_TRUE(load());
  EXPECT_EQ(manager->DownloadCount(), downloads) << "the checked copy serves";
  manager->Release("game/world");
  std::string& cached = server.files.files.at("bundlecache/game~world.v1");
  // Zeros over the first eight bytes leave no archive header, so the copy fails as soon as it is
  // opened. That failure is what sends the manager back to the hash.
  for (int i = 0; i < 8; ++i) cached[i] = '\0';
  LogCapture log;
  ASSERT_TRUE(load());
  // The two lines mark the two stages: the copy fails to open, then its hash is taken and differs.
  // Only then is it fetched, and the count rises by one because common/art is not fetched with it.
  EXPECT_TRUE(log.Has("no longer opens"));
  EXPECT_TRUE(log.Has("does not match the manifest"));
  EXPECT_EQ(manager->DownloadCount(), downloads + 1);
  EXPECT_EQ(server.files.files.at("bundlecache/game~world.v1"), server.packed["game/world"]);
}

/// Files that hand out their bytes as a mapping would, counting what the manager lets go.
struct MappingFiles : MemoryFiles {
  // Counts the calls to ForgetRead and keeps its bytes, so a test can go on reading after the
  // manager has let them go.
  struct Mapped : FileBytes {
    std::string bytes;
    mutable int forgotten = 0;
    std::string_view View() const override { return bytes; }
    void ForgetRead() const override { ++forgotten; }
  };
  // Weak, so that the test does not itself keep a mapping alive: lock() gives null once the
  // manager and its bundles have dropped it.
  mutable std::map<std::string, std::weak_ptr<const Mapped>, std::less<>> maps;
  // Each call makes a new mapping with its own bytes and enters it as the latest for the path. A
  // missing file gives null.
  std::shared_ptr<const FileBytes> Map(std::string_view path) const override {
    auto bytes = Read(path);
    if (!bytes) return nullptr;
    auto mapped = std::make_shared<Mapped>();
    mapped->bytes = std::move(*bytes);
    maps[std::string(path)] = mapped;
    return mapped;
  }
};

TEST(BundleManager, ABundleIsReadFromItsCachedFileWhichItLetsGoOnceItsObjectsAreMade) {
  BundleServer server;
  MappingFiles files;
  // The files outlive the loop's body but the manager does not. The first round downloads
  // game/world and common/art, hence 2; the second finds both in the cache, hence 0.
  for (bool downloaded : {true, false}) {
    BundleManager manager(server.http, files, BundleManagerConfig{kBase, "Android", server.publicKey});
    manager.Initialize();
    std::shared_ptr<const Bundle> got;
    manager.LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    server.Settle(manager);
    ASSERT_TRUE(got) << downloaded;
    EXPECT_EQ(manager.DownloadCount(), downloaded ? 2 : 0);  // with its dependency
    // A download is written to the cache and let go: the bundle stands on the cached file.
    auto mapped = files.maps["bundlecache/game~world.v1"].lock();
    ASSERT_TRUE(mapped) << downloaded;
    // Compares pointers, not contents: the archive must stand on the very mapping handed out, even
    // just after a download.
    EXPECT_EQ(got->Archive().Bytes(), mapped);
    EXPECT_GE(mapped->forgotten, 1) << "the parts read for the hash and the objects are given back";
    // What is let go is read again when asked for.
    auto level = manager.FindLoaded("game/world", "level1", AssetKind::Text);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Text(), R"({"rows":3})");
    EXPECT_TRUE(manager.FindLoaded("game/world", "racquet", AssetKind::Mesh)->model);
    // A clip reads its bytes where the file holds them, and letting them go lets the file's go.
    auto hit = manager.FindLoaded("game/world", "hit", AssetKind::AudioClip);
    ASSERT_TRUE(hit && hit->clip && hit->clip->encoded);
    const std::string_view clip = hit->clip->encoded->View(), file = mapped->View();
    EXPECT_EQ(clip, "OggS...");
    // The addresses are compared as integers, because the order of pointers into unrelated objects
    // is not defined. A copied clip would lie outside the range of the file's bytes.
    const auto at = reinterpret_cast<std::uintptr_t>(clip.data());
    const auto from = reinterpret_cast<std::uintptr_t>(file.data());
    EXPECT_TRUE(at >= from && at + clip.size() <= from + file.size()) << "not a copy";
    const int forgotten = mapped->forgotten;
    // The clip has no bytes of its own to let go, so the call must reach the mapping, whose count
    // rises by one.
    hit->clip->encoded->ForgetRead();
    EXPECT_EQ(mapped->forgotten, forgotten + 1);
  }
}

TEST(BundleManager, UsesTheCachedManifestWhenTheServerFailsButNeverAnUnsignedOne) {
  BundleServer server;
  {
    auto manager = server.Manager();
    manager->Initialize();
    manager->LoadBundle("game/world", 1, {});
    server.Settle(*manager);
  }
  // Offline: the cached manifest and bundles serve.
  FakeHttp offline;
  {
    // This port has no routes, so each request comes back with status 0. The files still hold the
    // manifest and both bundles from the scope above.
    BundleManager manager(offline, server.files, {kBase, "Android", server.publicKey});
    bool ok = false;
    manager.Initialize([&](bool success) { ok = success; });
    std::shared_ptr<const Bundle> got;
    manager.LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { got = b; });
    // The static form is needed because the requests wait in this port's queue, not in the
    // server's.
    BundleServer::Settle(offline, manager);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(got);
  }
  // An unsigned manifest from the server is refused, and a damaged cached one is too.
  FakeHttp forged;
  // The body without its header line: the right contents, but no signature.
  forged.Serve(std::string(kFolder) + "Android", server.manifest.Body());
  // One changed bit means the signature no longer fits, so neither source can give a manifest.
  server.files.files.at("bundlecache/manifest").back() ^= 1;
  {
    BundleManager manager(forged, server.files, {kBase, "Android", server.publicKey});
    LogCapture log;
    // Starts as true, so that finding false shows the callback ran and reported the failure.
    bool ok = true;
    int nulls = 0;
    manager.Initialize([&](bool success) { ok = success; });
    manager.LoadBundle("game/world", 1, [&](std::shared_ptr<const Bundle> b) { nulls += b == nullptr; });
    BundleServer::Settle(forged, manager);
    EXPECT_FALSE(ok);
    // A sound copy of the bundle is still cached, yet without a manifest there is no hash to hold
    // it to, and the waiting load gets null.
    EXPECT_EQ(nulls, 1);
    EXPECT_TRUE(log.Has("Refused the bundle manifest"));
    EXPECT_TRUE(log.Has("Refused the cached bundle manifest"));
    EXPECT_FALSE(manager.IsInitialized());
  }
}

TEST(BundleManager, DropsCallbacksOfOwnersThatAreGone) {
  BundleServer server;
  auto manager = server.Manager();
  manager->Initialize();
  // Only the life of this object matters, not its value. Lifetime watches it without keeping it
  // alive, so the reset below ends it while both loads are still waiting.
  auto owner = std::make_shared<int>(1);
  int calls = 0;
  manager->LoadObject(
      "game/world", "level1", AssetKind::Text, 0, [&](const LoadedAsset&) { ++calls; }, Lifetime(owner));
  manager->LoadBundle(
      "game/world", 0, [&](std::shared_ptr<const Bundle>) { ++calls; }, Lifetime(owner));
  owner.reset();
  server.Settle(*manager);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(manager->Loaded("game/world")) << "the bundle itself still arrives";
}

TEST(HashWorker, HashesAsTheLibraryDoesAndLeavesNothingRunningWhenItGoes) {
  const std::string big((4 << 20) + 7, 'x');  // more than one chunk, and not a whole number of them
  // Covers the empty input, a single byte, exactly one mebibyte and the whole string.
  std::vector<std::string_view> inputs{std::string_view(), std::string_view(big).substr(0, 1),
                                       std::string_view(big).substr(0, 1 << 20), big};
  {
    HashWorker worker;
    std::vector<std::shared_ptr<const HashWorker::Job>> jobs;
    // No owner is passed for the bytes, since the string they lie in outlives the worker.
    for (std::string_view bytes : inputs) jobs.push_back(worker.Hash(bytes, nullptr));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      worker.Wait(*jobs[i]);
      EXPECT_EQ(jobs[i]->Digest(), Sha256Hex(inputs[i])) << inputs[i].size() << " bytes";
    }
  }
  // Going while jobs are queued and one is under way: each is done, with its digest or none, and what
  // it held is let go.
  std::vector<std::shared_ptr<const HashWorker::Job>> jobs;
  auto held = std::make_shared<std::string>(big);
  {
    HashWorker worker;
    // Each job gets a share of the string, so its bytes stay valid for as long as the worker may
    // read them. The scope ends right after the last call, while work is still waiting.
    for (int i = 0; i < 6; ++i) jobs.push_back(worker.Hash(*held, held));
  }
  for (const auto& job : jobs) {
    EXPECT_TRUE(job->Done());
    // A job dropped before it was hashed has an empty digest. A partial or wrong one is not
    // allowed.
    EXPECT_TRUE(job->Digest().empty() || job->Digest() == Sha256Hex(big));
  }
  // The jobs go first, so that no share of theirs is counted. The one left must be the test's own,
  // which shows that the worker kept none.
  jobs.clear();
  EXPECT_EQ(held.use_count(), 1);
}

TEST(BundleManager, ABundleCheckedOnTheWorkerIsReadyAtTheNextPumpAndAGoneManagerCallsNothing) {
  BundleServer server;
  // Six mebibytes give the worker a hash that takes some time, so the check can still be running
  // when Pump is called.
  server.Add("game/music", R"({"objects":[{"name":"theme","kind":"text","file":"theme.txt"}]})",
             {{"theme.txt", std::string(6 << 20, 'm')}});
  server.Publish();
  auto manager = server.Manager();
  manager->Initialize();
  // Delivered and pumped by hand instead of through Settle, because the test depends on exactly
  // how many pumps have run.
  server.http.Deliver();  // the manifest
  manager->Pump();
  // A download, then a cached copy that a fresh manager has not checked yet: each is hashed away from
  // the pump, and is ready, and calls back, at the first pump after its bytes came.
  for (int run = 0; run < 2; ++run) {
    // The new manager has checked nothing yet, so it must hash the copy that the first run left in
    // the cache.
    if (run == 1) {
      manager = server.Manager();
      manager->Initialize();
      server.http.Deliver();
      manager->Pump();
    }
    int calls = 0;
    manager->LoadBundle("game/music", 0, [&](std::shared_ptr<const Bundle> b) { calls += b != nullptr; });
    // In the second run the bytes come from the cache, so there is no reply to deliver.
    if (run == 0) server.http.Deliver();
    // Neither the call nor the reply makes the bundle available; that happens in Pump alone, so
    // callbacks do not run inside LoadBundle.
    EXPECT_FALSE(manager->Loaded("game/music")) << run;
    // This single pump has to be enough, even if the hash was still being worked out when it
    // began.
    manager->Pump();
    EXPECT_TRUE(manager->Loaded("game/music")) << run;
    EXPECT_EQ(calls, 1) << run;
    EXPECT_TRUE(manager->ChecksReady()) << run;
    EXPECT_FALSE(manager->Busy()) << run;
  }
  EXPECT_EQ(manager->DownloadCount(), 0) << "the second manager read the cached copy";

  // A manager that goes while a check runs neither calls back nor leaves the worker behind.
  server.files = MemoryFiles();
  // With the files emptied above, the next manager finds no cached copy and has to download, which
  // puts a fresh check on its worker.
  int calls = 0;
  {
    auto going = server.Manager();
    going->Initialize();
    server.http.Deliver();
    going->Pump();
    going->LoadBundle("game/music", 0, [&](std::shared_ptr<const Bundle>) { ++calls; });
    // Brings the bytes in and so starts the check. The scope then ends without a pump, and the
    // manager goes with the result not yet taken.
    server.http.Deliver();
  }
  // A further delivery after the manager is gone must not reach it or its callback.
  server.http.Deliver();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace corvane
