#pragma once
// What the frame benchmarks of the interface share: a toolkit context
// without a window at 1500 × 900, and the largest of the built-in examples.

#include <imgui.h>

#include "examples/builtin_examples.h"
#include "model/project.h"

namespace vq::bench {

inline Project largest_example() {
    Project largest;
    for (int i = 0; i < example_project_count; ++i) {
        Project project = build_example_project(static_cast<ExampleProject>(i));
        if (project.cabinets.size() > largest.cabinets.size()) largest = std::move(project);
    }
    return largest;
}

struct HeadlessContext {
    HeadlessContext() {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1500, 900);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessContext() { ImGui::DestroyContext(context); }
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;
    ImGuiContext* context = nullptr;
};

}  // namespace vq::bench
