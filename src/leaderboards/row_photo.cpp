/*
 * Puts profile pictures into image widgets by writing PNG bytes through the file port and pointing
 * the image at a "file:" source. One path downloads by user id and finishes in an HTTP callback,
 * the other decodes text and finishes at once. Both stop before writing when the id fails
 * IsSafeFileId.
 */
#include "leaderboards/row_photo.h"

#include "core/app_settings.h"
#include "core/corvane_helper.h"
#include "core/save_system.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "webservice/web_service_manager.h"

namespace corvane {

void LoadRowPhoto(Component& owner, std::weak_ptr<WidgetSet> row, const std::string& image,
                  const std::string& uniqueId) {
  Engine& engine = owner.GetEngine();
  HttpPort* http = engine.GetService<HttpPort>();
  if (!http || uniqueId.empty() || !SaveSystem::IsSafeFileId(uniqueId)) return;
  HttpRequest request;
  std::string store = AppSettings::Get().photoStore;
  if (store.empty() || store.back() != '/') store += '/';  // exactly one slash before the id
  request.url = store + PercentEncodeSegment(uniqueId) + ".png";
  // The reply can arrive after the screen or the row is gone, so the callback holds weak handles
  // to both and checks them before it touches the engine reference.
  std::weak_ptr<const void> alive = owner.weak_from_this();
  http->Send(std::move(request), [alive, row, image, uniqueId, &engine](const HttpResponse& r) {
    auto set = row.lock();
    if (alive.expired() || !set || !r.Ok() || r.body.empty()) return;
    FilePort* files = engine.GetService<FilePort>();
    const std::string path = "leaderboard/" + uniqueId + ".png";
    if (!files || !files->Write(path, r.body)) return;
    if (auto* picture = set->Find<Image>(image)) picture->SetSource("file:" + path);
  });
}

bool ShowBase64Photo(Engine& engine, Image& image, const std::string& base64, const std::string& uniqueId) {
  constexpr size_t kShortestPhoto = 10;
  FilePort* files = engine.GetService<FilePort>();
  if (!files || base64.size() <= kShortestPhoto || !SaveSystem::IsSafeFileId(uniqueId)) return false;
  const PhotoSprite sprite = CorvaneHelper::DecodePhoto(base64);
  if (sprite.fromDefault || sprite.png.empty()) return false;
  // The "own-" prefix keeps the two sources apart: id 1234 is own-1234.png here and 1234.png when
  // downloaded.
  const std::string path = "leaderboard/own-" + uniqueId + ".png";
  if (!files->Write(path, sprite.png)) return false;
  image.SetSource("file:" + path);
  return true;
}

}  // namespace corvane
