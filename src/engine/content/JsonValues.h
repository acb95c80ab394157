#pragma once

// Engine-internal: the JSON forms of the value kinds shared by the field reader, the field writer
// and the scene files (positions, rotations). For content .cpp files, which include
// <nlohmann/json.hpp> themselves.

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Engine::JsonValues {

// Each Read returns an empty string on success, or what was expected ("expected an array of 3
// numbers") and leaves the value alone.
std::string Read(const nlohmann::ordered_json& json, bool& value);
std::string Read(const nlohmann::ordered_json& json, int& value);
std::string Read(const nlohmann::ordered_json& json, float& value);
std::string Read(const nlohmann::ordered_json& json, std::string& value);
std::string Read(const nlohmann::ordered_json& json, Vector2& value);
std::string Read(const nlohmann::ordered_json& json, Vector3& value);
std::string Read(const nlohmann::ordered_json& json, Vector4& value);
std::string Read(const nlohmann::ordered_json& json, Vector2Int& value);
std::string Read(const nlohmann::ordered_json& json, Vector3Int& value);
// [x, y, z, w] as written, or [x, y, z] Euler angles in degrees.
std::string Read(const nlohmann::ordered_json& json, Quaternion& value);
// [r, g, b] (opaque) or [r, g, b, a].
std::string Read(const nlohmann::ordered_json& json, Color& value);
std::string Read(const nlohmann::ordered_json& json, Gradient& value);
std::string ReadInteger(const nlohmann::ordered_json& json, std::int64_t& value);

// A float as the shortest decimal that reads back as the same float.
nlohmann::ordered_json Write(float value);
nlohmann::ordered_json Write(const Vector2& value);
nlohmann::ordered_json Write(const Vector3& value);
nlohmann::ordered_json Write(const Vector4& value);
nlohmann::ordered_json Write(const Vector2Int& value);
nlohmann::ordered_json Write(const Vector3Int& value);
nlohmann::ordered_json Write(const Quaternion& value);
nlohmann::ordered_json Write(const Color& value);
nlohmann::ordered_json Write(const Gradient& value);

// A short description of a JSON value for messages: "a string", "an array", ...
const char* KindOf(const nlohmann::ordered_json& json);

} // namespace Engine::JsonValues
