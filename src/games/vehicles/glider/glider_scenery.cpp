// The scenery's own components: forests that show a share of their trees, trees that pick a look,
// the tree dropper, crows that flap out of step and fly on, the ground streamed under the glider and the
// chase camera.

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"
#include "minigame/game_sounds.h"

#include <cmath>

namespace corvane {

// ---- Forest
// -------------------------------------------------------------------------------------------------

void RandomTreesEnableController::Start() {
  // A share above 100 % would ask for more trees than the forest has.
  const float share = std::clamp(PercetageOfTrees, 0.0f, 100.0f);
  toShow_ = static_cast<int>(share * static_cast<float>(Trees.size()) / 100.0f);
  working_ = Trees;
  for (Object* tree : Trees)
    if (tree) tree->SetActive(false);
  Random& random = GetEngine().GetLookRandom();
  for (int i = 0; i < toShow_ && !working_.empty(); ++i) {
    const int index = random.Range(0, static_cast<int>(working_.size()));
    lastChosen_ = index;
    if (Object* tree = working_[static_cast<std::size_t>(index)]) {
      tree->SetActive(true);
      tree->GetTransform().SetLocalScale(Vec3{random.Range(MinScale, MaxScale)});
    }
    working_.erase(working_.begin() + index);
  }
}

void TreeAppearanceController::OnEnable() {
  // Its parts are known once the tree has been put together.
  if (!found_ && (BillBoard || LOD0)) {
    found_ = true;
    if (BillBoard) billBoardMat_ = BillBoard->Get<SpriteRenderer>();
    if (LOD0) {
      std::vector<MeshRenderer*> materials = LOD0->GetAllInChildren<MeshRenderer>(true);
      if (!materials.empty()) FrontMat = materials[0];
      if (materials.size() > 3) LeavesMat = materials[3];
    }
  }
  Choose();
}

void TreeAppearanceController::Choose() {
  // The two lists belong together entry by entry; only looks present in both can be drawn.
  const int looks = static_cast<int>(std::min(BillBoardTextures.size(), TreeTextures.size()));
  if (looks == 0) return;
  index_ = GetEngine().GetLookRandom().Range(0, looks);
  const auto i = static_cast<std::size_t>(index_);
  if (billBoardMat_) billBoardMat_->tint = BillBoardTextures[i];
  if (FrontMat) FrontMat->color = TreeTextures[i];
  if (LeavesMat) LeavesMat->color = TreeTextures[i];
}

bool TreePlacer::PlaceTree() {
  Transform& transform = GetTransform();
  const Vec3 down = -transform.Up();
  for (const RaycastHit& hit : Physics::Of(GetEngine()).RaycastAll(transform.Position(), down)) {
    if (!hit.collider || hit.collider->IsTrigger()) continue;
    if (&hit.GetObject() == &GetObject() || hit.GetObject().GetInParent<TreePlacer>() == this) continue;
    transform.SetPosition(hit.point);
    return true;
  }
  return false;
}

// ---- Birds
// --------------------------------------------------------------------------------------------------

void RandomizeAnimationOffset::Start() {
  if (!_animation) _animation = GetObject().Get<Animator>();
  if (!_animation || !_animation->controller) return;
  const auto* state = _animation->controller->Find(_animationName);
  if (!state) return;
  const float length = state->clip && state->clip->length > 0 ? state->clip->length : 1.0f;
  const float seconds = GetEngine().GetLookRandom().Range(0.0f, 3.0f);
  _animation->Play(_animationName, seconds / length);
}

void PlacedLoop::OnEnable() {
  if (!source_) source_ = GetObject().Get<AudioSource>();
  if (!source_) source_ = &GetObject().Add<AudioSource>();
  source_->spatialBlend = 1;
  source_->dopplerLevel = 1;
  source_->minDistance = minDistance;
  source_->maxDistance = maxDistance;
  source_->SetVolume(volume);
  source_->SetLoop(true);
  playing_ = TryPlay();
}

void PlacedLoop::Update() {
  if (!playing_) playing_ = TryPlay();
}

void PlacedLoop::OnDisable() {
  if (source_) source_->Stop();
  playing_ = false;
}

// The game's sounds arrive with their bundle, after the first items may already fly.
bool PlacedLoop::TryPlay() {
  if (!source_) return false;
  if (!source_->Clip())
    if (GameSounds* sounds = GameSounds::Of(*this)) source_->SetClip(sounds->Clip(clip));
  const auto& loaded = source_->Clip();
  if (!loaded) return false;
  const double length = loaded->lengthSeconds > 0 ? loaded->lengthSeconds : 1;
  source_->SetStartOffset(GetEngine().GetLookRandom().Range(0.0f, static_cast<float>(length)));
  source_->Play();
  return true;
}

void BirdController::Update() { GetTransform().Translate(Vec3{0, 0, Speed * GetEngine().DeltaTime()}, true); }

// ---- Ground
// ---------------------------------------------------------------------------------------------------

// The first stretch comes with the scene; the rest follow one a frame, so the scene opens quickly.
void GliderTerrainStreamer::Start() { Lay(next_++); }

void GliderTerrainStreamer::Update() {
  const Object* target = follow.Get();
  const float z = target ? target->GetTransform().Position().z : 0;
  // One tile a frame at most: laying is the dearest step of the world.
  if (static_cast<float>(next_) * kTileLength < z + kAhead) Lay(next_++);
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    Object* tile = it->object.Get();
    if (!tile || static_cast<float>(it->index + 1) * kTileLength < z - kBehind) {
      if (tile) tile->Destroy();
      it = tiles_.erase(it);
      continue;
    }
    // Far tiles show their trees' flat versions.
    const bool far = static_cast<float>(it->index) * kTileLength > z + kNearTrees;
    if (far != it->far) {
      it->far = far;
      for (auto* look : tile->GetAllInChildren<TreeAppearanceController>(false)) {
        if (look->BillBoard) look->BillBoard->SetActive(far);
        if (look->LOD0) look->LOD0->SetActive(!far);
      }
    }
    ++it;
  }
}

