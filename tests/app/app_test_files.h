#pragma once
// Project files written for the tests of the program.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "model/project.h"
#include "project/project_writer.h"

namespace vq::test {

// "<name>.quorde" in `folder`: an empty project of that name.
inline std::filesystem::path write_named_project(const std::filesystem::path& folder, const std::string& name) {
    Project project;
    project.name = name;
    const std::filesystem::path path = folder / (name + ".quorde");
    EXPECT_TRUE(write_project(project, path));
    return path;
}

}  // namespace vq::test
