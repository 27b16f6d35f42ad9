/*
 * Registers a template for each habit screen, whose builder adds that screen's controller to the
 * object it is given.
 */
#include "workouts/habits/habits_registry.h"

#include "core/asset_tables.h"
#include "engine/scene/engine.h"
#include "workouts/habits/calendar_screen.h"
#include "workouts/habits/category_screen.h"
#include "workouts/habits/home_screen.h"
#include "workouts/habits/tutorial_screen.h"

namespace corvane {

void RegisterHabitScreens(Engine& engine) {
  // The builder is taken by value and moved on, so each lambda below is handed over to the
  // registration. A screen added here needs its own GameScreen value and controller.
  auto add = [&engine](GameScreen screen, TemplateBuilder builder) {
    RegisterScreenTemplate(engine, screen, std::move(builder));
  };
  add(GameScreen::BootcampHomeScreen, [](Object& o) { o.Add<BootcampHomeScreenController>(); });
  add(GameScreen::BootcampTutorialScreen, [](Object& o) { o.Add<BootcampTutorialController>(); });
  add(GameScreen::BootcampCalendarScreen, [](Object& o) { o.Add<BootcampCalendarScreenController>(); });
  add(GameScreen::BootcampBasicsCategoryScreen, [](Object& o) { o.Add<BootcampBasicsScreenController>(); });
}

}  // namespace corvane
