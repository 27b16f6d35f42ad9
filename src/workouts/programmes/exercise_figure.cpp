/*
 * Draws exercises as a moving stick figure built from a few key poses. A table gives each exercise
 * its view, loop time and poses; a moment in time is turned into a blend of two neighbouring
 * poses, and that pose into bone segments standing on the floor. Callers look a motion up by name,
 * ask for the pose at a time and pass the pose on with the motion's view. The table is built on
 * first use and then stays unchanged, so the pointers given out remain valid.
 */
#include "workouts/programmes/exercise_figure.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace corvane {

namespace {

// Lengths are in the figure's own units, in which a straight leg without the foot is 0.5 + 0.5 =
// 1. The neck value sets the shoulders a little below the top of the torso.
constexpr float kTorso = 0.62f, kNeck = 0.05f, kUpperArm = 0.34f, kForeArm = 0.32f, kThigh = 0.5f,
                kShin = 0.5f, kFoot = 0.13f, kHeadOffset = 0.17f;

// Angles are measured from straight down and grow towards +x: 0 is down, 90 is +x, 180 is up and
// -90 is -x. The pose numbers below all depend on this.
Vec2 Dir(float degrees) {
  float r = degrees * 3.14159265f / 180.f;
  return {std::sin(r), -std::cos(r)};
}

using P = FigurePose;

// This and the next helpers take a pose by value and return the changed copy, so calls can be
// nested; where two set the same limb, the outer one wins. Index 0 is the near limb and 1 the far
// one. Each limb angle is a direction in space and not relative to the limb it hangs on, so
// turning an upper arm leaves the forearm's direction alone.
P Arms(P p, float u0, float f0, float u1, float f1) {
  p.upperArm[0] = u0, p.foreArm[0] = f0, p.upperArm[1] = u1, p.foreArm[1] = f1;
  return p;
}
P Legs(P p, float t0, float s0, float t1, float s1) {
  p.thigh[0] = t0, p.shin[0] = s0, p.thigh[1] = t1, p.shin[1] = s1;
  return p;
}
// The head angle is added to the torso's, unlike the limb angles: a torso of 148 with a head of
// -15 points the head at 133.
P Torso(P p, float torso, float head = 0) {
  p.torso = torso, p.head = head;
  return p;
}
P Lift(P p, float lift) {
  p.lift = lift;
  return p;
}
P Shift(P p, float x) {
  p.shift = x;
  return p;
}

// Side view.
P Stand() { return Arms(P{}, 6, 10, -6, -2); }
P ArmsUp() { return Arms(P{}, 172, 178, 168, 175); }
P Squat() { return Arms(Legs(Torso(P{}, 148, -15), 82, -28, 82, -28), 90, 90, 86, 88); }
P HandsDown() { return Arms(Legs(Torso(P{}, 120, -25), 95, -30, 95, -30), 20, 20, 20, 20); }
// The legs point exactly opposite to the torso, 114 - 180 = -66, which makes the body one straight
// line. The low and forearm planks keep the same rule with 97 and -83, and 103 and -77; changing
// one of the two numbers alone bends the hips.
P Plank() { return Arms(Legs(Torso(P{}, 114, -20), -66, -66, -66, -66), 0, 0, 0, 0); }
P PlankLow() { return Arms(Legs(Torso(P{}, 97, -10), -83, -83, -83, -83), -55, 25, -55, 25); }
P ForearmPlank() { return Arms(Legs(Torso(P{}, 103, -15), -77, -77, -77, -77), 0, 90, 0, 90); }
// Torso and legs slope down to either side by the same angle, which makes the hips the highest
// point.
P Pike() { return Arms(Legs(Torso(P{}, 48, 20), -48, -48, -48, -48), 0, 0, 0, 0); }
// A torso of -90 lays the figure down with its head towards -x. The crunch at -125 and the sit-up
// at -170 turn it on from there towards upright.
P Lying() { return Arms(Legs(Torso(P{}, -90, 0), 140, 25, 140, 25), 88, 92, 88, 92); }
P Crunch() { return Arms(Legs(Torso(P{}, -125, 15), 140, 25, 140, 25), 100, 110, 100, 110); }
P SitUp() { return Arms(Legs(Torso(P{}, -170, 20), 120, 20, 120, 20), 140, 180, 140, 180); }
P Deadbug() { return Arms(Legs(Torso(P{}, -90, 0), 180, 90, 180, 90), 180, 180, 180, 180); }
P Bridge() { return Arms(Legs(Torso(P{}, -72, 10), 100, 12, 100, 12), 70, 95, 70, 95); }
P Lunge() { return Arms(Legs(P{}, 82, 2, -25, -95), 4, 8, -4, 0); }
P Quad() { return Arms(Legs(Torso(P{}, 95, -10), 5, -85, 5, -85), 0, 0, 0, 0); }
P Crab() { return Arms(Legs(Torso(P{}, -140, 10), 85, 0, 85, 0), -25, -25, -25, -25); }

// Front view: + is towards the figure's near side on screen.
P FStand() { return Arms(P{}, 8, 4, -8, -4); }
P FStar() { return Lift(Legs(Arms(P{}, 160, 170, -160, -170), 24, 24, -24, -24), 0.06f); }
P FWideSquat() { return Arms(Legs(Torso(P{}, 180, 0), 62, 8, -62, -8), 40, 130, -40, -130); }
P FSideLunge() { return Arms(Legs(P{}, 58, 0, -32, -32), 70, 110, -20, -70); }

struct Entry {
  const char* name;
  ExerciseMotion motion;
};

// The period is the time in seconds of one pass through all the poses, including the way back from
// the last to the first. With alternate set, the poses need to describe the near limbs alone,
// because PoseAt replaces the far ones.
ExerciseMotion Side(std::vector<P> poses, float period = 1.6f, bool alternate = false) {
  return {FigureView::Side, period, std::move(poses), alternate};
}
ExerciseMotion Front(std::vector<P> poses, float period = 1.4f, bool alternate = false) {
  return {FigureView::Front, period, std::move(poses), alternate};
}

// The names are the keys that callers search with, and they must match to the letter. The static
// is filled once, at the first call.
const std::map<std::string, ExerciseMotion>& Table() {
  static const std::map<std::string, ExerciseMotion> table = [] {
    std::map<std::string, ExerciseMotion> t;
    // Raises the near leg and keeps the far one as the given pose has it, so it must wrap a pose
    // whose far leg is already set.
    auto knee = [](P p, float thigh = 95) { return Legs(p, thigh, 5, p.thigh[1], p.shin[1]); };
    t["Jumping_Jacks"] = Front({FStand(), FStar()}, 1.0f);
    t["Seal_Jacks"] = Front(
        {Arms(FStand(), 25, 60, -25, -60), Lift(Legs(Arms(P{}, 90, 90, -90, -90), 24, 24, -24, -24), 0.06f)},
        1.0f);
    t["Jack_In_The_Box"] = Front({FWideSquat(), Lift(Arms(FStand(), 170, 175, -170, -175), 0.18f)}, 1.3f);
    t["Standing_Skiers"] = Front({Shift(Legs(Arms(FStand(), -40, -20, -50, -30), 20, -10, 28, -5), -0.35f),
                                  Shift(Legs(Arms(FStand(), 40, 20, 50, 30), -28, 5, -20, 10), 0.35f)},
                                 1.2f);
    t["Ski_Hops"] =
        Front({Lift(Shift(Legs(Arms(FStand(), 30, 60, -30, -60), 30, -15, 30, -15), -0.3f), 0.08f),
               Lift(Shift(Legs(Arms(FStand(), 30, 60, -30, -60), -30, 15, -30, 15), 0.3f), 0.08f)},
              1.0f);
    t["Sumo_Squats"] =
        Front({Legs(Arms(FStand(), 30, 120, -30, -120), 18, 18, -18, -18), FWideSquat()}, 1.8f);
    t["Low_Lateral_Lunges"] = Front({Legs(FStand(), 18, 18, -18, -18), FSideLunge()}, 2.0f);
    t["Plyo_Side_Lunges"] = Front({FSideLunge(), Lift(Legs(FStand(), 10, 10, -10, -10), 0.12f),
                                   Arms(Legs(P{}, 32, 32, -58, 0), 20, 70, -70, -110)},
                                  1.8f);
    t["Squats"] = Side({Arms(Stand(), 90, 90, 86, 88), Squat()});
    t["Power_Squats"] = Side({Squat(), Lift(ArmsUp(), 0.2f)}, 1.2f);
    t["Squat_Kicks"] = Side({Squat(), Arms(Legs(Stand(), 92, 92, 0, 0), 30, 60, 20, 60)}, 1.6f);
    t["Squat_Knee_Drives"] = Side({Squat(), Arms(knee(Stand(), 100), -30, 60, 40, 120)}, 1.5f);
    t["Squat&Box"] = Side({Squat(), Arms(Stand(), 90, 90, 30, 140), Arms(Stand(), 30, 140, 90, 90)}, 1.8f);
    // A second name for the same motion, copied from the entry above. The copy has to come after
    // that entry, since reading a missing key from the map would create an empty motion and copy
    // that.
    t["Squat&Box_"] = t["Squat&Box"];
    // Five poses share the three seconds, 0.6 s each. Hands-down appears twice, on the way to the
    // plank and on the way up, because the figure moves just between neighbours in the list.
    t["Burpees"] = Side({Stand(), HandsDown(), Plank(), HandsDown(), Lift(ArmsUp(), 0.22f)}, 3.0f);
    t["Push-Ups"] = Side({Plank(), PlankLow()}, 1.6f);
    t["Close_Grip_Push-Ups"] = Side({Plank(), Arms(PlankLow(), -35, 10, -35, 10)}, 1.6f);
    t["Staggered_Push-Ups"] = Side({Arms(Plank(), 12, 12, -8, -8), Arms(PlankLow(), -40, 40, -65, 10)}, 1.6f);
    t["Side_Walk_Push-Ups"] = Side({Plank(), PlankLow(), Plank(), Arms(Plank(), 15, 15, -12, -12)}, 2.4f);
    t["Commando_Push-Ups"] =
        Side({Plank(), Arms(Plank(), 0, 90, 0, 0), ForearmPlank(), Arms(Plank(), 0, 90, 0, 0)}, 2.4f);
    // The plank stands between the two punches so that one arm comes back down before the other
    // rises.
    t["Straight_Arm_Plank_Punches"] =
        Side({Plank(), Arms(Plank(), 0, 0, 100, 100), Plank(), Arms(Plank(), 100, 100, 0, 0)}, 1.6f);
    t["Straight_Arm_Plank_Shoulder_Taps"] =
        Side({Plank(), Arms(Plank(), 0, 0, 40, 160), Plank(), Arms(Plank(), 40, 160, 0, 0)}, 1.6f);
    t["Straight_Arm_Plank_Toe_Taps"] =
        Side({Plank(), Legs(Plank(), -40, -40, -66, -66), Plank(), Legs(Plank(), -66, -66, -40, -40)}, 1.8f);
    t["Straight_Arm_Plank&Pike_Toe_Taps"] = Side({Plank(), Pike(), Arms(Pike(), 0, 0, -40, -40)}, 2.2f);
    t["Straight_Arm_Plank_Stability_Raises"] =
        Side({Plank(), Legs(Arms(Plank(), 0, 0, 110, 110), -100, -100, -66, -66)}, 2.0f);
    t["Straight_Arm_Plank_Leg_Raises"] = Side(
        {Plank(), Legs(Plank(), -105, -105, -66, -66), Plank(), Legs(Plank(), -66, -66, -105, -105)}, 2.0f);
    // The near leg alone is drawn forward; the alternate flag brings the far leg forward half a
    // loop later, here after 0.4 s.
    t["Mountain_Climbers"] = Side({Plank(), Legs(Plank(), 70, -60, -66, -66)}, 0.8f, true);
    t["Slow_Mountain_Climbers"] = Side({Plank(), Legs(Plank(), 70, -60, -66, -66)}, 2.0f, true);
    t["Mountain_Climber_Lunges"] = Side({Plank(), Legs(Plank(), 105, -5, -66, -66)}, 1.6f, true);
    t["Standing_Plank_Walk_Out"] =
        Side({Stand(), Arms(Legs(Torso(P{}, 20, 20), 0, 0, 0, 0), 0, 0, 0, 0), Pike(), Plank()}, 3.2f);
    t["Standing_Knees_To_Elbow"] = Side(
        {Arms(Stand(), 160, 40, 150, 40), Arms(knee(Torso(Stand(), 165, -10), 100), 100, 20, 150, 40)}, 1.4f);
    t["High_Knees"] = Side(
        {Lift(Arms(knee(Stand()), -40, 50, 50, 130), 0.05f), Lift(Arms(Stand(), 50, 130, -40, 50), 0.05f)},
        0.7f, true);
    t["Butt_Kicks"] =
        Side({Lift(Arms(Legs(Stand(), -12, -160, 0, 0), 30, 110, -20, 60), 0.05f), Stand()}, 0.7f, true);
    t["Hopping_Toe_Taps"] =
        Side({Lift(Legs(Arms(Stand(), 40, 110, -20, 60), 40, 40, 0, 0), 0.05f), Stand()}, 0.8f, true);
    t["Forward_Lunges"] = Side({Stand(), Lunge()}, 2.0f);
    t["Reverse_Lunges"] = Side({Stand(), Legs(Lunge(), 82, 2, -22, -100)}, 2.0f);
    // The last pose is the lunge with the angles of its legs exchanged, so the figure changes legs
    // in the air by way of the lifted stand.
    t["Agility_Lunges"] = Side({Lunge(), Lift(Stand(), 0.14f), Legs(Lunge(), -25, -95, 82, 2)}, 1.6f);
    t["Alternating_Lunge_Knee_Drives"] =
        Side({Legs(Lunge(), -25, -95, 82, 2), Arms(knee(Stand(), 100), -30, 60, 40, 120)}, 1.8f);
    t["Crab_Walk"] = Side({Crab(), Legs(Arms(Crab(), -10, -10, -35, -35), 70, -10, 95, 10)}, 1.4f, true);
    t["Bear_Side_Crunches"] = Side({Quad(), Legs(Quad(), 60, -60, 5, -85)}, 1.6f, true);
    t["Deadbug_Crunches"] =
        Side({Deadbug(), Arms(Legs(Torso(Deadbug(), -115, 15), 150, 80, 150, 80), 130, 120, 130, 120)}, 1.6f);
    t["Deadbug_Opposites"] =
        Side({Deadbug(), Arms(Legs(Deadbug(), 100, 100, 180, 90), 180, 180, -100, -100)}, 2.0f, true);
    t["Deadbug_Leg_Extensions"] = Side({Deadbug(), Legs(Deadbug(), 100, 100, 180, 90)}, 2.0f, true);
    // Both sides are written out here instead of using the alternate flag, with the leg angles
    // exchanged between the two poses.
    t["Bicycle_Crunches"] = Side({Arms(Legs(Crunch(), 170, 90, 110, 110), 140, 40, 140, 40),
                                  Arms(Legs(Crunch(), 110, 110, 170, 90), 140, 40, 140, 40)},
                                 1.2f);
    t["Air_Bike_Legs"] = Side({Legs(Arms(Lying(), 170, 80, 170, 80), 170, 90, 120, 120),
                               Legs(Arms(Lying(), 170, 80, 170, 80), 120, 120, 170, 90)},
                              1.0f);
    t["Crunch_And_Reach"] = Side({Lying(), Arms(Crunch(), 120, 120, 120, 120)}, 1.6f);
    t["Ab-Ups"] = Side({Arms(Lying(), -100, -100, -100, -100), SitUp()}, 2.0f);
    t["Prisoner_Sit-Ups"] =
        Side({Arms(Lying(), -150, 60, -150, 60), Arms(SitUp(), -170, 60, -170, 60)}, 2.0f);
    t["Core_Get-Ups"] = Side(
        {Lying(), SitUp(), Arms(Legs(Torso(P{}, 160, -10), 100, -40, 100, -40), 90, 90, 90, 90), Stand()},
        3.2f);
    t["Bridge_Hip_Thrusts"] = Side({Lying(), Bridge()}, 1.8f);
    t["Hip_Thrust"] = Side({Arms(Lying(), 0, 0, 0, 0), Arms(Bridge(), -20, -20, -20, -20)}, 1.6f);
    t["Single_Leg_Hip_Thrusts"] =
        Side({Legs(Lying(), 110, 110, 140, 25), Legs(Bridge(), 110, 110, 100, 12)}, 1.8f);
    t["Jack_In_The_Box_"] = t["Jack_In_The_Box"];
    return t;
  }();
  return table;
}

float Ease(float t) { return t * t * (3 - 2 * t); }

// Angles are mixed as plain numbers, with no wrap at 360: halfway from 10 to 350 is 180 and not 0.
// The sign and size of a pose's angles therefore decide which way round a limb turns.
FigurePose Blend(const FigurePose& a, const FigurePose& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  FigurePose p;
  p.torso = mix(a.torso, b.torso);
  p.head = mix(a.head, b.head);
  p.lift = mix(a.lift, b.lift);
  p.shift = mix(a.shift, b.shift);
  for (int i = 0; i < 2; ++i) {
    p.upperArm[i] = mix(a.upperArm[i], b.upperArm[i]);
    p.foreArm[i] = mix(a.foreArm[i], b.foreArm[i]);
    p.thigh[i] = mix(a.thigh[i], b.thigh[i]);
    p.shin[i] = mix(a.shin[i], b.shin[i]);
  }
  return p;
}

// Treats the poses as a ring with equal time for each step. With four poses, phase 0.3 gives 1.2:
// the blend goes from pose 1 to pose 2 with Ease(0.2) = 0.104. An empty list gives the default
// pose, and a single pose is simply held.
FigurePose Sample(const std::vector<FigurePose>& poses, float phase) {
  if (poses.empty()) return {};
  if (poses.size() == 1) return poses[0];
  // Keeps the fraction, also below zero: 1.3 becomes 0.3 and -0.25 becomes 0.75.
  phase -= std::floor(phase);
  float at = phase * static_cast<float>(poses.size());
  // A tiny negative phase can round up to exactly 1 above, which would index one past the last
  // pose; the remainder takes it back to pose 0.
  size_t i = static_cast<size_t>(at) % poses.size();
  return Blend(poses[i], poses[(i + 1) % poses.size()], Ease(at - std::floor(at)));
}

}  // namespace

