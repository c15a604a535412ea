#pragma once
// Objects kept by the process between uses: buffers and working lists taken
// afresh for each use, their pages taken from the system one at a time, cost
// more than they gain on a busy machine.

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace vq {

// Up to `most` objects given back, handed out again before new ones are made.
template <class T>
class KeptForReuse {
public:
    explicit KeptForReuse(std::size_t most) : most_(most) {}

    // One given back, else `make()`.
    template <class Make>
    T take(const Make& make) {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                T kept = std::move(idle_.back());
                idle_.pop_back();
                return kept;
            }
        }
        return make();
    }

    void give_back(T&& object) {
        const std::lock_guard lock(mutex_);
        if (idle_.size() < most_) idle_.push_back(std::move(object));
    }

private:
    std::size_t most_;
    std::mutex mutex_;
    std::vector<T> idle_;
};

}  // namespace vq
