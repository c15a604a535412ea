#pragma once
// Independent pieces of work shared between the calling thread and helper
// threads: each index from 0 to `count` − 1 is handed to `work` exactly once,
// in no fixed order, and the call returns when every index is done. One
// helper is started for each `per_helper` indices, up to one fewer than the
// machine's cores, so that small jobs stay on the calling thread.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace vq {

template <typename Work>
void for_each_index_in_parallel(std::size_t count, std::size_t per_helper, const Work& work) {
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
    const std::size_t helpers = std::min(cores - 1, per_helper == 0 ? count : count / per_helper);
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(take);
    take();
}

}  // namespace vq
