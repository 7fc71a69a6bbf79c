#pragma once

#include <cassert>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

/// A map that iterates its entries in the order they were first added. The recipe matching and the
/// pack purchase counts walk their maps, and the first entry in authoring order must win.
template <class Key, class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    /// Appends an entry; returns false and changes nothing when the key is already present.
    bool Add(Key key, Value value) {
        if (Contains(key)) {
            return false;
        }
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    /// Replaces the value of a present key in place, else appends the entry.
    void Set(const Key& key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }

    bool Contains(const Key& key) const { return _index.contains(key); }

    const Value* Find(const Key& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// The value of a key that must be present; an absent key is a broken assumption, not a lookup miss.
    const Value& at(const Key& key) const {
        const Value* value = Find(key);
        assert(value != nullptr && "key must be present");
        return *value;
    }
    Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    const Value& operator[](const Key& key) const { return at(key); }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        return a._entries == b._entries;
    }

private:
    std::vector<Entry> _entries;
    std::unordered_map<Key, std::size_t> _index;
};
