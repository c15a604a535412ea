#include "app/state/model_reading.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "app/state/app.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/thread_start.h"

namespace vq {

namespace model_reading_detail {

std::string reading_status(const std::filesystem::path& path) {
    return translate_and_fill("Lecture de {}…", {path.filename().string()});
}

}  // namespace model_reading_detail

struct ModelReadings::Worker {
    std::thread thread;
    std::filesystem::path path;
    std::atomic<bool> done{false};
    std::optional<Result<ImportedModel>> model;  // written before `done`, read after it
};

ModelReadings::ModelReadings() = default;

ModelReadings::~ModelReadings() {
    if (running_ != nullptr) running_->thread.join();
}

namespace {

Result<ImportedModel> read_model(const std::filesystem::path& path) {
    try {
        return import_model_file(path);
    } catch (const std::exception&) {
        // Out of memory while reading: refused as a file that does not read.
        return std::unexpected(Error{"Lecture impossible : {}", {"out of memory"}});
    }
}

}  // namespace

bool ModelReadings::launch(const std::filesystem::path& path) {
    auto worker = std::make_unique<Worker>();
    worker->path = path;
    Worker* w = worker.get();
    // The warnings are made in the language of the window that asked.
    std::optional<std::thread> thread = start_thread([w, language = current_language()] {
        const LanguageOverride same_language(language);
        w->model = read_model(w->path);
        w->done.store(true, std::memory_order_release);
    });
    if (!thread) return false;
    worker->thread = std::move(*thread);
    running_ = std::move(worker);
    return true;
}

bool ModelReadings::request(std::filesystem::path path) {
    if (running_ == nullptr) return launch(std::move(path));
    waiting_.push_back(std::move(path));
    return true;
}

std::optional<ModelReadings::Delivery> ModelReadings::poll() {
    std::optional<Delivery> delivery;
    if (running_ != nullptr && running_->done.load(std::memory_order_acquire)) {
        running_->thread.join();
        delivery = Delivery{std::move(running_->path), std::move(*running_->model)};
        running_.reset();
    }
    // A file that waited is read here when no thread can be started for it,
    // as one asked for then; after a reading that ended, at the next call.
    if (running_ == nullptr && !waiting_.empty()) {
        if (launch(waiting_.front())) {
            waiting_.pop_front();
        } else if (!delivery) {
            delivery = Delivery{waiting_.front(), read_model(waiting_.front())};
            waiting_.pop_front();
        }
    }
    return delivery;
}

using model_reading_detail::reading_status;

void start_model_reading(App& app, const std::filesystem::path& path) {
    if (!app.model_readings.request(path)) {
        import_decor_model_file(app, path);
        return;
    }
    app.status_line = reading_status(path);
}

void take_model_reading(App& app) {
    std::optional<ModelReadings::Delivery> delivery = app.model_readings.poll();
    if (!delivery) return;
    if (app.status_line == reading_status(delivery->path)) app.status_line = translated("Prêt.");
    if (!delivery->model) {
        notify(app, error_message(delivery->model.error()), NoticeKind::failure);
        return;
    }
    take_imported_model(app, std::move(*delivery->model));
}

}  // namespace vq
