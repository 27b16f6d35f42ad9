/*
 * Turns game types into their names and lists of game ids into text and back, writing a bar after
 * each id and splitting at the same bar.
 */
#include "records/run.h"

#include <charconv>

namespace corvane {

std::string_view GameTypeName(GameType type) {
  switch (type) {
    case GameType::Endurance:
      return "Endurance";
    case GameType::CountDown:
      return "CountDown";
    case GameType::Accumulated:
      return "Accumulated";
    default:
      return "";
  }
}

std::string JoinGameIds(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += std::to_string(id) + "|";
  return text;
}

std::vector<int> SplitGameIds(std::string_view text) {
  std::vector<int> ids;
  while (!text.empty()) {
    size_t bar = text.find('|');
    std::string_view piece = text.substr(0, bar);
    int id = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
    // The whole piece must be one int, so "3|x|12a||11" gives 3 and 11; the last piece needs no
    // bar after it.
    if (error == std::errc{} && end == piece.data() + piece.size() && !piece.empty()) ids.push_back(id);
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return ids;
}

}  // namespace corvane
