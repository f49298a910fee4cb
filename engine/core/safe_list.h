// A list that others may join or leave while it is being walked: the engine's frame lists,
// signal listeners, animation controllers, navigation agents.
//
// - A walk (ForEach) sees the items listed when it began, in order. Walks may nest (a signal
//   raised by one of its own listeners).
// - Add during a walk: the item waits aside and joins when the outermost walk ends: at the end,
//   or by the owner's Order, a type whose static Key(item) ranks items (equal keys keep the
//   order of their joining). Keys are kept beside the items, so a lookup never leaves the list.
// - Remove: the slot is marked and skipped, and goes when the list is next tidied (after the
//   outermost walk, before the next walk or join). An item that leaves and comes back before
//   then takes its old slot again: it keeps its turn in the walk under way, and a pool that
//   switches objects off and on costs two lookups, not two moves of the list's tail.
// - Clear during a walk would pull the items from under the walker: it aborts with a message in
//   every build, since it is cheap to check and fatal to miss.
// The walk costs one check of the mark per item; items never move while it runs.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace sk {

// Joins at the end: the order of Add.
struct JoinOrder {
    struct None {};
    static None Key(const auto&) { return {}; }
};

template <class T, class Order = JoinOrder>
requires std::equality_comparable<T>
class SafeList {
  public:
    // fn(T&) on every item listed when the walk began and not removed since.
    template <class Fn>
    void ForEach(Fn&& fn) {
        if (walking_ == 0) {
            Tidy();
        }
        ++walking_;
        for (Slot& s : slots_) {
            if (s.listed) {
                fn(s.item);
            }
        }
        if (--walking_ == 0) {
            Tidy();
        }
    }

    void Add(T item) {
        if (marked_) {
            if (Slot* s = Find(item, false)) {
                s->listed = true;
                ++listed_;
                return;
            }
        }
        if (walking_ > 0) {
            joining_.push_back(std::move(item));
            return;
        }
        Tidy();
        Insert(std::move(item));
    }

    bool Remove(const T& item) {
        if (Slot* s = Find(item, true)) {
            Unlist(*s);
            return true;
        }
        return std::erase(joining_, item) > 0;
    }
    // The first listed item that matches, or every one. Returns how many went.
    template <class Match>
    size_t RemoveFirst(Match match) {
        return RemoveMatching(match, false);
    }
    template <class Match>
    size_t RemoveAll(Match match) {
        return RemoveMatching(match, true);
    }

    void Clear() {
        if (walking_ > 0) {
            std::fputs("a SafeList was cleared while it was being walked\n", stderr);
            std::abort();
        }
        slots_.clear();
        joining_.clear();
        listed_ = 0;
        marked_ = false;
    }

    // Listed items, those waiting to join included.
    size_t size() const { return listed_ + joining_.size(); }
    bool empty() const { return size() == 0; }
    bool walking() const { return walking_ > 0; }

  private:
    using Key = decltype(Order::Key(std::declval<const T&>()));
    struct Slot {
        T item;
        [[no_unique_address]] Key key;
        bool listed;
    };
    struct SlotOrder {
        bool operator()(const Slot& a, const Key& b) const { return a.key < b; }
        bool operator()(const Key& a, const Slot& b) const { return a < b.key; }
    };
    static constexpr bool kOrdered = !std::is_same_v<Order, JoinOrder>;

    // Slots keep their order while marked, so an ordered list finds an item by halving.
    Slot* Find(const T& item, bool listed) {
        auto from = slots_.begin();
        auto to = slots_.end();
        if constexpr (kOrdered) {
            std::tie(from, to) = std::equal_range(from, to, Order::Key(item), SlotOrder{});
        }
        for (auto it = from; it != to; ++it) {
            if (it->listed == listed && it->item == item) {
                return &*it;
            }
        }
        return nullptr;
    }

    void Insert(T item) {
        ++listed_;
        const Key key = Order::Key(item);
        if constexpr (kOrdered) {
            auto at = std::upper_bound(slots_.begin(), slots_.end(), key, SlotOrder{});
            slots_.insert(at, {std::move(item), key, true});
        } else {
            slots_.push_back({std::move(item), key, true});
        }
    }

    void Unlist(Slot& s) {
        s.listed = false;
        --listed_;
        marked_ = true;
    }

    template <class Match>
    size_t RemoveMatching(Match& match, bool all) {
        size_t removed = 0;
        for (size_t i = 0; i < slots_.size() && (all || removed == 0); ++i) {
            if (slots_[i].listed && match(std::as_const(slots_[i].item))) {
                Unlist(slots_[i]);
                ++removed;
            }
        }
        for (size_t i = 0; i < joining_.size() && (all || removed == 0); ++i) {
            if (match(std::as_const(joining_[i]))) {
                joining_.erase(joining_.begin() + static_cast<std::ptrdiff_t>(i--));
                ++removed;
            }
        }
        return removed;
    }

    void Tidy() {
        if (marked_) {
            std::erase_if(slots_, [](const Slot& s) { return !s.listed; });
            marked_ = false;
        }
        for (T& item : joining_) {
            Insert(std::move(item));
        }
        joining_.clear();
    }

    std::vector<Slot> slots_;
    std::vector<T> joining_;
    size_t listed_ = 0;  // slots not marked
    int walking_ = 0;
    bool marked_ = false;
};

}  // namespace sk