// Returns null for an unknown name. The pointer leads into the static table, so the caller must
// not delete it.
const ExerciseMotion* FindExerciseMotion(const std::string& objectName) {
  auto it = Table().find(objectName);
  return it == Table().end() ? nullptr : &it->second;
}

// The names come in the map's sorted order, and the second names ending in an underscore are
// listed as entries of their own.
std::vector<std::string> ExerciseNames() {
  std::vector<std::string> names;
  for (const auto& [name, motion] : Table()) names.push_back(name);
  return names;
}

// Gives the shortest time of at least three seconds that holds whole loops, so that a clip ends in
// the pose it began with. A period of 1.6 s needs two loops and gives 3.2 s; 1.0 s gives 3 s.
float ClipSeconds(const ExerciseMotion& motion) {
  constexpr float kShortest = 3;
  if (motion.period <= 0) return kShortest;
  // The small subtraction keeps a quotient that float rounding has put just above a whole number
  // from costing an extra loop. For a very long period it could bring the count down to 0, hence
  // the minimum of one.
  return motion.period * std::max(1.0f, std::ceil(kShortest / motion.period - 1e-4f));
}

FigurePose PoseAt(const ExerciseMotion& motion, float seconds) {
  // Without a positive period there is no division and the first pose stands still.
  float phase = motion.period > 0 ? seconds / motion.period : 0;
  FigurePose pose = Sample(motion.poses, phase);
  if (motion.alternate) {
    // The far limbs take the near limbs' movement half a loop later.
    FigurePose later = Sample(motion.poses, phase + 0.5f);
    pose.upperArm[1] = later.upperArm[0], pose.foreArm[1] = later.foreArm[0];
    pose.thigh[1] = later.thigh[0], pose.shin[1] = later.shin[0];
  }
  return pose;
}

