// List core: removal, creation and growth, insertion, search, copies, joins, printing.
#include <gmock/gmock.h>

#include "listtest.h"

// Values released by RecordFree, in release order; each row of Removals clears it before its
// calls.
Vals freed;
// Records the slot's value as released, then nulls the slot.
void RecordFree(int** slot) { freed.push_back(V(*slot)), *slot = nullptr; }
// Gives the releasing removals the two-argument signature of the row table, so all four removals
// run through one loop and record into freed.
int ShiftFree(DomList* list, int at) { return ListDelShiftFree(list, at, RecordFree); }
int InsertFree(DomList* list, int at) { return ListDelInsertFree(list, at, RecordFree); }

// Each row takes position 1 from {1, 2, 3, 4}, then position 3 of what is left. Shifting gives {2,
// 3, 4}, then {2, 3}, releasing 1 and 4. Filling the gap with the last element gives {4, 2, 3},
// then {4, 2}, releasing 1 and 3.
TEST(ListCore, Removals) {
  const struct {
    const char* name;
    int (*remove)(DomList*, int);
    Vals after, released;
  } rows[] = {{"ListDelShift", ListDelShift, {2, 3}, {}},
              {"ListDelInsert", ListDelInsert, {4, 2}, {}},
              {"ListDelShiftFree", ShiftFree, {2, 3}, {1, 4}},
              {"ListDelInsertFree", InsertFree, {4, 2}, {1, 3}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Owned list = Make({1, 2, 3, 4});
    PortTest::Capture cap;
    freed.clear();
    EXPECT_EQ(row.remove(list.get(), 0), 1);  // below 1: nothing
    EXPECT_EQ(row.remove(list.get(), 5), 0);  // past the end
    EXPECT_EQ(row.remove(nullptr, 1), 0);     // a null list is empty
    const std::string bad = "0:Data corruption (" + std::string(row.name) + ") - Bad Index\n";
    // Only the past-the-end call and the null call report; position 0 returns 1 with no report.
    // Each report names the removal that was called.
    EXPECT_EQ(ListReports(cap), bad + bad);
    EXPECT_EQ(row.remove(list.get(), 1), 1);
    EXPECT_EQ(row.remove(list.get(), 3), 1);  // the last one
    EXPECT_EQ(Of(list.get()), row.after);
    EXPECT_EQ(freed, row.released);
  }
}

TEST(ListCore, CreationAndGrowth) {
  PortTest::Capture cap;
  EXPECT_EQ(ListCreateWithSize(-1), nullptr);
  EXPECT_EQ(ListReports(cap), "0:Data corruption (ListCreateWithSize) - Negative index\n");
  // A requested size of 0 still makes an array of one slot.
  Owned tiny(ListCreateWithSize(0)), list = Make(Vals(16, 1));
  EXPECT_EQ(tiny->capacity, 1);
  ListAddElt(list.get(), P(2));
  ListSetRealloc(list.get(), P(9), 32);  // slots 18 to 31 become null
  // A negative position changes nothing and is reported under ListAddElt, not ListSetRealloc.
  ListSetRealloc(list.get(), P(1), -1);
  EXPECT_EQ(ListReports(cap), "0:Data corruption (ListAddElt) - Negative index\n");
  ListSetRealloc(list.get(), P(5), 0);  // within the count: replaced
  Vals want(16, 1);
  // Thirty-three values: the 16 ones with the first replaced by 5, the 2 added at index 16, zeros
  // for the null slots up to index 31, and the 9 at index 32.
  want.resize(33), want[0] = 5, want[16] = 2, want[32] = 9;
  EXPECT_EQ(Of(list.get()), want);
}

TEST(ListCore, InsertionSearchAndCompaction) {
  Owned list = Make({1, 2}), full = Make({1}, 1), compact = Make({1, 0, 2, 0, 9});
  ListDelShift(compact.get(), 5);  // 9 stays in the slot past the count
  PortTest::Capture cap;
  // Positions are 1-based, so 7 at 2 goes between 1 and 2, and the full list of capacity 1 grows
  // to put 2 before its 1. Position 0, a position past the end and a null list each return 0 with
  // one report. ListCompact drops the null slots within the count and returns how many remain.
  ExpectRows({{"at 2", ListInsertInList(list.get(), P(7), 2), 1},
              {"a full array grows", ListInsertInList(full.get(), P(2), 1), 1},
              {"at 0", ListInsertInList(list.get(), P(5), 0), 0},
              {"past the end", ListInsertInList(list.get(), P(5), 7), 0},
              {"null", ListInsertInList(nullptr, P(5), 1), 0},
              {"compact", ListCompact(compact.get()), 2},
              {"compact null", ListCompact(nullptr), 0}});
  const std::string refused = "4:in ListInsertInList !!\n\n";
  EXPECT_EQ(ListReports(cap), refused + refused + refused);
  EXPECT_EQ(Of(list.get()), (Vals{1, 7, 2}));
  EXPECT_EQ(Of(full.get()), (Vals{2, 1}));
  EXPECT_EQ(Of(compact.get()), (Vals{1, 2}));

  // Nineteen values outgrow the default capacity of 16; each search returns a 1-based position, or
  // 0 when nothing matches.
  list = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  int context;  // positions in the unrolled blocks of eight and after them
  ExpectRows(
      {{"first", ListMemberOfList(list.get(), P(1)), 1},
       {"second block", ListMemberOfList(list.get(), P(12)), 12},
       {"after the blocks", ListMemberOfListInt(list.get(), 19), 19},
       {"none", ListMemberOfList(list.get(), P(99)), 0},
       {"null list", ListMemberOfList(nullptr, P(1)), 0},
       {"with context", ListContextualMemberOfList(list.get(), P(16), CtxEqRec, &context), 16}});
  // The contextual search passes its context pointer to the callback unchanged.
  EXPECT_EQ(lastContext, &context);
}

// Copy callback that makes a new element with twice the value.
int* Double(int* e) { return P(V(e) * 2); }
// Copy callback that counts its calls through the context and keeps the element as it is.
int* Counted(int* e, int* count) { return ++*count, e; }

TEST(ListCore, CopiesJoinsDeletionAndPrinting) {
  Owned src = Make({1, 2, 3}), copy(ListCopy(src.get(), Double)), empty = Make({});
  int count = 0;
  DomList* shared = ListCopyNoEltCr(src.get());
  // The contextual copy calls Counted once per element and sizes the copy to the three elements,
  // while src keeps capacity 16; a copy of a null list is null.
  ExpectMade({{"with context", ListContextualCopy(src.get(), Counted, &count), {1, 2, 3}, 3},
              {"copy of null", ListCopy(nullptr, Double), {}, -1}});
  EXPECT_EQ(count, 3);
  // Appends doubled copies of src, giving {2, 4, 6, 2, 4, 6}.
  ListAdd(copy.get(), src.get(), Double);
  ListAdd(copy.get(), nullptr, Double);
  ListAppend(copy.get(), &shared);  // LeakSanitizer checks that the source is released
  EXPECT_EQ(shared, nullptr);
  ListAppend(copy.get(), &shared);  // null sources add nothing
  ListAddNoEltCr(copy.get(), nullptr);
  EXPECT_EQ(Of(copy.get()), (Vals{2, 4, 6, 2, 4, 6, 1, 2, 3}));

  int ctx = 0;  // deletion visits every slot
  DomList* gone = Make({4, 5}).release();
  // The callback runs once per slot, then the list is released and the pointer nulled.
  ListContextualDelete(
      &gone, [](int**, int* c) { ++*c; }, &ctx);
  EXPECT_EQ(ctx, 2);
  EXPECT_EQ(gone, nullptr);

  MainEVarOutFile = stdout;  // separators go out by the main-output rule
  PortTest::Capture cap;
  // An empty or a null list prints nothing. Three elements print two separators, and the callback
  // writes no text, so the status output holds only the separators.
  ListPrint(stdout, empty.get(), nullptr, ", ");
  ListPrint(stdout, nullptr, nullptr, ", ");
  ctx = 0;
  ListContextualPrint(
      stdout, src.get(), [](FILE*, int*, int* c) { ++*c; }, "/", &ctx);
  EXPECT_EQ(ctx, 3);
  EXPECT_EQ(cap.text(Port_Status), "//");
  MainEVarOutFile = nullptr;

  Owned shown = Make({1, 0x1f});
  testing::internal::CaptureStdout();
  // Prints a header with the capacity, the count and the array address, then each element in
  // hexadecimal, right-aligned in eight columns.
  ListDisplay(shown.get());
  EXPECT_THAT(testing::internal::GetCapturedStdout(),  // the array's address in hexadecimal
              testing::MatchesRegex("Taille 16, Elt 2, Adresse [0-9a-f]+\n       1      1f\n"));
}
