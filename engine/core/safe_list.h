// A list that others may join or leave while it is being walked: the engine's frame lists,
// signal listeners, animation controllers, navigation agents.
//
// - A walk (ForEach) sees the items listed when it began, in order. Walks may nest (a signal
//   raised by one of its own listeners); the list is tidied when the outermost one ends.
// - Add during a walk: the item waits aside and joins when the walk ends, at the end or at its
//   place in the owner's Order. An item removed during the walk and added back before it ends
//   takes its old slot again, so leaving and coming back within one walk keeps its turn.
// - Remove during a walk: the slot is marked and skipped; it goes when the walk ends.
// - Clear during a walk would pull the items from under the walker: it aborts with a message in
//   every build, since it is cheap to check and fatal to miss.
// The walk costs one check of the mark per item; items never move while it runs.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace sk {

// Joins at the end: the order of Add.
struct JoinOrder {};

template <class T, class Order = JoinOrder>
requires std::equality_comparable<T>
class SafeList {
  public:
    // fn(T&) on every item listed when the walk began and not removed since.
    template <class Fn>
    void ForEach(Fn&& fn) {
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
        if (walking_ == 0) {
            Insert(std::move(item));
            return;
        }
        for (Slot& s : slots_) {
            if (!s.listed && s.item == item) {
                s.listed = true;
                ++listed_;
                return;
            }
        }
        joining_.push_back(std::move(item));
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
    bool Remove(const T& item) {
        return RemoveFirst([&item](const T& x) { return x == item; }) > 0;
    }

    void Clear() {
        if (walking_ > 0) {
            std::fputs("a SafeList was cleared while it was being walked\n", stderr);
            std::abort();
        }
        slots_.clear();
        joining_.clear();
        listed_ = 0;
    }

    // Listed items, those waiting to join included.
    size_t size() const { return listed_ + joining_.size(); }
    bool empty() const { return size() == 0; }
    bool walking() const { return walking_ > 0; }

  private:
    struct Slot {
        T item;
        bool listed;
    };

    void Insert(T item) {
        ++listed_;
        if constexpr (std::is_same_v<Order, JoinOrder>) {
            slots_.push_back({std::move(item), true});
        } else {
            auto at =
                std::upper_bound(slots_.begin(), slots_.end(), item,
                                 [](const T& a, const Slot& b) { return Order{}(a, b.item); });
            slots_.insert(at, {std::move(item), true});
        }
    }

    template <class Match>
    size_t RemoveMatching(Match& match, bool all) {
        size_t removed = 0;
        for (size_t i = 0; i < slots_.size() && (all || removed == 0); ++i) {
            Slot& s = slots_[i];
            if (!s.listed || !match(std::as_const(s.item))) {
                continue;
            }
            ++removed;
            --listed_;
            if (walking_ > 0) {
                s.listed = false;
                marked_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i--));
            }
        }
        for (size_t i = 0; i < joining_.size() && (all || removed == 0); ++i) {
            if (match(std::as_const(joining_[i]))) {
                ++removed;
                joining_.erase(joining_.begin() + static_cast<std::ptrdiff_t>(i--));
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
