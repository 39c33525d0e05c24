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
using Release = void (*)(int**);

// std::stable_sort of a copy of src with compare(a, b) < 0 as the order.
std::vector<int*> StableSorted(const std::vector<int*>& src, Compare compare);
// Each element x of a that std::find_if finds in b with equal(y, x).
std::vector<int*> Intersection(const std::vector<int*>& a, const std::vector<int*>& b, Equal equal);
// std::set_union and std::set_intersection of two ascending vectors.
std::vector<int*> SetUnion(const std::vector<int*>& a, const std::vector<int*>& b, Compare compare);
std::vector<int*> SetIntersection(const std::vector<int*>& a, const std::vector<int*>& b,
                                  Compare compare);

// A std::deque copy of b loses, for each element x of a, the first y that
// std::find_if finds with equal(y, x); false at the first x without one, else
// whether the deque ends empty.
bool TakeMatches(const std::vector<int*>& a, const std::vector<int*>& b, Equal equal);
// For each element in turn, std::remove_if of its later matches
// (equal(earlier, later)), then erase.
void RemoveDuplicates(std::vector<int*>& v, Equal equal);
// RemoveDuplicates by a compaction loop that calls release on the slot of each
// removed element as it meets it.
void RemoveReleaseDuplicates(std::vector<int*>& v, Equal equal, Release release);

}  // namespace peers
