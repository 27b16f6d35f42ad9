#pragma once

#include "engine/ports/storage.h"

namespace corvane {

/// The machine's own clock and time zone.
class SystemWallClock : public WallClockPort {
 public:
  double NowUtc() const override;
  int UtcOffsetSeconds(double utc) const override;
  std::string TimeZoneName() const override;
};

}  // namespace corvane
