// The assembled-warrior cache: the key is every match parameter the assembler sees, then the
// file's bytes; a miss assembles outside the lock, so threads assembling different files do not wait.
// A key enters the cache at its second assembly; the first only leaves its hash behind.
#include "battle/warrior_cache.h"

#include <functional>

namespace tessaro {

namespace {

std::string cacheKey(std::string_view bytes, const mars::MatchParameters& params) {
    const int fields[] = {params.coreSize, params.cycles,     params.maxProcesses, params.maxLength,
                          params.minDistance, params.rounds, params.pspaceSize,   params.warriorCount};
    std::string key(reinterpret_cast<const char*>(fields), sizeof fields);
    key.append(bytes);
    return key;
}

}  // namespace

std::shared_ptr<const mars::AssemblyResult> AssembledWarriorCache::assemble(std::string_view bytes,
                                                                            const mars::MatchParameters& params) {
    std::string key = cacheKey(bytes, params);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (const auto found = index_.find(key); found != index_.end()) {
            order_.splice(order_.begin(), order_, found->second);
            return found->second->result;
        }
    }
    auto result = std::make_shared<const mars::AssemblyResult>(mars::assembleWarrior(bytes, params));
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::lock_guard<std::mutex> guard(lock_);
    ++assemblies_;
    if (capacity_ == 0 || index_.count(key) != 0) return result;  // another thread kept the same bytes meanwhile
    if (seen_.insert(hash).second) {
        seenOrder_.push_back(hash);
        if (seenOrder_.size() > 4 * capacity_) {
            seen_.erase(seenOrder_.front());
            seenOrder_.pop_front();
        }
        return result;
    }
    order_.push_front(Entry{std::move(key), result});
    index_.emplace(order_.front().key, order_.begin());
    if (order_.size() > capacity_) {
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    return result;
}

std::size_t AssembledWarriorCache::size() {
    const std::lock_guard<std::mutex> guard(lock_);
    return order_.size();
}

std::size_t AssembledWarriorCache::assemblies() {
    const std::lock_guard<std::mutex> guard(lock_);
    return assemblies_;
}

}  // namespace tessaro
