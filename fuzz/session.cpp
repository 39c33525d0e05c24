// A whole tool session driven by the input: every family of the library is
// called in the order the bytes choose, with the session state carried from one
// call to the next, as a tool would. RestartSession is armed around every step;
// a step may fail an allocation of its choice, and a run may start under a low
// descriptor limit, so the exits to the session (list growth, FOPEN,
// redirection) happen in the middle of real state.
//
// Input: one header byte (bit 0: low descriptor limit, bits 1-3: how low; bit 4:
// MainEVarOutFile starts as a plain stream instead of null), then steps. A step
// is one byte: the operation (low 5 bits), a variant bit (bit 6) and, with bit
// 7, a following byte n: the operation runs with its (n + 1)th allocation
// failing (at most 8 such steps a run). Operands come from the bytes that follow.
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

// ---- the steps, by family ----

void ListCoreStep(bool v) {
  DomList*& l = Ints();
  int arg = static_cast<int8_t>(Byte());
  switch (Pick(10)) {
    case 0:
      if (Ensure(l)) ListAddElt(l, E(arg));
      break;
    case 1:
      if (Ensure(l)) ListInsertInList(l, E(arg), arg);
      break;
    case 2:
      if (l || !v) v ? ListDelShift(l, arg) : ListDelInsert(l, arg);
      break;
    case 3:
      if (Ensure(l)) ListSetRealloc(l, E(arg), Pick(300));
      break;
    case 4: ListCompact(l); break;
    case 5:
      if (Ensure(l)) ListAppend(l, &Ints());
      break;
    case 6:
      if (Ensure(l) && l->count < 2048) ListAddNoEltCr(l, l);
      break;
    case 7: Replace(ints[2], v ? ListCopyNoEltCr(l) : ListContextualCopy(l, SameCtx, kCtx)); break;
    case 8: ListPrint(Out(), l, PrintInt, Text(0)); break;
    case 9:
      if (Ensure(l)) ListAdd(l, Ints(), Same);
      break;
  }
  if (ListMemberOfListInt(l, arg)) CHECK(ListMemberOfList(l, E(arg)) > 0);
}

void SetStep(bool v) {
  DomList* a = Ints();
  DomList* b = Ints();
  int na = a ? a->count : 0, nb = b ? b->count : 0;
  switch (Pick(12)) {
    case 0: {
      DomList* u = v ? ListUnionNoEltCr(a, b, Eq) : ListContextualUnionNoEltCr(a, b, EqCtx, kCtx);
      CHECK(!u || u->count <= na + nb);
      Replace(ints[2], u);
      break;
    }
    case 1: {
      DomList* i = v ? ListIntersectionNoEltCr(a, b, Eq)
                     : ListContextualIntersectionWithEltCr(a, b, EqCtx, SameCtx, kCtx);
      CHECK(!i || i->count <= na);
      Replace(ints[2], i);
      break;
    }
    case 2: {
      DomList* c = v ? ListComplement(a, b, Eq) : ListContextualComplement(a, b, EqCtx, kCtx);
      CHECK(!c || c->count <= na);
      Replace(ints[2], c);
      break;
    }
    case 3: Replace(ints[2], ListInverseNoEltCr(a)); break;
    case 4:
      if (a) {
        ListRemoveDuplicElem(a, Eq);
        CHECK(ListCheckNoDuplication(a, Eq) && ListContextualCheckNoDuplication(a, EqCtx, kCtx));
      }
      break;
    case 5:
      CHECK(ListIdentical(a, b, Eq) == ListContextualIdentical(a, b, EqCtx, kCtx));
      if (ListIncludeInList(a, b, Eq) && ListIncludeInList(b, a, Eq))
        CHECK(ListIdentical(a, b, Eq));
      break;
    case 6:
      if (a) {
        int e = static_cast<int8_t>(Byte());
        ListAddEltNoDupl(a, E(e), Eq);
        CHECK(ListMemberOfList(a, E(e), Eq));
        if (v) ListRemoveElt(a, E(e), Eq);
      }
      break;
    case 7:
      ListEltSum(a, Value);
      ListContextualEltSum(
          a, [](int* e, int*) { return Value(e); }, kCtx);
      if (a && a->count) ListMaxMinElt(a, Pick(2), Cmp);
      break;
    case 8: ListUnionNoEltCrNoLCr(&ints[Pick(2)], b, Eq); break;
    case 9: ListIdenticalQuick(a, b, Eq, Pick(2)); break;
    case 10: ListSearchDuplication(a, Eq); break;
    case 11: Replace(ints[2], ListUnion(a, b, Eq, Same)); break;
  }
}

