/*
 * Fills one grid first with albums and then with the photos of a chosen album, through chained
 * Graph requests whose answers arrive later. Each refill goes through ClearGrid, which raises
 * shown_; a request remembers the value it started with, and its answer is dropped if the grid has
 * been refilled since. Callbacks also hold a Handle to the screen, which they test before touching
 * it. A page of photos leads to one sizes request a photo, then to a thumbnail request, and a
 * click passes the photo's address to the crop screen.
 */
#include "accounts/photo_picker.h"

#include "accounts/account_replies.h"
#include "accounts/account_settings.h"
#include "accounts/profile_photo.h"
#include "accounts/providers.h"
#include "engine/base/log.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <memory>

namespace corvane {

FacebookPort* FBImagesController::Port() const { return GetEngine().GetService<FacebookPort>(); }

void FBImagesController::Awake() {
  SetLayout("accounts/PhotoPicker");
  gridLayout = &Widgets().Add<List>("gridLayout");
  button = &AddButton("button", "Albums", [this] { BackToAlbum(); });
  AddButton("CloseButton", "Back", [this] { Dismiss(); });
  // The layout presses this when the list is pulled past its end.
  MoreButton = &AddButton("MoreButton", "More photos", [this] { GetNextPage(); });
  MoreButton->SetVisible(false);
  AddText("EmptyText", "");
}

void FBImagesController::FBLogin(std::function<void(const std::string&)> handler,
                                 std::function<void()> error) {
  FacebookPort* port = Port();
  if (!port) {
    Dismiss();
    return;
  }
  // An existing login skips the permission request and goes straight to the albums.
  if (port->IsLoggedIn()) {
    GetAlbums();
    return;
  }
  // Stored before the request starts, because the login callback reads the error handler from the
  // screen.
  _profilePhotoUpdatedHandler = std::move(handler);
  _profilePhotoUpdatedError = std::move(error);
  port->ActivateApp();
  Handle<FBImagesController> self = GetHandle<FBImagesController>();
  port->LogInWithReadPermissions({"user_photos"}, [self](const FacebookLoginResult& result) {
    if (!self) return;
    if (!result.error.empty()) {
      Log("Error :{}", result.error);
      // Every outcome other than a working login closes the screen; a cancelled one, or one that
      // leaves the user logged out, calls the error handler first.
      self->Dismiss();
    } else if (result.cancelled || !self->Port()->IsLoggedIn()) {
      if (self->_profilePhotoUpdatedError) self->_profilePhotoUpdatedError();
      self->Dismiss();
    } else {
      self->GetAlbums();
    }
  });
}

std::string FBImagesController::CachePicture(const std::string& name, const std::string& bytes) {
  auto* files = GetEngine().GetService<FilePort>();
  std::string path = "cache/facebook/" + name;
  // An empty source is the answer when there is no file port or the write fails.
  if (!files || !files->Write(path, bytes)) return {};
  return "file:" + path;
}

void FBImagesController::ClearGrid() {
  gridLayout->Clear();
  PhotoIdList.clear();
  nextPage.clear();
  MoreButton->SetVisible(false);
  // A page request still under way will return at its shown_ check without lowering this flag, so
  // it is lowered here; otherwise the next album could not load further pages.
  loadingPage_ = false;
  ++shown_;  // answers for the tiles just removed find nothing to fill
}

void FBImagesController::GetAlbums() {
  button->SetVisible(false);
  ClearGrid();
  album_.clear();
  FacebookPort* port = Port();
  if (!port || !port->IsLoggedIn()) return;
  Handle<FBImagesController> self = GetHandle<FBImagesController>();
  // Taken after ClearGrid has raised the counter. Read any earlier, the number would be out of
  // date and this request's own answer would be dropped.
  const int shown = shown_;
  port->GraphGet("/me/albums", [self, port, shown](const GraphResult& result) {
    if (!self || self->shown_ != shown) return;
    for (const AlbumData& album : GetAlbum(result.rawResult)) {
      WidgetSet& row = self->gridLayout->AddRow();
      row.Add<Text>("name").SetText(album.name);
      auto& cover = row.Add<Image>("picture");
      auto& open = row.Add<Button>("open");
      open.SetText(album.name);
      // The click handler and the cover request run after this loop has moved on, so they need
      // their own copy of the id, not a reference into the album list.
      std::string id = album.id;
      open.Clicked.Subscribe([self, id] {
        if (self) self->GetAlbumPhotos(id);
      });
      // This raw pointer is used only after the shown_ check, which shows that the row it belongs
      // to has not been cleared.
      Image* coverPtr = &cover;
      port->GraphGet("/" + id + "/picture?type=album",
                     [self, id, coverPtr, shown](const GraphResult& picture) {
                       // The grid may have moved on meanwhile; then the cover has gone with it.
                       if (!self || self->shown_ != shown || !picture.IsPicture()) return;
                       coverPtr->SetSource(self->CachePicture("album-" + id, picture.picture));
                     });
    }
  });
}

void FBImagesController::GetAlbumPhotos(const std::string& albumId) {
  button->SetVisible(true);
  ClearGrid();
  album_ = albumId;
  FacebookPort* port = Port();
  if (!port || !port->IsLoggedIn()) return;
  Handle<FBImagesController> self = GetHandle<FBImagesController>();
  const int shown = shown_;
  // Set after ClearGrid, which lowers it; it stays up until this first page has arrived.
  loadingPage_ = true;
  port->GraphGet(fmt::format("/{}/photos?limit={}", albumId, kPageSize), [self, shown](const GraphResult& r) {
    if (!self || self->shown_ != shown) return;
    self->loadingPage_ = false;
    self->GetAlbumImages(r.rawResult);
  });
}

void FBImagesController::GetAlbumImages(const std::string& reply) {
  PhotoPage page = GetPhotoPage(reply);
  // An empty link marks the last page and hides the More button. It is replaced before the tiles
  // are added, so the next request continues from this page.
  nextPage = page.next;
  MoreButton->SetVisible(!nextPage.empty());
  for (const std::string& id : page.ids) {
    PhotoIdList.push_back(id);
    GetImagePath(id);
  }
}

void FBImagesController::GetNextPage() {
  FacebookPort* port = Port();
  // The layout can press More repeatedly at the end of the list. Without the loadingPage_ test the
  // same nextPage would be fetched twice and its photos added twice.
  if (!port || !port->IsLoggedIn() || nextPage.empty() || loadingPage_) return;
  Handle<FBImagesController> self = GetHandle<FBImagesController>();
  const int shown = shown_;
  loadingPage_ = true;
  port->GraphGet(nextPage, [self, shown](const GraphResult& r) {
    if (!self || self->shown_ != shown) return;
    self->loadingPage_ = false;
    self->GetAlbumImages(r.rawResult);
  });
}

void FBImagesController::GetImagePath(const std::string& photoId) {
  FacebookPort* port = Port();
  if (!port || !port->IsLoggedIn()) return;
  // Each photo holds its place in the album's order from the start; it can be chosen once its sizes
  // are known, and its thumbnail shows when it comes.
  WidgetSet& row = gridLayout->AddRow();
  auto* thumb = &row.Add<Image>("picture");
  auto* open = &row.Add<Button>("open");
  // GetAlbumImages adds the id to PhotoIdList before calling here, so the size is this photo's
  // number counted from one. Numbering runs on across pages: after a full first page of 50 the
  // next tile is "Photo 51".
  open->SetText(fmt::format("Photo {}", PhotoIdList.size()));
  open->SetInteractive(false);
  Handle<FBImagesController> self = GetHandle<FBImagesController>();
  const int shown = shown_;
  port->GraphGet("/" + photoId + "?fields=images",
                 [self, port, photoId, shown, thumb, open](const GraphResult& r) {
                   // This check must come before any use of thumb or open, which point into a row
                   // that a refill removes.
                   if (!self || self->shown_ != shown) return;
                   auto sizes = GetProfileImageData(r.rawResult);
                   if (sizes.empty()) {
                     // A photo without sizes cannot be chosen: its place goes.
                     thumb->SetVisible(false);
                     open->SetVisible(false);
                     return;
                   }
                   // The first listed size is the one handed to the crop screen; the list is known
                   // not to be empty here. The address is copied because sizes ends with this
                   // callback.
                   std::string url = sizes.front().source;
                   open->SetInteractive(true);
                   open->Clicked.Subscribe([self, url] {
                     if (self) self->OpenPhoto(url);
                   });
                   // The thumbnail is a separate request, so the photo can already be chosen while
                   // it loads, or if no picture comes back.
                   port->GraphGet("/" + photoId + "/picture?type=normal",
                                  [self, photoId, shown, thumb](const GraphResult& p) {
                                    if (!self || self->shown_ != shown || !p.IsPicture()) return;
                                    thumb->SetSource(self->CachePicture("photo-" + photoId, p.picture));
                                  });
                 });
}

void FBImagesController::OpenPhoto(const std::string& url) {
  // The argument must hold a std::string, since the crop screen's Show looks for exactly that type
  // and otherwise keeps the address it had.
  Navigator().NavigateModal(GameScreen::FBCrop, std::any(url));
}

}  // namespace corvane
