// Headers that nearly every test file includes, compiled once for the test
// program.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The test programs of libraries below the core's records do without them.
#if __has_include("model/project.h")
#include "model/project.h"
#endif
