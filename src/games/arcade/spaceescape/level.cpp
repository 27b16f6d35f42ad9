// The column of chunks, its pooled platforms, pick-ups and hazards.

#include "core/corvane_helper.h"
#include "engine/effects/particles.h"
#include "engine/scene/engine.h"
#include "games/arcade/spaceescape/spaceescape.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvane {

// Builds the column upwards out of reusable chunks and pooled nodes. A chunk supplies the points,
// and GenerateNodes sets platforms, black holes and jet packs on them, taking the end of one chunk
// as the start of the next. Nodes leave their pool when placed and go back through ResetNode, so
// whatever a contact switched off must be switched on again at placing. Diamonds and asteroids are
// added by separate calls, and the small classes here move the platforms, hazards and background.
bool IsMoveable(NodetypePro t) { return t == NodetypePro::Moveable || t == NodetypePro::MoveableType2; }
bool IsBreakable(NodetypePro t) { return t == NodetypePro::Breakable || t == NodetypePro::BreakableType2; }
// Tells platforms from pick-ups and hazards, which share the same enum. A new kind counts as no
// platform until it is listed here.
bool IsPlatform(NodetypePro t) {
  switch (t) {
    case NodetypePro::Normal:
    case NodetypePro::Moveable:
    case NodetypePro::Breakable:
    case NodetypePro::NormalType2:
    case NodetypePro::MoveableType2:
    case NodetypePro::BreakableType2:
    case NodetypePro::Squat:
      return true;
    default:
      return false;
  }
}

// ---- Pooled objects ---------------------------------------------------------------------------------------

void S_E_PNodes::Init() { InitNode(SpaceEscapeView::kAspect, SpaceEscapeView::HalfWidth()); }

// Places the node and sets up its path. A vertical mover gets the two ends of its travel,
// kVerticalTravel above and below pos, so moving the node by other means would leave it on the old
// path. Other movers take their start from StartSideways.
void S_E_PNodes::SetNode(Vec3 pos) {
  GetTransform().SetPosition(pos);
  _isMove = true;
  if (!IsMoveable(nodetypePro)) return;
  if (MoveType != 0) {
    _upperPos = pos + Vec3{0, kVerticalTravel, 0};
    _lowerPos = pos - Vec3{0, kVerticalTravel, 0};
  } else {
    StartSideways(pos);
  }
}

void S_E_PNodes::Update() {
  if (!_isMove || !IsMoveable(nodetypePro)) return;
  Transform& t = GetTransform();
  if (MoveType != 0) {
    // All vertical platforms move in step: down and up once in 4 s.
    _pingPong = math::PingPong(static_cast<float>(GetEngine().Time()) * 0.5f, 1);
    // Zero is the upper end and 1 the lower: at 2 s the node is at the bottom, at 3 s halfway back
    // up. The position comes from the shared clock alone, so a node joins the common phase in its
    // first update, wherever it was placed.
    t.SetPosition(_upperPos + (_lowerPos - _upperPos) * math::Clamp01(_pingPong));
    return;
  }
  StepSideways();
}

void S_E_PNodes::NodeBreaked() {
  // Light panels: each drifts down at once or twice the world's gravity, even odds.
  BreakApart({200, 1.2f, [](Random& random) { return random.Chance(0.5f) ? 1.0f : 2.0f; }});
}

// Parks the node at the side it is already on and stops its motion first, since Update would
// otherwise bring a moving platform back. A node at x = 0 goes to the left.
void S_E_PNodes::ResetPosition() {
  _isMove = false;
  const Vec3 p = GetTransform().Position();
  GetTransform().SetPosition({p.x > 0 ? kParkX : -kParkX, p.y, p.z});
}

void S_E_PNodes::ChangeEnvironment(int type) {
  if (type != 0 && type != 1) return;
  // The tints lie in one row, three for each environment: type 0 reads entries 0 to 2 and type 1
  // entries 3 to 5, so BreakableSprite needs six.
  const size_t first = type == 0 ? 0 : 3;
  for (size_t i = 0; i < Pieces.size() && i < 3; ++i)
    for (SpriteRenderer* s : Pieces[i]->GetObject().GetAllInChildren<SpriteRenderer>(true))
      if (s->sortingOrder == 2) s->tint = BreakableSprite[first + i];
  const float k = Scalefactor * SpaceEscapeView::kAspect;
  // Computed from Scalefactor and not from the present scale, so repeated changes do not add up.
  GetTransform().SetLocalScale(type == 0 ? Vec3{k} : Vec3{0.6f, 0.7f, 0.7f} * k);
}

