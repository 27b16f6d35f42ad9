#pragma once

// The one wrapper around the JSON reader and writer. A record takes part by naming its members once:
//
//   struct ExerciseData {
//     static constexpr std::string_view kTypeName = "ExerciseData";
//     std::string score;
//     int game = 0;
//     template <class Self, class Visit>
//     static void Members(Self& self, Visit&& member) {
//       member("score", self.score);
//       member("game", self.game);
//     }
//   };
//
// Members are written in that order. A text that may be absent is a std::optional<std::string>: absent
// is written as null and read back as absent, unlike "". A float is written with the digits it holds
// (0.1, not 0.10000000149011612). An OrderedMap is an object whose keys keep their order; as an
// optional it tells a missing table (null) from an empty one ({}).

#include "records/ordered_map.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace corvane {

using Json = nlohmann::ordered_json;

template <class T>
concept JsonRecord = requires(T& t) {
  T::Members(t, [](std::string_view, auto&) {});
};

template <class T>
concept NamedJsonRecord = JsonRecord<T> && requires {
  { T::kTypeName } -> std::convertible_to<std::string_view>;
};

/// A 32-bit float as text: at most 7 significant digits, rounded half to even, always in plain
/// notation with a point (never a comma or an exponent), and without trailing zeros or a trailing
/// point: 80, 72.5, 0.1, -0.0001234568, 12345680.
std::string FloatText(float value);

namespace json_detail {

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

/// Text of a number or boolean, as it reads in the reply: 12, 12.5, true.
std::string ScalarText(const Json& value);
/// Reads an integer or a number from text in the invariant form (digits, optional minus, a point).
std::optional<std::int64_t> ParseInteger(std::string_view text);
/// The whole part of a number, or nothing when it is not finite or lies beyond a 64-bit integer.
std::optional<std::int64_t> WholeNumber(double value);
std::optional<double> ParseNumber(std::string_view text);
/// The member of an object with that name: an exact match first, then one without regard to case.
const Json* FindMember(const Json& object, std::string_view name);
/// A floating-point value as JSON: 80 for 80.0, 72.5 for 72.5.
Json NumberValue(double value);
/// A float as JSON, with the digits of FloatText.
Json FloatValue(float value);

template <class K>
std::string MapKeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else
    return std::to_string(static_cast<std::int64_t>(key));
}
template <class K>
bool ReadMapKey(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else {
    std::optional<std::int64_t> number = ParseInteger(text);
    if (number) key = static_cast<K>(*number);
    return number.has_value();
  }
}

template <class T>
Json Write(const T& value, bool typed);

template <class T>
void Read(const Json& value, T& field, bool typed);

template <class T>
std::string ListTypeName() {
  using Element = typename T::value_type;
  if constexpr (NamedJsonRecord<Element>)
    return "List<" + std::string(Element::kTypeName) + ">";
  else
    return "List";
}

template <class T>
Json WriteRecord(const T& record, bool typed) {
  Json object = Json::object();
  if constexpr (NamedJsonRecord<T>) {
    if (typed) object["$type"] = std::string(T::kTypeName);
  }
  T::Members(record, [&](std::string_view name, const auto& field) {
    Json value = Write(field, typed);
    if (typed && value.is_null()) return;  // the type-name mode leaves absent members out
    object[std::string(name)] = std::move(value);
  });
  return object;
}

