/*
 * Reads the time from the system clock and the zone from Qt.
 */
#include "platform/ports/system_clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>

namespace corvane {

double SystemWallClock::NowUtc() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds(double utc) const {
  // Qt takes whole milliseconds, so 1.5 seconds becomes 1500. The offset is the one in force at
  // `utc`, which daylight saving can make differ from today's.
  const auto at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(utc * 1000), QTimeZone::utc());
  return QTimeZone::systemTimeZone().offsetFromUtc(at);
}

std::string SystemWallClock::TimeZoneName() const {
  const QByteArray id = QTimeZone::systemTimeZoneId();
  return id.isEmpty() ? "UTC" : id.toStdString();
}

}  // namespace corvane
