// Pairs phones for the online match: the first phone of a region opens a session and hosts it, the
// next one is sent to it. The service serves one request at a time, so two phones that start together
// still end up as one host and one client.

#include "service/service.h"

#include <map>

namespace corvane::service {

struct MatchRooms {
  struct Room {
    std::int64_t id = 0;
    std::int64_t host = 0;  // the host's user id
    std::string region, address;
    std::int64_t port = 0;
    double heardAt = 0;
    bool full = false;
  };
  std::map<std::int64_t, Room> rooms;
  std::int64_t nextId = 1;
};

namespace {

// A host that has not been heard from this long is gone; a full session is kept a little for its host
// to learn that it filled, then forgotten.
constexpr double kSilentSeconds = 10;
constexpr double kFullSeconds = 30;
constexpr const char* kRegion = "us";

MatchRooms& Rooms(Service& s) {
  if (!s.matchRooms) s.matchRooms = std::make_shared<MatchRooms>();
  return *s.matchRooms;
}

void DropDead(Service& s) {
  const double now = s.now();
  std::erase_if(Rooms(s).rooms, [now](const auto& entry) {
    const MatchRooms::Room& room = entry.second;
    return now - room.heardAt > (room.full ? kFullSeconds : kSilentSeconds);
  });
}

Reply FindMatch(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const std::string region = input::Field(call.json, "region");
  if (region != kRegion) return Reply::Refuse("Unknown region");
  const std::optional<std::int64_t> port = input::Integer(call.json, "port");
  if (!port || *port < 1 || *port > 65535) return Reply::Fail(400, "\"port\" must be a port number");
  DropDead(s);
  MatchRooms& rooms = Rooms(s);
  // The user's own sessions go: a phone that asks again has left the one it had.
  std::erase_if(rooms.rooms,
                [&](const auto& e) { return e.second.host == session->userId && !e.second.full; });
  for (auto& [id, room] : rooms.rooms) {
    if (room.full || room.region != region) continue;
    room.full = true;
    room.heardAt = s.now();
    return Reply::Value(Json{{"role", "client"},
                             {"session_id", std::to_string(id)},
                             {"address", room.address},
                             {"port", std::to_string(room.port)}});
  }
  MatchRooms::Room room;
  room.id = rooms.nextId++;
  room.host = session->userId;
  room.region = region;
  room.address = call.client.empty() ? "127.0.0.1" : call.client;
  room.port = *port;
  room.heardAt = s.now();
  rooms.rooms[room.id] = room;
  return Reply::Value(Json{{"role", "host"}, {"session_id", std::to_string(room.id)}});
}

/// The host's word that it is still there; answers whether a phone has been sent to it.
Reply KeepMatch(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  DropDead(s);
  const std::optional<std::int64_t> id = input::Integer(call.json, "session_id");
  auto& rooms = Rooms(s).rooms;
  auto room = id ? rooms.find(*id) : rooms.end();
  if (room == rooms.end() || room->second.host != session->userId)
    return Reply::Value(Json{{"state", "gone"}});
  room->second.heardAt = s.now();
  return Reply::Value(Json{{"state", room->second.full ? "full" : "open"}});
}

Reply CloseMatch(Service& s, const Call& call) {
  AUTHENTICATE(s, call);
  const std::optional<std::int64_t> id = input::Integer(call.json, "session_id");
  auto& rooms = Rooms(s).rooms;
  if (auto room = id ? rooms.find(*id) : rooms.end();
      room != rooms.end() && room->second.host == session->userId)
    rooms.erase(room);
  return Reply::True();
}

}  // namespace

void AddMatchmakingRoutes(std::map<std::pair<std::string, std::string>, Service::Route>& routes) {
  routes[{"POST", "/ahm/match"}] = FindMatch;
  routes[{"POST", "/ahm/match/keep"}] = KeepMatch;
  routes[{"POST", "/ahm/match/close"}] = CloseMatch;
}

}  // namespace corvane::service
