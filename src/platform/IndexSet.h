#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A set of small indices into a list, visited in ascending order at the cost of one word per 64
/// indices: the physics world keeps in one which of its bodies need a sync, and a component list which
/// of its components are not paused.
class IndexSet {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Insert(std::size_t index) {
        if (index / 64 >= _words.size()) {
            _words.resize(index / 64 + 1);
        }
        _words[index / 64] |= Bit(index);
    }
    void Erase(std::size_t index) {
        if (index / 64 < _words.size()) {
            _words[index / 64] &= ~Bit(index);
        }
    }
    bool Contains(std::size_t index) const {
        return index / 64 < _words.size() && (_words[index / 64] & Bit(index)) != 0;
    }
    /// Follows a list's swap-and-pop removal: the element at `from` now stands at `to`.
    void Move(std::size_t from, std::size_t to) {
        const bool present = Contains(from);
        Erase(from);
        if (present) {
            Insert(to);
        }
    }
    /// The lowest index from `from` on, or `npos`.
    std::size_t First(std::size_t from) const {
        std::size_t word = from / 64;
        if (word >= _words.size()) {
            return npos;
        }
        std::uint64_t bits = _words[word] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word == _words.size()) {
                return npos;
            }
            bits = _words[word];
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }
    /// Calls `fn` with every index below `end` in ascending order. `fn` may insert and erase: an index
    /// inserted above the current one is visited, one erased before its turn is not.
    template <class Fn>
    void ForEachBelow(std::size_t end, Fn&& fn) const {
        for (std::size_t index = First(0); index < end; index = First(index + 1)) {
            fn(index);
        }
    }
    /// Calls `fn` with every index in ascending order and empties the set; `fn` must not change it.
    template <class Fn>
    void Drain(Fn&& fn) {
        for (std::size_t word = 0; word < _words.size(); ++word) {
            std::uint64_t bits = _words[word];
            _words[word] = 0;
            while (bits != 0) {
                fn(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                bits &= bits - 1;
            }
        }
    }

private:
    static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % 64); }

    std::vector<std::uint64_t> _words;
};

} // namespace engine
