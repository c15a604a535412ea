// The photo render against Embree 3 (Debian's libembree-dev) on the same
// triangles, in one run, each pair of sides in interleaved rounds (a round of
// ours, a round of Embree's, and again), given by minimum and median beside
// the load average:
// - the CPU path tracer on the demonstration kitchen at 1280 × 720, 16
//   samples, 6 bounces, all cores, in million rays per second, against
//   rtcIntersect1 tracing the very rays the path tracer traced, on as many
//   threads (goal: at least 0.3×);
// - build_bvh against Embree's medium-quality build of the same triangles
//   (goal: within 3×), and the same on a soup of 500,000 triangles.
// The rays are recorded pass by pass by replaying each pixel's path (the
// sequence of a pixel depends only on its pass and position), outside the
// timed parts; they are counted once before the rounds. Times are elapsed
// time. The first argument, if any, is the number of rounds of the path
// tracer (5 by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "embree_ray.h"
#include "examples/demo_kitchens.h"
#include "raytrace/cpu/cpu_tracer.h"
#include "render/camera/orbit_camera.h"
#include "render/scene/cabinet_meshes.h"
#include "render/scene/item_triangles.h"
#include "room/project_build.h"
#include "side_by_side.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The demonstration kitchen as the photo render receives it: every item's
// triangles with its material, seen by the orbit camera of the render bench.
struct KitchenRender {
    vq::RenderScene scene;
    vq::RenderCamera camera;
    vq::RenderRequest request;

    KitchenRender() {
        const vq::Project project = vq::demo_kitchen();
        vq::SceneOptions options;
        options.show_decor = false;
        const vq::SceneMeshes meshes = vq::build_cabinet_meshes(project, vq::build_item_parts(project), options);
        for (const vq::SceneItem& item : meshes.items) {
            if (!(item.color[3] >= 0.02f)) continue;
            vq::RenderMaterial m;
            m.edges = item.edges;
            m.color = {item.color[0], item.color[1], item.color[2], 1};
            m.accent = item.accent;
            m.params = item.material;
            m.room_or_decor = item.room_role != vq::no_room_role;
            const std::uint32_t material = vq::add_render_material(scene, m);
            for (const vq::SceneTriangle& t : vq::item_triangles(item)) {
                vq::RenderTriangle r;
                for (int k = 0; k < 3; ++k) {
                    r.v[k].pos = {t.positions[k].x, t.positions[k].y, t.positions[k].z};
                    r.v[k].normal = {t.normal.x, t.normal.y, t.normal.z};
                    r.v[k].local = {t.local_positions[k].x, t.local_positions[k].y, t.local_positions[k].z};
                }
                r.local_normal = {t.local_normal.x, t.local_normal.y, t.local_normal.z};
                r.material = material;
                scene.triangles.push_back(r);
            }
        }
        vq::OrbitCamera orbit;
        orbit.yaw = 0.6f;
        orbit.pitch = 0.35f;
        std::vector<vq::Vec3f> corners;
        for (const vq::SceneItem& item : meshes.items) {
            for (const vq::Vec3f& c : vq::item_box_corners(item)) corners.push_back(c);
        }
        vq::fit_camera_to_points(orbit, corners, 1280.0f / 720.0f);
        const vq::Vec3f eye = vq::camera_eye(orbit);
        const vq::Vec3f b = vq::normalize_or_zero(eye - orbit.target);
        const vq::Vec3f right = vq::normalize_or_zero(vq::Vec3f{b.z, 0, -b.x});
        const vq::Vec3f up = vq::normalize_or_zero(vq::cross(b, right));
        camera.eye = {eye.x, eye.y, eye.z};
        camera.right = {right.x, right.y, right.z};
        camera.up = {up.x, up.y, up.z};
        camera.fwd = {-b.x, -b.y, -b.z};
        camera.half_extent = std::tan(orbit.fov_y / 2);
        request.width = 1280;
        request.height = 720;
        request.passes = 16;
        request.max_bounces = 6;
        request.ambience = vq::Ambience::Day;
    }
};

// Embree's scene of the same triangles, built at medium quality.
class EmbreeScene {
public:
    EmbreeScene(RTCDevice device, const std::vector<vq::TrianglePositions>& tris) {
        scene_ = rtcNewScene(device);
        rtcSetSceneBuildQuality(scene_, RTC_BUILD_QUALITY_MEDIUM);
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetGeometryBuildQuality(geometry, RTC_BUILD_QUALITY_MEDIUM);
        auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
            geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), tris.size() * 3));
        auto* indices = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
            geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), tris.size()));
        for (std::size_t i = 0; i < tris.size(); ++i) {
            std::copy(tris[i].begin(), tris[i].end(), vertices + 9 * i);
            for (unsigned k = 0; k < 3; ++k) indices[3 * i + k] = static_cast<unsigned>(3 * i + k);
        }
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene_, geometry);
        rtcReleaseGeometry(geometry);
    }
    ~EmbreeScene() { rtcReleaseScene(scene_); }

    // The build itself, timed.
    double commit() {
        const auto start = Clock::now();
        rtcCommitScene(scene_);
        return seconds_since(start);
    }
    RTCScene scene() const { return scene_; }

private:
    RTCScene scene_;
};

// Runs f(i) for i in [0, n) on `threads` threads taking chunks from a counter.
template <class F>
void parallel_for(std::size_t n, unsigned threads, F&& f) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (;;) {
                const std::size_t begin = next.fetch_add(4096);
                if (begin >= n) return;
                const std::size_t end = std::min(n, begin + 4096);
                for (std::size_t i = begin; i < end; ++i) f(i);
            }
        });
    }
    for (std::thread& t : pool) t.join();
}