template <class T>
Json Write(const T& value, bool typed) {
  if constexpr (IsOptional<T>::value) {
    return value ? Write(*value, typed) : Json(nullptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return NumberValue(static_cast<double>(value));
  } else if constexpr (IsOrderedMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object[MapKeyText(key)] = Write(element, typed);
    return object;
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(Write(element, typed));
    if (!typed) return array;
    Json list = Json::object();
    list["$type"] = ListTypeName<T>();
    list["$values"] = std::move(array);
    return list;
  } else {
    static_assert(JsonRecord<T>, "a record must name its members");
    return WriteRecord(value, typed);
  }
}

template <class T>
void ReadRecord(const Json& value, T& record, bool typed) {
  if (!value.is_object()) return;
  T::Members(record, [&](std::string_view name, auto& field) {
    if (const Json* member = FindMember(value, name)) Read(*member, field, typed);
  });
}

template <class T>
void Read(const Json& value, T& field, bool typed) {
  if constexpr (IsOptional<T>::value) {
    using Inner = typename T::value_type;
    if (value.is_null()) {
      field.reset();
      return;
    }
    Inner inner{};
    if constexpr (std::is_same_v<Inner, std::string>) {
      // A member of the wrong kind (an object where a text belongs) reads as absent.
      if (!value.is_primitive()) return;
    }
    Read(value, inner, typed);
    field = std::move(inner);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string())
      field = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      field = ScalarText(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean())
      field = value.get<bool>();
    else if (value.is_number())
      field = value.get<double>() != 0;
    else if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if (text == "true" || text == "True" || text == "1") field = true;
      if (text == "false" || text == "False" || text == "0") field = false;
    }
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    std::optional<std::int64_t> number;
    if (value.is_number_integer())
      number = value.get<std::int64_t>();
    else if (value.is_number_float())
      number = WholeNumber(value.get<double>());
    else if (value.is_string())
      number = ParseInteger(value.get_ref<const std::string&>());
    if (number) field = static_cast<T>(*number);
  } else if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> number;
    if (value.is_number())
      number = value.get<double>();
    else if (value.is_string())
      number = ParseNumber(value.get_ref<const std::string&>());
    if (number) field = static_cast<T>(*number);
  } else if constexpr (IsOrderedMap<T>::value) {
    if (!value.is_object()) return;
    field.Clear();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (typed && it.key() == "$type") continue;
      typename T::key_type key{};
      if (!ReadMapKey(it.key(), key)) continue;
      typename T::mapped_type element{};
      if constexpr (JsonRecord<typename T::mapped_type>) {
        if (!it.value().is_object()) continue;
      }
      Read(it.value(), element, typed);
      field.Set(std::move(key), std::move(element));
    }
  } else if constexpr (IsVector<T>::value) {
    const Json* array = &value;
    if (value.is_object() && value.contains("$values")) array = &value["$values"];
    if (!array->is_array()) return;
    field.clear();
    for (const Json& element : *array) {
      typename T::value_type item{};
      if constexpr (JsonRecord<typename T::value_type>) {
        if (!element.is_object()) continue;  // an element that is not an object is skipped
      }
      Read(element, item, typed);
      field.push_back(std::move(item));
    }
  } else {
    static_assert(JsonRecord<T>, "a record must name its members");
    ReadRecord(value, field, typed);
  }
}

/// Parses text, or gives nothing for text that is not JSON.
std::optional<Json> ParseJson(std::string_view text);

}  // namespace json_detail

/// Turns records into JSON text and back. It holds no state.
class JsonSerializationHelper {
 public:
  /// Plain mode: one member per field in declaration order, absent values as null, no line breaks.
  template <class T>
  static std::string Serialize(const T& value) {
    return Dump(json_detail::Write(value, false));
  }

  /// Type-name mode: every record carries "$type" first; a list is {"$type", "$values"}; absent
  /// members are left out.
  template <class T>
  static std::string SerializeDerivedObjects(const T& value) {
    return Dump(json_detail::Write(value, true));
  }

  /// Reads a record; members match by name, exactly or else without regard to case, and values are
  /// converted where they can be. Empty text, text that is not JSON or JSON of another shape gives none.
  template <class T>
  static std::optional<T> Deserialize(std::string_view text) {
    return ReadAs<T>(text, false);
  }

  /// As Deserialize, and also reads text written in the type-name mode.
  template <class T>
  static std::optional<T> DeserialiseDerivedObjects(std::string_view text) {
    return ReadAs<T>(text, true);
  }

  /// Reads a record from a JSON value already parsed.
  template <class T>
  static T FromJson(const Json& value) {
    T result{};
    json_detail::Read(value, result, true);
    return result;
  }

  template <class T>
  static Json ToJson(const T& value) {
    return json_detail::Write(value, false);
  }

  /// Compact text; texts are written as UTF-8, and bytes that are not UTF-8 are replaced.
  static std::string Dump(const Json& value);

 private:
  template <class T>
  static std::optional<T> ReadAs(std::string_view text, bool typed) {
    std::optional<Json> json = json_detail::ParseJson(text);
    if (!json || json->is_null()) return std::nullopt;
    if constexpr (json_detail::IsVector<T>::value) {
      if (!json->is_array() && !(json->is_object() && json->contains("$values"))) return std::nullopt;
    } else if constexpr (JsonRecord<T> || json_detail::IsOrderedMap<T>::value) {
      if (!json->is_object()) return std::nullopt;
    }
    T result{};
    json_detail::Read(*json, result, typed);
    return result;
  }
};

}  // namespace corvane