// Builds the joints outwards from a pelvis at height 0, collecting the points that could touch the
// floor, and at the end moves the whole figure so that the lowest of them rests at the pose's
// lift. Poses therefore need no height of their own: a squat and a plank both come to stand on the
// floor.
FigureFrame PoseFigure(const FigurePose& pose, FigureView view) {
  FigureFrame frame;
  const bool front = view == FigureView::Front;
  Vec2 pelvis{pose.shift, 0};
  Vec2 neck = pelvis + Dir(pose.torso) * kTorso;
  Vec2 shoulder = neck - Dir(pose.torso) * kNeck;
  frame.head = neck + Dir(pose.torso + pose.head) * kHeadOffset;
  // The head counts with its lower edge and not its centre, so a lying figure does not sink its
  // head into the floor.
  std::vector<Vec2> points{pelvis, neck, frame.head - Vec2{0, frame.headRadius}};
  using B = FigureBone;
  frame.segments.push_back({pelvis, neck, false, 0.13f, B::Torso});
  for (int i = 1; i >= 0; --i) {  // far limbs first, so the near ones are drawn over them
    // From the front neither side is behind the other, so the far mark is kept for the side view.
    bool far = i == 1 && !front;
    float side = front ? (i == 0 ? 1.f : -1.f) : 0.f;
    // The front view sets the limbs' roots apart, 0.17 for each shoulder and 0.09 for each hip;
    // from the side both limbs start at the same point.
    Vec2 s = shoulder + Vec2{side * 0.17f, 0}, h = pelvis + Vec2{side * 0.09f, 0};
    Vec2 elbow = s + Dir(pose.upperArm[i]) * kUpperArm, wrist = elbow + Dir(pose.foreArm[i]) * kForeArm;
    Vec2 knee = h + Dir(pose.thigh[i]) * kThigh, ankle = knee + Dir(pose.shin[i]) * kShin;
    // From the side the foot stands at a right angle to the shin, so it points to +x under an
    // upright shin and turns with it. From the front it is a short stub pointing outwards.
    Vec2 toe = ankle + (front ? Vec2{side * kFoot * 0.6f, 0} : Dir(pose.shin[i] + 90) * kFoot);
    frame.segments.push_back({h, knee, far, 0.11f, B::Thigh});
    frame.segments.push_back({knee, ankle, far, 0.09f, B::Shin});
    frame.segments.push_back({ankle, toe, far, 0.07f, B::Foot});
    frame.segments.push_back({s, elbow, far, 0.08f, B::UpperArm});
    frame.segments.push_back({elbow, wrist, far, 0.07f, B::ForeArm});
    // These two join the set-apart limb roots to the spine, which would otherwise leave gaps in
    // the front view.
    if (front) frame.segments.push_back({s, shoulder, false, 0.09f, B::Shoulders});
    if (front) frame.segments.push_back({h, pelvis, false, 0.11f, B::Hips});
    points.insert(points.end(), {knee, ankle, toe, elbow, wrist});
  }
  float lowest = points[0].y;
  for (Vec2 p : points) lowest = std::min(lowest, p.y);
  // With the lowest point at -1.0 and a lift of 0.06 the figure moves up by 1.06, leaving its feet
  // 0.06 above the floor, as in a jump.
  Vec2 up{0, pose.lift - lowest};
  for (FigureSegment& s : frame.segments) s.from += up, s.to += up;
  frame.head += up;
  return frame;
}

}  // namespace corvane
