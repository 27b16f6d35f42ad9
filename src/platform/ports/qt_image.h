#pragma once

#include "engine/ports/image.h"

namespace corvane {

/// Pictures through Qt's image readers and the PNG writer.
class QtImage : public ImagePort {
 public:
  std::optional<PictureSize> Measure(const std::string& encoded) const override;
  std::string CropOval(const std::string& encoded, const CropSquare& square) const override;
};

}  // namespace corvane
