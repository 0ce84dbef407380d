/*
 * Finds what to redraw by comparing the quads of two frames. Items found in both frames in the
 * same order are paired first, the bounds of every unpaired item of either frame are collected,
 * and these are joined into a few boxes and cut to the viewport. Each item's hash must already be
 * set from its key, since matching looks items up by hash. Nothing is kept between calls: the
 * caller holds both item lists.
 */
#include "damage.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace tp::gles2 {

namespace {

// The hash rejects most unequal pairs cheaply; the byte comparison settles collisions. Floats are
// compared as bytes too, so 0.0 and -0.0 count as different, which only costs extra redrawing.
bool sameKey(const DamageItem& a, const DamageItem& b) {
    return a.hash == b.hash && std::memcmp(&a.key, &b.key, sizeof(DamageKey)) == 0;
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Inclusive comparisons make touching count as meeting: x ranges 0..4 and 4..8 meet. Both boxes
// are expected to be non-empty.
bool meet(const PixelBox& a, const PixelBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

// Seed and value enter differently, so folding the same values in another order gives another
// hash. The right shifts bring high bits down, because multiplication carries only upwards.
uint64_t hashMix(uint64_t seed, uint64_t value) {
    uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t hashKey(const DamageKey& key) {
    uint64_t words[sizeof(DamageKey) / 8];
    std::memcpy(words, &key, sizeof words);
    uint64_t h = 0x84222325cbf29ce4ull;
    for (uint64_t w : words) h = hashMix(h, w);
    return h;
}

void matchItems(const std::vector<DamageItem>& before, const std::vector<DamageItem>& now,
                std::vector<bool>& matchedBefore, std::vector<bool>& matchedNow) {
    const size_t n = before.size(), m = now.size();
    matchedBefore.assign(n, false);
    matchedNow.assign(m, false);
    std::vector<int64_t> partner(n, -1);  // index in `now` of the item matched with before[i]

    // Anchors: the items that occur exactly once in each frame.
    struct Slot {
        uint32_t inBefore = 0, inNow = 0;
        // Holds the last index seen, so it is meaningful only when inNow is 1.
        size_t now = 0;
    };
    std::unordered_map<uint64_t, Slot> slots;
    slots.reserve(n + m);
    for (const DamageItem& it : before) ++slots[it.hash].inBefore;
    for (size_t j = 0; j < m; ++j) {
        Slot& s = slots[now[j].hash];
        ++s.inNow;
        s.now = j;
    }
    std::vector<std::pair<size_t, size_t>> pairs;  // in the order of `before`
    for (size_t i = 0; i < n; ++i) {
        const Slot& s = slots[before[i].hash];
        // One occurrence on each side can still be two different keys with the same hash, hence
        // the full comparison.
        if (s.inBefore == 1 && s.inNow == 1 && sameKey(before[i], now[s.now]))
            pairs.emplace_back(i, s.now);
    }

    // Of those, the longest run whose places in `now` rise too (patience sorting): what kept
    // its order. A pair left out moved against the others and is damage in both frames.
    std::vector<size_t> tails;  // tails[k]: the pair ending the best run of k + 1
    std::vector<int64_t> prev(pairs.size(), -1);
    for (size_t p = 0; p < pairs.size(); ++p) {
        // Finds the first run whose last place is not below this one. For places 2, 0, 1 the 0
        // replaces the 2 and the 1 extends it, so the pair at 2 is left out.
        auto at = std::lower_bound(tails.begin(), tails.end(), pairs[p].second,
                                   [&](size_t t, size_t j) { return pairs[t].second < j; });
        if (at != tails.begin()) prev[p] = int64_t(*(at - 1));
        if (at == tails.end())
            tails.push_back(p);
        else
            *at = p;
    }
    for (int64_t p = tails.empty() ? -1 : int64_t(tails.back()); p >= 0; p = prev[size_t(p)])
        partner[pairs[size_t(p)].first] = int64_t(pairs[size_t(p)].second);

    // Equal neighbours of matched items (and the frames' equal beginnings and ends) are matched
    // too: this catches repeated items next to unique ones.
    auto tryMatch = [&](size_t i, size_t j) {
        if (partner[i] >= 0 || matchedNow[j] || !sameKey(before[i], now[j])) return false;
        partner[i] = int64_t(j);
        matchedNow[j] = true;
        return true;
    };
    // Must come before the tryMatch calls, which would otherwise give an anchor's item in `now` a
    // second partner.
    for (size_t i = 0; i < n; ++i)
        if (partner[i] >= 0) matchedNow[size_t(partner[i])] = true;
    for (size_t i = 0; i < n && i < m && (partner[i] == int64_t(i) || tryMatch(i, i)); ++i) {
    }
    for (size_t k = 1;
         k <= n && k <= m && (partner[n - k] == int64_t(m - k) || tryMatch(n - k, m - k)); ++k) {
    }
    // Going upwards lets a match spread along a run: with P A X X and Q A X X R, anchor A pairs
    // the first X, which then pairs the second.
    for (size_t i = 0; i + 1 < n; ++i)
        if (partner[i] >= 0 && size_t(partner[i]) + 1 < m) tryMatch(i + 1, size_t(partner[i]) + 1);
    // The test for > 0 skips unmatched items (-1) and those at place 0, which have no predecessor.
    for (size_t i = n; i-- > 1;)
        if (partner[i] > 0) tryMatch(i - 1, size_t(partner[i]) - 1);

    for (size_t i = 0; i < n; ++i) matchedBefore[i] = partner[i] >= 0;
}

std::vector<PixelBox> joinBoxes(std::vector<PixelBox> boxes, size_t maxBoxes) {
    // With a limit of 0, the loop below would look for a second box when only one is left.
    maxBoxes = std::max<size_t>(1, maxBoxes);
    std::vector<PixelBox> out;
    // Adds a box, first swallowing every box it meets (and what the union then meets).
    auto add = [&](PixelBox b) {
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < out.size(); ++k)
                if (meet(out[k], b)) {
                    b = unite(out[k], b);
                    out.erase(out.begin() + std::ptrdiff_t(k));
                    grew = true;
                    // The grown box may now meet boxes already passed over, so the scan starts
                    // again.
                    break;
                }
        }
        out.push_back(b);
    };
    for (const PixelBox& b : boxes) {
        // An empty box covers no pixels, yet its corners would stretch a union.
        if (b.empty()) continue;
        add(b);
        while (out.size() > maxBoxes) {
            size_t bestA = 0, bestB = 1;
            int64_t bestCost = -1;
            for (size_t a = 0; a < out.size(); ++a)
                for (size_t c = a + 1; c < out.size(); ++c) {
                    // Boxes in `out` never meet, so the cost is never negative and -1 can mean
                    // "none yet". Two 10x10 boxes side by side with a gap of 2 cost 220 - 200 =
                    // 20.
                    const int64_t cost =
                        unite(out[a], out[c]).area() - out[a].area() - out[c].area();
                    if (bestCost < 0 || cost < bestCost) {
                        bestCost = cost;
                        bestA = a;
                        bestB = c;
                    }
                }
            const PixelBox joined = unite(out[bestA], out[bestB]);
            // bestB is the higher index, so erasing it first leaves bestA valid.
            out.erase(out.begin() + std::ptrdiff_t(bestB));
            out.erase(out.begin() + std::ptrdiff_t(bestA));
            add(joined);
        }
    }
    return out;
}

Damage findDamage(const std::vector<DamageItem>& before, const std::vector<DamageItem>& now,
                  int width, int height, size_t maxBoxes) {
    std::vector<bool> keptBefore, keptNow;
    matchItems(before, now, keptBefore, keptNow);
    std::vector<PixelBox> changed;
    // The old bounds matter as much as the new: where an item vanished or moved away, what lay
    // beneath must be drawn again.
    for (size_t i = 0; i < before.size(); ++i)
        if (!keptBefore[i]) changed.push_back(before[i].bounds);
    for (size_t j = 0; j < now.size(); ++j)
        if (!keptNow[j]) changed.push_back(now[j].bounds);
    Damage d;
    for (PixelBox b : joinBoxes(std::move(changed), maxBoxes)) {
        // Bounds may reach outside the viewport; a box wholly outside becomes empty here and is
        // dropped.
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (b.empty()) continue;
        d.area += b.area();
        d.boxes.push_back(b);
    }
    return d;
}

}  // namespace tp::gles2
