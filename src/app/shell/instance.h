#pragma once
// The design program's single instance as the program sees it: the message a
// later launch sends (one compact JSON array of the paths of its files), the
// inbox through which the first instance's server thread hands files to the
// interface thread, and the two ends that use them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/single_instance.h"

namespace vq {

// Shared by the server thread and the interface thread.
struct InstanceInbox {
    std::mutex lock;
    std::vector<std::filesystem::path> pending_paths;  // files waiting to be opened, in arrival order
    bool bring_to_front = false;                       // a later launch asked for the window
};

// What the interface thread takes out of the inbox once per frame.
struct InboxContents {
    std::vector<std::filesystem::path> paths;
    bool bring_to_front = false;
};
// Takes both fields and resets them, under the lock.
InboxContents take_inbox(InstanceInbox& inbox);

// "[" then each path as a JSON string, separated by ",", then "]": no white
// space, no line break. Bytes of a path that are not UTF-8 become U+FFFD.
std::string instance_message(std::span<const std::filesystem::path> files);

// The files of `files` that a hand-over loses: a path that is not UTF-8
// reaches the running window with U+FFFD in place of those bytes, names no
// file there and is dropped. Each as the message writes it, to tell the user.
std::vector<std::string> files_lost_in_hand_over(std::span<const std::filesystem::path> files);

// The paths of a message worth opening: the strings of a JSON array (white
// space allowed around the tokens) that are absolute paths of existing
// regular files, in order. Anything else, or a message that is not such an
// array, gives none.
std::vector<std::filesystem::path> paths_of_instance_message(std::string_view bytes);

// What the server does with each message: under the lock, asks for the
// window and appends the message's paths (even when there are none or the
// message did not parse); then, with the lock released, calls `wake`.
void deliver_instance_message(InstanceInbox& inbox, std::string_view bytes, const std::function<void()>& wake);

// The first instance's server, listening in the application folder `folder`
// on a thread named "instance-pipe"; null when it cannot listen. The server
// stops, and its socket goes, when the result is destroyed.
std::unique_ptr<MessageServer> start_instance_server(const std::filesystem::path& folder,
                                                     std::shared_ptr<InstanceInbox> inbox, std::function<void()> wake);

// A later launch's hand-over: sends the message for `files` to the first
// instance of `folder`, trying up to `attempts` times with `pause` after each
// failed attempt (the first instance may still be starting, or be ending:
// an ending one serves no more, and once it has ended the launch takes the
// instance lock and goes on as the first itself, its files its own).
enum class HandOver : std::uint8_t {
    Delivered,   // the first instance has the files
    FirstEnded,  // the first instance ended meanwhile: `lock` is this process's
    Failed,      // no instance took them within the attempts
};
struct HandOverResult {
    HandOver outcome = HandOver::Failed;
    InstanceLock lock;  // held when `outcome` is FirstEnded
};
HandOverResult hand_over_files(const std::filesystem::path& folder, std::span<const std::filesystem::path> files,
                               int attempts = 40, std::chrono::milliseconds pause = std::chrono::milliseconds(50));

}  // namespace vq
