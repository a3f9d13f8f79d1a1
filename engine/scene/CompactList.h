#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

// An ordered list for the many small lists of a scene (an object's children, its components):
// two 32-bit counts instead of two pointers, nothing allocated while empty, and a first block of
// the heap's smallest size (three pointers), since most of these lists stay short: a prop's
// three components then take one such block, where growing one slot at a time asked for three
// blocks and kept a larger one.
template <typename T>
class CompactList {
public:
    CompactList() = default;
    CompactList(const CompactList&) = delete;
    CompactList& operator=(const CompactList&) = delete;
    CompactList(CompactList&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    CompactList& operator=(CompactList&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~CompactList() { Release(); }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }
    std::span<const T> view() const { return {data_, size_}; }

    void push_back(T value) { emplace_back(std::move(value)); }

    template <typename... A>
    T& emplace_back(A&&... args) {
        if (size_ == capacity_) {
            // Made before growing: the arguments may be entries of this list.
            T value(std::forward<A>(args)...);
            Grow(capacity_ == 0 ? kFirstCapacity : std::size_t{capacity_} * 2);
            return *::new (static_cast<void*>(data_ + size_++)) T(std::move(value));
        }
        return *::new (static_cast<void*>(data_ + size_++)) T(std::forward<A>(args)...);
    }

    void reserve(std::size_t capacity) {
        if (capacity > capacity_) Grow(capacity);
    }

    // Removes every entry equal to value, keeping the order of the rest.
    void Remove(const T& value) {
        std::uint32_t out = 0;
        for (std::uint32_t i = 0; i < size_; ++i) {
            if (data_[i] == value) continue;
            if (out != i) data_[out] = std::move(data_[i]);
            ++out;
        }
        for (std::uint32_t i = out; i < size_; ++i)
            data_[i].~T();
        size_ = out;
    }

private:
    // What the smallest block of a 64-bit C heap holds (24 bytes), and at least one.
    static constexpr std::size_t kFirstCapacity = sizeof(T) < 24 ? 24 / sizeof(T) : 1;

    void Grow(std::size_t capacity) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            ::new (static_cast<void*>(grown + i)) T(std::move(data_[i]));
            data_[i].~T();
        }
        ::operator delete(data_);
        data_ = grown;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }

    void Release() {
        for (std::uint32_t i = 0; i < size_; ++i)
            data_[i].~T();
        ::operator delete(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

// An ordered list that keeps its first entry where the pointer to a block would be, for the
// many lists that hold one entry (a renderer's material colour): one entry needs no heap block,
// and the list is its entry and a count. Further entries move to a block of a power of two.
// The entries are plain data (trivially copyable), so they move as bytes. Its tail padding may
// hold a following member's small field (`[[no_unique_address]]`).
template <typename T>
class InlineFirstList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    InlineFirstList() = default;
    InlineFirstList(const InlineFirstList&) = delete;
    InlineFirstList& operator=(const InlineFirstList&) = delete;
    InlineFirstList(InlineFirstList&& other) noexcept : size_(std::exchange(other.size_, 0)) {
        std::memcpy(storage_, other.storage_, sizeof storage_);
    }
    InlineFirstList& operator=(InlineFirstList&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(storage_, other.storage_, sizeof storage_);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~InlineFirstList() { Release(); }

    T* begin() { return size_ > 1 ? Block() : Inline(); }
    T* end() { return begin() + size_; }
    const T* begin() const { return const_cast<InlineFirstList*>(this)->begin(); }
    const T* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const T> view() const { return {begin(), size_}; }

    void push_back(const T& value) {
        if (size_ == 0) {
            ::new (static_cast<void*>(storage_)) T(value);
        } else if (size_ == 1 || std::has_single_bit(size_)) {
            // Full: the inline entry or a block of size_ entries moves to a block twice as large.
            T* grown = static_cast<T*>(::operator new (std::size_t{size_} * 2 * sizeof(T)));
            std::memcpy(static_cast<void*>(grown), begin(), size_ * sizeof(T));
            ::new (static_cast<void*>(grown + size_)) T(value);
            Release();
            std::memcpy(storage_, &grown, sizeof grown);
        } else {
            ::new (static_cast<void*>(Block() + size_)) T(value);
        }
        ++size_;
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(storage_)); }
    T* Block() const {
        T* block;
        std::memcpy(&block, storage_, sizeof block);
        return block;
    }
    void Release() {
        if (size_ > 1) ::operator delete(Block());
    }

    alignas(T) alignas(T*) unsigned char storage_[sizeof(T) > sizeof(T*) ? sizeof(T) : sizeof(T*)];
    std::uint32_t size_ = 0;
};

}  // namespace engine
