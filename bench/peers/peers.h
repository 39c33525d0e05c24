// The standard-library peers of the list operations that call back into the
// caller, built as a shared library of their own: like ours, each peer then
// calls a callback that lives in another module. (On the test machine a call
// between the executable and a shared library costs measurably more than a
// call within one module, whichever side makes it.)
#pragma once

#include <vector>

namespace peers {

using Compare = int (*)(int*, int*);
using Equal = int (*)(int*, int*);

// std::stable_sort of a copy of src with compare(a, b) < 0 as the order.
std::vector<int*> StableSorted(const std::vector<int*>& src, Compare compare);
// Each element x of a that std::find_if finds in b with equal(y, x).
std::vector<int*> Intersection(const std::vector<int*>& a, const std::vector<int*>& b, Equal equal);
// std::set_union and std::set_intersection of two ascending vectors.
std::vector<int*> SetUnion(const std::vector<int*>& a, const std::vector<int*>& b, Compare compare);
std::vector<int*> SetIntersection(const std::vector<int*>& a, const std::vector<int*>& b,
                                  Compare compare);

}  // namespace peers
