#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

enum class ContactChange { Exit, Enter, Stay };

// The touching pairs of one world, step to step. Pair needs `std::uint64_t a, b` (collider ids,
// a < b) and `bool announced` (its enter has been delivered, so it is owed an exit).
template <class Pair> class ContactSet {
public:
    using Change = std::pair<ContactChange, Pair>;

    // `current` holds this step's pairs in any order, repeats allowed; `merge(into, from)` folds a
    // repeat into the first. Lists exits, then enters, then stays, each in id order, and keeps
    // `current` as the new set (handing back the old storage in `current`).
    template <class Merge> void advance(std::vector<Pair>& current, Merge merge, std::vector<Change>& changes) {
        std::sort(current.begin(), current.end(), less);
        std::size_t out = 0;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (out > 0 && same(current[out - 1], current[i])) {
                merge(current[out - 1], current[i]);
            } else {
                if (out != i) current[out] = std::move(current[i]);
                ++out;
            }
        }
        current.resize(out);
        changes.clear();
        std::size_t i = 0, j = 0;
        while (i < pairs_.size() || j < current.size()) {
            if (j == current.size() || (i < pairs_.size() && less(pairs_[i], current[j]))) {
                if (pairs_[i].announced) changes.emplace_back(ContactChange::Exit, pairs_[i]);
                ++i;
            } else if (i == pairs_.size() || less(current[j], pairs_[i])) {
                current[j].announced = false;
                changes.emplace_back(ContactChange::Enter, current[j++]);
            } else {
                current[j].announced = pairs_[i++].announced;
                changes.emplace_back(ContactChange::Stay, current[j++]);
            }
        }
        std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) { return x.first < y.first; });
        pairs_.swap(current);
        current.clear();
    }

    // Hands each change to `deliver`. Callbacks may disable, destroy or create colliders, so an
    // enter or stay goes out only while the pair is still in the set and `live(pair)` holds; an
    // enter makes the pair owed an exit.
    template <class Live, class Deliver> void deliver(const std::vector<Change>& changes, Live live, Deliver deliver) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const auto [change, c] = changes[i];
            if (change != ContactChange::Exit) {
                Pair* now = find(c.a, c.b);
                if (!now || !live(c)) continue;
                if (change == ContactChange::Stay && !now->announced) continue;
                now->announced = true;
            }
            deliver(change, c);
        }
    }

    Pair* find(std::uint64_t a, std::uint64_t b) {
        Pair key{};
        key.a = a, key.b = b;
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, less);
        return it != pairs_.end() && it->a == a && it->b == b ? &*it : nullptr;
    }

    // Takes out every pair with this id and hands back those owed an exit.
    std::vector<Pair> takeInvolving(std::uint64_t id) {
        std::vector<Pair> owed;
        std::erase_if(pairs_, [&](const Pair& p) {
            if (p.a != id && p.b != id) return false;
            if (p.announced) owed.push_back(p);
            return true;
        });
        return owed;
    }

    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    static bool less(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    static bool same(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

    std::vector<Pair> pairs_;
};

}  // namespace engine