void SortStep(bool v) {
  DomList* a = Ints();
  DomList* b = Ints();
  int asc = Pick(2);
  switch (Pick(7)) {
    case 0:
      v ? ListSelfSort(a, asc, Cmp) : ListContextualSelfSort(a, asc, CmpCtx, kCtx);
      CHECK(ListCheckIfSortedList(a, Cmp, asc));
      break;
    case 1: {
      DomList* s = ListSort(a, asc, Cmp, Same);
      CHECK(ListCheckIfSortedList(s, Cmp, asc));
      Replace(ints[2], s);
      break;
    }
    case 2:
      if (a && ListCheckIfSortedList(a, Cmp, asc)) {
        int e = static_cast<int8_t>(Byte());
        int pos = v ? ListInsertInSortedList(a, E(e), Cmp, asc)
                    : ListContextualInsertInSortedList(a, E(e), CmpCtx, asc, kCtx);
        CHECK(a->elements[pos - 1] == E(e));
        CHECK(ListCheckIfSortedList(a, Cmp, asc));
        CHECK(ListMemberOfSortedList(a, E(e), Cmp, asc) > 0);
        CHECK(ListContextualMemberOfSortedList(a, E(e), CmpCtx, asc, kCtx) > 0);
      }
      break;
    case 3:
      if (a && ListCheckIfSortedList(a, Cmp, asc)) {
        ListAddEltInSLNoDupl(a, E(static_cast<int8_t>(Byte())), Cmp, asc);
        CHECK(ListCheckIfSortedList(a, Cmp, asc));
      }
      break;
    case 4:
    case 5:
    case 6: {
      // Sorted merges: both inputs ascending first.
      ListSelfSort(a, 1, Cmp);
      ListSelfSort(b, 1, Cmp);
      int na = a ? a->count : 0, nb = b ? b->count : 0;
      DomList* m = Pick(3) == 0   ? ListIntersectionOfSortedList(a, b, Cmp)
                   : Pick(2) == 0 ? ListComplementOfSortedList(a, b, Cmp)
                                  : ListUnionOfSortedList(a, b, Cmp);
      CHECK(Sorted(m));
      CHECK(!m || m->count <= na + nb);
      ListIdenticalSortedList(a, m, Eq);
      Replace(ints[2], m);
      break;
    }
  }
}

