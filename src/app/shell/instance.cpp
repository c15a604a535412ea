#include "app/shell/instance.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "json/json_out.h"
#include "json/text_reader.h"
#include "json/utf8.h"
#include "platform/single_instance.h"

namespace vq {

InboxContents take_inbox(InstanceInbox& inbox) {
    std::lock_guard guard(inbox.lock);
    InboxContents contents{std::move(inbox.pending_paths), inbox.bring_to_front};
    inbox.pending_paths.clear();
    inbox.bring_to_front = false;
    return contents;
}

std::string instance_message(std::span<const std::filesystem::path> files) {
    json::JsonOut out(json::JsonOut::Layout::Compact);
    out.begin_array();
    for (const std::filesystem::path& file : files) out.string(file.native());
    out.end_array();
    return out.take();
}

std::vector<std::string> files_lost_in_hand_over(std::span<const std::filesystem::path> files) {
    std::vector<std::string> lost;
    for (const std::filesystem::path& file : files) {
        if (!is_valid_utf8(file.native())) lost.push_back(json::valid_utf8(file.native()));
    }
    return lost;
}

std::vector<std::filesystem::path> paths_of_instance_message(std::string_view bytes) {
    auto message = parse_json_text(bytes);
    if (!message || !message->is_array()) return {};
    for (const nlohmann::json& element : *message) {
        if (!element.is_string()) return {};
    }
    std::vector<std::filesystem::path> paths;
    for (const nlohmann::json& element : *message) {
        const std::filesystem::path path(element.get<std::string>());
        std::error_code error;
        if (path.is_absolute() && std::filesystem::is_regular_file(path, error)) paths.push_back(path);
    }
    return paths;
}

void deliver_instance_message(InstanceInbox& inbox, std::string_view bytes, const std::function<void()>& wake) {
    std::vector<std::filesystem::path> paths = paths_of_instance_message(bytes);
    {
        std::lock_guard guard(inbox.lock);
        inbox.bring_to_front = true;
        inbox.pending_paths.insert(inbox.pending_paths.end(), std::make_move_iterator(paths.begin()),
                                   std::make_move_iterator(paths.end()));
    }
    if (wake) wake();
}

std::unique_ptr<MessageServer> start_instance_server(const std::filesystem::path& folder,
                                                     std::shared_ptr<InstanceInbox> inbox, std::function<void()> wake) {
    return MessageServer::start(instance_socket_path(folder),
                                [inbox = std::move(inbox), wake = std::move(wake)](std::string bytes) {
                                    deliver_instance_message(*inbox, bytes, wake);
                                });
}

HandOverResult hand_over_files(const std::filesystem::path& folder, std::span<const std::filesystem::path> files,
                               int attempts, std::chrono::milliseconds pause) {
    const std::string message = instance_message(files);
    const std::filesystem::path socket = instance_socket_path(folder);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (send_instance_message(socket, message)) return {HandOver::Delivered, {}};
        if (InstanceClaimResult claim = claim_instance(folder); claim.claim == InstanceClaim::First) {
            return {HandOver::FirstEnded, std::move(claim.lock)};
        }
        std::this_thread::sleep_for(pause);
    }
    return {};
}

}  // namespace vq
