/*
 * Supplies two fixed content tables, workouts and health tips, and moves a saved weekly counter
 * forward for each of them. The tables are built on first use and then shared by reference.
 * Opening a week finds the signed-in record, starts it if it has no usable date, then adds one to
 * the count if seven days or more have passed. Both counters live in the same record, and pair_
 * selects which date and count a ProgrammeWeek object works on. A change is made in the record
 * first, then saved locally, then posted to the server if there is a connection.
 */
#include "workouts/programmes/programme.h"

#include "core/clock.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "webservice/web_service_manager.h"

#include <utility>

namespace corvane {

namespace {

using Videos = OrderedMap<std::string, std::string>;

// Turns a string of letters into the workout's text, one step per letter. 'P' gives the plank line
// and every other letter gives the squat line, so a mistyped letter goes through as a squat. "PS"
// becomes "Plank 1 Minute \nSquat 1 Minute", and an empty string gives an empty plan.
std::string Plan(std::string_view letters) {
  std::string plan;
  for (size_t i = 0; i < letters.size(); ++i) {
    plan += letters[i] == 'P' ? "Plank 1 Minute" : "Squat 1 Minute";
    // The space and line break go between steps only, so the text does not end in an empty line.
    if (i + 1 < letters.size()) plan += " \n";
  }
  return plan;
}

// Writes out 13 workouts by hand and derives 13 more from them, 26 in all. In each video list the
// path is the key and the exercise's object name the value. Two entries of one workout may
// therefore share a name, as the two Jack_In_The_Box entries of workout 11 do, but their paths
// must differ to stay separate.
std::vector<MicroworkoutData> BuildProgramme() {
  // The order matters: the loop below finds a source workout by its index here and single videos
  // by their position in the list. Inserting or moving an entry changes which ones the exceptions
  // for 17, 18 and 24 hit.
  std::vector<MicroworkoutData> first = {
      {Plan("PSPSP"), Videos{{"tovrel/jumpingjacks", "Jumping_Jacks"},
                             {"tovrel/sumosquats", "Sumo_Squats"},
                             {"tovrel/push-ups", "Push-Ups"},
                             {"tovrel/bridgehipthrusts", "Bridge_Hip_Thrusts"},
                             {"tovrel/hoppingtoetaps", "Hopping_Toe_Taps"}}},
      {Plan("PPPSP"), Videos{{"tovrel/buttkicks", "Butt_Kicks"},
                             {"tovrel/forwardlunges", "Forward_Lunges"},
                             {"tovrel/straightarmplankpunches", "Straight_Arm_Plank_Punches"},
                             {"tovrel/deadbugcrunches", "Deadbug_Crunches"},
                             {"tovrel/standingskiers2", "Standing_Skiers"}}},
      {Plan("SSPSP"), Videos{{"tovrel/sealjacks", "Seal_Jacks"},
                             {"tovrel/reverselunges", "Reverse_Lunges"},
                             {"tovrel/straightarmplankshouldertaps", "Straight_Arm_Plank_Shoulder_Taps"},
                             {"tovrel/deadbugopposites", "Deadbug_Opposites"},
                             {"tovrel/burpees", "Burpees"}}},
      {Plan("PSSSP"), Videos{{"tovrel/squat&box", "Squat&Box"},
                             {"tovrel/lowlaterallunges", "Low_Lateral_Lunges"},
                             {"tovrel/straightarmplanktoetaps", "Straight_Arm_Plank_Toe_Taps"},
                             {"tovrel/hipthrust", "Hip_Thrust"},
                             {"tovrel/squat&box1", "Squat&Box_"}}},
      {Plan("PSPSP"), Videos{{"tovrel/burpees", "Burpees"},
                             {"tovrel/squats", "Squats"},
                             {"tovrel/standingkneestoElbow", "Standing_Knees_To_Elbow"},
                             {"tovrel/bicyclecrunches", "Bicycle_Crunches"},
                             {"tovrel/standingplankwalkout", "Standing_Plank_Walk_Out"}}},
      {Plan("PSPPP"), Videos{{"tovrel/standingplankwalkout", "Standing_Plank_Walk_Out"},
                             {"tovrel/squatkneedrives", "Squat_Knee_Drives"},
                             {"tovrel/commandopush-ups", "Commando_Push-Ups"},
                             {"tovrel/crunchandreach", "Crunch_And_Reach"},
                             {"tovrel/sealjacks", "Seal_Jacks"}}},
      {Plan("PPSSP"),
       Videos{{"tovrel/hoppingtoetaps", "Hopping_Toe_Taps"},
              {"tovrel/powersquats", "Power_Squats"},
              {"tovrel/straightarmplankstabilityraises", "Straight_Arm_Plank_Stability_Raises"},
              {"tovrel/singleleghipthrusts", "Single_Leg_Hip_Thrusts"},
              {"tovrel/buttkicks", "Butt_Kicks"}}},
      {Plan("PPSSP"), Videos{{"tovrel/standingskiers2", "Standing_Skiers"},
                             {"tovrel/crabwalk", "Crab_Walk"},
                             {"tovrel/straightarmplank&piketoetaps", "Straight_Arm_Plank&Pike_Toe_Taps"},
                             {"tovrel/bearsidecrunches", "Bear_Side_Crunches"},
                             {"tovrel/jumpingjacks", "Jumping_Jacks"}}},
      {Plan("PPSSP"), Videos{{"tovrel/slowmountainclimbers", "Slow_Mountain_Climbers"},
                             {"tovrel/squatkicks", "Squat_Kicks"},
                             {"tovrel/straightarmplanklegraises", "Straight_Arm_Plank_Leg_Raises"},
                             {"tovrel/deadbuglegextensions", "Deadbug_Leg_Extensions"},
                             {"tovrel/highknees", "High_Knees"}}},
      {Plan("PPSSP"), Videos{{"tovrel/alternatinglungekneedrives", "Alternating_Lunge_Knee_Drives"},
                             {"tovrel/singleleghipthrusts", "Single_Leg_Hip_Thrusts"},
                             {"tovrel/staggeredpush-ups", "Staggered_Push-Ups"},
                             {"tovrel/ab-ups", "Ab-Ups"},
                             {"tovrel/agilitylunges", "Agility_Lunges"}}},
      {Plan("PPSSP"), Videos{{"tovrel/jackinthebox", "Jack_In_The_Box"},
                             {"tovrel/plyosidelunges", "Plyo_Side_Lunges"},
                             {"tovrel/sidewalkpush-ups", "Side_Walk_Push-Ups"},
                             {"tovrel/airbikelegs1", "Air_Bike_Legs"},
                             {"tovrel/jackinthebox1", "Jack_In_The_Box"}}},
      {Plan("PPSSP"), Videos{{"tovrel/agilitylunges", "Agility_Lunges"},
                             {"tovrel/mountainclimbers", "Mountain_Climbers"},
                             {"tovrel/closegrippush-ups", "Close_Grip_Push-Ups"},
                             {"tovrel/prisonersit-ups", "Prisoner_Sit-Ups"},
                             {"tovrel/alternatinglungekneedrives", "Alternating_Lunge_Knee_Drives"}}},
      {Plan("PPSSP"), Videos{{"tovrel/highknees", "High_Knees"},
                             {"tovrel/skihops", "Ski_Hops"},
                             {"tovrel/mountainclimberlunges", "Mountain_Climber_Lunges"},
                             {"tovrel/coreget-ups", "Core_Get-Ups"},
                             {"tovrel/slowmountainclimbers", "Slow_Mountain_Climbers"}}},
  };
  // The derived workouts go into a copy, so `first` stays unchanged while `all` grows. The loop
  // holds a reference into `first`; a reference into `all` could dangle when push_back
  // reallocates.
  std::vector<MicroworkoutData> all = first;
  // Workouts 14 to 26 repeat 1 to 13 on the plan P P S S P, with three differences.
  for (int n = 14; n <= 26; ++n) {
    // Workout numbers start at 1 and indexes at 0, so 14 reads index 0 (workout 1) and 26 reads
    // index 12 (workout 13).
    const MicroworkoutData& from = first[static_cast<size_t>(n - 14)];
    Videos videos;
    int position = 0;
    // Position counts from 1 in the order the map is walked, so the exceptions depend on that
    // being the order the videos were listed in. Workout 17 comes from workout 4, and its third
    // video changes from toe taps to punches, path and name both. Workout 18 comes from workout 5
    // and changes only the path of its third video, to an all lower-case spelling. Workout 24
    // comes from workout 11 and changes only the name of its fifth, adding a final underscore.
    for (const auto& [path, name] : from.VideoPathName) {
      ++position;
      if (n == 17 && position == 3)
        videos.Set("tovrel/straightarmplankpunches", "Straight_Arm_Plank_Punches");
      else if (n == 18 && position == 3)
        videos.Set("tovrel/standingkneestoelbow", name);
      else if (n == 24 && position == 5)
        videos.Set(path, "Jack_In_The_Box_");
      else
        videos.Set(path, name);
    }
    // The source's own plan is dropped: workout 14 has the videos of workout 1 but PPSSP in place
    // of its PSPSP.
    all.push_back({Plan("PPSSP"), std::move(videos)});
  }
  return all;
}

// Lists the 18 tips in their fixed order. The second string of each entry is written out, not
// computed from the title, so editing one leaves the other as it was. The body carries its own
// layout: "\n\n" leaves an empty line between paragraphs, a tab and a dot start a list item, and
// two tabs and a hyphen start the items under "Go at your own pace".
std::vector<HealthhackData> BuildTips() {
  return {
      {"Avoid The Blue Light Blues HACK", "AvoidTheBlueLightBluesHACK",
       "Screens give off blue light, which tells your brain that it is still daytime.\n\n"
       "An hour before bed:\n"
       "\t● dim your screens or turn on night mode\n"
       "\t● swap scrolling for a book\n"
       "\t● keep the phone out of reach of your pillow",
       9},
      {"Fat Burning Ice Cubes HACK", "FatBurningIceCubesHACK",
       "Cold water makes drinking more appealing, and staying hydrated helps you feel full between "
       "meals.\n\n"
       "Freeze lemon, mint or berries into ice cubes and drop a few into a large glass of water. Aim "
       "for a glass before each meal.",
       9},
      {"Desk Pushups HACK", "DeskPushupsHACK",
       "Sitting all day? Turn your desk into a gym.\n\n"
       "\t● hands on the edge of a sturdy desk\n"
       "\t● step back, body straight\n"
       "\t● lower your chest, then push away\n\n"
       "Do 10 slow reps every hour at work.",
       9},
      {"Meetings In Motion HACK", "MeetingsInMotionHACK",
       "Not every meeting needs a table. Phone calls and one-to-one chats work just as well on a walk.\n\n"
       "\t● take calls with headphones and walk\n"
       "\t● walk your one-to-one meetings\n"
       "\t● stand up for the first five minutes\n\n"
       "Thirty minutes of walking burns well over a hundred calories.",
       10},
      {"Fasting Tea HACK", "FastingTeaHACK",
       "Hungry between meals? A warm cup of unsweetened green or herbal tea can take the edge off "
       "cravings and keeps you hydrated. Skip the sugar and milk to keep it calorie free.",
       6},
      {"Better Sleep Breathing HACK", "BetterSleepBreathingHACK",
       "Slow breathing calms the body and helps you fall asleep.\n\n"
       "Lying in bed, try the 4-7-8 rhythm:\n"
       "\t● in through your nose for 4 counts\n"
       "\t● hold for 7 counts\n"
       "\t● out through your mouth for 8 counts\n\n"
       "Repeat four times.",
       10},
      {"Wake Up To Water HACK", "WakeUpToWaterHACK",
       "After a night's sleep your body is low on water. Before coffee, before breakfast, drink a full "
       "glass.\n\n"
       "\t● fill a glass or bottle before bed\n"
       "\t● keep it on your bedside table\n"
       "\t● add a slice of lemon if you like\n\n"
       "It wakes you up, helps digestion and starts your day's water goal early.",
       12},
      {"Deep Squat Strerch HACK", "DeepSquatStrerchHACK",
       "A deep squat opens your hips and eases a stiff lower back.\n\n"
       "\t● stand with feet a little wider than your hips\n"
       "\t● sink down as low as is comfortable\n"
       "\t● press your elbows gently against your knees\n\n"
       "Hold for 30 seconds, twice a day.",
       10},
      {"Walk More Weigh Less HACK", "WalkMoreWeighLessHACK",
       "Small walks add up. Park further away, take the stairs and walk while you wait for the kettle.\n\n"
       "Try to add a thousand steps to your day each week until walking becomes a habit you no longer "
       "notice.",
       8},
      {"Fat Burning Morning Brew HACK", "FatBurningMorningBrewHACK",
       "Your morning coffee can work for you, not against you.\n\n"
       "\t● drink it black, or with a splash of milk\n"
       "\t● add cinnamon instead of sugar\n"
       "\t● skip the syrups and whipped cream\n"
       "\t● stop at one or two cups\n\n"
       "Have it half an hour before a workout for a little extra energy.",
       12},
      {"Sunset Sleep Switch HACK", "SunsetSleepSwitchHACK",
       "As the sun goes down, switch your home to warm, low lamps instead of bright ceiling lights. "
       "It tells your body that bedtime is coming soon.",
       5},
      {"Sparkling Water Weight Loss HACK", "WakeUpDrinkWaterHack",
       "Miss the fizz of soft drinks? Sparkling water gives you the bubbles without the sugar.\n\n"
       "\t● add a squeeze of lime or orange\n"
       "\t● keep a few cold bottles in the fridge\n"
       "\t● swap one soda a day to start",
       9},
      {"Morning Light Magic HACK", "MorningLightMagicHACK",
       "Step outside within an hour of waking. Ten minutes of daylight sets your body clock, lifts "
       "your mood and helps you sleep better that night.",
       5},
      {"Meal Prep Defense HACK", "MealPrepDefenseHACK",
       "When a healthy meal is ready, the takeaway loses its pull.\n\n"
       "\t● cook a big batch on Sunday\n"
       "\t● pack lunches in clear boxes\n"
       "\t● keep cut vegetables at eye level\n\n"
       "Planning ahead is the easiest diet there is.",
       9},
      {"Break Your Fast With Almonds HACK", "BreakYourFastWithAlmondsHACK",
       "A small handful of almonds is a good first bite after a fast: protein, fibre and healthy fats "
       "that keep you full until your next proper meal.",
       5},
      {"Cold Water Hot Body HACK", "ColdWaterHotBodyHACK",
       "A short burst of cold water at the end of your shower wakes you up and leaves you feeling "
       "fresh.\n\n"
       "How to start:\n"
       "\t● finish your usual warm shower\n"
       "\t● turn the water to cool for 15 seconds\n"
       "\t● breathe slowly and steadily\n"
       "\t● add a few seconds each week\n\n"
       "Go at your own pace:\n"
       "\t\t- skip it if you feel unwell\n"
       "\t\t- ask your doctor first if you have heart trouble\n\n"
       "Many find it a great start to the day and a quick way to feel alert before a workout.",
       19},
      {"5 Minute Meditation HACK", "5MinuteMeditationHACK",
       "Sit comfortably, close your eyes and follow your breath for five minutes. When your mind "
       "wanders, gently bring it back. That is the whole exercise.",
       5},
      {"Pistachio Tea Sleep HACK", "PistachioTeaSleepHACK",
       "Wind down with a cup of caffeine-free herbal tea and a small handful of pistachios. It is a "
       "light, satisfying evening snack that will not keep you awake.",
       6},
  };
}

// Tells whether a record's workout data has yet to be created. The test is made at compile time on
// the field's type: an optional-like type is asked through has_value(), while a plain struct
// always exists and so is never absent. This lets the callers compile unchanged with either kind
// of field.
template <class W>
bool IsAbsent(const W& w) {
  if constexpr (requires { w.has_value(); })
    return !w.has_value();
  else
    return false;
}

// Gives a reference to the workout data itself, so that changes made through it land in the
// record. An empty optional is filled with a default value first; one that already holds data
// keeps it. Calling this repeatedly is therefore harmless to the stored count and dates.
template <class W>
BootcampWorkoutData& Ensure(W& w) {
  // Only the matching branch is compiled for a given type, which is why this has to be a template:
  // `*w` would not compile for a plain struct.
  if constexpr (requires { w.has_value(); }) {
    if (!w) w.emplace();
    return *w;
  } else {
    return w;
  }
}

}  // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference. Initialisation of a local static runs once, even if several threads make the
// first call together.
const std::vector<MicroworkoutData>& MicroWorkoutDataController::microworkoutDatas() {
  static const std::vector<MicroworkoutData> programme = BuildProgramme();
  return programme;
}

// Built once and shared in the same way as the workouts.
const std::vector<HealthhackData>& HealthhackDataController::healthhackDatas() {
  static const std::vector<HealthhackData> tips = BuildTips();
  return tips;
}

// Makes a readable title from an object name by replacing underscores with spaces and adding one
// space after the last piece. "Jumping_Jacks" gives "Jumping Jacks " with one trailing space.
// "Squat&Box_" ends in an empty piece and so gets two. Code that compares or joins titles has to
// allow for this.
std::string ExerciseTitle(const std::string& objectName) {
  std::string title;
  size_t start = 0;
  while (true) {
    size_t end = objectName.find('_', start);
    title += objectName.substr(start, end == std::string::npos ? std::string::npos : end - start);
    title += ' ';
    // The exit test comes after the append, so the last word, which no underscore follows, is
    // still included. When the name ends in an underscore, start then equals the string's length,
    // which substr accepts and answers with an empty string.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return title;
}

// Gives null when there is no persistence manager, and Open checks for that before anything else
// touches the record.
BootcampData* ProgrammeWeek::Record() const {
  auto* prefs = PersistenceManager::Find();
  return prefs ? &prefs->SignedInBootcampData() : nullptr;
}

// Returns a reference so that the same helper serves to read and to assign the date. It can be
// const because the change falls on the record passed in, not on this object.
std::string& ProgrammeWeek::Date(BootcampWorkoutData& w) const {
  return pair_ == ProgrammePair::MicroWorkout ? w.MicroWorkoutDate : w.HealthHackdate;
}

int& ProgrammeWeek::Count(BootcampWorkoutData& w) const {
  return pair_ == ProgrammePair::MicroWorkout ? w.MicroWorkoutCount : w.HealthHackCount;
}

// The date is stored as text and read back by GetTimeSpan, so the format written here must remain
// one that ParseDateTime understands.
std::string ProgrammeWeek::Today() const { return FormatDate(CalendarClock(owner_.GetEngine()).Today()); }

// Whole days from the stored date to today. A date that cannot be parsed counts as 0 days, which
// is below the seven needed, so CheckCurrentData then leaves the count and date alone.
int ProgrammeWeek::GetTimeSpan(const std::string& date) const {
  LocalTime then;
  if (!ParseDateTime(date, then)) return 0;
  return WholeDaysBetween(then, CalendarClock(owner_.GetEngine()).Today());
}

// Brings the counter up to date and returns it. With a count of 3 and a date 8 days back, it
// stores 4 with today's date and returns 4. Without a record it returns 0, the same value as a
// week just started, so a caller cannot tell the two apart by the result.
int ProgrammeWeek::Open() {
  BootcampData* record = Record();
  if (!record) return 0;
  // This has to be asked before Ensure, which creates the missing data and would make the answer
  // false every time.
  bool absent = IsAbsent(record->WorkoutData);
  BootcampWorkoutData& w = Ensure(record->WorkoutData);
  // A missing, empty or all-zero date means that this pair has not been started. Starting it sets
  // the date to today, so the check that follows finds no days passed and does not add to the
  // count.
  if (absent || Date(w).empty() || Date(w) == "0000-00-00") UpdateWorkoutData(*record);
  CheckCurrentData(*record);
  return Count(Ensure(record->WorkoutData));
}

// Starts this pair at count 0 from today. The other pair's date and count in the same record are
// not touched.
void ProgrammeWeek::UpdateWorkoutData(BootcampData& record) {
  BootcampWorkoutData& w = Ensure(record.WorkoutData);
  Count(w) = 0;
  Date(w) = Today();
  // Saving comes before sending, because SendData gives up quietly when offline and the new start
  // must be kept even then.
  Save(record);
  SendData(w);
}

// Moves the count on once a week has passed since the stored date. It goes up by one however long
// the gap is: after 20 days it rises by one, not two, and the next seven days are counted from
// today. Six days change nothing, and nothing is saved or sent.
void ProgrammeWeek::CheckCurrentData(BootcampData& record) {
  BootcampWorkoutData& w = Ensure(record.WorkoutData);
  int days = GetTimeSpan(Date(w));
  if (pair_ == ProgrammePair::MicroWorkout) Log("Total days : {} : {}", days, Date(w));
  if (days < 7) return;
  Count(w) += 1;
  Date(w) = Today();
  Save(record);
  SendData(w);
}

void ProgrammeWeek::Save(const BootcampData& record) { SaveSystem::SaveBootcampData(record); }

// Posts the date and count of both pairs, whichever of them changed, so each request carries the
// full current state. Without a game state or a connection it returns with no message and queues
// nothing; the values next go out when a later change calls this again.
void ProgrammeWeek::SendData(const BootcampWorkoutData& w) {
  auto* state = GameState::Find();
  if (!state || !state->IsInternetConnected) return;
  auto* prefs = PersistenceManager::Find();
  std::string token = prefs ? prefs->GetAccessToken() : std::string();
  // Copied into a local so that the reply handler captures a plain bool and not `this`; the reply
  // can then arrive after this object is gone.
  bool strength = pair_ == ProgrammePair::MicroWorkout;
  // The reply is handled whether or not the screen is still there: it only logs or tells of a failure.
  WebServiceManager::GetSharedInstance().PostHackStrengthValue(
      token, w.HealthHackdate, w.HealthHackCount, w.MicroWorkoutDate, w.MicroWorkoutCount,
      [strength](const WebServiceResponseEventArgs& reply) {
        if (reply.Usable()) {
          Log("{}{}", strength ? "Post StrengthValue : " : "Post HackStrengthValue : ", reply.Text());
          return;
        }
        // A failed post only informs the user. The count and date already saved locally stay as
        // they are, and the request is not repeated here.
        MessageController::ShowMessage(
            "Unable to connect to the server as a network error has occurred. Please try again later.",
            MessageScreenType::OK, "ERROR");
      });
}

}  // namespace corvane
