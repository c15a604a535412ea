/*
 * Runs the path-tracing compute shader in an offscreen EGL context. A process-wide display yields
 * the context of a render; with it current, the scene is uploaded once, each dispatch then traces
 * one tile, and the sums in two storage buffers are copied back and divided into layers.
 * Dispatches and copies wait on a fence, so a stalled card comes back as an error. The GL objects
 * must be destroyed before the context they were made in, on the thread where it is current.
 */
#include "raytrace/gpu/gl_render.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "raytrace/gpu/gl_program.h"
#include "raytrace/shaders/shader_sources.h"

namespace vq {

namespace gl_render_detail {

constexpr GLuint64 wait_limit_ns = 60'000'000'000ull;

// The context of every render's device: OpenGL 4.5, core profile.
constexpr EGLint context_attributes[] = {
    EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};

// The surfaceless display, initialised once for the process and never
// terminated: terminating it would pull the contexts of other renders away.
struct DisplayState {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string problem;
};

const DisplayState& surfaceless_display() {
    // The initialiser runs once even when several threads arrive together, and a failure is kept
    // too: later calls return the same problem without trying again.
    static const DisplayState state = [] {
        DisplayState s;
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
            s.problem = "pas de plateforme EGL sans surface";
            return s;
        }
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
            s.problem = "affichage EGL indisponible";
            return s;
        }
        // The driver starts its threads for the display with its first
        // context, and keeps them for every later one: a first context made
        // and let go here has them started by the thread that opens it.
        // What fails here fails again, and is told, when a device is made.
        if (eglBindAPI(EGL_OPENGL_API)) {
            const EGLContext first = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
            if (first != EGL_NO_CONTEXT) eglDestroyContext(d, first);
        }
        s.display = d;
        return s;
    }();
    return state;
}

// eglGetError gives the state of the thread's last EGL call and resets it, so this must run
// straight after the failing step, before any other EGL call, the destruction of a context
// included.
std::string egl_error_text(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " (EGL " + code + ")";
}

// Waits for everything submitted so far, at most 60 s.
Result<void> wait_for_gpu() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) return std::unexpected(Error{"La carte graphique ne répond plus : {}", {"barrière refusée"}});
    // The flush bit submits the fence before waiting; without it the commands could stay queued
    // and the wait run to its limit.
    const GLenum r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, wait_limit_ns);
    glDeleteSync(fence);
    if (r == GL_TIMEOUT_EXPIRED) {
        return std::unexpected(Error{"La carte graphique ne répond plus : {}", {"délai de 60 s dépassé"}});
    }
    if (r == GL_WAIT_FAILED) return std::unexpected(Error{"La carte graphique ne répond plus : {}", {"attente refusée"}});
    return {};
}

std::string gl_error_name(GLenum e) {
    switch (e) {
    case GL_OUT_OF_MEMORY: return "mémoire de la carte graphique insuffisante";
    case GL_INVALID_VALUE: return "taille refusée par la carte graphique";
    default: {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        return std::string("erreur OpenGL ") + code;
    }
    }
}

}  // namespace gl_render_detail

using namespace gl_render_detail;

// Its destructor releases whatever context is current on the calling thread, so it belongs on the
// render thread. When creation failed, `context` is still EGL_NO_CONTEXT and nothing is released.
struct GlContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    ~GlContext() {
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
    }
};

// Defaulted here and not in the header, because deleting the GlContext held by the unique_ptr
// needs its full definition.
RenderGpu::RenderGpu() = default;
RenderGpu::RenderGpu(RenderGpu&&) noexcept = default;
RenderGpu& RenderGpu::operator=(RenderGpu&&) noexcept = default;
RenderGpu::~RenderGpu() = default;

