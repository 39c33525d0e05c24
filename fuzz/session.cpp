// A whole tool session driven by the input: every family of the library is
// called in the order the bytes choose, with the session state carried from one
// call to the next, as a tool would. RestartSession is armed around every step;
// a step may fail an allocation of its choice, and a run may start under a low
// descriptor limit, so the exits to the session (list growth, FOPEN,
// redirection) happen in the middle of real state.
//
// Input: one header byte (bit 0: low descriptor limit, bits 1-3: how low; bit 4:
// MainEVarOutFile starts as a plain stream instead of null), then steps. A step
// is one byte: the family (low 5 bits), a variant bit (bit 6) and, with bit 7,
// a following byte n: the step runs with its (n + 1)th allocation failing (at
// most 8 such steps a run). The bytes that follow give the family's operands,
// then pick the operation (a row of the family's table), then its own operands.
//
// After every step the invariants the library promises are checked: list counts
// within capacity, the redirection depth seen in the message stream's outputs
// and in MainEVarOutFile, every handle the session still owns open (so no
// tracked handle was closed behind its back or twice). At the end the session
// is closed with the four end-of-session releases in an order the input picks;
// then no descriptor may remain open and LeakSanitizer checks the heap.
//
// This file keeps C++ objects with destructors out of every frame that a jump
// can skip: all state is plain static data, and the few temporaries (vectors of
// the outputs, user-object names) live in functions that cannot reach a jump.
// Steps that fail an allocation on purpose run with leak detection suspended:
// a list that cannot grow leaves the session by the jump, and what the
// abandoned call had made stays allocated by design.
#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "duduzu/duduzu.h"
#include "duduzu_port/port.h"
#include "duduzu_port/port_testing.h"

namespace {

// Leak detection is part of the sanitizer build only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DZ_HAVE_LSAN 1
#endif
#endif
void LeakCheckOff() {
#ifdef DZ_HAVE_LSAN
  __lsan_disable();
#endif
}
void LeakCheckOn() {
#ifdef DZ_HAVE_LSAN
  __lsan_enable();
#endif
}

// ---- checks ----

rlimit savedLimit;  // the descriptor limit outside the runs

[[noreturn]] void Fail(const char* what, int line) {
  setrlimit(RLIMIT_NOFILE, &savedLimit);  // so libFuzzer can write the crashing input
  char text[256];
  snprintf(text, sizeof text, "session invariant broken at line %d: %s", line, what);
  fprintf(stderr, "%s\n", text);
  __sanitizer_report_error_summary(text);  // shown even when the target's output is not
  abort();
}
#define CHECK(cond) \
  if (!(cond)) Fail(#cond, __LINE__)

// ---- input ----

const uint8_t* inPos;
size_t inLeft;

unsigned Byte() {
  if (!inLeft) return 0;
  --inLeft;
  return *inPos++;
}
int Pick(int n) { return static_cast<int>(Byte() % static_cast<unsigned>(n)); }

const char* const kWords[] = {"",
                              "a",
                              "B",
                              "ab",
                              "aB",
                              "x",
                              "top",
                              "-n",
                              "-v",
                              "-f",
                              "3",
                              "12",
                              "-5",
                              "\"q w\"",
                              "\"",
                              "top -n 3 -v",
                              "-n 3 -v -f",
                              "S -n I",
                              "-f",
                              "S",
                              "I",
                              "YES",
                              "no",
                              "ifn",
                              "ofn",
                              "run",
                              "$DZ_A/x",
                              "$DZ_A$DZ_B",
                              "$DZ_NONE/y",
                              "a/b//c.v",
                              "src/top.v",
                              "a\\b/c.tar.gz",
                              "d/",
                              ".v",
                              "%HFF",
                              "%hff",
                              "%B101",
                              "%b",
                              "%D4294967296",
                              "%O17",
                              "%o",
                              "8'hff",
                              "'b1",
                              "101",
                              "777",
                              "FfFf",
                              "0",
                              "00000000000000000000000000000000001",
                              "123456789012345678901234567890",
                              "4294967295",
                              "4294967296",
                              "a b\tc",
                              "x,y,,z,",
                              " lead",
                              "trail ",
                              "\"a b\" c \"d",
                              "A,B",
                              "yes",
                              "NO",
                              "kerb",
                              "macro",
                              "env",
                              "-ifn",
                              "-ofn"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];
char texts[6][80];

// A writable text in slot s: a dictionary word, or up to 63 raw input bytes.
char* Text(int s) {
  unsigned b = Byte();
  if (b < 200) {
    snprintf(texts[s], sizeof texts[s], "%s", kWords[b % kWordCount]);
  } else {
    int len = Pick(64), i = 0;
    for (; i < len && inLeft; ++i) {
      char c = static_cast<char>(Byte());
      texts[s][i] = c ? c : ' ';
    }
    texts[s][i] = '\0';
  }
  return texts[s];
}

// ---- the session's state ----

char dir[64];  // the private temporary directory, ending in '/'
char paths[4][96];

// One of the files of the session: f0..f5 in the directory, a name in a
// missing directory, or the directory itself.
char* Path(int s) {
  int k = Pick(8);
  if (k < 6)
    snprintf(paths[s], sizeof paths[s], "%sf%d", dir, k);
  else if (k == 6)
    snprintf(paths[s], sizeof paths[s], "%sno/such", dir);
  else
    snprintf(paths[s], sizeof paths[s], "%s", dir);
  return paths[s];
}

int ctx = 7;  // the context of every contextual call
int* const kCtx = &ctx;

FILE* devNull;       // a plain stream of the session, never tracked
FILE* baseOut;       // MainEVarOutFile outside redirections
DomList* ints[3];    // lists of small integers (elements not owned)
DomList* strs[2];    // string lists (own their strings)
DomList* params[2];  // parameter lists (own their records)
unsigned* mints[3];
int cells[3];
char* heap[2];      // heap strings
char fixed[64];     // a fixed buffer for the TX routines
FILE* tracked[48];  // handles the session opened with FOPEN/KERB_FOPEN, still open
int trackedCount;
Qel_UserObjContainer* boxes[2];
char* constText = const_cast<char*>("kept");  // for ParamExpandParam
bool installed;                               // SetQelMsgMan in force
Port::Stream* setupLog;                       // the log SetQelMsgMan attached
struct Level {
  FILE* out;          // MainEVarOutFile during this redirection
  Port::Stream* log;  // the one output attached during it
};
Level levels[16];
int depth;
int faultsLeft;  // allocation failures still allowed in this run
bool masked;     // this step fails an allocation (leak detection suspended)
bool trace;      // DZ_SESSION_TRACE set: each step and jump on stderr

// ---- element callbacks ----

intptr_t V(int* e) { return reinterpret_cast<intptr_t>(e); }
int* E(intptr_t v) { return reinterpret_cast<int*>(v); }
int Eq(int* a, int* b) { return a == b; }
int EqCtx(int* a, int* b, int* c) {
  CHECK(c == kCtx);
  return a == b;
}
int Cmp(int* a, int* b) { return (V(a) > V(b)) - (V(a) < V(b)); }
int CmpCtx(int* a, int* b, int* c) {
  CHECK(c == kCtx);
  return Cmp(a, b);
}
int* Same(int* e) { return e; }
int* SameCtx(int* e, int* c) {
  CHECK(c == kCtx);
  return e;
}
int Value(int* e) { return static_cast<int>(V(e)); }
void PrintInt(FILE* f, int* e) { IntPrint(f, static_cast<int>(V(e))); }
void FreeParam(int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); }
FILE* Out() { return Byte() & 1 ? devNull : MainEVarOutFile; }

class Obj : public Qel_UserObj {
 public:
  Obj(int id, bool copyable) : id_(id), copyable_(copyable) {}
  Qel_UserObj* CopyUserObj() override { return copyable_ ? new Obj(id_ + 100, true) : nullptr; }
  void PrintObj(FILE* out, const char* prefix) override { fprintf(out, "%s%d\n", prefix, id_); }

