/*
 * Turns GLSL sources into shaders and programs, giving back 0 and the driver's log on refusal.
 * Compiling and linking end in the same status check, which deletes a refused object, so a
 * non-zero result belongs to the caller and a 0 leaves nothing to delete.
 */
#include "raytrace/gpu/gl_program.h"

#include <algorithm>

namespace vq {

namespace gl_program_detail {

// `object` when its `status` is set; otherwise its log in `problem`, the
// object let go of, and 0.
template <typename GetStatus, typename GetLog, typename Release>
GLuint kept_when_sound(GLuint object, GLenum status, GetStatus get_status, GetLog get_log, Release release,
                       std::string& problem) {
    GLint ok = 0;
    get_status(object, status, &ok);
    if (ok) return object;
    GLint length = 0;
    get_status(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    get_log(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // The reported length counts the closing null, so the text is cut at the first one.
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    problem = std::move(log);
    release(object);
    return 0;
}

}  // namespace gl_program_detail

GLuint compile_gl_shader(GLenum stage, const std::string& source, std::string& problem) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return gl_program_detail::kept_when_sound(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                                              glDeleteShader, problem);
}

GLuint link_gl_program(std::initializer_list<GLuint> shaders, std::string& problem) {
    const bool compiled = std::ranges::none_of(shaders, [](GLuint shader) { return shader == 0; });
    GLuint program = 0;
    if (compiled) {
        program = glCreateProgram();
        for (const GLuint shader : shaders) glAttachShader(program, shader);
        glLinkProgram(program);
    }
    // An attached shader is only marked here and lives until its program is deleted. When one
    // shader is 0, this frees the others, such as a vertex shader whose fragment partner was
    // refused.
    for (const GLuint shader : shaders) {
        if (shader != 0) glDeleteShader(shader);
    }
    if (!compiled) return 0;
    return gl_program_detail::kept_when_sound(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                                              glDeleteProgram, problem);
}

GLuint link_gl_program(const std::string& vertex, const std::string& fragment, std::string& problem) {
    const GLuint vs = compile_gl_shader(GL_VERTEX_SHADER, vertex, problem);
    if (vs == 0) return 0;
    // A refused fragment stage arrives as 0; the other overload then returns without writing
    // `problem`, so the compile log survives.
    return link_gl_program({vs, compile_gl_shader(GL_FRAGMENT_SHADER, fragment, problem)}, problem);
}

}  // namespace vq