bool is_software_adapter(std::string_view renderer) {
    std::string lower(renderer);
    // Taken as unsigned char because tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "swiftshader"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

void open_render_display() { surfaceless_display(); }

Result<RenderGpu> acquire_render_gpu(bool /*forbid_ray_queries*/) {
    const DisplayState& display = surfaceless_display();
    if (display.display == EGL_NO_DISPLAY) {
        return std::unexpected(Error{"Aucune carte graphique utilisable : {}", {display.problem}});
    }
    // The bound API is state of the thread, so the binding made while opening the display does not
    // serve another thread. Without this call, eglCreateContext would work on OpenGL ES, the
    // default.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        return std::unexpected(Error{"Aucune carte graphique utilisable : {}", {egl_error_text("OpenGL absent")}});
    }
    auto context = std::make_unique<GlContext>();
    context->display = display.display;
    context->context = eglCreateContext(display.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, context_attributes);
    if (context->context == EGL_NO_CONTEXT) {
        return std::unexpected(
            Error{"Ouverture de la carte graphique impossible : {}", {egl_error_text("pas de contexte OpenGL 4.5")}});
    }
    if (!eglMakeCurrent(display.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->context)) {
        return std::unexpected(
            Error{"Ouverture de la carte graphique impossible : {}", {egl_error_text("contexte inutilisable")}});
    }
    RenderGpu gpu;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gpu.adapter_name = renderer ? renderer : "";
    // From here `gpu` owns the context, so the refusal below releases it on return.
    gpu.context = std::move(context);
    if (is_software_adapter(gpu.adapter_name)) {
        const char* allow = std::getenv("VQ_RT_GL_SOFT");
        if (!(allow && std::strcmp(allow, "1") == 0)) {
            return std::unexpected(
                Error{"Aucune carte graphique utilisable : {}", {"adaptateur logiciel " + gpu.adapter_name}});
        }
    }
    return gpu;
}

PixelLayers pixel_layers_from_sums(std::span<const std::array<float, 4>> accum,
                                   std::span<const std::array<float, 4>> aov) {
    PixelLayers l;
    // Pixel p has its albedo sum at 2p and its normal sum at 2p + 1. An odd list still counts its
    // last albedo: 3 vectors give 2 pixels but 1 normal.
    const std::size_t pixels = (aov.size() + 1) / 2;  // pixels p with 2p inside the list
    const std::size_t n = std::min(accum.size(), pixels);
    l.radiance.assign(n, Float3{0, 0, 0});
    l.coverage.assign(n, 0.0f);
    for (std::size_t p = 0; p < n; ++p) {
        // With 8 samples, 6 of them hits, and a red sum of 3, red becomes 3 / 6 = 0.5 and the
        // coverage 6 / 8 = 0.75. A pixel without hits keeps its zeros instead of dividing by 0.
        const float hits = aov[2 * p][3];
        if (hits > 0) {
            for (int k = 0; k < 3; ++k) l.radiance[p][k] = accum[p][k] / hits;
        }
        if (accum[p][3] > 0) l.coverage[p] = std::clamp(hits / accum[p][3], 0.0f, 1.0f);
    }
    l.albedo.assign(pixels, Float3{0, 0, 0});
    l.normal.assign(aov.size() / 2, Float3{0, 0, 0});
    for (std::size_t p = 0; p < pixels; ++p) {
        const auto& a = aov[2 * p];
        if (a[3] > 0) l.albedo[p] = {a[0] / a[3], a[1] / a[3], a[2] / a[3]};
        if (2 * p + 1 < aov.size()) {
            const auto& nv = aov[2 * p + 1];
            if (nv[3] > 0) l.normal[p] = {nv[0] / nv[3], nv[1] / nv[3], nv[2] / nv[3]};
        }
    }
    return l;
}

// Owns the GL names of one render. They start at 0, which is skipped or ignored on deletion, so a
// half-built set left by an early return of `create` can be destroyed as it is.
struct GlSceneObjects {
    enum Buffer { Pos, Attr, Mat, Lights, Accum, Aov, Read, Nodes, Params, BufferCount };
    GLuint buffers[BufferCount] = {};
    GLuint atlas = 0;
    GLuint sampler = 0;
    GLuint program = 0;
    std::size_t pixels = 0;

    ~GlSceneObjects() {
        glDeleteBuffers(BufferCount, buffers);
        if (atlas) glDeleteTextures(1, &atlas);
        if (sampler) glDeleteSamplers(1, &sampler);
        if (program) glDeleteProgram(program);
    }
};

