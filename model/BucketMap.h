#pragma once
// A hash map from 32-bit keys with a fixed number of buckets and a deterministic order: the
// bucket of a key is (key >> 4) % bucket count, a new entry goes to the front of its bucket's
// chain, and iteration visits bucket 0 first and each chain from its front. The parameter walk
// and everything that follows it (level-2 validation order, finding a parameter by name) rely
// on this order. Entries are never removed one by one, only all together.
//
// Each chain is kept as a vector in insertion order (its front is the vector's back), so that a
// lookup scans contiguous keys.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Value>
class BucketMap {
 public:
  struct Entry {
    std::uint32_t key;
    Value value;
  };

  // A place in the iteration order; `slot` indexes the bucket's vector, counting down.
  struct Position {
    std::size_t bucket = 0;
    std::size_t slot = 0;
  };

  explicit BucketMap(std::size_t bucketCount) { Reset(bucketCount); }

  // Empties the map and gives it a new bucket count.
  void Reset(std::size_t bucketCount) {
    m_buckets.clear();
    m_buckets.resize(bucketCount);
    m_size = 0;
  }

  std::size_t Size() const { return m_size; }

  Value* Find(std::uint32_t key) {
    for (Entry& entry : BucketOf(key))
      if (entry.key == key) return &entry.value;
    return nullptr;
  }
  const Value* Find(std::uint32_t key) const { return const_cast<BucketMap*>(this)->Find(key); }

  // Adds an entry at the front of its chain; false, and nothing changed, when the key exists.
  bool Insert(std::uint32_t key, Value value) {
    if (Find(key)) return false;
    BucketOf(key).push_back(Entry{key, std::move(value)});
    ++m_size;
    return true;
  }

  // Replaces the value of an existing key where it stands, or inserts it.
  void Set(std::uint32_t key, Value value) {
    if (Value* existing = Find(key))
      *existing = std::move(value);
    else
      Insert(key, std::move(value));
  }

  // The first entry in iteration order; false when the map is empty.
  bool First(Position& position) const {
    position = Position{};
    return Settle(position);
  }

  // Moves to the next entry; false at the end.
  bool Next(Position& position) const {
    if (position.bucket >= m_buckets.size()) return false;
    if (position.slot > 0) {
      --position.slot;
      return true;
    }
    ++position.bucket;
    return Settle(position);
  }

  // The position of `key`; false when the map does not hold it.
  bool Locate(std::uint32_t key, Position& position) const {
    position.bucket = (key >> 4) % m_buckets.size();
    const auto& chain = m_buckets[position.bucket];
    for (std::size_t slot = 0; slot < chain.size(); ++slot)
      if (chain[slot].key == key) {
        position.slot = slot;
        return true;
      }
    return false;
  }

  Entry& At(const Position& position) { return m_buckets[position.bucket][position.slot]; }
  const Entry& At(const Position& position) const {
    return m_buckets[position.bucket][position.slot];
  }

  // Calls visit(entry) for every entry in iteration order.
  template <class Visit>
  void ForEach(Visit&& visit) {
    for (auto& chain : m_buckets)
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) visit(*it);
  }
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& chain : m_buckets)
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) visit(*it);
  }

 private:
  std::vector<Entry>& BucketOf(std::uint32_t key) {
    return m_buckets[(key >> 4) % m_buckets.size()];
  }

  // From `position.bucket` on, finds the first non-empty bucket and points at its chain's front.
  bool Settle(Position& position) const {
    while (position.bucket < m_buckets.size() && m_buckets[position.bucket].empty())
      ++position.bucket;
    if (position.bucket == m_buckets.size()) return false;
    position.slot = m_buckets[position.bucket].size() - 1;
    return true;
  }

  std::vector<std::vector<Entry>> m_buckets;
  std::size_t m_size = 0;
};
