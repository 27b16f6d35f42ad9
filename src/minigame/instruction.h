#pragma once

#include "engine/ui/panel.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

struct GameEntry;

/// The steps that explain a game: its own instruction lines, then the moves every game shares.
std::vector<std::string> InstructionSteps(const GameEntry* game);

/// Explains a game's controls on the start screen when it has no clip to play (or the clip cannot
/// play): its steps on a card that the player closes, which hands the start screen back.
class InstructionController : public UiPanel {
 public:
  InstructionController();
  void Show(const std::string& gameTitle, const std::vector<std::string>& steps,
            std::function<void()> closed);
  void Close();

  Text* Title = nullptr;
  Text* Subtitle = nullptr;
  List* Steps = nullptr;
  Button* CloseButton = nullptr;

 private:
  std::function<void()> closed_;
};

}  // namespace corvane
