#pragma once
// One ray for Embree's rtcIntersect1, as the benchmarks that hold our
// tracers against Embree's give it: from `origin` along `direction`, between
// `tnear` and `tfar`, every geometry visible, no hit yet.

#include <embree3/rtcore.h>

#include "render/math/vec.h"

namespace vq::bench {

inline RTCRayHit embree_ray(Vec3f origin, Vec3f direction, float tnear, float tfar) {
    RTCRayHit rh{};
    rh.ray.org_x = origin.x;
    rh.ray.org_y = origin.y;
    rh.ray.org_z = origin.z;
    rh.ray.dir_x = direction.x;
    rh.ray.dir_y = direction.y;
    rh.ray.dir_z = direction.z;
    rh.ray.tnear = tnear;
    rh.ray.tfar = tfar;
    rh.ray.mask = 0xFFFFFFFF;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    return rh;
}

}  // namespace vq::bench
