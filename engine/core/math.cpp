#include "engine/core/math.h"

namespace engine {

// Rotation order z, then x, then y (applied to a vector: first z, then x, then y).
Quat Quat::fromEuler(Vec3 d) {
    float hx = d.x * mathf::kDegToRad * 0.5f, hy = d.y * mathf::kDegToRad * 0.5f,
          hz = d.z * mathf::kDegToRad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler's y * x * z order.
    float sinX = 2.f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    if (x == 0 && y == 0) {
        // A turn in the plane, the common case: asin(±0) and atan2(±0, 1) are the ±0 given.
        ex = sinX;
        ey = 2.f * (x * z + w * y);
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        ex = std::asin(sinX);
        if (std::fabs(sinX) < 0.9999f) {
            ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
            ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
        } else {
            ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
            ez = 0;
        }
    }
    auto norm = [](float r) {
        float deg = r * mathf::kRadToDeg;
        return deg < 0 ? deg + 360.f : deg;
    };
    Vec3 e{norm(ex), norm(ey), norm(ez)};
    auto snap = [](float v) { return v >= 359.9995f ? 0.f : v; };
    return {snap(e.x), snap(e.y), snap(e.z)};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
}

} // namespace engine
