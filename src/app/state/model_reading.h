#pragma once
// 3-D model files read off the interface thread. Reading a model file (up to
// 512 MiB) and simplifying a model of millions of triangles take seconds: a
// worker thread does it while the window goes on drawing, and the frame
// update takes the result into the import window. One file is read at a
// time; files asked for meanwhile wait their turn. The worker touches
// nothing of the application state, and it is joined, never left running.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "decor_import/model_import.h"
#include "error.h"

namespace vq {

struct App;

class ModelReadings {
public:
    // A finished reading: the file and its model, or the refusal.
    struct Delivery {
        std::filesystem::path path;
        Result<ImportedModel> model;
    };

    ModelReadings();
    ~ModelReadings();
    ModelReadings(const ModelReadings&) = delete;
    ModelReadings& operator=(const ModelReadings&) = delete;

    // Reads the file at once, or after those asked for before it. False when
    // no thread could be started (the file is then not read).
    bool request(std::filesystem::path path);
    // The reading that ended, if one did; the next waiting file starts.
    std::optional<Delivery> poll();
    // Whether a file is being read or waits.
    bool busy() const { return running_ != nullptr || !waiting_.empty(); }

private:
    struct Worker;
    bool launch(const std::filesystem::path& path);

    std::unique_ptr<Worker> running_;
    std::deque<std::filesystem::path> waiting_;
};

// Starts reading a model file for the import window; the status line says
// which file is being read.
void start_model_reading(App& app, const std::filesystem::path& path);

// The frame update's step: a finished reading becomes the model waiting in
// the import window, or its refusal a notice.
void take_model_reading(App& app);

}  // namespace vq