void StringStep(bool v) {
  int k = Pick(2);
  char* t = Text(0);
  switch (Pick(12)) {
    case 0: ReplaceHeap(k, StrCopy(t)); break;
    case 1: StrSafeCatPX(&heap[k], v ? t : nullptr); break;
    case 2: StrSafeCatTX(fixed, t, sizeof fixed); break;
    case 3: StrSafeCopyTX(fixed, v ? t : nullptr, 1 + Pick(64), 1); break;
    case 4: {
      char c = Text(1)[0];
      char* r = v ? StrRemoveChar(t, c) : StrRemoveCharInFront(t, c);
      CHECK(!r || strlen(r) <= strlen(t));
      StrFree(&r);
      break;
    }
    case 5:
      if (heap[k]) {
        StrReverse(heap[k]);
        v ? StrUpper(heap[k]) : StrLower(heap[k]);
        ToLowerStr(heap[k]);
      }
      break;
    case 6: {
      char buf[160];
      snprintf(buf, sizeof buf, "%s", Text(1));
      StrLeftCat(t, buf);
      CHECK(StrIdentical(buf, buf) && StrCaseIdentical(buf, buf) && !StrCmpRobust(buf, buf));
      break;
    }
    case 7: {
      char* p = t;
      StrRemoveDoubleSlash(&p);
      CHECK(p >= t && p <= t + strlen(t));
      StrChr(t, Text(1)[0]);
      StrChrSlash(t);
      break;
    }
    case 8: {
      char* o = Text(1);
      CHECK((StrCmpNoCase(t, o) == 0) == StrIdentical(t, o));
      StrCmpNoCaseN(t, o, Pick(8));
      StrInEnumOfStrNC(t, 3, o, nullptr, "a");
      StrFirstCharIsAlpha(t);
      break;
    }
    case 9: {
      char buf[72];  // n characters and the terminator
      StrInitChar(Pick(70) - 5, 'z', buf);
      CHECK(StrIntNbOfChar(static_cast<int>(strlen(buf))) >= 1);
      break;
    }
    case 10: {
      FILE* f = fmemopen(t, strlen(t), "r");
      if (!f) break;
      char buf[80];
      StrReadName(buf, 2 + Pick(40), f);
      if (v) StrRead(buf, f);
      fclose(f);
      break;
    }
    case 11: StrPrint(Out(), t); break;
  }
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

void SplitStep(bool v) {
  int k = Pick(2);
  char* t = Text(0);
  switch (Pick(8)) {
    case 0: ReplaceStrs(strs[k], v ? StrToWordList(t, Text(1)) : StrToTokenList(t, Text(1))); break;
    case 1: ReplaceStrs(strs[k], StrStringToList(t, Text(1)[0], v ? Text(2) : nullptr)); break;
    case 2: {
      int from = Pick(6) - 1;
      DomList* l = v ? StrCreateListIndexedStr(t, from, from + Pick(6))
                     : StrCreateListHDLIndexStr(t, from, from + Pick(6));
      ReplaceStrs(strs[k], l);
      break;
    }
    case 3:
      if (Ensure(strs[k])) {
        int pos = StrInsertInList(strs[k], t);
        CHECK(pos == 0 || StrStringInList(strs[k], t) == pos);
      }
      break;
    case 4: StrListPrint(Out(), strs[k], Text(1)); break;
    case 5: {
      char* s = StrListNicePrint(strs[k], Text(1), Text(2), Pick(50) - 5);
      CHECK(!s || strlen(s) <= 1100);
      StrFree(&s);
      break;
    }
    case 6: {
      char* s = v ? StrAppendIndexToStr(t, Pick(200) - 100)
                  : StrAppendIndexToStr(t, static_cast<long>(Byte()) << 40);
      StrFree(&s);
      StrCatIndexToStrPX(&heap[k], Pick(1000));
      break;
    }
    case 7: {
      char* n = StrComposeName(t, Text(1), Text(2), Text(3), Pick(7) - 1);
      char* base = StrComposeBaseName(n);
      char* env = StrReplaceEnvVariable(v && n ? n : t);
      StrFree(&n);
      StrFree(&base);
      StrFree(&env);
      break;
    }
  }
}

void MintStep(bool v) {
  int k = Pick(3), o = Pick(3);
  unsigned* a = mints[k];
  unsigned* b = mints[o];
  int n = cells[k] < cells[o] ? cells[k] : cells[o];
  switch (Pick(10)) {
    case 0: {
      int c = 1 + Pick(4);
      ReplaceMint(k, v ? MintCreateInitValue(c, Byte() * 0x01010101u) : MintCreateNoInit(c), c);
      break;
    }
    case 1: {
      unsigned* m = nullptr;
      int c = 0;
      if (MintFromStr(Text(0), &m, &c, v ? 0 : 2 << Pick(4))) {
        CHECK(c >= 1 && c <= 40);
        if (c > 4) {  // kept small for the other steps
          vzl_free(m);
          m = nullptr;
        }
      }
      if (m || !v) ReplaceMint(k, m, c);
      break;
    }
    case 2:
      if (a && b && n) {
        unsigned* r = Pick(4) == 0   ? MintNOT(a, n)
                      : Pick(3) == 0 ? MintAND(a, b, n)
                      : Pick(2) == 0 ? MintOR(a, b, n)
                                     : MintXNOR(a, b, n);
        ReplaceMint(Pick(3), r, n);
      }
      break;
    case 3:
      if (a && b && n) {
        MintANDNoCreate(a, b, a, n);
        MintORNoCreate(a, b, b, n);
        MintNORNoCreate(a, b, a, n);
        MintXORNoCreate(a, b, b, n);
        MintXNORNoCreate(a, b, a, n);
        CHECK(MintNOTNoCreate(a, b, n) == MintNotNull(b, n));
      }
      break;
    case 4:
      if (a) {
        int bit = 1 + Pick(32 * cells[k]);
        MintSetBitValue(a, bit);
        CHECK(MintBitValue(a, bit));
        MintInvBitValue(a, bit);
        CHECK(!MintBitValue(a, bit));
        if (v) MintSetBitValue(a, bit);
        MintResetBitValue(a, 1 + Pick(32 * cells[k]));
      }
      break;
    case 5:
      if (a && b && n) {
        CHECK(!(MintLess(a, b, n) && MintLess(b, a, n)));
        CHECK(MintIdentical(a, a, n) && MintIncluded(a, a, n));
        CHECK(MintIncluded(a, b, n) || MintNotNull(a, n));
        MintCopyNoCr(a, b, n);
        CHECK(MintIdentical(a, b, n));
      }
      break;
    case 6:
      if (a) {
        int cell = -1;
        unsigned mask = 0;
        int ones = MintCardinalAllCells(a, cells[k]);
        CHECK(MintLocateFirst1(a, cells[k], &cell, &mask) == (ones > 0));
        MintIncrement(a, cells[k]);
        MintAddOneCell(a, Byte());
        MintCardinalOneCell(a[0]);
      }
      break;
    case 7:
      if (a) {
        char text[4 * 32 * 4 + 120];
        int base = Pick(5) == 0 ? 0 : 2 << Pick(4), width = Pick(100) - 5;
        MintToStr(a, cells[k], width, base, v, text);
        unsigned* back = nullptr;
        int c = 0;
        if (width <= 0 && v && MintFromStr(text, &back, &c, 0))
          CHECK(MintIdentical(a, back, c < cells[k] ? c : cells[k]));
        vzl_free(back);
      }
      break;
    case 8:
      if (a) {
        v ? MintPrint(Out(), a, cells[k]) : MintPrintBitsEqualTo1(Out(), a, cells[k]);
        unsigned c = a[0];
        MintDivideOneCellBy10(&c, MintMultiplyOneCellBy10(&c, Pick(10)) % 10);
      }
      break;
    case 9: {
      DomList* heapList = ListCreateWithSize(3);
      int least = 5;
      for (int i = 0; heapList && i < 3; ++i) {
        ListAddElt(heapList, reinterpret_cast<int*>(mints[i]));
        if (mints[i] && cells[i] < least) least = cells[i];
      }
      if (heapList && a && least <= 4) {
        CHECK(MintExistsInHeap(a, least, heapList, 3));
        if (v && mints[0] && mints[1] && mints[2]) MintListPrint(Out(), heapList, least);
      }
      ListQuickDelete(&heapList);
      break;
    }
  }
}

void ParamStep(bool v) {
  int k = Pick(2);
  DomList*& l = params[k];
  char* name = Text(0);
  char* value = Text(1);
  switch (Pick(12)) {
    case 0: {
      DomList* parsed = nullptr;
      char* command = v ? Text(2) : const_cast<char*>("cmd");
      ParamCheckParamList(command, Text(3), Text(4), Text(5), &parsed);
      ReplaceParams(l, parsed);
      break;
    }
    case 1: ParamTopCheckParamList(l, Text(2)); break;
    case 2:
      if (Ensure(l)) {
        ParamCheckParamValue(l, name, value, 2, "a", Text(2));
        if (v) ParamCheckParamYesNo(l, name, Pick(2));
      }
      break;
    case 3:
      if (Ensure(l)) ParamChangeParamValue(l, name, value);
      break;
    case 4:
      v ? ParamRemoveExistingParam(l, name) : ParamRemoveExistingParamIfValue(l, name, value);
      break;
    case 5: {
      char* found = ParamFindNamedParam(l, name);
      CHECK(!found || ParamFindParamValue(l, name, found) == 1);
      StrFree(&found);
      break;
    }
    case 6:
      if (Ensure(params[1 - k]))
        v ? ParamMoveFromList(l, params[1 - k], name)
          : ParamMoveFromListWithDefault(l, params[1 - k], name, value);
      break;
    case 7:
      v ? ParamMoveParamName(l, name, value) : ParamMoveParamValue(l, name, value, Text(2));
      break;
    case 8:
      ParamExpandEnvVar(l);
      ParamCheckInList(l, 3, "n", name, "v");
      ParamCheckAtLeastInList(l, 2, name, "f");
      break;
    case 9:
      v ? ParamNicePrint(l) : DomParamLPrint(l);
      ParamExpandParam(&constText, l);
      break;
    case 10: {
      DomParam* p = ParamCreateParam(name, value);
      DomParam* q = ParamCopy(p);
      CHECK(!p || !q ||
            (ParamIdenticalName(q, p->CharParamQual) && !strcmp(q->CharParam, p->CharParam)));
      ParamFree(&p);
      if (q && Ensure(l)) {
        ListAddElt(l, reinterpret_cast<int*>(q));
        q = nullptr;  // the list's now
      }
      ParamFree(&q);
      break;
    }
    case 11: {
      char* cursor = Text(2);
      char* w = v ? ParamExtractWordFromStr(&cursor) : ParamExtractWordFromStrWithQuote(&cursor);
      StrFree(&w);
      char word[1024];
      char* out = word;
      ParamExtractWordFromStrQuote(&cursor, &out);
      break;
    }
  }
}

void DefaultStep(bool v) {
  char* name = Text(0);
  switch (Pick(5)) {
    case 0: ParamDefSetStr(name, v ? Text(1) : nullptr); break;
    case 1: ParamDefSetInt(name, Pick(40) - 10); break;
    case 2: {
      char* s = ParamDefGetStr(name);
      CHECK(!s || *s);  // a default never has an empty value
      // Under a failing allocation the copy alone may be missing.
      CHECK(s || masked || ParamDefGetInt(name) == -1);
      StrFree(&s);
      ParamDefGetFloat(name);
      break;
    }
    case 3: v ? ParamDefPrint() : ParamDefPrintFormatted(); break;
    case 4: ParamDefFree(); break;
  }
}

void FileStep(bool v) {
  switch (Pick(10)) {
    case 0: {  // a tracked open; "r" on a missing file leaves the session
      static const char* const modes[] = {"r", "w", "a", "r+"};
      const char* mode = modes[Pick(4)];
      if (trackedCount == 48) break;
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
      break;
    }
    case 1:
      if (trackedCount) {
        FILE* f = tracked[Pick(trackedCount)];
        Untrack(f);
        FCLOSE(f);
      }
      break;
    case 2: {
      FILE* f = v ? FileExistThenOpenRead(Path(0)) : FileOpenWrite(Path(0));
      if (f) FCLOSE(f);
      break;
    }
    case 3: {
      FILE* f = v ? FileOpenReadAlternate(Path(0), Pick(2) ? dir : nullptr, 1)
                  : FileOpenWriteAlternate(Path(0), Pick(2) ? dir : nullptr, 1);
      if (f) fclose(f);
      break;
    }
    case 4: FileExist(Path(0), v ? "r" : Pick(2) ? "W" : "x"); break;
    case 5:
      if (v) {
        FileCopyFileNameToFileName(Path(0), Path(1));
      } else {
        FileCopyFileNameToFile(Path(0), devNull);
      }
      break;
    case 6: {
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
      break;
    }
    case 7: FileRemoveFile(Path(0)); break;
    case 8: {
      char* p = Path(0);
      char* a = FileRemoveExtension(v ? p : Text(0));
      char* b = FileGetDirName(v ? p : Text(1));
      char* c = FileGetFileExtension(Text(2));
      StrFree(&a);
      StrFree(&b);
      StrFree(&c);
      break;
    }
    case 9: {  // writes to a tracked handle, then reads a file back through one
      if (trackedCount) fputs("more\n", tracked[Pick(trackedCount)]);
      break;
    }
  }
}

void TempStep(bool v) {
  switch (Pick(5)) {
    case 0: {
      char* name = v ? FileCreateNameInTmpWithExtension(Pick(2) ? Text(0) : nullptr)
                     : FileCreateRandomName();
      CHECK(!name || !strncmp(name, dir, strlen(dir)));
      // Files the session makes under the name are removed by the clean-up.
      if (name && !strchr(name + strlen(dir), '/') && Pick(2)) {
        FILE* f = fopen(name, "w");
        if (f) fclose(f);
      }
      StrFree(&name);
      break;
    }
    case 1: {
      char* name = FileRandomNameNoExtension();
      CHECK(!name || strlen(name) == 8);
      StrFree(&name);
      break;
    }
    case 2: FileAddFileNameForCleanOnExit(Pick(4) ? Path(0) : nullptr); break;
    case 3:
      if (depth == 0) {  // the clean-up closes every tracked handle
        FileRemoveAllFilesInTmp();
        trackedCount = 0;
      }
      break;
    case 4: {  // the .ren file the clean-up also removes
      char ren[128];
      snprintf(ren, sizeof ren, "%skerb%d.ren", dir, SystemGetPID());
      FILE* f = fopen(ren, "w");
      if (f) fclose(f);
      break;
    }
  }
}

// The one output SetQelMsgMan or a redirection attached besides the console.
Port::Stream* AttachedLog() {
  auto* stream = dynamic_cast<Port_MsgStream*>(Port_MsgDispatcher::getDefaultMsgMan());
  std::vector<Port::Stream*> on = stream->attachedStreams();
  for (Port::Stream* s : on)
    if (s != Port::File::getCout()) return s;
  return nullptr;
}

void OutputStep(bool v) {
  switch (Pick(4)) {
    case 0:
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
      break;
    case 1:
    case 2:
      if (installed && depth < 16) {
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
      break;
    case 3:
      if (installed && depth > 0) {
        FileRestoreOldMainOutFile();
        --depth;
      }
      break;
  }
}

void MsgStep(bool v) {
  if (!installed) return;
  switch (Pick(6)) {
    case 0: v ? Qel_Msg::Disable() : Qel_Msg::Enable(); break;
    case 1: v ? Qel_Msg::DisableScreen() : Qel_Msg::EnableScreen(); break;
    case 2:
      v ? Qel_Msg::QuietDisableScreen() : Qel_Msg::QuietEnableScreen();
      CHECK(Qel_Msg::IsQuietEnableScreen() == (!v && Qel_Msg::IsQuietEnableScreen()));
      break;
    case 3: Qel_Msg::QuietStatus("quiet %s\n", Text(0)); break;
    case 4: Qel_Msg::QuietAndLogStatus("logged %d\n", Pick(100)); break;
    case 5:
      v ? Qel_Msg::WarnOnce("once %s\n", Text(0)) : Qel_Msg::WarnOnce("again %d\n", Pick(9));
      break;
  }
}

// User objects never reach a jump, so the names may be C++ strings here.
void UserObjStep(bool v) {
  static const char* const names[] = {"x", "a", "b", "ab", "aB", ""};
  int k = Pick(2);
  if (!boxes[k]) boxes[k] = new Qel_UserObjContainer;
  Qel_UserObjContainer* box = boxes[k];
  Port::StringBase<char> name(names[Pick(6)]);
  switch (Pick(5)) {
    case 0: {
      Obj* obj = new Obj(Pick(100), v);
      bool replace = Pick(2);
      Qel_UserObj* old = box->AttachObj(obj, name, replace);
      if (old) {
        CHECK(box->GetObj(name, false) == (replace ? obj : old));
        delete (replace ? old : obj);
      }
      break;
    }
    case 1: {
      Qel_UserObj* got = box->GetObj(name, v);
      if (v) {
        CHECK(!got || box->GetObj(name, false) != got);
        delete got;
      }
      break;
    }
    case 2:
      if (boxes[1 - k]) box->CopyAllUserObjFrom(boxes[1 - k]);
      break;
    case 3: box->PrintAttachedInfos(devNull, "obj "); break;
    case 4: {
      Qel_UserObjContainer copy(*box);
      if (boxes[1 - k]) *boxes[1 - k] = copy;
      break;
    }
  }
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
  switch (step % 16) {
    case 0: ListCoreStep(v); break;
    case 1: SetStep(v); break;
    case 2: SortStep(v); break;
    case 3: StringStep(v); break;
    case 4: RadixStep(v); break;
    case 5: SplitStep(v); break;
    case 6: MintStep(v); break;
    case 7: ParamStep(v); break;
    case 8: DefaultStep(v); break;
    case 9:
    case 10: FileStep(v); break;
    case 11: TempStep(v); break;
    case 12:
    case 13: OutputStep(v); break;
    case 14: step & 16 ? UserObjStep(v) : MsgStep(v); break;
    case 15:
      if (step & 16)
        EndSession();
      else
        ListCoreStep(v);
      break;
  }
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
