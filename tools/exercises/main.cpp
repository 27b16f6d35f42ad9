// Draws the frames of one exercise clip: the jointed figure moved through its exercise's poses, on the
// light stage of the micro-workout screen, for one seamless loop.
//   corvane-exercise-frames NAME DIR [FPS] [SIZE]    writes DIR/frame-0001.png ...; prints the count
//   corvane-exercise-frames --list                   the exercise names

#include "workouts/programmes/exercise_figure.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <string>

using namespace corvane;

namespace {

const QColor kStage(0xF4, 0xF7, 0xFB), kFloor(0xD5, 0xDC, 0xE6), kNear(0x1A, 0x23, 0x33),
    kFar(0x7D, 0x8C, 0xA3), kAccent(0x98, 0xCC, 0x2A);

void Draw(QImage& image, const FigureFrame& frame, float scale, QPointF origin, float t) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), kStage);
  const double floorY = origin.y();
  p.fillRect(QRectF(0, floorY, image.width(), image.height() - floorY), QColor(0xE8, 0xED, 0xF3));
  p.setPen(QPen(kFloor, 3));
  p.drawLine(QPointF(0, floorY), QPointF(image.width(), floorY));
  // A mat under the figure.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xB6, 0xF0, 0x3C, 90));
  p.drawRoundedRect(QRectF(origin.x() - scale * 1.2, floorY - 4, scale * 2.4, 8), 4, 4);
  auto at = [&](Vec2 v) { return QPointF(origin.x() + v.x * scale, floorY - v.y * scale); };
  // Its shadow shrinks as it leaves the floor.
  float lowest = 10;
  for (const FigureSegment& s : frame.segments) lowest = std::min({lowest, s.from.y, s.to.y});
  p.setBrush(QColor(0, 0, 0, int(40 / (1 + 4 * lowest))));
  p.drawEllipse(QPointF(origin.x() + frame.head.x * scale * 0.2, floorY), scale * 0.6, scale * 0.05);
  for (const FigureSegment& s : frame.segments) {
    QPen pen(s.far ? kFar : kNear, s.width * scale, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(at(s.from), at(s.to));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kNear);
  p.drawEllipse(at(frame.head), frame.headRadius * scale, frame.headRadius * scale);
  // A headband in the app's accent.
  p.setBrush(kAccent);
  p.drawEllipse(at(frame.head), frame.headRadius * scale * 0.45, frame.headRadius * scale * 0.45);
  // The loop's progress, a thin bar at the top.
  p.fillRect(QRectF(0, 0, image.width() * t, 4), kAccent);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc < 3 && std::string(argv[1]) != "--list")) {
    std::fprintf(stderr, "usage: corvane-exercise-frames NAME DIR [FPS] [SIZE]\n");
    return 2;
  }
  if (std::string(argv[1]) == "--list") {
    for (const std::string& name : ExerciseNames()) std::printf("%s\n", name.c_str());
    return 0;
  }
  QGuiApplication app(argc, argv);
  const ExerciseMotion* motion = FindExerciseMotion(argv[1]);
  if (!motion) {
    std::fprintf(stderr, "no motion for %s\n", argv[1]);
    return 1;
  }
  const int fps = argc > 3 ? std::stoi(argv[3]) : 24;
  const int size = argc > 4 ? std::stoi(argv[4]) : 480;
  // At least three seconds, whole loops, so that the clip starts again without a jump.
  int loops = std::max(1, int(std::ceil(3.0f / motion->period)));
  int frames = int(std::round(motion->period * loops * fps));
  // Fit the whole movement: measure the figure over the loop first.
  float minX = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < frames; ++i) {
    FigureFrame f = PoseFigure(PoseAt(*motion, float(i) / fps), motion->view);
    for (const FigureSegment& s : f.segments)
      for (Vec2 v : {s.from, s.to})
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    minX = std::min(minX, f.head.x - f.headRadius), maxX = std::max(maxX, f.head.x + f.headRadius);
    maxY = std::max(maxY, f.head.y + f.headRadius);
  }
  const int width = size, height = size * 3 / 4;
  float scale = std::min(width * 0.8f / std::max(0.5f, maxX - minX), height * 0.72f / std::max(0.5f, maxY));
  QPointF origin(width / 2.0 - (minX + maxX) / 2 * scale, height * 0.86);
  for (int i = 0; i < frames; ++i) {
    QImage image(width, height, QImage::Format_RGB32);
    float seconds = float(i) / fps;
    Draw(image, PoseFigure(PoseAt(*motion, seconds), motion->view), scale, origin, float(i) / frames);
    char file[64];
    std::snprintf(file, sizeof file, "/frame-%04d.png", i + 1);
    if (!image.save(QString::fromStdString(std::string(argv[2]) + file))) return 1;
  }
  std::printf("%d\n", frames);
  return 0;
}
