#pragma once
// One OpenGL 4.5 context without a window on Mesa's software rasteriser,
// made once for the test program and current on the test thread.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "raytrace/gpu/gl_render.h"

namespace vq::test {

inline RenderGpu* software_gl_context() {
    static std::unique_ptr<RenderGpu> context = [] {
        setenv("VQ_RT_GL_SOFT", "1", 1);
        Result<RenderGpu> gpu = acquire_render_gpu(false);
        unsetenv("VQ_RT_GL_SOFT");
        EXPECT_TRUE(gpu.has_value()) << "no OpenGL 4.5 context: Mesa's llvmpipe is needed";
        return gpu ? std::make_unique<RenderGpu>(std::move(*gpu)) : nullptr;
    }();
    return context.get();
}

}  // namespace vq::test
