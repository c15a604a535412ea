// A small window whose frame is copied onto it in part, for the test of a
// copy that falls outside the window: as when the window shrinks on the
// server while a frame is drawn for its former size. Prints
// "outside_taken=", "inside_taken=" and "alive=1" as it goes.

#include <GLFW/glfw3.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "app/ui/frame_showing.h"

int main() {
    if (!glfwInit()) return 2;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(200, 100, "Copie partielle", nullptr, nullptr);
    if (window == nullptr) return 3;
    glfwMakeContextCurrent(window);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glClear(GL_COLOR_BUFFER_BIT);
    // A part of a frame 900 pixels high, 500 rows below this window's 100.
    std::printf("outside_taken=%d\n", vq::copy_frame_part({0, 600, 20, 610}, 900) ? 1 : 0);
    std::fflush(stdout);
    std::printf("inside_taken=%d\n", vq::copy_frame_part({0, 50, 20, 60}, 100) ? 1 : 0);
    std::printf("alive=1\n");
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