void S_E_PNodes::SetSprite(const PlatformSprite& sprite) {
  for (SpriteRenderer* s : deck) {
    s->size.x = sprite.width;
    s->tint = sprite.deck;
  }
  for (SpriteRenderer* s : rim) {
    // The rim is 0.1 wider than the deck and so shows 0.05 on either side.
    s->size.x = sprite.width + 0.1f;
    s->tint = sprite.rim;
  }
  for (size_t i = 0; i < lights.size(); ++i) {
    lights[i]->tint = sprite.light;
    // Spreads the lights evenly about the middle: a width of 2 with three lights gives x = -0.64,
    // 0 and 0.64. A single light sits at 0, which also avoids dividing by zero.
    const float spread = sprite.width * 0.32f;
    const float x = lights.size() > 1
                        ? -spread + 2 * spread * static_cast<float>(i) / static_cast<float>(lights.size() - 1)
                        : 0;
    Vec3 p = lights[i]->GetTransform().LocalPosition();
    lights[i]->GetTransform().SetLocalPosition({x, p.y, p.z});
  }
}

// ---- Hazards ----------------------------------------------------------------------------------------------

void S_E_PAsteroids::OnEnable() { _xValue = GetEngine().GetRandom().Range(-0.05f, 0.06f); }

// Moves by fixed amounts per physics step, so the real speed follows the step rate. Type 0 turns
// and drifts sideways, type 1 sinks by 0.03 a step and the others by 0.3. Type 0 draws from the
// same random source as the column, so its steps also shift what is generated later.
void S_E_PAsteroids::FixedUpdate() {
  Transform& t = GetTransform();
  if (AsteroidsType == 0) {
    t.Rotate({0, 0, 1});
    t.Translate({GetEngine().GetRandom().Range(0.01f, 0.06f), 0, 0});
  } else if (AsteroidsType == 1) {
    t.Translate({_xValue, -0.03f, 0});
  } else {
    t.Translate({_xValue, -0.3f, 0});
  }
}

void S_E_PBalckHole::Update() { GetTransform().Rotate({0, 0, -_speed * GetEngine().DeltaTime()}); }

void S_E_PBGController::FixedUpdate() {
  if (StarFiled1) StarFiled1->uvOffset += Vec2{moveX, moveY} * GetEngine().FixedDeltaTime();
}

void S_E_PBGController::LateUpdate() {
  if (!camera || !StarFiled1) return;
  const Vec3 c = camera->GetTransform().Position();
  // The first frame takes the camera's height as its start, so the field does not jump by the
  // whole height at once.
  if (!started_) lastY_ = c.y;
  started_ = true;
  const Vec3 p = GetTransform().Position();
  GetTransform().SetPosition({p.x, c.y, p.z});
  // What the camera climbs, the field slides by a tenth of, in repeats of the picture.
  StarFiled1->uvOffset.y += (c.y - lastY_) * parallax / StarFiled1->size.y * StarFiled1->uvScale.y;
  lastY_ = c.y;
}

void S_E_PSquatChargingPadController::Play() {
  if (Equilizer) Equilizer->Play();
  if (Light) Light->Play();
}

// ---- The column -------------------------------------------------------------------------------------------

void S_E_PObstacleController::Init() {
  // The half width scaled by kTheroshold; GenerateDimond keeps its random positions one unit
  // inside it.
  _maxXValue = SpaceEscapeView::kOrthographicSize * SpaceEscapeView::kAspect * kTheroshold;
  Random& random = GetEngine().GetRandom();
  // Runs for each node a pool makes: the kind is set before Init, and the node stays hidden until
  // it is placed.
  auto prepare = [](S_E_PNodes& node, NodetypePro kind) {
    node.nodetypePro = kind;
    node.Init();
    node.GetObject().SetActive(false);
  };
  _baseNodePool.Init(GetScene(), random, BaseNodes, prepare);
  _collectablePool.Init(GetScene(), random, Collectables, prepare);
  _obstaclePool.Init(GetScene(), random, Obstacles, prepare);
  _asteroidPool.Init(GetScene(), random, Asteroids, prepare);
  _jetPackPool.Init(GetScene(), random, JetPack, prepare);
  _smallAsteroidPool.Init(GetScene(), random, SmallAsteroids, prepare);
  dataList.clear();
  // Each chunk is made once and moved for reuse. Nodes are not tied to it after placing, so
  // platforms stay where they are when their chunk moves on.
  for (auto& make : DataList) {
    S_E_PNodeData& data = make(GetScene());
    data.GetObject().SetActive(false);
    dataList.push_back(&data);
  }
  _currentEndNode = FirstNode ? FirstNode->GetTransform().Position() : Vec3{0};
  // Chunks 5 and 6 belong to the squat form and 0 to 4 to the other one. The list must keep this
  // order, as the indices are fixed here and in GenerateNextSetOfNodes.
  const size_t first = IsSquatScene ? 5 : 0;
  if (first < dataList.size()) {
    chunkOrder_.push_back(static_cast<int>(first));
    GenerateNodes(*dataList[first]);
  }
}

