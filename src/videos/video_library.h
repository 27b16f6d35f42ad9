#pragma once

#include "core/screen.h"
#include "engine/base/event.h"
#include "videos/video_player.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class List;

/// A video of a folder listing of the video service.
struct VimeoInfo {
  std::string name;  // the title
  std::string uri;   // the path on the service, "/videos/<id>"
};
struct VimeoData {
  std::vector<VimeoInfo> data;
};
/// The "data" of a folder listing; anything unreadable gives none.
std::vector<VimeoInfo> GetVimeoFolderVideos(const std::string& reply);

/// The video service's API: the videos of a folder. Requests carry the access token in their
/// Authorization header only.
class VimeoApiClient : public Component {
 public:
  void SetAccessToken(std::string token) { accessToken_ = std::move(token); }
  /// GET <api>/me/projects/<folder>/videos?fields=<fields>&per_page=<n>; the reply text comes as
  /// RequestComplete, a failure as RequestError.
  void GetFolderVideos(const std::string& folderId, const std::string& fields, int perPage);
  Event<const std::string&> RequestComplete;
  Event<const std::string&> RequestError;

 private:
  std::string accessToken_;
};

/// One row of a folder listing: title, length from the title's last number ("Day 2 Core 10" lasts
/// "10 minutes") and the thumbnail of the video's id.
class BootcampVideoListItem {
 public:
  static constexpr int kSmallestPicture = 8;  // a picture at most this wide is no picture
  void Init(Component& owner, std::weak_ptr<WidgetSet> row, const VimeoInfo& info);
  /// The video id of `videoURL`: element 2 of the path before any backslash, 0 when there is none.
  static int SplitWord(const std::string& videoURL);
  /// The length text of a title, or "" when it has no figures.
  static std::string LengthText(const std::string& name);
};

/// Lists the videos of one folder into a list. All folder controllers may listen to one client, so a
/// reply for another folder is ignored.
class VideoFolderController : public Component {
 public:
  static constexpr int kPerPage = 100;
  List* BootcampVideoContent = nullptr;
  std::string folderid;
  std::function<void(int)> onVideo;

  void GetFolderVideos(const std::string& folderId, const std::string& title, VimeoApiClient& client);
  void LoadBootCampVideoList(const std::string& reply);
  void VideoListItemHandler(int videoid);
  /// The folder id of a reply's "paging"."first" path (element 3), "" when there is none.
  static std::string SplitWord(const std::string& path);
  /// The numeric id of a video's uri (element 2), 0 when there is none.
  static int SplitWordVideo(const std::string& uri);
  const std::string& Title() const { return title_; }

 private:
  void OnDestroy() override;
  Handle<VimeoApiClient> api_;
  int subscription_ = 0;
  std::string title_;
};

/// One video of the library: its id on the video service, its title, what it shows and the
/// orientation in which it was made.
struct LibraryVideo {
  int id = 0;
  std::string title;
  std::string caption;
  Orentation orientation = Orentation::Landscape;
};

/// The video library: the how-to-play videos of the app, the game mix and each game, each a card that
/// plays its video, and a help link that writes a mail. Screen 82 lists every game; screen 174, its
/// second layout, the squat games.
class BootcampVideoScreenController : public ScreenControllerBase {
 public:
  explicit BootcampVideoScreenController(GameScreen screen = GameScreen::BootCampScreen);
  GameScreen GetScreenType() const override { return screen_; }

  void Show(const std::any& arguments) override;
  void BackSelected();
  void VideoListItemHandler(int videoid);
  void RequestHelp();
  /// The help mail's address.
  std::string HelpAddress() const;
  static std::string MyEscapeURL(const std::string& text);

  Button* BackButton = nullptr;
  Button* HelpButton = nullptr;
  Text* Heading = nullptr;
  Text* Intro = nullptr;
  List* FeaturedVideos = nullptr;
  List* Videos = nullptr;
  /// The service settings' video list while the API is set up: one "Loading..." entry.
  std::vector<VimeoInfo> VideoFolder;
  std::map<int, std::string> VideoFolderDetails;

 private:
  void Awake() override;
  void GetRecentVideos();
  void InitAPI();
  void GetVideosComplete(const std::string& reply);
  void OnRequestError(const std::string& error);
  void Fill(List& list, const std::vector<LibraryVideo>& videos);
  void LoadThumbnail(std::weak_ptr<WidgetSet> row, int videoId);

  GameScreen screen_;
  std::vector<LibraryVideo> featured_, games_;
  bool _isActive = false;
  bool signInError_ = false;
  Handle<VimeoApiClient> api_;
};

}  // namespace corvane
