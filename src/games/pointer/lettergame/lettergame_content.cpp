/*
 * Supplies the letter game's fixed data: ten word lists and ten difficulty rows for the levels,
 * plus one list and one row for the challenge. BuildLetterGameScene gives the lists to the word
 * controller and the rows to the game controller. The two level tables run in parallel: the word
 * count in a row equals the number of entries in the list at the same place, so adding or removing
 * a word means changing both.
 */
#include "games/pointer/lettergame/lettergame.h"

namespace corvane {

// Each list is a JSON object, word -> hint; a word's index is its place in the list. Words are upper
// case with fewer than 16 distinct letters; a space parts two words and is never dropped as a tile.

const std::vector<std::string>& LetterWordLists() {
  // Built on the first call and kept until the program ends, so the returned reference stays good.
  // Line breaks inside an entry are plain JSON white space.
  static const std::vector<std::string> lists = {
      // 1: short words, quick to finish.
      R"({"SEA": "Salt water", "MAP": "Shows the way", "GOLD": "Treasure", "SHIP": "Sails the waves"})",
      // 2
      R"({"ANCHOR": "Holds the ship", "PARROT": "Talking bird", "ISLAND": "Land in the sea",
          "WAVE": "Rolls to the shore", "CORE": "What a plank trains"})",
      // 3
      R"({"CAPTAIN": "Leads the crew", "COMPASS": "Points north", "LAGOON": "Calm blue water",
          "CANNON": "Goes boom", "PLANK": "Hold it steady"})",
      // 4
      R"({"TREASURE": "Buried chest", "LANTERN": "Light at night", "HARBOUR": "Safe for ships",
          "DOLPHIN": "Friendly swimmer", "BALANCE": "Stay level", "MUSCLE": "Grows with training"})",
      // 5
      R"({"SEAGULL": "Noisy sea bird", "OCTOPUS": "Eight arms", "CUTLASS": "Pirate sword",
          "SHIPWRECK": "Lies on the sea bed", "STRENGTH": "Power to hold", "BREATHE": "In and out"})",
      // 6
      R"({"CROW NEST": "Lookout up the mast", "SEA SHELL": "Found on the beach",
          "JELLYFISH": "Stings in the sea", "LIGHTHOUSE": "Warns the ships", "ENDURANCE": "Keep going"})",
      // 7
      R"({"HAMMOCK": "Sailor's bed", "SPYGLASS": "See far away", "BARNACLE": "Sticks to the hull",
          "STARFISH": "Five arms", "POSTURE": "Keep your back straight", "STABILITY": "No wobble"})",
      // 8
      R"({"PIRATE FLAG": "Skull and bones", "MESSAGE": "Sent in a bottle", "HORIZON": "Where sea meets sky",
          "CORAL REEF": "Colourful sea garden", "FOREARM": "You rest on it", "WORKOUT": "Time to train"})",
      // 9
      R"({"HURRICANE": "Giant storm", "WHIRLPOOL": "Spinning water", "SEA SERPENT": "Sailor's legend",
          "ABDOMINALS": "Your six pack", "DISCIPLINE": "Every single day", "MOONLIGHT": "Night glow"})",
      // 10
      R"({"BUCCANEER": "Another pirate", "KRAKEN": "Giant of the deep", "TREASURE MAP": "X marks the spot",
          "FLEXIBILITY": "Bend without breaking", "MOTIVATION": "Why you train", "GALLEON": "Big old ship"})",
  };
  return lists;
}

// Repeats eight words from the second to fourth level lists with the same hints, so a hint
// reworded there must be reworded here too if they are to agree.
const std::string& LetterChallengeWords() {
  static const std::string list =
      R"({"ANCHOR": "Holds the ship", "PLANK": "Hold it steady", "ISLAND": "Land in the sea",
          "COMPASS": "Points north", "CORE": "What a plank trains", "PARROT": "Talking bird",
          "LANTERN": "Light at night", "BALANCE": "Stay level"})";
  return list;
}

// From row to row the spawn delay drops by 0.05 and the fall speed rises by 0.05: the fifth row
// has 1.6 - 4 * 0.05 = 1.4 and 0.9 + 4 * 0.05 = 1.1.
const std::vector<HangmanLevelData>& LetterLevels() {
  // Similar %, wrong %, spawn delay, fall speed, words, repetition.
  static const std::vector<HangmanLevelData> levels = {
      {75, 100, 1.6f, 0.9f, 4, 1},  {70, 90, 1.55f, 0.95f, 5, 1}, {65, 80, 1.5f, 1.0f, 5, 1},
      {60, 75, 1.45f, 1.05f, 6, 1}, {58, 70, 1.4f, 1.1f, 6, 2},   {55, 65, 1.35f, 1.15f, 5, 2},
      {52, 60, 1.3f, 1.2f, 6, 2},   {50, 55, 1.25f, 1.25f, 6, 2}, {48, 50, 1.2f, 1.3f, 6, 3},
      {45, 50, 1.15f, 1.35f, 6, 3},
  };
  return levels;
}

// Same column order as LetterLevels; the 8 matches the eight words of the challenge list.
const HangmanLevelData& LetterChallengeLevel() {
  static const HangmanLevelData level{60, 70, 1.4f, 1.05f, 8, 1};
  return level;
}

}  // namespace corvane