void S_E_PObstacleController::GenerateNextSetOfNodes() {
  // Allows one new round of hazards; GenerateNodes sets the flag again once it has placed them.
  _isObstacleCall = false;
  if (_currentNodeData && _currentNodeData->GenarationCollider)
    _currentNodeData->GenarationCollider->SetEnabled(false);
  size_t pick = 0;
  if (IsSquatScene) {
    pick = _totalNodeCount % 2 == 1 ? 6 : 5;
  } else if (_nodeCount < 2) {
    ++_nodeCount;
    pick = static_cast<size_t>(GetEngine().GetRandom().Range(0, 3));
  } else {
    _nodeCount = 0;
    pick = _isLeftNode ? 4 : 3;
    _isLeftNode = !_isLeftNode;
  }
  if (pick >= dataList.size()) return;
  chunkOrder_.push_back(static_cast<int>(pick));
  GenerateNodes(*dataList[pick]);
  // Counted after the chunk is built, so GenerateNodes still sees 0 for the chunk from Init and
  // for the first one from here, and hazards begin with the third.
  ++_totalNodeCount;
}

// Fills one chunk: hazards first, then a platform for each point. The chunk must be placed before
// anything reads its points, because their positions move with it.
void S_E_PObstacleController::GenerateNodes(S_E_PNodeData& chunk) {
  _currentNodeData = &chunk;
  _currentEndNode = chunk.PlaceAt(_currentEndNode);
  _isSpecialNode = chunk.IsSpecialNode;
  // The first two chunks of a run are free of hazards.
  if (!_isObstacleCall && _totalNodeCount > 0) {
    CorvaneHelper::ShuffleList(GetEngine().GetRandom(), chunk.ObstaclePoints);
    _isObstacleCall = true;
    _ObtcalePos = 0;
    PlaceBlackHoles(chunk);
    if (GetEngine().GetRandom().Chance(0.5f)) PlaceJetPack(chunk);
  }
  if (chunk.SpecialCollider) chunk.SpecialCollider->SetEnabled(_isSpecialNode);
  chunk.GetObject().SetActive(true);
  const bool env1 = IsChangeEnvironment;
  for (Object* point : chunk.NodePoints) {
    ++_ChargingPad;
    ++_inbetweenMoveNodegenCount;
    ++_inbetweenBreakNodegenCount;
    NodetypePro kind = env1 ? NodetypePro::NormalType2 : NodetypePro::Normal;
    bool pad = false;
    // The order of the tests decides which kind wins when several are due. A squat platform or a
    // pad comes before a moving one, and that before a breakable one. A kind that loses keeps its
    // counter and so is due again at the next point.
    if (IsSquatScene && _ChargingPad >= kSquatPlatformPoint) {
      kind = NodetypePro::Squat;
      _ChargingPad = 0;
    } else if (IsSquatScene && _ChargingPad == kChargingPadPoint) {
      pad = true;
    } else if (_inbetweenMoveNodegenCount > _moveNodefrequency && !_isSpecialNode) {
      kind = env1 ? NodetypePro::MoveableType2 : NodetypePro::Moveable;
      _inbetweenMoveNodegenCount = 0;
    } else if (_inbetweenBreakNodegenCount > _breakNodefrequency) {
      kind = env1 ? NodetypePro::BreakableType2 : NodetypePro::Breakable;
      _inbetweenBreakNodegenCount = 0;
    }
    S_E_PNodes* node = _baseNodePool.GetNodeOftype(kind);
    // With no free node of this kind the point stays empty, and a pad due here is left out too.
    if (!node) continue;
    const Vec3 at = point->GetTransform().Position();
    node->SetNode(at);
    // The name is read again by ResetNodeSprite, which treats platforms with a pad differently.
    node->GetObject().SetName(pad ? "ChargingPad" : "Platform");
    node->GetObject().SetActive(true);
    if (pad) GenerateChargingPad(at, *node);
  }
}

