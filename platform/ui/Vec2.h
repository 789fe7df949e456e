#pragma once

#include "platform/core/FieldCodecFwd.h"

namespace engine {

// A point or size on a canvas, in canvas units or pixels.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// Two numbers, as [x, y].
template <>
struct FieldCodec<Vec2> : FieldCodecBase<Vec2> {
  static constexpr const char* kKind = "vec2";
  static void Read(const FieldValue& j, Vec2& out, ReferenceResolver&);
  static nlohmann::json Write(const Vec2& v);
};

}  // namespace engine
