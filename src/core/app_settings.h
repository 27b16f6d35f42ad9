#pragma once

#include <string>

namespace corvane {

/// The addresses the app core reaches. The app's settings fill them at start; the defaults point at the
/// local service that `./run` starts.
struct AppSettings {
  std::string assetServer = "http://127.0.0.1:8080";  // + "/AssetBundles/<version>/<platform>/<bundle>"
  std::string probeAddress = "http://127.0.0.1:8080/probe";
  std::string photoStore = "http://127.0.0.1:8080/photos/";  // + UniqueID + ".png"
  std::string webRoot = "http://127.0.0.1:8080/";
  std::string introVideo = "http://127.0.0.1:8080/videos/intro.mp4?s=local&profile_id=165";
  std::string androidStorePage = "https://play.google.com/store/apps/details?id=com.corvane.app";
  std::string iosStorePage = "https://apps.apple.com/app/corvane/id1000000000";
  std::string makerSite = "https://corvane.example/";
  std::string communityPage = "https://corvane.example/community";
  std::string squatTrainerPage = "https://corvane.example/squat-trainer";
  std::string shopPage = "https://corvane.example/shop";
  std::string subMenuShopPage = "https://corvane.example/shop/boards";
  std::string habitTrackerPage = "https://corvane.example/habits";
  std::string instagramPage = "https://corvane.example/instagram";
  std::string twitterPage = "https://corvane.example/twitter";
  std::string youtubePage = "https://corvane.example/youtube";
  int instructionVideoId = 720131400;
  /// Seconds between probes, and how long one may take.
  double probeInterval = 6, probeTimeout = 3;

  static AppSettings& Get() {
    static AppSettings settings;
    return settings;
  }
};

}  // namespace corvane