void GliderTerrainStreamer::Lay(int index) {
  Object* tile = GetEngine().Instantiate(glider::kWorldBundle, index == 0 ? "GliderLaunchTile" : "GliderTile",
                                         &GetObject());
  if (!tile) return;
  tile->SetName("Tile" + std::to_string(index));
  tile->GetTransform().SetPosition({0, 0, static_cast<float>(index) * kTileLength});
  // Trees stand where the hills are.
  for (auto* placer : tile->GetAllInChildren<TreePlacer>(true)) placer->PlaceTree();
  tiles_.push_back({index, tile->GetHandle(), false});
}

// ---- Camera
// -------------------------------------------------------------------------------------------------

void GliderCamera::LateUpdate() {
  const Object* glider = target.Get();
  if (!glider) return;
  const Vec3 p = glider->GetTransform().Position();
  const float speed = pilot ? pilot->Speed() : 0;
  // Further back as the speed builds, so that what comes is seen in time.
  const float back = 12 + speed * 0.04f;
  const Vec3 desired = p + Vec3{0, 7.5f, -back};
  const float dt = GetEngine().DeltaTime();
  // A recovery puts the glider back high above: the camera is there with it at once.
  if (!placed_ || glm::length(desired - smoothed_) > 25) {
    smoothed_ = desired;
    placed_ = true;
  }
  const float k = 1 - std::exp(-dt * 6);
  smoothed_.x += (desired.x - smoothed_.x) * k * 0.6f;  // swings late with the slides
  smoothed_.y += (desired.y - smoothed_.y) * k;
  smoothed_.z = desired.z;  // never falls behind along the flight
  Transform& camera = GetTransform();
  camera.SetPosition(smoothed_);
  const Vec3 look = p + Vec3{0, 0.5f, 34} - smoothed_;
  const float yaw = glm::degrees(std::atan2(look.x, look.z));
  const float pitch = -glm::degrees(std::atan2(look.y, std::sqrt(look.x * look.x + look.z * look.z)));
  float bank = 0;
  if (pilot && pilot->_gliderWithCharacterTransform)
    bank =
        std::remainder(pilot->_gliderWithCharacterTransform->GetTransform().LocalEuler().z, 360.0f) * 0.35f;
  camera.SetEuler({pitch, yaw, bank});
}

}  // namespace corvane
