#pragma once

#include "accounts/account_screen.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class FacebookPort;

/// A new profile photo from the user's Facebook albums: a grid of albums, then an album's photos page
/// by page (more when the list reaches its end, for as long as there are more), and a photo opens the
/// crop screen.
class FBImagesController : public AccountScreen {
 public:
  static constexpr int kPageSize = 50;
  GameScreen GetScreenType() const override { return GameScreen::FBImages; }
  void Awake() override;

  void FBLogin(std::function<void(const std::string&)> profilePhotoUpdatedHandler,
               std::function<void()> profilePhotoUpdatedError);
  void GetAlbums();
  void GetAlbumPhotos(const std::string& albumId);
  void GetNextPage();
  void BackToAlbum() { GetAlbums(); }

  std::vector<std::string> PhotoIdList;
  std::string nextPage;

 private:
  FacebookPort* Port() const;
  void ClearGrid();
  void GetAlbumImages(const std::string& reply);
  void GetImagePath(const std::string& photoId);
  /// Keeps a downloaded picture in the cache and gives its picture source.
  std::string CachePicture(const std::string& name, const std::string& bytes);
  void OpenPhoto(const std::string& url);

  List* gridLayout = nullptr;
  Button* button = nullptr;
  Button* MoreButton = nullptr;
  std::string album_;
  bool loadingPage_ = false;
  int shown_ = 0;  // counts the grid's refills
  std::function<void(const std::string&)> _profilePhotoUpdatedHandler;
  std::function<void()> _profilePhotoUpdatedError;
};

}  // namespace corvane
