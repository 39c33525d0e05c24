// Shared helpers of the list tests: integer elements in pointer cells, owned
// lists, recording callbacks and report checks.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "duduzu/duduzu.h"
#include "support/reports.h"

using Vals = std::vector<long>;
using Calls = std::vector<std::pair<long, long>>;

inline int* P(long v) { return reinterpret_cast<int*>(static_cast<intptr_t>(v)); }
inline long V(const int* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }

struct ListDeleter {
  void operator()(DomList* list) const { ListQuickDelete(&list); }
};
using Owned = std::unique_ptr<DomList, ListDeleter>;

inline Owned Make(const Vals& values, int size = 16) {
  DomList* list = ListCreateWithSize(size);
  for (long v : values) ListAddElt(list, P(v));
  return Owned(list);
}
inline Vals Of(const DomList* list) {
  Vals out;
  for (int i = 0; list && i < list->count; ++i) out.push_back(V(list->elements[i]));
  return out;
}
// Makes lists that live as long as it does.
struct Lists {
  std::vector<Owned> owned;
  DomList* operator()(const Vals& values) {
    return owned.push_back(Make(values)), owned.back().get();
  }
};
// The values of a new list (null: none), which is then released.
inline Vals Take(DomList* list) { return Of(Owned(list).get()); }

// The reports since the last call, of the list unit, as "level:text".
inline std::string ListReports(PortTest::Capture& cap) { return Reports(cap, "../s/listutil"); }

// Named results against their wanted values.
struct Row {
  const char* name;
  long got, want;
};
inline void ExpectRows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
}
// Named new lists (released here) against their values and capacities (-1: null).
struct Made {
  const char* name;
  DomList* list;
  Vals want;
  int capacity;
};
inline void ExpectMade(std::initializer_list<Made> rows) {
  for (const Made& row : rows) {
    Owned list(row.list);
    EXPECT_EQ(Of(list.get()), row.want) << row.name;
    EXPECT_EQ(list ? list->capacity : -1, row.capacity) << row.name;
  }
}

// The recording callbacks append (first argument, second argument) to `calls`.
inline Calls calls;
inline int* lastContext = nullptr;
template <class F>
Calls Recorded(F f) {
  return calls.clear(), f(), calls;
}
inline int Eq(int* x, int* v) { return V(x) == V(v); }
inline int EqRec(int* x, int* v) { return calls.push_back({V(x), V(v)}), Eq(x, v); }
inline int CtxEqRec(int* x, int* v, int* context) { return lastContext = context, EqRec(x, v); }
// The sort key of a value: value / 1000, so that elements of equal keys differ.
inline long Key(long v) { return v / 1000; }
// Three-way comparison of keys.
inline int Cmp(int* a, int* b) { return (Key(V(a)) > Key(V(b))) - (Key(V(a)) < Key(V(b))); }
// The copy callback of results that share their elements.
inline int* Same(int* e) { return e; }
inline int CmpRec(int* a, int* b) { return calls.push_back({V(a), V(b)}), Cmp(a, b); }
inline int CtxCmpRec(int* a, int* b, int* context) { return lastContext = context, CmpRec(a, b); }
