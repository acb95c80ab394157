/*
 * Converts single values between JSON and the engine's scalar, vector, rotation, colour and
 * gradient types. The array forms share two helpers that check the length and convert the elements
 * into a local buffer, and these rest on the scalar checks for range and wholeness. Gradients call
 * the scalar and colour overloads for their parts and put the location in front of any message
 * those return. Reading assigns its target only once the whole JSON value has passed. Writing uses
 * the same keys and element order as reading, so a change to either has to be made on both sides.
 */
#include "engine/content/JsonValues.h"

#include "engine/core/FloatChars.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace Engine::JsonValues {
namespace {

using json = nlohmann::ordered_json;

bool ToFloat(const json& item, float& out) {
    if (!item.is_number()) {
        return false;
    }
    // The range is checked as a double, before narrowing: 1e39 is finite here but has no finite
    // float, so it is refused instead of being cast.
    const double number = item.get<double>();
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ToInt(const json& item, int& out) {
    std::int64_t wide = 0;
    // The message from ReadInteger is dropped, because callers report the shape of the whole array
    // instead.
    if (!ReadInteger(item, wide).empty() || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

std::string ArrayOf(std::size_t count, const char* what) {
    return "expected an array of " + std::to_string(count) + " " + what;
}

// N comes from the caller's buffer, so passing a float[3] accepts arrays of exactly three
// elements. The Quaternion and Color overloads rely on this to tell their two forms apart by
// length.
template <std::size_t N> bool Floats(const json& item, float (&out)[N]) {
    if (!item.is_array() || item.size() != N) {
        return false;
    }
    // Elements collect here first: with [1, 2, "x"] the third one fails and out still holds none
    // of the first two.
    float read[N];
    for (std::size_t i = 0; i < N; ++i) {
        if (!ToFloat(item[i], read[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = read[i];
    }
    return true;
}

// Elements follow the rule of ReadInteger, so [1, 2.0] gives 1 and 2, while [1, 2.5] is refused.
template <std::size_t N> bool Ints(const json& item, int (&out)[N]) {
    if (!item.is_array() || item.size() != N) {
        return false;
    }
    int read[N];
    for (std::size_t i = 0; i < N; ++i) {
        if (!ToInt(item[i], read[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = read[i];
    }
    return true;
}

} // namespace

std::string ReadInteger(const json& item, std::int64_t& value) {
    if (item.is_number_integer()) {
        // is_number_integer is also true for unsigned storage, where a value such as
        // 9223372036854775808 would wrap to a negative number when fetched as int64.
        if (item.is_number_unsigned() &&
            item.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return "expected an integer in range";
        }
        value = item.get<std::int64_t>();
        return {};
    }
    // 3.0 is an integer as far as an author is concerned.
    if (item.is_number_float()) {
        const double number = item.get<double>();
        // The limit lies just below 2^53 (about 9.007e15), up to which a double holds each whole
        // number exactly, and it keeps the cast within int64. So 3.0 gives 3, while 3.5 and 1e16
        // are refused.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15) {
            value = static_cast<std::int64_t>(number);
            return {};
        }
    }
    return "expected an integer";
}

std::string Read(const json& item, bool& value) {
    if (!item.is_boolean()) {
        return "expected true or false";
    }
    value = item.get<bool>();
    return {};
}

std::string Read(const json& item, int& value) {
    std::int64_t wide = 0;
    std::string problem = ReadInteger(item, wide);
    if (!problem.empty()) {
        return problem;
    }
    // A value can fit int64 and still not int: 3000000000 passes ReadInteger and is stopped here,
    // with a message about range and not about type.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return "expected an integer in range";
    }
    value = static_cast<int>(wide);
    return {};
}

std::string Read(const json& item, float& value) {
    // ToFloat refuses non-numbers too; testing first lets the message tell a wrong type from a
    // number that is too large.
    if (!item.is_number()) {
        return "expected a number";
    }
    if (!ToFloat(item, value)) {
        return "expected a number in the range of a float";
    }
    return {};
}

std::string Read(const json& item, std::string& value) {
    if (!item.is_string()) {
        return "expected a string";
    }
    value = item.get<std::string>();
    return {};
}

std::string Read(const json& item, Vector2& value) {
    float read[2];
    if (!Floats(item, read)) {
        return ArrayOf(2, "numbers");
    }
    value = Vector2(read[0], read[1]);
    return {};
}

std::string Read(const json& item, Vector3& value) {
    float read[3];
    if (!Floats(item, read)) {
        return ArrayOf(3, "numbers");
    }
    value = Vector3(read[0], read[1], read[2]);
    return {};
}

std::string Read(const json& item, Vector4& value) {
    float read[4];
    if (!Floats(item, read)) {
        return ArrayOf(4, "numbers");
    }
    value = Vector4(read[0], read[1], read[2], read[3]);
    return {};
}

std::string Read(const json& item, Vector2Int& value) {
    int read[2];
    if (!Ints(item, read)) {
        return ArrayOf(2, "integers");
    }
    value = Vector2Int(read[0], read[1]);
    return {};
}

std::string Read(const json& item, Vector3Int& value) {
    int read[3];
    if (!Ints(item, read)) {
        return ArrayOf(3, "integers");
    }
    value = Vector3Int(read[0], read[1], read[2]);
    return {};
}

std::string Read(const json& item, Quaternion& value) {
    float quaternion[4];
    // The four-number form is tried first; an array of another length, or with a bad element,
    // falls through to the Euler form and then to the general message.
    if (Floats(item, quaternion)) {
        // Kept as written (a tool's exact output reads back bit for bit), but a quaternion that is
        // not a rotation at all is a mistake in the file.
        const float lengthSquared = quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                    quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3];
        // The tolerance applies to the squared length. [0.7071, 0, 0, 0.7071] gives about 0.99998
        // and passes; [0.71, 0, 0, 0.71] gives 1.0082 and is refused.
        if (std::fabs(lengthSquared - 1.0f) > 1e-3f) {
            return "expected a unit quaternion [x, y, z, w]";
        }
        // The file puts w last, but this constructor takes it first.
        value = Quaternion(quaternion[3], quaternion[0], quaternion[1], quaternion[2]);
        return {};
    }
    float euler[3];
    if (Floats(item, euler)) {
        value = Quat::Euler(euler[0], euler[1], euler[2]);
        return {};
    }
    return "expected [x, y, z] Euler degrees or an [x, y, z, w] quaternion";
}

std::string Read(const json& item, Color& value) {
    float rgba[4];
    // Components are checked only as floats, so values above 1 or below 0 are kept.
    if (Floats(item, rgba)) {
        value = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        return {};
    }
    float rgb[3];
    if (Floats(item, rgb)) {
        value = Color(rgb[0], rgb[1], rgb[2], 1.0f);
        return {};
    }
    return "expected a colour [r, g, b] or [r, g, b, a]";
}

std::string Read(const json& item, Gradient& value) {
    if (!item.is_object()) {
        return "expected a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}";
    }
    // A gradient is replaced whole, not merged: leaving out "mode" gives Blend, and leaving out a
    // key list gives an empty one, whatever the target held before.
    Gradient::Mode mode = Gradient::Mode::Blend;
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& key = it.key();
        const json& part = it.value();
        if (key == "mode") {
            // A value that is not a string compares unequal to both names and gets the same
            // message as an unknown name.
            if (part == "Blend") {
                mode = Gradient::Mode::Blend;
            } else if (part == "Fixed") {
                mode = Gradient::Mode::Fixed;
            } else {
                return "gradient mode: expected \"Blend\" or \"Fixed\"";
            }
        } else if (key == "colorKeys" || key == "alphaKeys") {
            if (!part.is_array()) {
                return "gradient " + key + ": expected an array";
            }
            const bool colour = key == "colorKeys";
            for (std::size_t i = 0; i < part.size(); ++i) {
                const json& entry = part[i];
                const std::string where = "gradient " + key + "[" + std::to_string(i) + "]";
                if (!entry.is_object()) {
                    return where + ": expected an object";
                }
                // Both kinds of key are declared so that one loop serves both lists; only the one
                // chosen by colour is filled and stored. A member the entry does not mention keeps
                // its default.
                GradientColorKey colorKey;
                GradientAlphaKey alphaKey;
                for (auto field = entry.begin(); field != entry.end(); ++field) {
                    std::string problem;
                    if (field.key() == "time") {
                        problem = Read(field.value(), colour ? colorKey.time : alphaKey.time);
                    } else if (colour && field.key() == "color") {
                        problem = Read(field.value(), colorKey.color);
                    } else if (!colour && field.key() == "alpha") {
                        problem = Read(field.value(), alphaKey.alpha);
                    } else {
                        problem = "unknown key";
                    }
                    if (!problem.empty()) {
                        // Builds the full location, for example "gradient colorKeys[1].time:
                        // expected a number".
                        return where + "." + field.key() + ": " + problem;
                    }
                }
                if (colour) {
                    colorKeys.push_back(colorKey);
                } else {
                    alphaKeys.push_back(alphaKey);
                }
            }
        } else {
            return "gradient: unknown key \"" + key + "\"";
        }
    }
    // The target is first touched here, after all the returns for bad input.
    value.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    value.mode = mode;
    return {};
}

json Write(float value) {
    // The shortest decimal for the float, held as the double nearest to that decimal: the JSON
    // text shows "0.1", not the float's 17-digit double expansion.
    char buffer[32];
    *FloatChars::Shortest(buffer, value) = '\0';
    // For 0.1f the text is "0.1" and the stored double is 0.1, where a direct widening would give
    // 0.10000000149011612. Narrowing it on reading gives 0.1f again.
    return json(std::strtod(buffer, nullptr));
}

json Write(const Vector2& value) {
    // Components go through the float overload to get its short decimals; passing value.x directly
    // would store the widened double.
    return json::array({Write(value.x), Write(value.y)});
}

json Write(const Vector3& value) {
    return json::array({Write(value.x), Write(value.y), Write(value.z)});
}

json Write(const Vector4& value) {
    return json::array({Write(value.x), Write(value.y), Write(value.z), Write(value.w)});
}

json Write(const Vector2Int& value) {
    return json::array({value.x, value.y});
}

json Write(const Vector3Int& value) {
    return json::array({value.x, value.y, value.z});
}

json Write(const Quaternion& value) {
    // w goes last, matching the order the four-number form is read in.
    return json::array({Write(value.x), Write(value.y), Write(value.z), Write(value.w)});
}

json Write(const Color& value) {
    // Alpha is written even when it is 1, so the result has the four-element form.
    return json::array({Write(value.r), Write(value.g), Write(value.b), Write(value.a)});
}

json Write(const Gradient& value) {
    // Starts as an explicit array so that a gradient without keys gives [] and not null, which
    // Read would refuse.
    json colorKeys = json::array();
    for (const GradientColorKey& key : value.colorKeys()) {
        // nlohmann's json turns a braced list of pairs that start with strings into an object, so
        // each entry becomes {"color": [...], "time": ...}.
        colorKeys.push_back({{"color", Write(key.color)}, {"time", Write(key.time)}});
    }
    json alphaKeys = json::array();
    for (const GradientAlphaKey& key : value.alphaKeys()) {
        alphaKeys.push_back({{"alpha", Write(key.alpha)}, {"time", Write(key.time)}});
    }
    // The mode is written even when it is Blend, the value Read assumes when the key is absent.
    return {{"mode", value.mode == Gradient::Mode::Fixed ? "Fixed" : "Blend"},
            {"colorKeys", std::move(colorKeys)},
            {"alphaKeys", std::move(alphaKeys)}};
}

const char* KindOf(const json& item) {
    switch (item.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "true or false";
    // The library stores numbers in three ways, but to the author of a file they are all just
    // numbers.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "a number";
    default:
        return "a value";
    }
}

} // namespace Engine::JsonValues
