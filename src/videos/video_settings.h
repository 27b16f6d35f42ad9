#pragma once

#include <map>
#include <string>

namespace corvane {

/// Where the app finds its videos: the video service's clips and its API, and the thumbnail service.
/// The app's settings fill them at start; the defaults point at the local service that `./run`
/// starts, which stands in for both.
struct VideoServiceSettings {
  /// A clip is this address + its id + ".mp4".
  std::string clipAddress = "http://127.0.0.1:8080/videos/";
  /// A thumbnail is this address + its id + ".jpg".
  std::string thumbnailAddress = "http://127.0.0.1:8080/videos/";
  /// The API, which lists the videos of a folder.
  std::string apiAddress = "http://127.0.0.1:8080/videos/api";
  /// The API's access token: 32 hexadecimal digits. It goes only into the Authorization header of
  /// API requests and is never logged or shown.
  std::string accessToken = "5f0c2a9e7b3d41c8a6e2f9b07d1c4e3a";
  /// The app's own how-to-play video, and the one of the game mix.
  int appInstructionVideo = 720131400;
  int gameMixInstructionVideo = 720131445;
  /// The instruction folders of the video service, by id, with their titles.
  std::map<int, std::string> folders = {
      {9120131, "Corvane How To Play"}, {9120132, "Games How To Play"}, {9120133, "GameMix How To Play"}};
  /// Where the library's help link writes to.
  std::string helpEmail = "support@corvane.example";
  std::string helpSubject = "Help with Corvane videos";

  static VideoServiceSettings& Get() {
    static VideoServiceSettings settings;
    return settings;
  }
};

}  // namespace corvane
