#include "engine/scene/engine.h"
#include "games/pointer/mazechase/mazechase.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>

namespace corvane {
namespace {

/// How far the player leans the board to ask for a direction, in g.
constexpr float kLean = 0.2f;

using Key = std::pair<int, int>;

Key KeyOf(Vec3 p) { return BoardKey({std::round(p.x), std::round(p.y), 0}); }

struct Plan {
  const VedUvoBoard* board = nullptr;
  std::map<Key, Key> portals;  // stepping onto the first comes out on the second
  std::set<Key> goals;
};

/// One node of a way: where it is and the direction to leave it by (zero at the goal).
struct Step {
  Key node;
  Vec2 leave{0};
  Vec2 at{0};
};

/// The fewest steps from `from` to the nearest goal, through the portals too; empty when there is none.
std::vector<Step> WayFrom(const Plan& plan, Key from) {
  {
    std::map<Key, std::pair<Key, Vec2>> cameFrom;  // node -> (node before, direction left it by)
    std::deque<Key> open{from};
    cameFrom[from] = {from, Vec2{0}};
    std::optional<Key> found;
    while (!open.empty() && !found) {
      const Key key = open.front();
      open.pop_front();
      const auto it = plan.board->find(key);
      const VeduvoNode* node = it == plan.board->end() ? nullptr : it->second.Get();
      if (!node) continue;
      for (const auto& neighbour : node->neighbors) {
        const VeduvoNode* n = neighbour.Get();
        if (!n) continue;
        Key next = KeyOf(n->GetTransform().Position());
        const Vec2 way = RoundHalfToEven(glm::normalize(n->Position() - node->Position()));
        if (!plan.goals.count(next))
          if (auto portal = plan.portals.find(next); portal != plan.portals.end()) next = portal->second;
        if (cameFrom.count(next)) continue;
        cameFrom[next] = {key, way};
        if (plan.goals.count(next)) {
          found = next;
          break;
        }
        open.push_back(next);
      }
    }
    if (!found) return {};
    std::vector<Step> way;
    Key key = *found;
    Vec2 leave{0};
    for (;;) {
      const auto it = plan.board->find(key);
      way.push_back({key, leave, it != plan.board->end() && it->second ? it->second->Position() : Vec2{0}});
      if (key == from) break;
      leave = cameFrom[key].second;
      key = cameFrom[key].first;
    }
    std::reverse(way.begin(), way.end());
    return way;
  }
  return {};
}

}  // namespace

BoardMove VedUvoPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<OwnRunController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive())) {
    late_.Clear();
    return {{0, 0}, *twist};
  }
  auto* game = engine.FindComponent<VedUvoGamecontroller>();
  VedUvoController* rules = game ? game->CharacterController : nullptr;
  VedUvoMazeController* maze = game ? game->MazeController.Get() : nullptr;
  if (!rules || !maze) return {late_.Pass(Vec2{0}), 0};

  Plan plan;
  plan.board = &rules->_board;
  for (Object* hole : maze->HoleObjectParent->GetTransform().Children()) {
    auto* halo = hole->Get<VedUvoHaloObject>();
    Object* exit = halo ? halo->Endpoint.Get() : nullptr;
    if (exit && !halo->_flag)
      plan.portals[KeyOf(hole->GetTransform().Position())] = KeyOf(exit->GetTransform().Position());
  }
  bool hunting = false;
  for (Object* enemy : maze->Enemies) {
    auto* e = enemy->Get<VedUvoEnemyScript>();
    if (!e || !e->Visible() || e->capture) continue;
    const Vec3 at = enemy->GetTransform().Position();
    if (e->escapeMode) {
      plan.goals.insert(KeyOf(at));
      hunting = true;
    }
  }
  if (!hunting) {
    for (Object* pellet : maze->_pellets)
      if (pellet->ActiveSelf()) plan.goals.insert(KeyOf(pellet->GetTransform().Position()));
    for (Object* power : maze->PowerupParent->GetTransform().Children())
      if (power->ActiveSelf()) plan.goals.insert(KeyOf(power->GetTransform().Position()));
  }

  // The tilt comes through a quarter of a second late, and the rules take it at the next node: ask now
  // for the turn at the first node of the way that lies beyond where the character will be by then.
  Vec2 ask{0};
  const Vec3 own3 = rules->GetTransform().Position();
  const Vec2 own{own3.x, own3.y};
  if (VeduvoNode* here = rules->currentNode.Get()) {
    const std::vector<Step> way = WayFrom(plan, KeyOf(here->GetTransform().Position()));
    if (!way.empty()) ask = way.front().leave;
  } else if (VeduvoNode* ahead = rules->targetNode.Get()) {
    std::vector<Step> way = WayFrom(plan, KeyOf(ahead->GetTransform().Position()));
    float first = glm::length(ahead->Position() - own);
    // The way back through the node just left, when it is clearly shorter: a reversal.
    if (VeduvoNode* behind = rules->prevoiusNode.Get()) {
      std::vector<Step> back = WayFrom(plan, KeyOf(behind->GetTransform().Position()));
      const float backFirst = glm::length(behind->Position() - own);
      if (!back.empty() && (way.empty() || static_cast<float>(back.size()) + backFirst + 3 <
                                               static_cast<float>(way.size()) + first)) {
        way = std::move(back);
        first = backFirst;
        ask = -rules->_direction;
      }
    }
    if (SameVector(ask, Vec2{0}) && !way.empty()) {
      const float reach = rules->CharacterSpeed * (static_cast<float>(kLatencyFrames) + 0.5f) / 60.0f;
      float along = first;
      ask = way.back().leave;
      for (size_t i = 0; i < way.size(); ++i) {
        if (along > reach) {
          ask = way[i].leave;
          break;
        }
        if (i + 1 < way.size()) along += std::min(1.0f, glm::length(way[i + 1].at - way[i].at));
      }
      if (SameVector(ask, Vec2{0})) ask = rules->_direction;
    }
  }
  return {late_.Pass(ask * kLean), 0};
}

}  // namespace corvane
