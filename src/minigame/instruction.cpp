/*
 * Builds a how-to-play card and the list of steps that goes on it. InstructionSteps turns a game's
 * text into steps, Show puts them on the card as numbered rows and keeps the caller's callback,
 * and Close hides the card and hands control back through that callback. The card can be shown
 * again, since Show clears the old rows and replaces the callback.
 */
#include "minigame/instruction.h"

#include "engine/scene/object.h"
#include "minigame/registry.h"

#include <sstream>

namespace corvane {

namespace {

/// What every game asks of the player besides its own steering.
const std::vector<std::string> kSharedSteps = {
    "After a crash, twist the board left and right when the gauge asks, to play on with a bonus.",
    "Double tap the screen to pause: then restart, or end and keep your workout.",
};

const std::vector<std::string> kDefaultSteps = {
    "Hold a plank with the phone on the board, screen up.",
    "Tilt the board to steer: lean it the way you want to go.",
};

}  // namespace

std::vector<std::string> InstructionSteps(const GameEntry* game) {
  std::vector<std::string> steps;
  if (game) {
    std::istringstream lines(game->instructions);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) steps.push_back(line);
  }
  // A null game and one whose text has no filled line both end up here. "A", an empty line and "B"
  // give two steps, so the list has four with the shared ones.
  if (steps.empty()) steps = kDefaultSteps;
  steps.insert(steps.end(), kSharedSteps.begin(), kSharedSteps.end());
  return steps;
}

InstructionController::InstructionController() {
  SetLayout("minigame/Instruction");
  blocksInput = true;
  WidgetSet& w = Widgets();
  Title = &w.Add<Text>("Title");
  Subtitle = &w.Add<Text>("Subtitle");
  Subtitle->SetText("How to play");
  Steps = &w.Add<List>("Steps");
  CloseButton = &w.Add<Button>("CloseButton");
  CloseButton->SetText("GOT IT");
  CloseButton->Clicked.Subscribe([this] { Close(); });
}

void InstructionController::Show(const std::string& gameTitle, const std::vector<std::string>& steps,
                                 std::function<void()> closed) {
  closed_ = std::move(closed);
  Title->SetText(gameTitle);
  Steps->Clear();
  int number = 0;
  for (const std::string& step : steps) {
    WidgetSet& row = Steps->AddRow();
    row.Add<Text>("Number").SetText(std::to_string(++number));
    row.Add<Text>("Step").SetText(step);
  }
  GetObject().SetActive(true);
}

void InstructionController::Close() {
  // Closing a hidden card does nothing, so the callback runs once for each Show.
  if (!GetObject().ActiveSelf()) return;
  GetObject().SetActive(false);
  // The member is emptied before the call, so a callback that shows the card again keeps the new
  // callback it sets.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed();
}

}  // namespace corvane
