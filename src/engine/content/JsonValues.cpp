#include "engine/content/JsonValues.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/MathUtil.h"

namespace engine::content {

namespace {

std::string Expected(std::string_view what, const Json& got) {
    return fmt::format("expected {}, got {}", what, Describe(got));
}

// A number that is a finite float: 1e308 reads as a double but would be infinity here.
bool FiniteFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

template <int N>
std::string ReadFloats(const Json& j, float* out, std::string_view what) {
    if (!j.is_array() || j.size() != N) return Expected(what, j);
    for (int i = 0; i < N; ++i) {
        const Json& e = j[static_cast<size_t>(i)];
        if (!e.is_number()) return Expected(what, j);
        if (!FiniteFloat(e, out[i])) return Expected(fmt::format("{} of finite numbers", what), j);
    }
    return {};
}

}  // namespace

namespace {

constexpr size_t kDescribeLimit = 40;

// Appends the value's text, stopping once `out` has passed the limit: a long or deep value costs
// no more than its first few characters.
void DescribeInto(const Json& value, std::string& out) {
    if (out.size() > kDescribeLimit) return;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        out += Json(s.substr(0, kDescribeLimit + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= kDescribeLimit; ++it) {
        if (!first) out += ',';
        first = false;
        if (object) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        DescribeInto(*it, out);
    }
    out += object ? '}' : ']';
}

}  // namespace

std::string Describe(const Json& value) {
    std::string text;
    DescribeInto(value, text);
    if (text.size() > kDescribeLimit) text = text.substr(0, kDescribeLimit - 3) + "...";
    return text;
}

std::string Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return Expected("true or false", j);
    out = j.get<bool>();
    return {};
}

std::string Read(const Json& j, int& out) {
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return Expected("an integer that fits in 32 bits", j);
    } else if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Expected("an integer that fits in 32 bits", j);
    } else {
        return Expected("an integer", j);
    }
    out = j.get<int>();
    return {};
}

std::string Read(const Json& j, float& out) {
    if (!j.is_number()) return Expected("a number", j);
    if (!FiniteFloat(j, out)) return Expected("a finite number", j);
    return {};
}

std::string Read(const Json& j, std::string& out) {
    if (!j.is_string()) return Expected("a string", j);
    out = j.get<std::string>();
    return {};
}

std::string Read(const Json& j, glm::vec2& out) {
    return ReadFloats<2>(j, &out.x, "[x, y]");
}
std::string Read(const Json& j, glm::vec3& out) {
    return ReadFloats<3>(j, &out.x, "[x, y, z]");
}
std::string Read(const Json& j, glm::vec4& out) {
    return ReadFloats<4>(j, &out.x, "[x, y, z, w]");
}

std::string Read(const Json& j, glm::quat& out) {
    constexpr std::string_view kWhat = R"(Euler angles [x, y, z] or {"quat": [x, y, z, w]})";
    if (j.is_array()) {
        glm::vec3 euler;
        if (!ReadFloats<3>(j, &euler.x, kWhat).empty()) return Expected(kWhat, j);
        out = Euler(euler);
        return {};
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("quat")) return Expected(kWhat, j);
    glm::vec4 q;
    if (!ReadFloats<4>(j["quat"], &q.x, kWhat).empty()) return Expected(kWhat, j);
    // A zero quaternion has no rotation to normalise to; it would fill the transform with NaN.
    if (glm::dot(q, q) < 1e-12f) return Expected("a quaternion of non-zero length", j);
    out = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    return {};
}

Json FloatJson(float f, bool exact) {
    if (exact) return static_cast<double>(f);
    const std::string shortest = fmt::format("{}", f);
    return std::strtod(shortest.c_str(), nullptr);
}

}  // namespace engine::content
