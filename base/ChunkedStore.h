#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

/// Records by index that never move as more are added: fixed chunks of `kChunk` records, made
/// in place one after another. Unlike a std::deque (whose blocks are 512 bytes, three 160-byte
/// records and 32 bytes lost in each), a chunk holds its records back to back, so the store costs
/// a record its own size and one chunk's pointer per `kChunk`. Records are destroyed in the order
/// they were made. Each chunk also names the store's owner, so that a record can find it from its
/// own place and index (`OwnerOf`) instead of keeping a pointer of its own.
namespace game {

template <class T, size_t kChunk = 256, class Owner = void>
class ChunkedStore {
 public:
  ChunkedStore() = default;
  explicit ChunkedStore(Owner* owner) : owner_(owner) {}
  ChunkedStore(const ChunkedStore&) = delete;
  ChunkedStore& operator=(const ChunkedStore&) = delete;
  ~ChunkedStore() { clear(); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == chunks_.size() * kChunk) {
      chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));  // left uninitialised: records are made in place
      chunks_.back()->owner = owner_;
    }
    T* at = Slot(size_);
    ::new (static_cast<void*>(at)) T(std::forward<Args>(args)...);
    ++size_;
    return *at;
  }

  [[nodiscard]] size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] T& operator[](size_t i) { return *Slot(i); }
  [[nodiscard]] const T& operator[](size_t i) const { return *Slot(i); }

  /// The owner of the store holding `record`, which is its record `index`.
  [[nodiscard]] static Owner* OwnerOf(const T& record, size_t index) {
    const std::byte* first = reinterpret_cast<const std::byte*>(&record) - sizeof(T) * (index % kChunk);
    return reinterpret_cast<const Chunk*>(first - offsetof(Chunk, bytes))->owner;
  }

  void clear() {
    for (size_t i = 0; i < size_; ++i) Slot(i)->~T();
    size_ = 0;
    chunks_.clear();
  }

 private:
  struct Chunk {
    Owner* owner;
    alignas(T) std::byte bytes[sizeof(T) * kChunk];
  };
  [[nodiscard]] T* Slot(size_t i) const {
    return std::launder(reinterpret_cast<T*>(chunks_[i / kChunk]->bytes + sizeof(T) * (i % kChunk)));
  }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  Owner* owner_ = nullptr;
  size_t size_ = 0;
};

}  // namespace game