// The rays the path tracer traces in one pass, in row order.
std::vector<vq::RecordedRay> record_pass(const vq::CpuContext& context, const KitchenRender& k, std::uint32_t pass,
                                         unsigned threads) {
    const std::uint32_t w = k.request.width, h = k.request.height;
    std::vector<std::vector<vq::RecordedRay>> rows(h);
    parallel_for(h, threads, [&](std::size_t row) {
        for (std::uint32_t x = 0; x < w; ++x) {
            vq::trace_pixel_cpu(context, k.camera, pass, x, static_cast<std::uint32_t>(row), w, h, &rows[row]);
        }
    });
    std::vector<vq::RecordedRay> rays;
    for (const auto& r : rows) rays.insert(rays.end(), r.begin(), r.end());
    return rays;
}

double embree_trace(RTCScene scene, const std::vector<vq::RecordedRay>& rays, unsigned threads) {
    std::atomic<std::uint64_t> hits{0};
    const auto start = Clock::now();
    parallel_for(rays.size(), threads, [&](std::size_t i) {
        const vq::RecordedRay& r = rays[i];
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit rh = vq::bench::embree_ray(r.o, r.d, 1e-3f, r.tmax);
        rtcIntersect1(scene, &context, &rh);
        if (rh.hit.geomID != RTC_INVALID_GEOMETRY_ID) hits.fetch_add(1, std::memory_order_relaxed);
    });
    const double s = seconds_since(start);
    benchmark::DoNotOptimize(hits.load());
    return s;
}

// The path tracer's ray rate beside Embree's on the rays it traced.
bool path_tracer_beside_embree(int rounds) {
    const KitchenRender kitchen;
    const unsigned threads = vq::cpu_worker_count();
    const vq::CpuContext context = vq::build_cpu_context(kitchen.scene, kitchen.request).value();
    RTCDevice device = rtcNewDevice(nullptr);
    EmbreeScene embree(device, vq::triangle_positions(kitchen.scene));
    embree.commit();
    std::uint64_t rays = 0;
    for (std::uint32_t pass = 0; pass < kitchen.request.passes; ++pass) {
        rays += record_pass(context, kitchen, pass, threads).size();
    }
    const double mrays = static_cast<double>(rays) / 1e6;
    const std::atomic<bool> cancel{false};
    std::vector<vq::bench::Side> sides{
        {"path tracer (render_cpu)",
         [&] {
             const auto start = Clock::now();
             const auto rendered = vq::render_cpu(kitchen.scene, kitchen.camera, kitchen.request, 1280, 720, cancel,
                                                  std::nullopt, [](const vq::ProgressUpdate&) {});
             return rendered ? mrays / seconds_since(start) : -1.0;
         },
         {}},
        {"Embree rtcIntersect1, same rays",
         [&] {
             double seconds = 0;
             std::uint64_t traced = 0;
             for (std::uint32_t pass = 0; pass < kitchen.request.passes; ++pass) {
                 const std::vector<vq::RecordedRay> recorded = record_pass(context, kitchen, pass, threads);
                 traced += recorded.size();
                 seconds += embree_trace(embree.scene(), recorded, threads);
             }
             return traced == rays ? mrays / seconds : -1.0;
         },
         {}}};
    const bool fine = vq::bench::run_side_by_side("Kitchen path tracing, 1280x720, 16 samples, 6 bounces",
                                                  "Mrays/s", sides, rounds);
    std::printf("  %zu triangles, %.1f M rays a round, %u threads on each side (goal: ours at least 0.3 of "
                "Embree's rate)\n",
                kitchen.scene.triangles.size(), mrays, threads);
    rtcReleaseDevice(device);
    return fine;
}

// build_bvh beside Embree's build of the same triangles, Embree on all its
// threads or on one.
bool builds_beside_embree(const std::string& title, const std::vector<vq::TrianglePositions>& tris,
                          bool one_thread) {
    RTCDevice device = rtcNewDevice(one_thread ? "threads=1" : nullptr);
    std::vector<vq::bench::Side> sides{
        {"build_bvh",
         [&] {
             return vq::bench::milliseconds_of([&] {
                 const vq::Bvh bvh = vq::build_bvh(tris).value();
                 benchmark::DoNotOptimize(bvh.nodes.data());
             });
         },
         {}},
        {one_thread ? "Embree medium quality, threads=1" : "Embree medium quality, all threads",
         [&] {
             EmbreeScene embree(device, tris);
             return embree.commit() * 1e3;
         },
         {}}};
    const bool fine = vq::bench::run_side_by_side(
        title + " (" + std::to_string(tris.size()) + " triangles), goal within 3", "ms", sides, 15);
    rtcReleaseDevice(device);
    return fine;
}

std::vector<vq::TrianglePositions> triangle_soup() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-5000, 5000), small(-20, 20);
    std::vector<vq::TrianglePositions> tris(500000);
    for (auto& t : tris) {
        const float x = place(rng), y = place(rng), z = place(rng);
        t = {x, y, z, x + small(rng), y + small(rng), z + small(rng), x + small(rng), y + small(rng), z + small(rng)};
    }
    return tris;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [rounds of the path tracer, at least 1]\n", argv[0]);
        return 2;
    }
    bool fine = path_tracer_beside_embree(rounds);
    const std::vector<vq::TrianglePositions> kitchen = vq::triangle_positions(KitchenRender().scene);
    const std::vector<vq::TrianglePositions> soup = triangle_soup();
    for (const bool one_thread : {false, true}) {
        fine = builds_beside_embree("BVH build, kitchen", kitchen, one_thread) && fine;
        fine = builds_beside_embree("BVH build, soup", soup, one_thread) && fine;
    }
    return fine ? 0 : 1;
}