// Takes points from the front of the shuffled list, so the holes land on different points at
// random. It stops early when the points or the pool run out.
void S_E_PObstacleController::PlaceBlackHoles(S_E_PNodeData& chunk) {
  for (int i = 0; i < blackHoleCount; ++i) {
    if (_ObtcalePos >= static_cast<int>(chunk.ObstaclePoints.size())) return;
    S_E_PNodes* hole = _obstaclePool.GetFreeNodeObject();
    if (!hole) return;
    hole->SetNode(chunk.ObstaclePoints[static_cast<size_t>(_ObtcalePos)]->GetTransform().Position());
    ++_ObtcalePos;
    // Being swallowed switched this collider off, so a reused hole would do nothing without this
    // line.
    if (hole->Collider2D) hole->Collider2D->SetEnabled(true);
    hole->GetObject().SetActive(true);
  }
}

void S_E_PObstacleController::PlaceJetPack(S_E_PNodeData& chunk) {
  if (chunk.JectPackPoints.empty()) return;
  S_E_PNodes* pack = _jetPackPool.GetFreeNodeObject();
  if (!pack) return;
  const int at = GetEngine().GetRandom().Range(0, static_cast<int>(chunk.JectPackPoints.size()));
  pack->SetNode(chunk.JectPackPoints[static_cast<size_t>(at)]->GetTransform().Position());
  // Taking the jet pack switched its collider off, and a reused one needs it back.
  if (pack->Collider2D) pack->Collider2D->SetEnabled(true);
  pack->GetObject().SetActive(true);
}

// A node does not know its pool, so each is asked in turn. Null means that none of them owns it.
S_E_PObjectPool* S_E_PObstacleController::PoolOf(const S_E_PNodes& node) {
  for (S_E_PObjectPool* pool : {&_baseNodePool, &_collectablePool, &_obstaclePool, &_asteroidPool,
                                &_jetPackPool, &_smallAsteroidPool})
    if (pool->Owns(&node)) return pool;
  return nullptr;
}

void S_E_PObstacleController::ResetNode(S_E_PNodes& node) {
  // A platform recycled while it breaks is not recycled again once it is back in play.
  if (IsBreakable(node.nodetypePro)) CancelInvoke(node.BreakCall());
  // A pad that was never used goes with its platform, not back into play on the next one.
  if (Object* pad = node.chargingPad.Get()) pad->Destroy();
  node.chargingPad = {};
  if (S_E_PObjectPool* pool = PoolOf(node)) pool->PutBackObject(&node);
  node.DisableNode();
}

// Starts the break at once and recycles the platform after kBreakSeconds. The handle covers a node
// that is gone by then, and the name from BreakCall lets ResetNode cancel the wait when the
// platform is recycled earlier.
void S_E_PObstacleController::NodeBreaked(S_E_PNodes& node) {
  node.NodeBreaked();
  auto handle = node.GetHandle<S_E_PNodes>();
  Invoke(node.BreakCall(), kBreakSeconds, [this, handle] {
    if (auto* n = handle.Get()) ResetNode(*n);
  });
}

void S_E_PObstacleController::ResetEnvironments() {
  // The next chunk is built first, so that its platforms are among those restyled below.
  GenerateNextSetOfNodes();
  if (IsChangeEnvironment)
    ResetNodeSprite(platformSprites[2], platformSprites[3], 1);
  else
    ResetNodeSprite(platformSprites[0], platformSprites[1], 0);
}

void S_E_PObstacleController::ResetNodeSprite(const PlatformSprite& large, const PlatformSprite& small,
                                              int type) {
  Random& random = GetEngine().GetRandom();
  const float k = SpaceEscapeView::kAspect;
  // Goes through all base nodes, waiting or in play, so that none comes out of the pool later with
  // the old look.
  for (S_E_PNodes* node : _baseNodePool.AllNodes()) {
    if (IsBreakable(node->nodetypePro)) {
      node->ChangeEnvironment(type);
      continue;
    }
    // A platform with a pad keeps its scale, as the pad is its child and would be stretched with
    // it. Renaming it means the next change of environment scales it like the others.
    if (node->GetObject().Name() == "ChargingPad") {
      node->GetObject().SetName("Platform");
    } else {
      const Vec3 scale = type == 0 ? Vec3{0.87f} : Vec3{0.62f, 0.74925f, 0.74925f};
      node->GetTransform().SetLocalScale(scale * (node->Scalefactor * k));
    }
    node->SetSprite(random.Chance(0.5f) ? large : small);
  }
}