GpuRender::GpuRender(std::unique_ptr<GlSceneObjects> objects) : objects_(std::move(objects)) {}
GpuRender::GpuRender(GpuRender&&) noexcept = default;
GpuRender& GpuRender::operator=(GpuRender&&) noexcept = default;
GpuRender::~GpuRender() = default;

std::uint32_t GpuRender::accum_buffer() const { return objects_->buffers[GlSceneObjects::Accum]; }
std::uint32_t GpuRender::aov_buffer() const { return objects_->buffers[GlSceneObjects::Aov]; }

namespace gl_render_detail {

// A buffer holding `bytes`, or 16 zero bytes for an empty list.
void fill_buffer(GLuint buffer, const void* bytes, std::size_t size, GLbitfield flags) {
    static const std::uint8_t zeros[16] = {};
    // GL refuses storage of size 0, so an empty list, such as the lights of a scene without any,
    // still gets something to bind; the count in the parameter block stays 0.
    if (size == 0) {
        glNamedBufferStorage(buffer, 16, zeros, flags);
    } else {
        glNamedBufferStorage(buffer, static_cast<GLsizeiptr>(size), bytes, flags);
    }
}

Result<GLuint> build_program() {
    std::string problem;
    const GLuint program = link_gl_program({compile_gl_shader(GL_COMPUTE_SHADER, path_tracer_source(), problem)}, problem);
    if (program == 0) return std::unexpected(Error{"Programme de rendu refusé par la carte graphique : {}", {problem}});
    return program;
}

}  // namespace gl_render_detail

Result<GpuRender> GpuRender::create(RenderGpu& gpu, const GpuSceneData& data, std::uint32_t width,
                                    std::uint32_t height) {
    if (!gpu.context) return std::unexpected(Error{"Ouverture de la carte graphique impossible : {}", {"aucun contexte"}});
    // GL keeps errors until they are read. Emptying them first makes the checks below report only
    // what this setup caused.
    while (glGetError() != GL_NO_ERROR) {
    }
    auto o = std::make_unique<GlSceneObjects>();
    using B = GlSceneObjects;
    glCreateBuffers(B::BufferCount, o->buffers);
    o->pixels = static_cast<std::size_t>(width) * height;
    fill_buffer(o->buffers[B::Pos], data.pos.data(), data.pos.size() * 4, 0);
    fill_buffer(o->buffers[B::Attr], data.attr.data(), data.attr.size() * 4, 0);
    std::vector<float> mats = data.mats;
    // A scene without materials gets one whole zero record, the 32 floats `pack_material` writes,
    // instead of the 16 bytes of an empty list.
    if (mats.empty()) mats.assign(32, 0.0f);
    fill_buffer(o->buffers[B::Mat], mats.data(), mats.size() * 4, 0);
    fill_buffer(o->buffers[B::Lights], data.lights.data(), data.lights.size() * 4, 0);
    fill_buffer(o->buffers[B::Nodes], data.nodes.data(), data.nodes.size() * sizeof(BvhNode), 0);
    glNamedBufferStorage(o->buffers[B::Accum], static_cast<GLsizeiptr>(o->pixels * 16), nullptr,
                         GL_DYNAMIC_STORAGE_BIT);
    glNamedBufferStorage(o->buffers[B::Aov], static_cast<GLsizeiptr>(o->pixels * 32), nullptr, GL_DYNAMIC_STORAGE_BIT);
    // Storage made from a null pointer has undefined contents, and the sums must start at zero.
    // Null as clear data means a fill with zeros.
    glClearNamedBufferData(o->buffers[B::Accum], GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, nullptr);
    glClearNamedBufferData(o->buffers[B::Aov], GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, nullptr);
    // Sized for the larger of the two sums, since both pass through it in turn. It is the one
    // buffer that gets mapped, hence the read bit here alone.
    glNamedBufferStorage(o->buffers[B::Read], static_cast<GLsizeiptr>(o->pixels * 32), nullptr, GL_MAP_READ_BIT);
    glNamedBufferStorage(o->buffers[B::Params], sizeof(GpuParams), nullptr, GL_DYNAMIC_STORAGE_BIT);

    glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &o->atlas);
    const auto side = static_cast<GLsizei>(data.atlas_side);
    glTextureStorage3D(o->atlas, 1, GL_RGBA8, side, side, static_cast<GLsizei>(data.atlas_layers));
    glTextureSubImage3D(o->atlas, 0, 0, 0, 0, side, side, static_cast<GLsizei>(data.atlas_layers), GL_RGBA,
                        GL_UNSIGNED_BYTE, data.atlas.data());
    glCreateSamplers(1, &o->sampler);
    glSamplerParameteri(o->sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(o->sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(o->sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(o->sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One check covers the calls above, because an error stays recorded until it is read.
    // Returning here lets `o` delete what was already made.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        return std::unexpected(Error{"Ouverture de la carte graphique impossible : {}", {gl_error_name(e)}});
    }

    Result<GLuint> program = build_program();
    if (!program) return std::unexpected(program.error());
    o->program = *program;

    glUseProgram(o->program);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, o->buffers[B::Params]);
    // The leading 0 is a filler that makes the index equal the binding number in the loop below,
    // which starts at 1.
    const GLuint storage[] = {0, o->buffers[B::Pos], o->buffers[B::Attr], o->buffers[B::Mat], o->buffers[B::Lights],
                              o->buffers[B::Accum], o->buffers[B::Aov]};
    for (GLuint binding = 1; binding <= 6; ++binding) {
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, storage[binding]);
    }
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 9, o->buffers[B::Nodes]);
    glBindTextureUnit(7, o->atlas);
    glBindSampler(7, o->sampler);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        return std::unexpected(Error{"Ouverture de la carte graphique impossible : {}", {gl_error_name(e)}});
    }
    return GpuRender(std::move(o));
}

