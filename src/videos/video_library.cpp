#include "videos/video_library.h"

#include "core/corvane_helper.h"
#include "core/navigation.h"
#include "engine/base/log.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "videos/video_settings.h"
#include "webservice/web_service_manager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <regex>

namespace corvane {

namespace {

using Json = nlohmann::ordered_json;

/// The "/"-separated parts of a path, before any backslash; the empty part before a leading "/"
/// counts as part 0.
std::vector<std::string> PathParts(const std::string& path) {
  const std::string before = path.substr(0, path.find('\\'));
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = before.find('/', start);
    parts.push_back(before.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::optional<int> ToInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// Fetches a thumbnail into the data folder and shows it in the row's picture once it has arrived. A
/// failed fetch or a picture of at most 8 pixels keeps the row's default picture.
void FetchThumbnail(Component& owner, std::weak_ptr<WidgetSet> row, int videoId) {
  Engine& engine = owner.GetEngine();
  HttpPort* http = engine.GetService<HttpPort>();
  if (!http || videoId <= 0) return;
  HttpRequest request;
  request.url = VideoServiceSettings::Get().thumbnailAddress + std::to_string(videoId) + ".jpg";
  std::weak_ptr<const void> alive = owner.weak_from_this();
  http->Send(std::move(request), [alive, row, videoId, &engine](const HttpResponse& r) {
    auto set = row.lock();
    if (alive.expired() || !set) return;
    if (!r.Ok() || r.body.size() < 24) {
      Log("video thumbnail {}: {}", videoId, r.error.empty() ? std::to_string(r.status) : r.error);
      return;
    }
    // A PNG says its width in its header; a width of at most 8 pixels is a blank from the service.
    const bool png = r.body.compare(1, 3, "PNG") == 0;
    if (png) {
      const auto* b = reinterpret_cast<const unsigned char*>(r.body.data());
      const unsigned width = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
      if (width <= static_cast<unsigned>(BootcampVideoListItem::kSmallestPicture)) {
        if (auto* picture = set->Find<Image>("Thumbnail")) picture->SetVisible(false);
        return;
      }
    }
    FilePort* files = engine.GetService<FilePort>();
    // Named for what the bytes are, whatever the address said, so that the picture decodes.
    const std::string path = "videos/thumbnails/" + std::to_string(videoId) + (png ? ".png" : ".jpg");
    if (!files || !files->Write(path, r.body)) return;
    if (auto* picture = set->Find<Image>("Thumbnail")) picture->SetSource("file:" + path);
  });
}

}  // namespace

std::vector<VimeoInfo> GetVimeoFolderVideos(const std::string& reply) {
  std::vector<VimeoInfo> out;
  const Json json = Json::parse(reply, nullptr, false);
  if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) return out;
  for (const Json& item : json["data"]) {
    if (!item.is_object()) continue;
    VimeoInfo info;
    if (auto it = item.find("name"); it != item.end() && it->is_string()) info.name = *it;
    if (auto it = item.find("uri"); it != item.end() && it->is_string()) info.uri = *it;
    out.push_back(std::move(info));
  }
  return out;
}

// ---- API client -----------------------------------------------------------------------------------------

void VimeoApiClient::GetFolderVideos(const std::string& folderId, const std::string& fields, int perPage) {
  HttpPort* http = GetEngine().GetService<HttpPort>();
  if (!http) return;
  HttpRequest request;
  request.url = VideoServiceSettings::Get().apiAddress + "/me/projects/" + PercentEncodeSegment(folderId) +
                "/videos?fields=" + PercentEncodeSegment(fields) + "&per_page=" + std::to_string(perPage);
  request.headers["Authorization"] = "bearer " + accessToken_;
  request.timeoutSeconds = 20;
  Handle<VimeoApiClient> self = GetHandle<VimeoApiClient>();
  http->Send(std::move(request), [self](const HttpResponse& r) {
    if (!self) return;
    if (r.Ok())
      self->RequestComplete(r.body);
    else
      self->RequestError(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
  });
}

// ---- Folder listing -------------------------------------------------------------------------------------

int BootcampVideoListItem::SplitWord(const std::string& videoURL) {
  return videoURL.empty() ? 0 : VideoFolderController::SplitWordVideo(videoURL);
}

std::string BootcampVideoListItem::LengthText(const std::string& name) {
  static const std::regex figures("[0-9]+");
  std::string last;
  for (auto it = std::sregex_iterator(name.begin(), name.end(), figures); it != std::sregex_iterator(); ++it)
    if (auto value = ToInt(it->str())) last = std::to_string(*value) + " minutes";
  return last;
}

void BootcampVideoListItem::Init(Component& owner, std::weak_ptr<WidgetSet> row, const VimeoInfo& info) {
  auto set = row.lock();
  if (!set) return;
  set->Find<Text>("Title")->SetText(info.name);
  if (std::string length = LengthText(info.name); !length.empty()) set->Find<Text>("Length")->SetText(length);
  if (const int id = SplitWord(info.uri); id != 0) FetchThumbnail(owner, row, id);
}

std::string VideoFolderController::SplitWord(const std::string& path) {
  const auto parts = PathParts(path);
  return parts.size() > 3 ? parts[3] : std::string();
}

int VideoFolderController::SplitWordVideo(const std::string& uri) {
  const auto parts = PathParts(uri);
  return parts.size() > 2 ? ToInt(parts[2]).value_or(0) : 0;
}

void VideoFolderController::GetFolderVideos(const std::string& folderId, const std::string& title,
                                            VimeoApiClient& client) {
  folderid = folderId;
  title_ = title;
  if (VimeoApiClient* old = api_.Get()) old->RequestComplete.Unsubscribe(subscription_);
  api_ = client.GetHandle<VimeoApiClient>();
  subscription_ = client.RequestComplete.Subscribe(
      shared_from_this(), [this](const std::string& reply) { LoadBootCampVideoList(reply); });
  client.GetFolderVideos(folderId, "name,uri", kPerPage);
}

void VideoFolderController::LoadBootCampVideoList(const std::string& reply) {
  const Json json = Json::parse(reply, nullptr, false);
  std::string first;
  if (json.is_object() && json.contains("paging") && json["paging"].is_object())
    if (auto it = json["paging"].find("first"); it != json["paging"].end() && it->is_string()) first = *it;
  if (SplitWord(first) != folderid || !BootcampVideoContent) return;
  for (const VimeoInfo& info : GetVimeoFolderVideos(reply)) {
    WidgetSet& row = BootcampVideoContent->AddRow();
    row.Add<Text>("Title");
    row.Add<Text>("Length");
    row.Add<Image>("Thumbnail");
    const int id = SplitWordVideo(info.uri);
    row.Add<Button>("Play").Clicked.Subscribe([this, id] { VideoListItemHandler(id); });
    BootcampVideoListItem{}.Init(*this, BootcampVideoContent->RowHandle(BootcampVideoContent->Count() - 1),
                                 info);
  }
}

void VideoFolderController::VideoListItemHandler(int videoid) {
  if (onVideo) {
    onVideo(videoid);
    return;
  }
  CreateVideoPlayer(*this, Orentation::Portrite).PlayVideo(videoid);
}

void VideoFolderController::OnDestroy() {
  if (VimeoApiClient* api = api_.Get()) api->RequestComplete.Unsubscribe(subscription_);
}

// ---- Library screen -------------------------------------------------------------------------------------

BootcampVideoScreenController::BootcampVideoScreenController(GameScreen screen) : screen_(screen) {
  const bool squat = screen == GameScreen::SquatHowtoplayVideoScreen;
  SetLayout(squat ? "videos/SquatVideoLibrary" : "videos/VideoLibrary");
  WidgetSet& w = Widgets();
  BackButton = &w.Add<Button>("BackButton");
  BackButton->SetText("Back");
  HelpButton = &w.Add<Button>("HelpButton");
  HelpButton->SetText("Email us");
  Heading = &w.Add<Text>("Heading");
  Heading->SetText(squat ? "Squat how-to" : "How to play");
  Intro = &w.Add<Text>("Intro");
  Intro->SetText(
      squat ? "Short clips of each squat game: stand on the board, squat to act, tilt to steer."
            : "Short clips of every game: how to hold the board, tilt to steer and twist to recover.");
  FeaturedVideos = &w.Add<List>("FeaturedVideos");
  Videos = &w.Add<List>("Videos");
  BackButton->Clicked.Subscribe([this] { BackSelected(); });
  HelpButton->Clicked.Subscribe([this] { RequestHelp(); });

  const VideoServiceSettings& settings = VideoServiceSettings::Get();
  VideoFolderDetails = settings.folders;
  featured_.push_back({settings.appInstructionVideo, "Getting started",
                       "Set up the board, hold a plank and play your first game", Orentation::Landscape});
  if (!squat)
    featured_.push_back({settings.gameMixInstructionVideo, "Game mix",
                         "Chain games into one workout, with the score carried over", Orentation::Landscape});
  // The games in the order of the game list, then those the list does not show (the squat games).
  std::vector<PremiumGameType> order;
  for (const auto& entry : CorvaneHelper::MenuOrder()) order.push_back(entry.first);
  for (const GameRow& row : CorvaneHelper::Games())
    if (std::find(order.begin(), order.end(), row.game) == order.end()) order.push_back(row.game);
  for (PremiumGameType game : order) {
    // The squat library keeps to the squat games; the main one shows them all.
    if (squat && !CorvaneHelper::Contains(CorvaneHelper::SquatGames, game)) continue;
    const auto video = CorvaneHelper::GameInstructionVideo(game);
    if (!video) continue;
    const bool portrait = CorvaneHelper::IsPortrait(game);
    games_.push_back({*video, std::string(CorvaneHelper::PremiumGameTypeWithName(game)),
                      portrait ? "Portrait · hold the phone upright" : "Landscape · hold the phone sideways",
                      portrait ? Orentation::Portrite : Orentation::Landscape});
  }
}

void BootcampVideoScreenController::Awake() {
  Fill(*FeaturedVideos, featured_);
  Fill(*Videos, games_);
}

void BootcampVideoScreenController::Fill(List& list, const std::vector<LibraryVideo>& videos) {
  list.Clear();
  for (const LibraryVideo& video : videos) {
    WidgetSet& row = list.AddRow();
    row.Add<Text>("Title").SetText(video.title);
    row.Add<Text>("Caption").SetText(video.caption);
    row.Add<Image>("Thumbnail");
    Button& play = row.Add<Button>("Play");
    play.SetText("Play " + video.title);
    const int id = video.id;
    play.Clicked.Subscribe([this, id] { VideoListItemHandler(id); });
    LoadThumbnail(list.RowHandle(list.Count() - 1), id);
  }
}

void BootcampVideoScreenController::LoadThumbnail(std::weak_ptr<WidgetSet> row, int videoId) {
  FetchThumbnail(*this, std::move(row), videoId);
}

void BootcampVideoScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  _isActive = false;
  VideoFolder.clear();
  GetRecentVideos();
}

void BootcampVideoScreenController::GetRecentVideos() {
  // Nothing is asked of the API here: the library's videos are its own; the client is set up for the
  // folder listings.
  if (VideoServiceSettings::Get().accessToken.empty()) return;
  InitAPI();
  VideoFolder = {VimeoInfo{"Loading...", ""}};
}

void BootcampVideoScreenController::InitAPI() {
  VimeoApiClient* api = GetObject().Get<VimeoApiClient>();
  if (!api) api = &GetObject().Add<VimeoApiClient>();
  api->SetAccessToken(VideoServiceSettings::Get().accessToken);
  if (api_.Get() != api) {
    api->RequestComplete.Subscribe(shared_from_this(),
                                   [this](const std::string& r) { GetVideosComplete(r); });
    api->RequestError.Subscribe(shared_from_this(), [this](const std::string& e) { OnRequestError(e); });
  }
  api_ = api->GetHandle<VimeoApiClient>();
}

void BootcampVideoScreenController::GetVideosComplete(const std::string& reply) {
  VideoFolder = GetVimeoFolderVideos(reply);
}

void BootcampVideoScreenController::OnRequestError(const std::string& /*error*/) {
  signInError_ = true;
  Log("Error");
}

void BootcampVideoScreenController::VideoListItemHandler(int videoid) {
  Orentation orientation = Orentation::Landscape;
  for (const auto* list : {&featured_, &games_})
    for (const LibraryVideo& video : *list)
      if (video.id == videoid) orientation = video.orientation;
  const VideoPlayerHooks& hooks = VideoPlayerHooks::Get();
  if (hooks.hideFooter) hooks.hideFooter();
  CreateVideoPlayer(*this, orientation).PlayVideo(videoid);
}

std::string BootcampVideoScreenController::MyEscapeURL(const std::string& text) {
  std::string escaped = PercentEncodeSegment(text);
  for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3))
    escaped.replace(at, 1, "%20");
  return escaped;
}

std::string BootcampVideoScreenController::HelpAddress() const {
  const VideoServiceSettings& settings = VideoServiceSettings::Get();
  return "mailto:" + settings.helpEmail + "?subject=" + MyEscapeURL(settings.helpSubject) +
         "&body=" + MyEscapeURL("");
}

void BootcampVideoScreenController::RequestHelp() {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->OpenAddress(HelpAddress());
}

void BootcampVideoScreenController::BackSelected() {
  if (_isActive) return;
  _isActive = true;
  Dismiss();
}

}  // namespace corvane
