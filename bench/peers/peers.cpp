// The standard-library peers, compiled into their own shared library.
#include "peers.h"

#include <algorithm>
#include <deque>
#include <iterator>

namespace peers {

// The copy keeps the caller's vector untouched; elements that compare equal keep their order from
// src.
std::vector<int*> StableSorted(const std::vector<int*>& src, Compare compare) {
  std::vector<int*> sorted = src;
  std::stable_sort(sorted.begin(), sorted.end(), [=](int* a, int* b) { return compare(a, b) < 0; });
  return sorted;
}

std::vector<int*> Intersection(const std::vector<int*>& a, const std::vector<int*>& b,
                               Equal equal) {
  std::vector<int*> common;
  // Each x of a is sought by a linear scan of b, so the callback runs up to |a|·|b| times; the
  // result keeps a's order and its repeats, and equal gets the element of b first.
  for (int* x : a)
    if (std::find_if(b.begin(), b.end(), [=](int* y) { return equal(y, x) != 0; }) != b.end())
      common.push_back(x);
  return common;
}

// setOperation (std::set_union or std::set_intersection) of a and b.
template <class SetOperation>
std::vector<int*> Merged(const std::vector<int*>& a, const std::vector<int*>& b, Compare compare,
                         SetOperation setOperation) {
  std::vector<int*> merged;
  // Both inputs must already be ascending under compare; on ties the element copied out is the one
  // from a.
  setOperation(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
               [=](int* x, int* y) { return compare(x, y) < 0; });
  return merged;
}

std::vector<int*> SetUnion(const std::vector<int*>& a, const std::vector<int*>& b,
                           Compare compare) {
  // A generic lambda forwards to std::set_union, because a function template cannot be passed as a
  // value without naming its template arguments.
  return Merged(a, b, compare, [](auto... args) { return std::set_union(args...); });
}

std::vector<int*> SetIntersection(const std::vector<int*>& a, const std::vector<int*>& b,
                                  Compare compare) {
  return Merged(a, b, compare, [](auto... args) { return std::set_intersection(args...); });
}

bool TakeMatches(const std::vector<int*>& a, const std::vector<int*>& b, Equal equal) {
  // Each match is erased, so a repeated x in a needs its own match in b: a = {1, 1}, b = {1} gives
  // false at the second 1.
  std::deque<int*> rest(b.begin(), b.end());
  for (int* x : a) {
    auto y = std::find_if(rest.begin(), rest.end(), [=](int* e) { return equal(e, x) != 0; });
    if (y == rest.end()) return false;
    rest.erase(y);
  }
  return rest.empty();
}

void RemoveDuplicates(std::vector<int*>& v, Equal equal) {
  // v.size() is read again on every pass because the erase shrinks v; the first of each run of
  // equals stays, in order: {3, 1, 3, 1} becomes {3, 1}.
  for (size_t i = 0; i < v.size(); ++i) {
    int* earlier = v[i];
    v.erase(std::remove_if(v.begin() + static_cast<long>(i) + 1, v.end(),
                           [=](int* later) { return equal(earlier, later) != 0; }),
            v.end());
  }
}

void RemoveReleaseDuplicates(std::vector<int*>& v, Equal equal, Release release) {
  for (size_t i = 0; i < v.size(); ++i) {
    size_t kept = i + 1;
    for (size_t r = i + 1; r < v.size(); ++r) {
      // release receives the slot of each duplicate before the compaction can overwrite it;
      // survivors move forward to kept, and the resize drops the tail.
      if (equal(v[i], v[r]))
        release(&v[r]);
      else
        v[kept++] = v[r];
    }
    v.resize(kept);
  }
}

}  // namespace peers