Result<void> GpuRender::dispatch(const GpuParams& params) {
    // The same block is overwritten for each tile. No earlier dispatch is still reading it, since
    // each one is waited for before returning.
    glNamedBufferSubData(objects_->buffers[GlSceneObjects::Params], 0, sizeof(GpuParams), &params);
    // Rounded up so that a partial group at the edge still runs: a tile 100 pixels wide takes (100
    // + 7) / 8 = 13 groups, which span 104 columns, 4 of them past the tile.
    glDispatchCompute((params.tile[2] + 7) / 8, (params.tile[3] + 7) / 8, 1);
    // The storage bit lets the next dispatch see the sums this one wrote; the buffer-update bit
    // does the same for the copy in `read_back_buffer`.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    return wait_for_gpu();
}

// `bytes` may be at most the size of the read buffer, 32 per pixel, and should be a multiple of
// 16, as the result holds whole vectors of four floats.
Result<Vec4Sums> GpuRender::read_back_buffer(std::uint32_t source, std::uint64_t bytes) {
    const GLuint read = objects_->buffers[GlSceneObjects::Read];
    glCopyNamedBufferSubData(source, read, 0, 0, static_cast<GLsizeiptr>(bytes));
    // Waiting before mapping puts the 60 s limit on the copy; the mapping itself would block until
    // the copy is done, with no limit of its own.
    if (auto waited = wait_for_gpu(); !waited) return std::unexpected(waited.error());
    const void* mapped = glMapNamedBufferRange(read, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (!mapped) return std::unexpected(Error{"Error occurred when trying to async map a buffer", {}});
    Vec4Sums out(bytes / 16);
    std::memcpy(out.data(), mapped, out.size() * 16);
    // Must be unmapped before the next read-back, because GL refuses a copy into a buffer mapped
    // this way.
    glUnmapNamedBuffer(read);
    return out;
}

Result<PixelLayers> GpuRender::read_back_render_buffers() {
    Result<Vec4Sums> accum = read_back_buffer(accum_buffer(), objects_->pixels * 16);
    if (!accum) return std::unexpected(accum.error());
    Result<Vec4Sums> aov = read_back_buffer(aov_buffer(), objects_->pixels * 32);
    if (!aov) return std::unexpected(aov.error());
    return pixel_layers_from_sums(*accum, *aov);
}

}  // namespace vq
