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

std::vector<int*> SetUnion(const std::vector<int*>& a, const std::vector<int*>& b,
                           Compare compare) {
  std::vector<int*> merged;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
                 [=](int* x, int* y) { return compare(x, y) < 0; });
  return merged;
}

std::vector<int*> SetIntersection(const std::vector<int*>& a, const std::vector<int*>& b,
                                  Compare compare) {
  std::vector<int*> merged;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged),
                        [=](int* x, int* y) { return compare(x, y) < 0; });
  return merged;
}

}  // namespace peers
