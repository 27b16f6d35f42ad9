/*
 * Opens the phone's sensors through Qt and, once a frame, turns their latest readings into the
 * engine's input. A sensor that could not be opened stays a null pointer, and its part of the
 * reading keeps the defaults of DeviceReading. Sampling gathers the values in device axes first,
 * converts them together for the current orientation, then adds the touches.
 */
#include "platform/motion/sensor_motion.h"

#include "engine/base/log.h"
#include "platform/motion/sensor_axes.h"

#include <QAccelerometer>
#include <QGyroscope>
#include <QRotationSensor>
#include <QSensor>
#include <QtGlobal>

namespace corvane {
namespace {

/// The first backend for a sensor type that is not a stand-in, or "" if there is none.
QByteArray RealBackend(const QByteArray& type) {
  for (const QByteArray& id : QSensor::sensorsForType(type))
    if (!id.contains("dummy") && !id.contains("generic")) return id;
  return {};
}

template <class T>
std::unique_ptr<T> Open(const QByteArray& type) {
  QByteArray backend = RealBackend(type);
  if (backend.isEmpty()) return nullptr;
  auto sensor = std::make_unique<T>();
  // The backend has to be named before start(), which connects the sensor to one.
  sensor->setIdentifier(backend);
  sensor->setDataRate(60);
  // A sensor that will not start is dropped here, so a non-null result is one that has started.
  if (!sensor->start()) return nullptr;
  return sensor;
}

}  // namespace

struct SensorMotion::Sensors {
  std::unique_ptr<QAccelerometer> accelerometer = Open<QAccelerometer>(QAccelerometer::sensorType);
  std::unique_ptr<QRotationSensor> rotation = Open<QRotationSensor>(QRotationSensor::sensorType);
  std::unique_ptr<QGyroscope> gyroscope;
};

SensorMotion::SensorMotion() : sensors_(std::make_unique<Sensors>()) {}
SensorMotion::~SensorMotion() = default;

void SensorMotion::SetGyroEnabled(bool enabled) {
  gyroEnabled_ = enabled;
  // A repeated call keeps the gyroscope already open; after a failed opening the pointer is still
  // null, so the next enabling call tries again.
  if (enabled && !sensors_->gyroscope) sensors_->gyroscope = Open<QGyroscope>(QGyroscope::sensorType);
  if (!enabled) sensors_->gyroscope.reset();
}

void SensorMotion::Sample(InputState& input) {
  DeviceReading reading;
  if (QAccelerometerReading* a = sensors_->accelerometer ? sensors_->accelerometer->reading() : nullptr)
    reading.acceleration = {static_cast<float>(a->x()), static_cast<float>(a->y()),
                            static_cast<float>(a->z())};
  // The attitude is read even before the gyroscope is switched on, so that it is valid in that frame.
  if (QRotationReading* r = sensors_->rotation ? sensors_->rotation->reading() : nullptr)
    reading.rotation = {static_cast<float>(r->x()), static_cast<float>(r->y()), static_cast<float>(r->z())};
  if (QGyroscopeReading* g = sensors_->gyroscope ? sensors_->gyroscope->reading() : nullptr)
    reading.rotationRate = {static_cast<float>(g->x()), static_cast<float>(g->y()),
                            static_cast<float>(g->z())};
  // Without an accelerometer the default of 9.80665 on z becomes -1 g on z, a board lying level.
  Apply(ToBoardMotion(reading, input.orientation), input);
  input.gyroEnabled = gyroEnabled_;
  touches_.Sample(input.touches);
}

std::shared_ptr<SensorMotion> MakeSensorMotion() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  const bool wanted = true;
#else
  const bool wanted = qEnvironmentVariableIntValue("CORVANE_SENSORS") == 1;
#endif
  if (!wanted || RealBackend(QAccelerometer::sensorType).isEmpty()) return nullptr;
  Log("motion: reading the phone's sensors");
  return std::make_shared<SensorMotion>();
}

}  // namespace corvane
