#pragma once
// Shader programs of the current OpenGL context: the photo render's compute
// program and the window's programs alike.

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace vq {

// The shader of one stage, compiled; 0 when the driver refuses it, with its
// log in `problem`.
GLuint compile_gl_shader(GLenum stage, const std::string& source, std::string& problem);

// The program of these compiled shaders, linked; they are let go of either
// way. 0 when one of them is 0, or when the driver refuses the program, with
// its log in `problem`.
GLuint link_gl_program(std::initializer_list<GLuint> shaders, std::string& problem);

// The program of these vertex and fragment stages, compiled and linked as
// above.
GLuint link_gl_program(const std::string& vertex, const std::string& fragment, std::string& problem);

}  // namespace vq
