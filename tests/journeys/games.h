#pragma once

#include "app/game_registry.h"
