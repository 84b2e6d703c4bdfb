// Assembled warriors kept by the exact bytes of their file and the match parameters: a small
// cache, least recently used out, shared by every thread of the embedded runner. Bytes are kept
// from their second assembly on, so that files fought once (candidates, soup warriors) never push
// the hill's warriors out.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "mars/assembler.h"
#include "mars/redcode.h"

namespace tessaro {

class AssembledWarriorCache {
public:
    // Enough for a hill of a few hundred places and a bench folder.
    static constexpr std::size_t kDefaultCapacity = 512;

    explicit AssembledWarriorCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // The assembly of the bytes under the parameters: from the cache when the same bytes were kept
    // under the same parameters, else assembled now (and kept when they were seen before). Only the
    // bytes count, never a file's name or time stamp.
    std::shared_ptr<const mars::AssemblyResult> assemble(std::string_view bytes, const mars::MatchParameters& params);

    // Entries held, and assemblies carried out so far (for tests).
    std::size_t size();
    std::size_t assemblies();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const mars::AssemblyResult> result;
    };
    std::size_t capacity_;
    std::mutex lock_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  // views of the entries' keys
    std::size_t assemblies_ = 0;
    // Hashes of keys assembled once and not kept, oldest first (a hash collision only makes a file
    // kept one sighting early).
    std::deque<std::size_t> seenOrder_;
    std::unordered_set<std::size_t> seen_;
};

}  // namespace tessaro