 private:
  int id_;
  bool copyable_;
};

// ---- invariants ----

void CheckList(DomList* list) {
  if (!list) return;
  CHECK(list->capacity >= 1);
  CHECK(list->count >= 0 && list->count <= list->capacity);
  CHECK(list->elements);
}

bool Sorted(DomList* list) {
  for (int i = 1; list && i < list->count; ++i)
    if (Cmp(list->elements[i - 1], list->elements[i]) > 0) return false;
  return true;
}

void CheckOutputs() {
  if (!installed) {
    CHECK(depth == 0);
    return;
  }
  auto* stream = dynamic_cast<Port_MsgStream*>(Port_MsgDispatcher::getDefaultMsgMan());
  CHECK(stream);
  std::vector<Port::Stream*> on = stream->attachedStreams();
  Port::Stream* console = Port::File::getCout();
  if (depth == 0) {
    CHECK(MainEVarOutFile == baseOut);
    CHECK(on.size() == (setupLog ? 2u : 1u));
    CHECK(stream->isAttached(console));
    CHECK(!setupLog || stream->isAttached(setupLog));
  } else {
    CHECK(MainEVarOutFile == levels[depth - 1].out);
    CHECK(on.size() == 1u && on[0] == levels[depth - 1].log && on[0] != console);
  }
}

void CheckState() {
  for (DomList* l : ints) CheckList(l);
  for (DomList* l : strs) CheckList(l);
  for (DomList* l : params) CheckList(l);
  for (int i = 0; i < trackedCount; ++i) {
    CHECK(fcntl(fileno(tracked[i]), F_GETFD) != -1);
    for (int j = 0; j < i; ++j) CHECK(tracked[j] != tracked[i]);
  }
  for (int i = 0; i < depth; ++i) CHECK(fcntl(fileno(levels[i].out), F_GETFD) != -1);
  CheckOutputs();
}

// ---- helpers of the steps ----

DomList*& Ints() { return ints[Pick(3)]; }
DomList* Ensure(DomList*& list) {
  if (!list) list = ListCreateWithSize(Pick(4));
  return list;
}
void Replace(DomList*& slot, DomList* made) {
  ListQuickDelete(&slot);
  slot = made;
}
void ReplaceStrs(DomList*& slot, DomList* made) {
  ListDelete(&slot, ListElemFree);
  slot = made;
}
void ReplaceParams(DomList*& slot, DomList* made) {
  ListDelete(&slot, FreeParam);
  slot = made;
}
void ReplaceMint(int k, unsigned* m, int n) {
  vzl_free(mints[k]);
  mints[k] = m;
  cells[k] = m ? n : 0;
}
void ReplaceHeap(int k, char* s) {
  StrFree(&heap[k]);
  heap[k] = s;
}
void Untrack(FILE* f) {
  for (int i = 0; i < trackedCount; ++i)
    if (tracked[i] == f) tracked[i] = tracked[--trackedCount];
}
void Track(FILE* f) {
  CHECK(trackedCount < 48);
  if (f) tracked[trackedCount++] = f;
}

// ---- the steps ----

// Each family takes its operands from the input, then runs one row of its
// table, picked by the next byte; `v` is the step's variant bit.
struct Step {
  const char* name;  // shown in the trace
  bool (*ready)();   // when set, the step runs only if it answers true
  void (*run)(bool v);
};

template <int N>
void RunOneOf(const Step (&steps)[N], bool v) {
  const Step& s = steps[Pick(N)];
  if (trace) fprintf(stderr, "  %s\n", s.name);
  if (!s.ready || s.ready()) s.run(v);
}

// The operands of the step being run: one of the lists of integers or of
// parameters (L()), two lists of integers with na and nb elements, a small
// number, indexes of the session's strings, lists, mints or boxes, a sort
// order, texts, two mints with `common` cells in both.
DomList **lp, *la, *lb;
int na, nb, arg, slot, other, asc, common;
char *t, *nm, *val;
unsigned *ma, *mb;
DomList*& L() { return *lp; }

// Conditions of steps.
bool Made() { return Ensure(L()); }  // the list, made if missing
bool HaveA() { return la; }
bool SortedA() { return la && ListCheckIfSortedList(la, Cmp, asc); }
bool HaveMa() { return ma; }
bool HaveBoth() { return ma && mb && common; }
bool Tracking() { return trackedCount; }
bool Short() { return Made() && L()->count < 2048; }

const Step kListCore[] = {
    {"ListAddElt", Made, [](bool) { ListAddElt(L(), E(arg)); }},
    {"ListInsertInList", Made, [](bool) { ListInsertInList(L(), E(arg), arg); }},
    {"ListDelShift", nullptr,
     [](bool v) {
       if (L() || !v) v ? ListDelShift(L(), arg) : ListDelInsert(L(), arg);
     }},
    {"ListSetRealloc", Made, [](bool) { ListSetRealloc(L(), E(arg), Pick(300)); }},
    {"ListCompact", nullptr, [](bool) { ListCompact(L()); }},
    {"ListAppend", Made, [](bool) { ListAppend(L(), &Ints()); }},
    {"ListAddNoEltCr", Short, [](bool) { ListAddNoEltCr(L(), L()); }},
    {"ListCopy", nullptr,
     [](bool v) {
       Replace(ints[2], v ? ListCopyNoEltCr(L()) : ListContextualCopy(L(), SameCtx, kCtx));
     }},
    {"ListPrint", nullptr, [](bool) { ListPrint(Out(), L(), PrintInt, Text(0)); }},
    {"ListAdd", Made, [](bool) { ListAdd(L(), Ints(), Same); }},
};

void ListCoreStep(bool v) {
  lp = &Ints();
  arg = static_cast<int8_t>(Byte());
  RunOneOf(kListCore, v);
  if (ListMemberOfListInt(L(), arg)) CHECK(ListMemberOfList(L(), E(arg)) > 0);
}

const Step kSets[] = {
    {"ListUnionNoEltCr", nullptr,
     [](bool v) {
       DomList* u =
           v ? ListUnionNoEltCr(la, lb, Eq) : ListContextualUnionNoEltCr(la, lb, EqCtx, kCtx);
       CHECK(!u || u->count <= na + nb);
       Replace(ints[2], u);
     }},
    {"ListIntersection", nullptr,
     [](bool v) {
       DomList* i = v ? ListIntersectionNoEltCr(la, lb, Eq)
                      : ListContextualIntersectionWithEltCr(la, lb, EqCtx, SameCtx, kCtx);
       CHECK(!i || i->count <= na);
       Replace(ints[2], i);
     }},
    {"ListComplement", nullptr,
     [](bool v) {
       DomList* c = v ? ListComplement(la, lb, Eq) : ListContextualComplement(la, lb, EqCtx, kCtx);
       CHECK(!c || c->count <= na);
       Replace(ints[2], c);
     }},
    {"ListInverseNoEltCr", nullptr, [](bool) { Replace(ints[2], ListInverseNoEltCr(la)); }},
    {"ListRemoveDuplicElem", HaveA,
     [](bool) {
       ListRemoveDuplicElem(la, Eq);
       CHECK(ListCheckNoDuplication(la, Eq) && ListContextualCheckNoDuplication(la, EqCtx, kCtx));
     }},
    {"ListIdentical", nullptr,
     [](bool) {
       CHECK(ListIdentical(la, lb, Eq) == ListContextualIdentical(la, lb, EqCtx, kCtx));
       if (ListIncludeInList(la, lb, Eq) && ListIncludeInList(lb, la, Eq))
         CHECK(ListIdentical(la, lb, Eq));
     }},
    {"ListAddEltNoDupl", HaveA,
     [](bool v) {
       int e = static_cast<int8_t>(Byte());
       ListAddEltNoDupl(la, E(e), Eq);
       CHECK(ListMemberOfList(la, E(e), Eq));
       if (v) ListRemoveElt(la, E(e), Eq);
     }},
    {"ListEltSum", nullptr,
     [](bool) {
       ListEltSum(la, Value);
       ListContextualEltSum(
           la, [](int* e, int*) { return Value(e); }, kCtx);
       if (la && la->count) ListMaxMinElt(la, Pick(2), Cmp);
     }},
    {"ListUnionNoEltCrNoLCr", nullptr, [](bool) { ListUnionNoEltCrNoLCr(&ints[Pick(2)], lb, Eq); }},
    {"ListIdenticalQuick", nullptr, [](bool) { ListIdenticalQuick(la, lb, Eq, Pick(2)); }},
    {"ListSearchDuplication", nullptr, [](bool) { ListSearchDuplication(la, Eq); }},
    {"ListUnion", nullptr, [](bool) { Replace(ints[2], ListUnion(la, lb, Eq, Same)); }},
};

void SetStep(bool v) {
  la = Ints(), lb = Ints();
  na = la ? la->count : 0, nb = lb ? lb->count : 0;
  RunOneOf(kSets, v);
}

// Sorted merges: both inputs ascending first.
void SortedMerge(bool) {
  ListSelfSort(la, 1, Cmp);
  ListSelfSort(lb, 1, Cmp);
  na = la ? la->count : 0;
  nb = lb ? lb->count : 0;
  DomList* m = Pick(3) == 0   ? ListIntersectionOfSortedList(la, lb, Cmp)
               : Pick(2) == 0 ? ListComplementOfSortedList(la, lb, Cmp)
                              : ListUnionOfSortedList(la, lb, Cmp);
  CHECK(Sorted(m));
  CHECK(!m || m->count <= na + nb);
  ListIdenticalSortedList(la, m, Eq);
  Replace(ints[2], m);
}

const Step kSorts[] = {
    {"ListSelfSort", nullptr,
     [](bool v) {
       v ? ListSelfSort(la, asc, Cmp) : ListContextualSelfSort(la, asc, CmpCtx, kCtx);
       CHECK(ListCheckIfSortedList(la, Cmp, asc));
     }},
    {"ListSort", nullptr,
     [](bool) {
       DomList* s = ListSort(la, asc, Cmp, Same);
       CHECK(ListCheckIfSortedList(s, Cmp, asc));
       Replace(ints[2], s);
     }},
    {"ListInsertInSortedList", SortedA,
     [](bool v) {
       int e = static_cast<int8_t>(Byte());
       int pos = v ? ListInsertInSortedList(la, E(e), Cmp, asc)
                   : ListContextualInsertInSortedList(la, E(e), CmpCtx, asc, kCtx);
       CHECK(la->elements[pos - 1] == E(e));
       CHECK(ListCheckIfSortedList(la, Cmp, asc));
       CHECK(ListMemberOfSortedList(la, E(e), Cmp, asc) > 0);
       CHECK(ListContextualMemberOfSortedList(la, E(e), CmpCtx, asc, kCtx) > 0);
     }},
    {"ListAddEltInSLNoDupl", SortedA,
     [](bool) {
       ListAddEltInSLNoDupl(la, E(static_cast<int8_t>(Byte())), Cmp, asc);
       CHECK(ListCheckIfSortedList(la, Cmp, asc));
     }},
    {"sorted merge", nullptr, SortedMerge},
    {"sorted merge", nullptr, SortedMerge},
    {"sorted merge", nullptr, SortedMerge},
};

void SortStep(bool v) {
  la = Ints(), lb = Ints(), asc = Pick(2);
  RunOneOf(kSorts, v);
}

const Step kStrings[] = {
    {"StrCopy", nullptr, [](bool) { ReplaceHeap(slot, StrCopy(t)); }},
    {"StrSafeCatPX", nullptr, [](bool v) { StrSafeCatPX(&heap[slot], v ? t : nullptr); }},
    {"StrSafeCatTX", nullptr, [](bool) { StrSafeCatTX(fixed, t, sizeof fixed); }},
    {"StrSafeCopyTX", nullptr,
     [](bool v) { StrSafeCopyTX(fixed, v ? t : nullptr, 1 + Pick(64), 1); }},
    {"StrRemoveChar", nullptr,
     [](bool v) {
       char c = Text(1)[0];
       char* r = v ? StrRemoveChar(t, c) : StrRemoveCharInFront(t, c);
       CHECK(!r || strlen(r) <= strlen(t));
       StrFree(&r);
     }},
    {"StrReverse", [] { return heap[slot] != nullptr; },
     [](bool v) {
       StrReverse(heap[slot]);
       v ? StrUpper(heap[slot]) : StrLower(heap[slot]);
       ToLowerStr(heap[slot]);
     }},
    {"StrLeftCat", nullptr,
     [](bool) {
       char buf[160];
       snprintf(buf, sizeof buf, "%s", Text(1));
       StrLeftCat(t, buf);
       CHECK(StrIdentical(buf, buf) && StrCaseIdentical(buf, buf) && !StrCmpRobust(buf, buf));
     }},
    {"StrRemoveDoubleSlash", nullptr,
     [](bool) {
       char* p = t;
       StrRemoveDoubleSlash(&p);
       CHECK(p >= t && p <= t + strlen(t));
       StrChr(t, Text(1)[0]);
       StrChrSlash(t);
     }},
    {"StrCmpNoCase", nullptr,
     [](bool) {
       char* o = Text(1);
       CHECK((StrCmpNoCase(t, o) == 0) == StrIdentical(t, o));
       StrCmpNoCaseN(t, o, Pick(8));
       StrInEnumOfStrNC(t, 3, o, nullptr, "a");
       StrFirstCharIsAlpha(t);
     }},
    {"StrInitChar", nullptr,
     [](bool) {
       char buf[72];  // n characters and the terminator
       StrInitChar(Pick(70) - 5, 'z', buf);
       CHECK(StrIntNbOfChar(static_cast<int>(strlen(buf))) >= 1);
     }},
    {"StrReadName", nullptr,
     [](bool v) {
       FILE* f = fmemopen(t, strlen(t), "r");
       if (!f) return;
       char buf[80];
       StrReadName(buf, 2 + Pick(40), f);
       if (v) StrRead(buf, f);
       fclose(f);
     }},
    {"StrPrint", nullptr, [](bool) { StrPrint(Out(), t); }},
};

void StringStep(bool v) {
  slot = Pick(2), t = Text(0);
  RunOneOf(kStrings, v);
}

void RadixStep(bool v) {
  char* t = Text(0);
  char bin[512], back[512];
  StrIsBinary(t);
  bool bare = !strchr(t, '\'');
  if (StrIsOctal(t)) {
    StrOctalToBin(t, bin);
    CHECK(strlen(bin) == 3 * strlen(t));
  } else if (StrIsHexa(t) && bare) {
    StrHexaToBin(t, bin);
    CHECK(strlen(bin) == 4 * strlen(t));
  } else if (StrIsDecimal(t)) {
    StrDecimalToBin(t, bin);
  } else {
    snprintf(bin, sizeof bin, "101");
  }
  int n = static_cast<int>(strlen(bin));
  v ? StrBinToOctal(bin, back, n) : StrBinToHexa(bin, back, n);
  StrIsAllZero(bin);
  int from = Pick(n + 1);
  StrIsAllOne(bin, from, from + Pick(n - from + 1));
  unsigned u;
  StrToUInt(&u, t);
  CharIsBinary(t[0]);
  CharIsOctal(t[0]);
}

const Step kSplits[] = {
    {"StrToWordList", nullptr,
     [](bool v) {
       ReplaceStrs(strs[slot], v ? StrToWordList(t, Text(1)) : StrToTokenList(t, Text(1)));
     }},
    {"StrStringToList", nullptr,
     [](bool v) {
       ReplaceStrs(strs[slot], StrStringToList(t, Text(1)[0], v ? Text(2) : nullptr));
     }},
    {"StrCreateListIndexedStr", nullptr,
     [](bool v) {
       int from = Pick(6) - 1;
       DomList* l = v ? StrCreateListIndexedStr(t, from, from + Pick(6))
                      : StrCreateListHDLIndexStr(t, from, from + Pick(6));
       ReplaceStrs(strs[slot], l);
     }},
    {"StrInsertInList", [] { return Ensure(strs[slot]) != nullptr; },
     [](bool) {
       int pos = StrInsertInList(strs[slot], t);
       CHECK(pos == 0 || StrStringInList(strs[slot], t) == pos);
     }},
    {"StrListPrint", nullptr, [](bool) { StrListPrint(Out(), strs[slot], Text(1)); }},
    {"StrListNicePrint", nullptr,
     [](bool) {
       char* s = StrListNicePrint(strs[slot], Text(1), Text(2), Pick(50) - 5);
       CHECK(!s || strlen(s) <= 1100);
       StrFree(&s);
     }},
    {"StrAppendIndexToStr", nullptr,
     [](bool v) {
       char* s = v ? StrAppendIndexToStr(t, Pick(200) - 100)
                   : StrAppendIndexToStr(t, static_cast<long>(Byte()) << 40);
       StrFree(&s);
       StrCatIndexToStrPX(&heap[slot], Pick(1000));
     }},
    {"StrComposeName", nullptr,
     [](bool v) {
       char* n = StrComposeName(t, Text(1), Text(2), Text(3), Pick(7) - 1);
       char* base = StrComposeBaseName(n);
       char* env = StrReplaceEnvVariable(v && n ? n : t);
       StrFree(&n);
       StrFree(&base);
       StrFree(&env);
     }},
};

void SplitStep(bool v) {
  slot = Pick(2), t = Text(0);
  RunOneOf(kSplits, v);
}

const Step kMints[] = {
    {"MintCreate", nullptr,
     [](bool v) {
       int c = 1 + Pick(4);
       ReplaceMint(slot, v ? MintCreateInitValue(c, Byte() * 0x01010101u) : MintCreateNoInit(c), c);
     }},
    {"MintFromStr", nullptr,
     [](bool v) {
       unsigned* m = nullptr;
       int c = 0;
       if (MintFromStr(Text(0), &m, &c, v ? 0 : 2 << Pick(4))) {
         CHECK(c >= 1 && c <= 40);
         if (c > 4) {  // kept small for the other steps
           vzl_free(m);
           m = nullptr;
         }
       }
       if (m || !v) ReplaceMint(slot, m, c);
     }},
    {"MintNOT/AND/OR/XNOR", HaveBoth,
     [](bool) {
       unsigned* r = Pick(4) == 0   ? MintNOT(ma, common)
                     : Pick(3) == 0 ? MintAND(ma, mb, common)
                     : Pick(2) == 0 ? MintOR(ma, mb, common)
                                    : MintXNOR(ma, mb, common);
       ReplaceMint(Pick(3), r, common);
     }},
    {"Mint...NoCreate", HaveBoth,
     [](bool) {
       MintANDNoCreate(ma, mb, ma, common);
       MintORNoCreate(ma, mb, mb, common);
       MintNORNoCreate(ma, mb, ma, common);
       MintXORNoCreate(ma, mb, mb, common);
       MintXNORNoCreate(ma, mb, ma, common);
       CHECK(MintNOTNoCreate(ma, mb, common) == MintNotNull(mb, common));
     }},
    {"MintSetBitValue", HaveMa,
     [](bool v) {
       int bit = 1 + Pick(32 * cells[slot]);
       MintSetBitValue(ma, bit);
       CHECK(MintBitValue(ma, bit));
       MintInvBitValue(ma, bit);
       CHECK(!MintBitValue(ma, bit));
       if (v) MintSetBitValue(ma, bit);
       MintResetBitValue(ma, 1 + Pick(32 * cells[slot]));
     }},
    {"MintLess", HaveBoth,
     [](bool) {
       CHECK(!(MintLess(ma, mb, common) && MintLess(mb, ma, common)));
       CHECK(MintIdentical(ma, ma, common) && MintIncluded(ma, ma, common));
       CHECK(MintIncluded(ma, mb, common) || MintNotNull(ma, common));
       MintCopyNoCr(ma, mb, common);
       CHECK(MintIdentical(ma, mb, common));
     }},
    {"MintLocateFirst1", HaveMa,
     [](bool) {
       int cell = -1;
       unsigned mask = 0;
       int ones = MintCardinalAllCells(ma, cells[slot]);
       CHECK(MintLocateFirst1(ma, cells[slot], &cell, &mask) == (ones > 0));
       MintIncrement(ma, cells[slot]);
       MintAddOneCell(ma, Byte());
       MintCardinalOneCell(ma[0]);
     }},
    {"MintToStr", HaveMa,
     [](bool v) {
       char text[4 * 32 * 4 + 120];
       int base = Pick(5) == 0 ? 0 : 2 << Pick(4), width = Pick(100) - 5;
       MintToStr(ma, cells[slot], width, base, v, text);
       unsigned* back = nullptr;
       int c = 0;
       if (width <= 0 && v && MintFromStr(text, &back, &c, 0))
         CHECK(MintIdentical(ma, back, c < cells[slot] ? c : cells[slot]));
       vzl_free(back);
     }},
    {"MintPrint", HaveMa,
     [](bool v) {
       v ? MintPrint(Out(), ma, cells[slot]) : MintPrintBitsEqualTo1(Out(), ma, cells[slot]);
       unsigned c = ma[0];
       MintDivideOneCellBy10(&c, MintMultiplyOneCellBy10(&c, Pick(10)) % 10);
     }},
    {"MintExistsInHeap", nullptr,
     [](bool v) {
       DomList* heapList = ListCreateWithSize(3);
       int least = 5;
       for (int i = 0; heapList && i < 3; ++i) {
         ListAddElt(heapList, reinterpret_cast<int*>(mints[i]));
         if (mints[i] && cells[i] < least) least = cells[i];
       }
       if (heapList && ma && least <= 4) {
         CHECK(MintExistsInHeap(ma, least, heapList, 3));
         if (v && mints[0] && mints[1] && mints[2]) MintListPrint(Out(), heapList, least);
       }
       ListQuickDelete(&heapList);
     }},
};

void MintStep(bool v) {
  slot = Pick(3), other = Pick(3);
  ma = mints[slot], mb = mints[other];
  common = cells[slot] < cells[other] ? cells[slot] : cells[other];
  RunOneOf(kMints, v);
}

const Step kParams[] = {
    {"ParamCheckParamList", nullptr,
     [](bool v) {
       DomList* parsed = nullptr;
       char* command = v ? Text(2) : const_cast<char*>("cmd");
       ParamCheckParamList(command, Text(3), Text(4), Text(5), &parsed);
       ReplaceParams(L(), parsed);
     }},
    {"ParamTopCheckParamList", nullptr, [](bool) { ParamTopCheckParamList(L(), Text(2)); }},
    {"ParamCheckParamValue", Made,
     [](bool v) {
       ParamCheckParamValue(L(), nm, val, 2, "a", Text(2));
       if (v) ParamCheckParamYesNo(L(), nm, Pick(2));
     }},
    {"ParamChangeParamValue", Made, [](bool) { ParamChangeParamValue(L(), nm, val); }},
    {"ParamRemoveExistingParam", nullptr,
     [](bool v) {
       v ? ParamRemoveExistingParam(L(), nm) : ParamRemoveExistingParamIfValue(L(), nm, val);
     }},
    {"ParamFindNamedParam", nullptr,
     [](bool) {
       char* found = ParamFindNamedParam(L(), nm);
       CHECK(!found || ParamFindParamValue(L(), nm, found) == 1);
       StrFree(&found);
     }},
    {"ParamMoveFromList", [] { return Ensure(params[1 - slot]) != nullptr; },
     [](bool v) {
       v ? ParamMoveFromList(L(), params[1 - slot], nm)
         : ParamMoveFromListWithDefault(L(), params[1 - slot], nm, val);
     }},
    {"ParamMoveParamName", nullptr,
     [](bool v) {
       v ? ParamMoveParamName(L(), nm, val) : ParamMoveParamValue(L(), nm, val, Text(2));
     }},
    {"ParamExpandEnvVar", nullptr,
     [](bool) {
       ParamExpandEnvVar(L());
       ParamCheckInList(L(), 3, "n", nm, "v");
       ParamCheckAtLeastInList(L(), 2, nm, "f");
     }},
    {"ParamNicePrint", nullptr,
     [](bool v) {
       v ? ParamNicePrint(L()) : DomParamLPrint(L());
       ParamExpandParam(&constText, L());
     }},
    {"ParamCreateParam", nullptr,
     [](bool) {
       DomParam* p = ParamCreateParam(nm, val);
       DomParam* q = ParamCopy(p);
       CHECK(!p || !q ||
             (ParamIdenticalName(q, p->CharParamQual) && !strcmp(q->CharParam, p->CharParam)));
       ParamFree(&p);
       if (q && Ensure(L())) {
         ListAddElt(L(), reinterpret_cast<int*>(q));
         q = nullptr;  // the list's now
       }
       ParamFree(&q);
     }},
    {"ParamExtractWordFromStr", nullptr,
     [](bool v) {
       char* cursor = Text(2);
       char* w = v ? ParamExtractWordFromStr(&cursor) : ParamExtractWordFromStrWithQuote(&cursor);
       StrFree(&w);
       char word[1024];
       char* out = word;
       ParamExtractWordFromStrQuote(&cursor, &out);
     }},
};

void ParamStep(bool v) {
  slot = Pick(2), lp = &params[slot];
  nm = Text(0), val = Text(1);
  RunOneOf(kParams, v);
}

const Step kDefaults[] = {
    {"ParamDefSetStr", nullptr, [](bool v) { ParamDefSetStr(nm, v ? Text(1) : nullptr); }},
    {"ParamDefSetInt", nullptr, [](bool) { ParamDefSetInt(nm, Pick(40) - 10); }},
    {"ParamDefGetStr", nullptr,
     [](bool) {
       char* s = ParamDefGetStr(nm);
       CHECK(!s || *s);  // a default never has an empty value
       // Under a failing allocation the copy alone may be missing.
       CHECK(s || masked || ParamDefGetInt(nm) == -1);
       StrFree(&s);
       ParamDefGetFloat(nm);
     }},
    {"ParamDefPrint", nullptr, [](bool v) { v ? ParamDefPrint() : ParamDefPrintFormatted(); }},
    {"ParamDefFree", nullptr, [](bool) { ParamDefFree(); }},
};

void DefaultStep(bool v) {
  nm = Text(0);
  RunOneOf(kDefaults, v);
}

const Step kFiles[] = {
    {"FOPEN", nullptr,
     [](bool v) {  // a tracked open; "r" on a missing file leaves the session
       static const char* const modes[] = {"r", "w", "a", "r+"};
       const char* mode = modes[Pick(4)];
       if (trackedCount == 48) return;
       char* p = Path(0);
       FILE* f = v ? FOPEN(p, mode) : KERB_FOPEN(p, mode);
       if (f && mode[0] != 'r') fputs("line\n", f);
       if (masked && f) {
         // Short of memory for the open-file list, a handle may stay untracked,
         // out of the clean-up's reach: the session closes it itself.
         Untrack(f);
         FCLOSE(f);
       } else {
         Track(f);
       }
     }},
    {"FCLOSE", Tracking,
     [](bool) {
       FILE* f = tracked[Pick(trackedCount)];
       Untrack(f);
       FCLOSE(f);
     }},
    {"FileOpenWrite", nullptr,
     [](bool v) {
       FILE* f = v ? FileExistThenOpenRead(Path(0)) : FileOpenWrite(Path(0));
       if (f) FCLOSE(f);
     }},
    {"FileOpenReadAlternate", nullptr,
     [](bool v) {
       FILE* f = v ? FileOpenReadAlternate(Path(0), Pick(2) ? dir : nullptr, 1)
                   : FileOpenWriteAlternate(Path(0), Pick(2) ? dir : nullptr, 1);
       if (f) fclose(f);
     }},
    {"FileExist", nullptr, [](bool v) { FileExist(Path(0), v         ? "r"
                                                           : Pick(2) ? "W"
                                                                     : "x"); }},
    {"FileCopyFileNameToFileName", nullptr,
     [](bool v) {
       v ? FileCopyFileNameToFileName(Path(0), Path(1)) : FileCopyFileNameToFile(Path(0), devNull);
     }},
    {"FileCopyInterf", nullptr,
     [](bool) {
       DomList* l = ListCreateWithSize(2);
       DomParam* in = ParamCreateParam("ifn", Path(0));
       DomParam* out = Pick(4) ? ParamCreateParam("OFN", Path(1)) : nullptr;
       if (l && in) ListAddElt(l, reinterpret_cast<int*>(in));
       if (l && out) ListAddElt(l, reinterpret_cast<int*>(out));
       FileCopyInterf(l);
       if (!l) {
         ParamFree(&in);
         ParamFree(&out);
       }
       ListDelete(&l, FreeParam);
     }},
    {"FileRemoveFile", nullptr, [](bool) { FileRemoveFile(Path(0)); }},
    {"FileRemoveExtension", nullptr,
     [](bool v) {
       char* p = Path(0);
       char* a = FileRemoveExtension(v ? p : Text(0));
       char* b = FileGetDirName(v ? p : Text(1));
       char* c = FileGetFileExtension(Text(2));
       StrFree(&a);
       StrFree(&b);
       StrFree(&c);
     }},
    {"write to a tracked handle", Tracking,
     [](bool) { fputs("more\n", tracked[Pick(trackedCount)]); }},
};

const Step kTemps[] = {
    {"FileCreateNameInTmp", nullptr,
     [](bool v) {
       char* name = v ? FileCreateNameInTmpWithExtension(Pick(2) ? Text(0) : nullptr)
                      : FileCreateRandomName();
       CHECK(!name || !strncmp(name, dir, strlen(dir)));
       // Files the session makes under the name are removed by the clean-up.
       if (name && !strchr(name + strlen(dir), '/') && Pick(2)) {
         FILE* f = fopen(name, "w");
         if (f) fclose(f);
       }
       StrFree(&name);
     }},
    {"FileRandomNameNoExtension", nullptr,
     [](bool) {
       char* name = FileRandomNameNoExtension();
       CHECK(!name || strlen(name) == 8);
       StrFree(&name);
     }},
    {"FileAddFileNameForCleanOnExit", nullptr,
     [](bool) { FileAddFileNameForCleanOnExit(Pick(4) ? Path(0) : nullptr); }},
    {"FileRemoveAllFilesInTmp", [] { return depth == 0; },
     [](bool) {
       FileRemoveAllFilesInTmp();  // it closes every tracked handle
       trackedCount = 0;
     }},
    {"the .ren file", nullptr,
     [](bool) {  // the clean-up also removes it
       char ren[128];
       snprintf(ren, sizeof ren, "%skerb%d.ren", dir, SystemGetPID());
       FILE* f = fopen(ren, "w");
       if (f) fclose(f);
     }},
};

// The one output SetQelMsgMan or a redirection attached besides the console.
Port::Stream* AttachedLog() {
  auto* stream = dynamic_cast<Port_MsgStream*>(Port_MsgDispatcher::getDefaultMsgMan());
  std::vector<Port::Stream*> on = stream->attachedStreams();
  for (Port::Stream* s : on)
    if (s != Port::File::getCout()) return s;
  return nullptr;
}

void Redirect(bool) {
  if (!installed || depth == 16) return;
  char log[96];
  int k = Pick(5);
  if (k < 4)
    snprintf(log, sizeof log, "%slog%d", dir, k);
  else
    snprintf(log, sizeof log, "%sno/log", dir);
  FILE* before = MainEVarOutFile;
  FileRedirectMainOutFile(log);
  CHECK(MainEVarOutFile && MainEVarOutFile != before);
  levels[depth].out = MainEVarOutFile;
  levels[depth].log = AttachedLog();
  ++depth;
}

const Step kOutputs[] = {
    {"SetQelMsgMan", nullptr,
     [](bool v) {
       if (!installed) {
         char* log = Pick(3) ? Path(0) : nullptr;
         SetQelMsgMan(log, v, Pick(2));
         installed = true;
         setupLog = AttachedLog();
       } else if (depth == 0) {
         UnsetQelMsgMan();
         installed = false;
         setupLog = nullptr;
       }
     }},
    {"FileRedirectMainOutFile", nullptr, Redirect},
    {"FileRedirectMainOutFile", nullptr, Redirect},
    {"FileRestoreOldMainOutFile", [] { return installed && depth > 0; },
     [](bool) {
       FileRestoreOldMainOutFile();
       --depth;
     }},
};

const Step kMessages[] = {
    {"Disable", nullptr, [](bool v) { v ? Qel_Msg::Disable() : Qel_Msg::Enable(); }},
    {"DisableScreen", nullptr,
     [](bool v) { v ? Qel_Msg::DisableScreen() : Qel_Msg::EnableScreen(); }},
    {"QuietDisableScreen", nullptr,
     [](bool v) {
       v ? Qel_Msg::QuietDisableScreen() : Qel_Msg::QuietEnableScreen();
       CHECK(Qel_Msg::IsQuietEnableScreen() == (!v && Qel_Msg::IsQuietEnableScreen()));
     }},
    {"QuietStatus", nullptr, [](bool) { Qel_Msg::QuietStatus("quiet %s\n", Text(0)); }},
    {"QuietAndLogStatus", nullptr,
     [](bool) { Qel_Msg::QuietAndLogStatus("logged %d\n", Pick(100)); }},
    {"WarnOnce", nullptr,
     [](bool v) {
       v ? Qel_Msg::WarnOnce("once %s\n", Text(0)) : Qel_Msg::WarnOnce("again %d\n", Pick(9));
     }},
};

void MsgStep(bool v) {
  if (installed) RunOneOf(kMessages, v);
}

// User objects never reach a jump, so the name may be a C++ string, in the
// frame of UserObjStep.
Qel_UserObjContainer* box;
Port::StringBase<char>* objName;

const Step kUserObjs[] = {
    {"AttachObj", nullptr,
     [](bool v) {
       Obj* obj = new Obj(Pick(100), v);
       bool replace = Pick(2);
       Qel_UserObj* old = box->AttachObj(obj, *objName, replace);
       if (old) {
         CHECK(box->GetObj(*objName, false) == (replace ? obj : old));
         delete (replace ? old : obj);
       }
     }},
    {"GetObj", nullptr,
     [](bool v) {
       Qel_UserObj* got = box->GetObj(*objName, v);
       if (v) {
         CHECK(!got || box->GetObj(*objName, false) != got);
         delete got;
       }
     }},
    {"CopyAllUserObjFrom", [] { return boxes[1 - slot] != nullptr; },
     [](bool) { box->CopyAllUserObjFrom(boxes[1 - slot]); }},
    {"PrintAttachedInfos", nullptr, [](bool) { box->PrintAttachedInfos(devNull, "obj "); }},
    {"copy assignment", nullptr,
     [](bool) {
       Qel_UserObjContainer copy(*box);
       if (boxes[1 - slot]) *boxes[1 - slot] = copy;
     }},
};

void UserObjStep(bool v) {
  static const char* const names[] = {"x", "a", "b", "ab", "aB", ""};
  slot = Pick(2);
  if (!boxes[slot]) boxes[slot] = new Qel_UserObjContainer;
  box = boxes[slot];
  Port::StringBase<char> name(names[Pick(6)]);
  objName = &name;
  RunOneOf(kUserObjs, v);
}

// ---- session end ----

// Everything the session itself holds.
void ReleaseOwn() {
  for (DomList*& l : ints) ListQuickDelete(&l);
  for (DomList*& l : strs) ListDelete(&l, ListElemFree);
  for (DomList*& l : params) ListDelete(&l, FreeParam);
  for (int k = 0; k < 3; ++k) ReplaceMint(k, nullptr, 0);
  for (char*& s : heap) StrFree(&s);
  for (Qel_UserObjContainer*& box : boxes) {
    delete box;
    box = nullptr;
  }
  while (installed && depth > 0) {
    FileRestoreOldMainOutFile();
    --depth;
  }
}

// The four end-of-session releases in the order the input picks.
void EndSession() {
  ReleaseOwn();
  int order = Pick(24);
  int rest[4] = {0, 1, 2, 3};
  bool killedFirst = false, cleaned = false;
  for (int n = 4; n > 0; --n) {
    int i = order % n;
    order /= n;
    int op = rest[i];
    rest[i] = rest[n - 1];
    switch (op) {
      case 0:
        FileRemoveAllFilesInTmp();
        cleaned = true;
        break;
      case 1:
        ListKill();
        killedFirst = !cleaned;
        break;
      case 2: ParamDefFree(); break;
      case 3:
        if (installed) UnsetQelMsgMan();
        installed = false;
        setupLog = nullptr;
        break;
    }
  }
  // A clean-up after ListKill finds no open-file list: the tool closes what it
  // still holds.
  if (killedFirst)
    for (int i = 0; i < trackedCount; ++i) fclose(tracked[i]);
  trackedCount = 0;
}

// ---- one step, with the jump armed ----

int step;  // the operation of the current step, for the jump path

// The families by the low four bits of the step's byte; bit 4 picks the user
// objects over the messages, and the end of the session over the lists.
void FileStep(bool v) { RunOneOf(kFiles, v); }
void TempStep(bool v) { RunOneOf(kTemps, v); }
void OutputStep(bool v) { RunOneOf(kOutputs, v); }
void MsgOrObjStep(bool v) { step & 16 ? UserObjStep(v) : MsgStep(v); }
void ListOrEndStep(bool v) { step & 16 ? EndSession() : ListCoreStep(v); }

// The families by the low four bits of the step's byte; bit 4 picks the user
// objects over the messages, and the end of the session over the lists.
void (*const kFamilies[])(bool v) = {ListCoreStep, SetStep,    SortStep,     StringStep,
                                     RadixStep,    SplitStep,  MintStep,     ParamStep,
                                     DefaultStep,  FileStep,   FileStep,     TempStep,
                                     OutputStep,   OutputStep, MsgOrObjStep, ListOrEndStep};

void RunStep() {
  unsigned op = Byte();
  int failAt = op & 0x80 ? static_cast<int>(Byte()) + 1 : 0;
  bool v = op & 0x40;
  step = static_cast<int>(op & 0x1f);
  masked = false;
  if (setjmp(RestartSession) != 0) {
    PortTest::ResetAllocFailures();
    if (masked) LeakCheckOn();
    if (trace) fprintf(stderr, "  jumped, status %d\n", MainEVarReturnStatus);
    CHECK(MainEVarReturnStatus == 1 || MainEVarReturnStatus == 3 || MainEVarReturnStatus == 5);
    CheckState();
    return;
  }
  if (trace) fprintf(stderr, "step %d%s, failing allocation %d\n", step, v ? "v" : "", failAt);
  if (failAt && faultsLeft > 0) {
    --faultsLeft;
    masked = true;
    LeakCheckOff();
    PortTest::FailNthAlloc(failAt);
  }
  kFamilies[step % 16](v);
  PortTest::ResetAllocFailures();
  if (masked) LeakCheckOn();
  masked = false;
  CheckState();
}

int OpenDescriptors() {
  int n = 0;
  for (int fd = 0; fd < 256; ++fd) n += fcntl(fd, F_GETFD) != -1;
  return n;
}

void EmptyDir() {
  DIR* d = opendir(dir);
  if (!d) return;
  char path[512];
  for (dirent* e; (e = readdir(d));) {
    if (e->d_name[0] == '.') continue;
    snprintf(path, sizeof path, "%s%s", dir, e->d_name);
    unlink(path);
  }
  closedir(d);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = getenv("TMPDIR");
  snprintf(dir, sizeof dir, "%s/dzsession-XXXXXX", base && *base ? base : "/tmp");
  if (!mkdtemp(dir)) abort();
  strcat(dir, "/");
  KERBTmpDir = dir;
  setenv("DZ_A", "1", 1);
  setenv("DZ_B", "/b/", 1);
  devNull = fopen("/dev/null", "w");
  // Reports reach the console manager: keep them off libFuzzer's output.
  int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  close(quiet);
  getrlimit(RLIMIT_NOFILE, &savedLimit);
  trace = getenv("DZ_SESSION_TRACE");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inPos = data;
  inLeft = size;
  mkdir(dir, 0700);  // a clean-up may have removed it
  EmptyDir();
  int openBefore = OpenDescriptors();
  unsigned header = Byte();
  if (header & 1) {
    // Room for 0 to 7 more descriptors: the session runs out of them soon.
    int room = static_cast<int>((header >> 1) & 7), fd = 0;
    for (int free = 0; fd < 256; ++fd)
      if (fcntl(fd, F_GETFD) == -1 && free++ == room) break;
    rlimit low = savedLimit;
    low.rlim_cur = static_cast<rlim_t>(fd);
    setrlimit(RLIMIT_NOFILE, &low);
  }
  baseOut = header & 16 ? devNull : nullptr;
  MainEVarOutFile = baseOut;
  MainEVarReturnStatus = 0;
  faultsLeft = 8;
  for (int steps = 0; inLeft && steps < 400; ++steps) RunStep();
  // The end of the session cannot jump: no growth is left to fail.
  if (setjmp(RestartSession) != 0) Fail("a jump from the end of the session", __LINE__);
  EndSession();
  CheckState();
  setrlimit(RLIMIT_NOFILE, &savedLimit);
  CHECK(OpenDescriptors() == openBefore);
  MainEVarOutFile = nullptr;
  return 0;
}
