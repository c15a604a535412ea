/*
 * Joins a JSON error's message and position into one text.
 */
#include "json/json_error.h"

namespace vq {

std::string json_error_text(const JsonError& error) {
    if (error.line == 0) return error.message;
    return error.message + " at line " + std::to_string(error.line) + " column " + std::to_string(error.column);
}

}  // namespace vq
