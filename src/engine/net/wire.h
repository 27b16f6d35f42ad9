#pragma once

#include "engine/math/maths.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::net {

/// A value of a networked property: what the wire can carry.
using Value = std::variant<bool, std::int32_t, float, std::string, Vec3>;

/// Little-endian bytes of a message, written in order.
class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { Raw(&v, sizeof v); }
  void I32(std::int32_t v) { Raw(&v, sizeof v); }
  void U32(std::uint32_t v) { Raw(&v, sizeof v); }
  void F32(float v) { Raw(&v, sizeof v); }
  void Vec(Vec3 v) { F32(v.x), F32(v.y), F32(v.z); }
  void Str(std::string_view s) {
    U16(static_cast<std::uint16_t>(std::min<std::size_t>(s.size(), kMaxString)));
    Raw(s.data(), std::min<std::size_t>(s.size(), kMaxString));
  }
  void Bytes(const std::vector<std::uint8_t>& b) {
    U32(static_cast<std::uint32_t>(b.size()));
    bytes_.insert(bytes_.end(), b.begin(), b.end());
  }
  void Put(const Value& v);
  const std::vector<std::uint8_t>& Data() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }
  static constexpr std::size_t kMaxString = 4096;

 private:
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<std::uint8_t> bytes_;
};

/// Reads what a ByteWriter wrote. A read past the end, or a value that is no number, marks the reader
/// bad and gives zeros from then on: the caller drops a message that did not read whole.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<std::uint8_t>& b) : ByteReader(b.data(), b.size()) {}
  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::uint16_t U16() { return Fixed<std::uint16_t>(); }
  std::int32_t I32() { return Fixed<std::int32_t>(); }
  std::uint32_t U32() { return Fixed<std::uint32_t>(); }
  float F32();
  Vec3 Vec() {
    const float x = F32(), y = F32(), z = F32();
    return {x, y, z};
  }
  std::string Str();
  std::vector<std::uint8_t> Bytes();
  /// A value of the kind `like` holds; any other kind on the wire marks the reader bad.
  Value Get(const Value& like);
  /// A value of whatever kind the wire says.
  Value Any();
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == size_; }

 private:
  Value Of(std::uint8_t kind);
  template <class T>
  T Fixed() {
    T v{};
    if (!ok_ || size_ - at_ < sizeof(T)) {
      ok_ = false;
      return v;
    }
    std::memcpy(&v, data_ + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace corvane::net
