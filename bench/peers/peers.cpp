// The standard-library peers, compiled into their own shared library.
#include "peers.h"

#include <algorithm>
#include <iterator>

namespace peers {

std::vector<int*> StableSorted(const std::vector<int*>& src, Compare compare) {
  std::vector<int*> sorted = src;
  std::stable_sort(sorted.begin(), sorted.end(), [=](int* a, int* b) { return compare(a, b) < 0; });
  return sorted;
}

std::vector<int*> Intersection(const std::vector<int*>& a, const std::vector<int*>& b,
                               Equal equal) {
  std::vector<int*> common;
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
  setOperation(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
               [=](int* x, int* y) { return compare(x, y) < 0; });
  return merged;
}

std::vector<int*> SetUnion(const std::vector<int*>& a, const std::vector<int*>& b,
                           Compare compare) {
  return Merged(a, b, compare, [](auto... args) { return std::set_union(args...); });
}

std::vector<int*> SetIntersection(const std::vector<int*>& a, const std::vector<int*>& b,
                                  Compare compare) {
  return Merged(a, b, compare, [](auto... args) { return std::set_intersection(args...); });
}

}  // namespace peers
