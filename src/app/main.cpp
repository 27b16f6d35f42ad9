#include "engine/scene/engine.h"

int main() {
  corvane::Engine engine;
  engine.RunFrames(1);
  return 0;
}