// Puts a diamond one unit above one of the last platforms of the current chunk, or at a random
// spot when that is too close to the previous diamond. With no diamond free it returns early, and
// the call does not count towards the next asteroid.
void S_E_PObstacleController::GenerateDimond(float playerY) {
  (void)playerY;
  S_E_PNodes* diamond = _collectablePool.GetFreeNodeObject();
  if (!diamond || !_currentNodeData) return;
  const auto& points = _currentNodeData->NodePoints;
  const int count = static_cast<int>(points.size());
  Random& random = GetEngine().GetRandom();
  int r = random.Range(1, 5);
  if (IsSquatScene) r += 1;
  // With 10 points r runs from 1 to 4 and gives index 9 to 6; in the squat form it is 8 to 5. A
  // short chunk can make the index negative, and the diamond then goes back to its pool.
  const int index = count - r;
  if (index >= 0 && index < count) {
    const Vec3 at = points[static_cast<size_t>(index)]->GetTransform().Position();
    const float h = at.y + 1;
    // If the last diamond was at 40 and this one would be at 41.5, the gap of 1.5 is too small,
    // and a height between 43 and 47.5 is drawn instead. With the column ending at 45, a draw of
    // 46 is given up and the last height stays at 40.
    if (h - _currentDimondYpos < 2.5f) {
      // Never above the column built so far: a player who climbs slowly would otherwise leave a growing
      // trail of diamonds out of reach, which nothing ever brings back.
      const float next = _currentDimondYpos + random.Range(3.0f, 7.5f);
      if (next > _currentEndNode.y) {
        _collectablePool.PutBackObject(diamond);
        diamond = nullptr;
      } else {
        _currentDimondYpos = next;
        diamond->SetNode({random.Range(-(_maxXValue - 1), _maxXValue - 1), _currentDimondYpos, 0});
      }
    } else {
      _currentDimondYpos = h;
      diamond->SetNode({at.x, h, at.z});
    }
    if (diamond) {
      if (diamond->Collider2D) diamond->Collider2D->SetEnabled(true);
      diamond->GetObject().SetActive(true);
    }
  } else {
    _collectablePool.PutBackObject(diamond);
  }
  // Every second call that gets this far also sends an asteroid, even when the diamond itself was
  // put back.
  if (++_asteroidCount >= 2) {
    _asteroidCount = 0;
    GenerateAsteroids(playerY);
  }
}

void S_E_PObstacleController::GenerateAsteroids(float playerY) {
  S_E_PNodes* rock = _asteroidPool.GetFreeNodeObject();
  if (!rock) return;
  Random& random = GetEngine().GetRandom();
  const float x = random.Chance(0.5f) ? -1.0f : 0.0f;
  // Starts 20 to 24 units above the player, as the whole-number range leaves out its upper end.
  rock->SetNode({x, playerY + static_cast<float>(random.Range(20, 25)), 0});
  if (rock->Collider2D) rock->Collider2D->SetEnabled(true);
  rock->GetObject().SetActive(true);
}

void S_E_PObstacleController::GenerateSmallAsteroids(float playerY) {
  S_E_PNodes* rock = _smallAsteroidPool.GetFreeNodeObject();
  if (!rock) return;
  Random& random = GetEngine().GetRandom();
  // Here x is a whole number from -2 to 1, and the rock is placed at z = -5 instead of 0.
  rock->SetNode(
      {static_cast<float>(random.Range(-2, 2)), playerY + static_cast<float>(random.Range(20, 25)), -5});
  if (rock->Collider2D) rock->Collider2D->SetEnabled(true);
  rock->GetObject().SetActive(true);
}

// The pad becomes a child of its platform and moves along with it. The platform keeps a handle,
// through which ResetNode destroys an unused pad; once a charge has used the pad up, the handle
// finds nothing and that step is skipped.
void S_E_PObstacleController::GenerateChargingPad(Vec3 at, S_E_PNodes& platform) {
  if (!ChargingPadObj) return;
  Object& pad = ChargingPadObj(GetScene());
  pad.GetTransform().SetPosition({at.x, at.y + 1.5f, -5});
  pad.GetTransform().SetLocalScale(Vec3{0.25f});
  pad.SetParent(&platform.GetObject());
  pad.SetActive(true);
  platform.chargingPad = pad.GetHandle();
}

}  // namespace corvane
