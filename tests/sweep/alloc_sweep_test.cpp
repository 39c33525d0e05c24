// Allocation-failure sweep: every exported operation that allocates is run
// with its 1st, 2nd, ... allocation failing until it makes no more
// allocations than the one that fails, i.e. until it succeeds. Each failure
// must give the operation's normal result, one of its failure results or the
// unchanged state, with one of its reports; or, for a list that cannot grow,
// the Memory Full report and the exit to the session (RestartSession armed;
// in the second mode, the exception of duduzu/exit.h's throwing handler).
// Inputs are large enough that the lists made inside operations must grow.
// What was made is released after each attempt, and what the library made
// before an exit it must have released itself: the count of live blocks
// comes back to where it was (list records come from a pool, so a lost list
// would escape the leak checker), and the sanitizer build's leak checker sees
// any other memory a failing operation lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "duduzu/file.h"
#include "duduzu/intutil.h"
#include "duduzu/list.h"
#include "duduzu/listset.h"
#include "duduzu/listsort.h"
#include "duduzu/mint.h"
#include "duduzu/param.h"
#include "duduzu/pool.h"
#include "duduzu/redirect.h"
#include "duduzu/session.h"
#include "duduzu/str.h"
#include "duduzu/strlist.h"
#include "duduzu/strname.h"
#include "duduzu/system.h"
#include "duduzu_port/port_testing.h"
#include "support/owned.h"
#include "support/session_test.h"

namespace {

// Reports as "level:text" (0 fatal, 1 warning, 2 status, 4 error); the rows
// join the reports a failure may give with "|", an empty entry for none.
#define GROWTH "0:Data corruption (ListAddElt) - Memory Full\n"
#define LIST "0:Data corruption (ListCreateWithSize) - Memory Full\n"
#define PARAM "4:Memory Full (ParamCreateParam)\n"
#define MINT_NO_INIT "4:Memory Full (Function MintCreateNoInit)\n"
#define MINT_INIT "4:Memory Full (Function MintCreateInitValue)\n"
#define MINT_COPY "4:Memory Full (Function MintCopy)\n"

// Inputs of the operation and what it made. Lists a and b and owned hold heap
// strings they own; made shares its elements; params owns its records.
struct Held {
  DomList *a = nullptr, *b = nullptr, *made = nullptr, *owned = nullptr, *params = nullptr;
  char* text = nullptr;
  unsigned int* mint = nullptr;
  int cells = 0;
  DomParam* param = nullptr;
  DomPool* pool = nullptr;
  FILE* file = nullptr;
  bool msgMan = false;  // SetQelMsgMan was called
  FILE* out = nullptr;  // MainEVarOutFile before the operation
  long result = 0;
  char buffer[1100] = "";
} held;

unsigned int mintIn[3] = {0xF0F0F0F0u, 7u, 0x80000000u};

char* Key(int i) {
  char text[8];
  snprintf(text, sizeof text, "k%02d", i);
  return StrCopy(text);
}
// Keys k<from> .. k<to - 1> in a list of exactly that capacity.
DomList* Keys(int from, int to) {
  DomList* list = ListCreateWithSize(to - from);
  for (int i = from; i < to; ++i) ListAddElt(list, reinterpret_cast<int*>(Key(i)));
  return list;
}
// a = k00..k39 and b = k20..k59: every result of the set operations holds 20
// or more elements, beyond the 16 that result lists start with.
void SetAB() {
  held.a = Keys(0, 40);
  held.b = Keys(20, 60);
}
// The size of the Mints made.
void ThreeCells() { held.cells = 3; }
// A full list: adding to it must grow its array.
void SetFull() { held.a = Keys(0, 1); }

// The copy callback: the element itself, so that results share it (made).
int* Copy(int* e) { return e; }
int* CopyCx(int* e, int*) { return Copy(e); }
int Compare(int* x, int* y) {
  return strcmp(reinterpret_cast<char*>(x), reinterpret_cast<char*>(y));
}
int Equal(int* x, int* y) { return Compare(x, y) == 0; }
int EqualCx(int* x, int* y, int*) { return Equal(x, y); }
int CompareCx(int* x, int* y, int*) { return Compare(x, y); }
int* kNew = reinterpret_cast<int*>(const_cast<char*>("new"));  // an element the lists do not own

// Texts of the state: "<null>" for no list or string.
std::string Strings(DomList* list) {
  if (!list) return "<null>";
  std::string s = std::to_string(list->count) + ":";
  for (int i = 0; i < list->count; ++i)
    s += std::string(reinterpret_cast<char*>(list->elements[i])) + ",";
  return s;
}
std::string Params(DomList* list) {
  if (!list) return "<null>";
  std::string s;
  for (int i = 0; i < list->count; ++i) {
    auto* p = reinterpret_cast<DomParam*>(list->elements[i]);
    s += std::string(p->CharParamQual) + "=" + p->CharParam + ";";
  }
  return s;
}
std::string Text(const char* t) { return t ? t : "<null>"; }
std::string Mint() {
  if (!held.mint) return "<null>";
  std::string s;
  for (int i = 0; i < held.cells; ++i) s += std::to_string(held.mint[i]) + ",";
  return s;
}
std::string Result() { return std::to_string(held.result); }
std::string Buffer() { return held.buffer; }

void Release() {
  if (held.msgMan) {
    while (MainEVarOutFile) FileRestoreOldMainOutFile();
    UnsetQelMsgMan();
    held.msgMan = false;
  }
  ListQuickDelete(&held.made);
  for (DomList** list : {&held.owned, &held.a, &held.b}) ListDelete(list, ListElemFree);
  ListDelete(&held.params, [](int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); });
  if (held.text && held.msgMan) remove(held.text);
  StrFree(&held.text);
  vzl_free(held.mint);
  held.mint = nullptr;
  ParamFree(&held.param);
  PoolKill(&held.pool);
  if (held.file) FCLOSE(held.file);  // tracked or not
  held.file = nullptr;
  ParamDefFree();
  FileRemoveAllFilesInTmp();
  held.result = held.cells = 0;
  held.buffer[0] = '\0';
}

struct Op {
  const char* name;
  void (*setup)();             // the inputs (null: none)
  void (*run)();               // the operation, under the injected failure
  std::string (*show)();       // the state that tells its result
  const char* failed = "";     // failure results besides the unchanged state, "|" between
  const char* reports = "";    // the reports a failure may give, "|" between ("" none)
  const char* exits = GROWTH;  // the reports before an exit to the session, "|" between
};

const char* const kReadable = DUDUZU_SWEEP_SOURCE;  // a file that is there

// The message manager and n redirections to one log file.
void Redirected(int n) {
  static char log[256];
  const char* dir = getenv("TMPDIR");
  snprintf(log, sizeof log, "%s/duduzu-sweep-%d.log", dir && *dir ? dir : "/tmp", getpid());
  SetQelMsgMan(nullptr, false, false);
  held.msgMan = true;
  for (int i = 0; i < n; ++i) FileRedirectMainOutFile(log);
  held.out = MainEVarOutFile;
  held.text = StrCopy(log);
}
// A full clean-up list of names that are never made.
void FullCleanList() {
  for (int i = 0; i < 16; ++i) FileAddFileNameForCleanOnExit(C("never-made"));
}
// Full clean-up and reservation lists: 16 temporary names, never made.
void FullReservationList() {
  for (int i = 0; i < 16; ++i) vzl_free(FileCreateNameInTmpWithExtension("v"));
}
std::string NewOut() { return MainEVarOutFile == held.out ? "same" : "new"; }

// Twelve defaults: a new one needs room in the table's index (its list has
// room for 16).
void TwelveDefaults() {
  for (int i = 0; i < 12; ++i) {
    char* key = Key(i);
    ParamDefSetStr(key, "1");
    StrFree(&key);
  }
}

// Params with 20 records, beyond the 16 a parsed list starts with, their
// options' declarations, and the list they give.
const char kManyParams[] =
    "a b c d e f g h -o1 1 -o2 2 -o3 3 -o4 4 -o5 5 -o6 6 -o7 7 -o8 8 -o9 9 -o10 10 -o11 11 -o12 12";
const char kManyDecls[] =
    "-o1 I -o2 I -o3 I -o4 I -o5 I -o6 I -o7 I -o8 I -o9 I -o10 I -o11 I -o12 I";
#define MANY_PARAMS                                                                     \
  "=a;=b;=c;=d;=e;=f;=g;=h;o1=1;o2=2;o3=3;o4=4;o5=5;o6=6;o7=7;o8=8;o9=9;o10=10;o11=11;" \
  "o12=12;"
// The positional declarations for kManyParams and further options up to 4000
// characters: too large for the check's own buffer.
const char* LargeDescriptor() {
  static std::string d = "S S S S S S S S";
  for (int i = 0; d.size() < 4000; ++i) d += " -x" + std::to_string(i) + " S";
  return d.c_str();
}
DomList* ManyParams() {
  DomList* list = nullptr;
  ParamCheckParamList(C("run"), C(kManyParams), C(""), C(""), &list);
  return list;
}
// A full parameter list of one record.
void SetFullParams() {
  held.params = ListCreateWithSize(1);
  ListAddElt(held.params, reinterpret_cast<int*>(ParamCreateParam("opt", "$HOME")));
}

const Op kOps[] = {
    // List core.
    {"ListCreate", nullptr, [] { held.made = ListCreate(); }, [] { return Strings(held.made); },
     "<null>", LIST},
    {"ListCreateWithSize", nullptr, [] { held.made = ListCreateWithSize(3); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListAddElt", SetFull,
     [] {
       ListAddElt(held.a, kNew);
       held.a->count--;
     },
     [] { return Strings(held.a); }},
    {"ListSetRealloc", SetFull,
     [] {
       ListSetRealloc(held.a, kNew, 40);
       held.a->count = 1;
     },
     [] { return Strings(held.a); }},
    {"ListInsertInList", SetFull,
     [] {
       held.result = ListInsertInList(held.a, kNew, 1);
       ListDelShift(held.a, 1);
     },
     Result},
    {"ListCopy", SetAB, [] { held.made = ListCopy(held.a, Copy); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListContextualCopy", SetAB, [] { held.made = ListContextualCopy(held.a, CopyCx, nullptr); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListCopyNoEltCr", SetAB, [] { held.made = ListCopyNoEltCr(held.a); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListAppend", SetAB, [] { ListAppend(held.a, &held.b); },
     [] { return Strings(held.a) + Strings(held.b); }},
    {"ListAdd", SetAB,
     [] {
       ListAdd(held.a, held.b, Copy);
       held.a->count = 40;
     },
     [] { return Strings(held.a); }},
    {"ListAddNoEltCr", SetAB,
     [] {
       ListAddNoEltCr(held.a, held.b);
       held.a->count = 40;
     },
     [] { return Strings(held.a); }},
    // Set operations.
    {"ListAddEltNoDupl", SetFull,
     [] {
       ListAddEltNoDupl(held.a, kNew, Equal);
       held.a->count--;
     },
     [] { return Strings(held.a); }},
    {"ListIntersectionNoEltCr", SetAB,
     [] { held.made = ListIntersectionNoEltCr(held.a, held.b, Equal); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListContextualIntersectionNoEltCr", SetAB,
     [] { held.made = ListContextualIntersectionNoEltCr(held.a, held.b, EqualCx, nullptr); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListContextualIntersectionWithEltCr", SetAB,
     [] {
       held.made = ListContextualIntersectionWithEltCr(held.a, held.b, EqualCx, CopyCx, nullptr);
     },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListUnionNoEltCr", SetAB, [] { held.made = ListUnionNoEltCr(held.a, held.b, Equal); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListContextualUnionNoEltCr", SetAB,
     [] { held.made = ListContextualUnionNoEltCr(held.a, held.b, EqualCx, nullptr); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListUnion", SetAB, [] { held.made = ListUnion(held.a, held.b, Equal, Copy); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListUnionNoEltCrNoLCr",
     [] {
       SetAB();
       held.made = ListCopyNoEltCr(held.b);
     },
     [] { ListUnionNoEltCrNoLCr(&held.made, held.a, Equal); }, [] { return Strings(held.made); }},
    {"ListComplement", SetAB, [] { held.made = ListComplement(held.a, held.b, Equal); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListContextualComplement", SetAB,
     [] { held.made = ListContextualComplement(held.a, held.b, EqualCx, nullptr); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListInverseNoEltCr", SetAB, [] { held.made = ListInverseNoEltCr(held.a); },
     [] { return Strings(held.made); }, "<null>", LIST},
    // Sorted lists.
    {"ListSort", SetAB, [] { held.made = ListSort(held.b, 0, Compare, Copy); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListSelfSort", SetAB, [] { ListSelfSort(held.a, 0, Compare); },
     [] { return Strings(held.a); }, "", "|" LIST},
    {"ListContextualSelfSort", SetAB, [] { ListContextualSelfSort(held.a, 0, CompareCx, nullptr); },
     [] { return Strings(held.a); }, "", "|" LIST},
    {"ListInsertInSortedList", SetFull,
     [] {
       held.result = ListInsertInSortedList(held.a, kNew, Compare, 1);
       held.a->count--;
     },
     Result},
    {"ListContextualInsertInSortedList", SetFull,
     [] {
       held.result = ListContextualInsertInSortedList(held.a, kNew, CompareCx, 1, nullptr);
       held.a->count--;
     },
     Result},
    {"ListAddEltInSLNoDupl", SetFull,
     [] {
       ListAddEltInSLNoDupl(held.a, kNew, Compare, 1);
       held.a->count--;
     },
     [] { return Strings(held.a); }},
    {"ListIntersectionOfSortedList", SetAB,
     [] { held.made = ListIntersectionOfSortedList(held.a, held.b, Compare); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListComplementOfSortedList", SetAB,
     [] { held.made = ListComplementOfSortedList(held.a, held.b, Compare); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListUnionOfSortedList", SetAB,
     [] { held.made = ListUnionOfSortedList(held.a, held.b, Compare); },
     [] { return Strings(held.made); }, "<null>", LIST},
    {"ListUnionOfSortedListOfOne", SetAB,
     [] { held.made = ListUnionOfSortedList(held.a, nullptr, Compare); },
     [] { return Strings(held.made); }, "<null>", LIST},
    // Pool.
    {"PoolInit", nullptr, [] { held.pool = PoolInit(4, 1, 8); },
     [] { return std::string(held.pool ? "pool" : "<null>"); }, "<null>"},
    {"PoolGetNewElt", [] { held.pool = PoolInit(1, 1, 8); },
     [] {
       for (int i = 0; i < 20; ++i) held.result += PoolGetNewElt(held.pool) != nullptr;
     },
     Result, "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19"},
    {"PoolReleaseElt", [] { held.pool = PoolInit(1, 1, 8); },
     [] {
       char* elt[3];
       for (char*& e : elt) e = PoolGetNewElt(held.pool);
       for (char* e : elt) PoolReleaseElt(held.pool, e);
     },
     [] { return std::string(); }},
    // Mints.
    {"MintCreateNoInit", nullptr,
     [] {
       held.mint = MintCreateNoInit(3);
       held.cells = 0;
     },
     Mint, "<null>", MINT_NO_INIT},
    {"MintCreateInitValue", ThreeCells, [] { held.mint = MintCreateInitValue(3, 9); }, Mint,
     "<null>", MINT_INIT},
    {"MintCreateInit0", ThreeCells, [] { held.mint = MintCreateInit0(3); }, Mint, "<null>",
     MINT_INIT},
    {"MintCopy", ThreeCells, [] { held.mint = MintCopy(mintIn, 3); }, Mint, "<null>", MINT_COPY},
    {"MintNOT", ThreeCells, [] { held.mint = MintNOT(mintIn, 3); }, Mint, "<null>", MINT_NO_INIT},
    {"MintAND", ThreeCells, [] { held.mint = MintAND(mintIn, mintIn, 3); }, Mint, "<null>",
     MINT_NO_INIT},
    {"MintOR", ThreeCells, [] { held.mint = MintOR(mintIn, mintIn, 3); }, Mint, "<null>",
     MINT_NO_INIT},
    {"MintXNOR", ThreeCells, [] { held.mint = MintXNOR(mintIn, mintIn, 3); }, Mint, "<null>",
     MINT_NO_INIT},
    {"MintFromStrDecimal", nullptr,
     [] {
       held.result = MintFromStr("%D123456789012345678901234567890", &held.mint, &held.cells, 0);
     },
     [] { return Result() + Mint(); }, "0<null>", MINT_NO_INIT},
    {"MintFromStrHexa", nullptr,
     [] { held.result = MintFromStr("%H123456789abcdef01", &held.mint, &held.cells, 0); },
     [] { return Result() + Mint(); }, "0<null>", MINT_NO_INIT},
    {"MintToStrDecimal", nullptr, [] { MintToStr(mintIn, 3, 0, 10, 1, held.buffer); }, Buffer, "",
     MINT_COPY},
    {"MintListPrint",
     [] {
       held.made = ListCreate();
       ListAddElt(held.made, reinterpret_cast<int*>(mintIn));
     },
     [] { MintListPrint(stdout, held.made, 3); }, [] { return std::string(); }, "",
     "4:Memory Full (Function MintListPrint)\n"},
    // Strings.
    {"StrCopy", nullptr, [] { held.text = StrCopy("abc"); }, [] { return Text(held.text); },
     "<null>"},
    {"StrSafeCatPX", [] { held.text = StrCopy("ab"); }, [] { StrSafeCatPX(&held.text, "cd"); },
     [] { return Text(held.text); }},
    {"StrRemoveChar", nullptr, [] { held.text = StrRemoveChar(C("a-b-c"), '-'); },
     [] { return Text(held.text); }, "<null>"},
    {"StrRemoveCharInFront", nullptr, [] { held.text = StrRemoveCharInFront(C("--ab"), '-'); },
     [] { return Text(held.text); }, "<null>"},
    {"StrDecimalToBin", nullptr, [] { StrDecimalToBin("12345678901234567890123", held.buffer); },
     Buffer},
    {"StrComposeName", nullptr,
     [] { held.text = StrComposeName(C("src/top.v"), "out/", "_x", "vhd", 2); },
     [] { return Text(held.text); }, "<null>"},
    {"StrComposeBaseName", nullptr, [] { held.text = StrComposeBaseName("dir/top.v"); },
     [] { return Text(held.text); }, "<null>"},
    {"StrReplaceEnvVariable", [] { setenv("DZ_SWEEP", "value", 1); },
     [] { held.text = StrReplaceEnvVariable(C("$DZ_SWEEP/x")); }, [] { return Text(held.text); },
     "<null>"},
    {"StrStringToList", nullptr,
     [] { held.owned = StrStringToList("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r", ',', nullptr); },
     [] { return Strings(held.owned); }, "<null>", "|" LIST},
    {"StrToTokenList", nullptr, [] { held.owned = StrToTokenList("a b c d e f g", " "); },
     [] { return Strings(held.owned); }, "<null>", "|" LIST},
    {"StrToWordList", nullptr, [] { held.owned = StrToWordList("a \"b c\" d e f g", " "); },
     [] { return Strings(held.owned); }, "<null>", "|" LIST},
    {"StrInsertInList", SetFull, [] { held.result = StrInsertInList(held.a, C("x")); },
     [] { return Result() + Strings(held.a); }},
    {"StrListNicePrint", SetAB, [] { held.text = StrListNicePrint(held.a, ", ", "  ", 30); },
     [] { return Text(held.text); }, "<null>"},
    {"StrAppendIndexToStr", nullptr, [] { held.text = StrAppendIndexToStr("bus", 12); },
     [] { return Text(held.text); }, "<null>"},
    {"StrAppendIndexToStrLong", nullptr, [] { held.text = StrAppendIndexToStr("bus", 12L); },
     [] { return Text(held.text); }, "<null>"},
    {"StrCatIndexToStrPX", [] { held.text = StrCopy("bus"); },
     [] { StrCatIndexToStrPX(&held.text, 7); }, [] { return Text(held.text); }},
    {"StrCreateListIndexedStr", nullptr, [] { held.owned = StrCreateListIndexedStr("d", 0, 2); },
     [] { return Strings(held.owned); }, "<null>", "|" LIST},
    {"StrCreateListHDLIndexStr", nullptr, [] { held.owned = StrCreateListHDLIndexStr("d", 0, 2); },
     [] { return Strings(held.owned); }, "<null>", "|" LIST},
    // Integers and system services.
    {"IntToHexa", nullptr, [] { held.text = IntToHexa(255, 4); }, [] { return Text(held.text); },
     "<null>"},
    {"IntToStr", nullptr, [] { held.text = IntToStr(-12); }, [] { return Text(held.text); },
     "<null>"},
    {"SystemGetTempPath", nullptr, [] { held.text = SystemGetTempPath(); },
     [] { return Text(held.text); }, "<null>"},
    {"SystemFWriteFRead", nullptr,
     [] {
       FILE* f = tmpfile();
       char item[20] = "0123456789abcdefghi";
       SystemFWrite(item, 20, 1, f);
       rewind(f);
       held.result = SystemFRead(held.buffer, 20, 1, f);
       fclose(f);
     },
     [] { return Result() + Buffer(); }, "0"},
    // Parameters.
    {"ParamCreateParam", nullptr, [] { held.param = ParamCreateParam("opt", "v"); },
     [] { return std::string(held.param ? held.param->CharParam : "<null>"); }, "<null>", PARAM},
    {"ParamCopy", [] { held.param = ParamCreateParam("opt", "v"); },
     [] {
       DomParam* p = held.param;
       held.param = ParamCopy(p);
       ParamFree(&p);
     },
     [] { return std::string(held.param ? held.param->CharParam : "<null>"); }, "<null>",
     "4:Memory Full (ParamCopy)\n"},
    {"ParamFindNamedParam", SetFullParams,
     [] { held.text = ParamFindNamedParam(held.params, "OPT"); }, [] { return Text(held.text); },
     "<null>"},
    {"ParamCheckParamValue",
     [] {
       held.params = ListCreateWithSize(1);
       ListAddElt(held.params, reinterpret_cast<int*>(ParamCreateParam("x", "")));
     },
     [] { held.result = ParamCheckParamValue(held.params, "opt", "fast", 2, "slow", "fast"); },
     [] { return Result() + Params(held.params); }, "0x=;", PARAM},
    {"ParamCheckParamValueRefused", SetFullParams,
     [] { held.result = ParamCheckParamValue(held.params, "opt", nullptr, 2, "slow", "fast"); },
     Result, "", "4:Memory Full (ParamCheckParamValue)\n"},
    {"ParamCheckParamValueBadDefault", SetFullParams,
     [] { held.result = ParamCheckParamValue(held.params, "new", "medium", 2, "slow", "fast"); },
     Result, "", "4:Memory Full (ParamCheckParamValue)\n"},
    {"ParamChangeParamValue", SetFullParams, [] { ParamChangeParamValue(held.params, "new", "v"); },
     [] { return Params(held.params); }, "", PARAM},
    {"ParamChangeParamValueInPlace", SetFullParams,
     [] { ParamChangeParamValue(held.params, "OPT", "v"); }, [] { return Params(held.params); }, "",
     PARAM},
    {"ParamExpandEnvVar",
     [] {
       SetFullParams();
       setenv("HOME", "/home/x", 1);
     },
     [] { held.result = ParamExpandEnvVar(held.params); },
     [] { return Result() + Params(held.params); }, "0opt=$HOME;", PARAM},
    {"ParamMoveParamName", SetFullParams, [] { ParamMoveParamName(held.params, "opt", "new"); },
     [] { return Params(held.params); }, "", PARAM},
    {"ParamMoveParamValue", SetFullParams,
     [] { ParamMoveParamValue(held.params, "opt", "$home", "v"); },
     [] { return Params(held.params); }, "", PARAM},
    {"ParamMoveFromList",
     [] {
       SetFullParams();
       held.b = ListCreateWithSize(1);  // a parameter list too: its records go with vzl_free
       ListAddElt(held.b, reinterpret_cast<int*>(ParamCreateParam("x", "1")));
     },
     [] { ParamMoveFromList(held.params, held.b, "opt"); }, [] { return Params(held.b); }, "",
     PARAM},
    {"ParamMoveFromListWithDefault", SetFullParams,
     [] { ParamMoveFromListWithDefault(held.params, held.params, "new", "d"); },
     [] { return Params(held.params); }, "", PARAM},
    {"ParamExtractWordFromStr", nullptr,
     [] {
       char* cursor = C("  \"a b\" c");
       held.text = ParamExtractWordFromStr(&cursor);
     },
     [] { return Text(held.text); }, "<null>"},
    {"ParamExtractWordFromStrWithQuote", nullptr,
     [] {
       char* cursor = C("  \"a b\" c");
       held.text = ParamExtractWordFromStrWithQuote(&cursor);
     },
     [] { return Text(held.text); }, "<null>"},
    {"ParamCheckParamList", nullptr,
     [] {
       held.result = ParamCheckParamList(C("cmd"), C(kManyParams), C("S S S S S S S S"),
                                         C(kManyDecls), &held.params);
     },
     [] { return Result() + Params(held.params); }, "0<null>|0" MANY_PARAMS,
     LIST "|" PARAM "|4:Memory Full (ParamCheckParamList)\n"},
    {"ParamCheckParamListLargeDescriptors", nullptr,
     [] {
       held.result = ParamCheckParamList(C("cmd"), C(kManyParams), C(LargeDescriptor()),
                                         C(kManyDecls), &held.params);
     },
     [] { return Result() + Params(held.params); }, "0<null>|0" MANY_PARAMS,
     LIST "|" PARAM "|4:Memory Full (ParamCheckParamList)\n"},
    {"ParamTopCheckParamList", [] { held.params = ManyParams(); },
     [] { held.result = ParamTopCheckParamList(held.params, C(kManyParams)); }, Result, "0",
     LIST "|" PARAM},
    {"ParamDefSetStr", [] { ParamDefSetStr("first", "1"); }, [] { ParamDefSetStr("level", "5"); },
     [] { return Owned(ParamDefGetStr("level")); }, "<null>", PARAM},
    {"ParamDefSetStrGrowingTheIndex", TwelveDefaults, [] { ParamDefSetStr("level", "5"); },
     [] { return Owned(ParamDefGetStr("level")); }, "<null>", PARAM},
    {"ParamDefSetInt", nullptr, [] { ParamDefSetInt("level", 5); },
     [] { return std::to_string(ParamDefGetInt("level")); }, "-1", LIST "|" PARAM},
    {"ParamDefGetStr", [] { ParamDefSetStr("level", "5"); },
     [] { held.text = ParamDefGetStr("level"); }, [] { return Text(held.text); }, "<null>"},
    {"ParamDefGetInt", [] { ParamDefSetStr("level", "5"); },
     [] { held.result = ParamDefGetInt("level"); }, Result, "-1"},
    {"ParamDefGetFloat", [] { ParamDefSetStr("level", "5"); },
     [] { held.result = static_cast<long>(ParamDefGetFloat("level")); }, Result, "-1"},
    // Files.
    {"KERB_FOPEN", nullptr, [] { held.file = KERB_FOPEN(kReadable, "r"); },
     [] { return std::string(held.file ? "open" : "<null>"); }, "", "|" LIST},
    {"FOPEN", nullptr, [] { held.file = FOPEN(kReadable, "r"); },
     [] { return std::string(held.file ? "open" : "<null>"); }, "", "|" LIST},
    {"FileOpenReadAlternate", nullptr,
     [] { held.result = FileOpenReadAlternate("no-such-file", "/nowhere/", 1) != nullptr; }, Result,
     "", "4:File not found : no-such-file\n"},
    {"FileOpenWriteAlternate", nullptr,
     [] { held.result = FileOpenWriteAlternate("/nowhere/x", "/nowhere/", 1) != nullptr; }, Result,
     "", "4:File not found : /nowhere/x\n"},
    {"FOPENGrowth",
     [] {
       for (int i = 0; i < 16; ++i) KERB_FOPEN(kReadable, "r");  // the open-file list is full
     },
     [] { held.file = FOPEN(kReadable, "r"); },
     [] { return std::string(held.file ? "open" : "<null>"); }},
    {"FileRedirectMainOutFile", [] { Redirected(0); }, [] { FileRedirectMainOutFile(held.text); },
     NewOut, "", "", GROWTH "|" LIST GROWTH},
    {"FileRedirectMainOutFileNested", [] { Redirected(16); },
     [] { FileRedirectMainOutFile(held.text); }, NewOut},
    {"FileRemoveExtension", nullptr, [] { held.text = FileRemoveExtension("a.b/c.d.e"); },
     [] { return Text(held.text); }, "<null>"},
    {"FileGetDirName", nullptr, [] { held.text = FileGetDirName(C("a/b/c.v")); },
     [] { return Text(held.text); }, "<null>"},
    {"FileGetFileExtension", nullptr, [] { held.text = FileGetFileExtension(C("a.v")); },
     [] { return Text(held.text); }, "<null>"},
    {"FileRandomNameNoExtension", nullptr, [] { held.text = FileRandomNameNoExtension(); },
     [] { return std::to_string(held.text ? strlen(held.text) : 0); }, "0"},
    {"FileCreateNameInTmpWithExtension", nullptr,
     [] { held.text = FileCreateNameInTmpWithExtension("v"); },
     [] { return std::to_string(held.text ? strlen(held.text) : 0); }, "0", "|" LIST},
    {"FileCreateRandomName", nullptr, [] { held.text = FileCreateRandomName(); },
     [] { return std::to_string(held.text ? strlen(held.text) : 0); }, "0", "|" LIST},
    {"FileAddFileNameForCleanOnExit", nullptr,
     [] { FileAddFileNameForCleanOnExit(C("never-made")); }, [] { return std::string(); }, "",
     "|" LIST},
    {"FileCreateNameInTmpGrowth", FullCleanList,
     [] { held.text = FileCreateNameInTmpWithExtension("v"); },
     [] { return std::to_string(held.text ? strlen(held.text) : 0); }, "0", "|" LIST},
    {"FileCreateNameInTmpReservedGrowth", FullReservationList,
     [] { held.text = FileCreateNameInTmpWithExtension("v"); },
     [] { return std::to_string(held.text ? strlen(held.text) : 0); }, "0"},
    {"FileAddFileNameForCleanOnExitGrowth", FullCleanList,
     [] { FileAddFileNameForCleanOnExit(C("never-made")); }, [] { return std::string(); }},
    {"FileRemoveAllFilesInTmp", nullptr, [] { FileRemoveAllFilesInTmp(); },
     [] { return std::string(); }},
    {"FileCopyInterf",
     [] {
       held.params = ListCreate();
       ListAddElt(held.params, reinterpret_cast<int*>(ParamCreateParam("ifn", "/nowhere/a")));
       ListAddElt(held.params, reinterpret_cast<int*>(ParamCreateParam("ofn", "/nowhere/b")));
     },
     [] { held.result = FileCopyInterf(held.params); }, Result, "",
     "2:Missing -ifn parameter\n|2:Missing -ofn parameter\n"},
};

// One of the texts of `options` ("|" between).
bool OneOf(const std::string& text, const std::string& options) {
  size_t start = 0;
  for (size_t bar; (bar = options.find('|', start)) != std::string::npos; start = bar + 1)
    if (text == options.substr(start, bar - start)) return true;
  return text == options.substr(start);
}

std::string Reports(const PortTest::Capture& cap) {
  std::string all;
  for (const PortTest::Report& r : cap.reports()) all += std::to_string(r.level) + ":" + r.text;
  return all;
}

void PrintTo(const Op& op, std::ostream* os) { *os << op.name; }

class AllocSweep : public testing::TestWithParam<Op> {};

// The sweep of one operation. `throwing`: with the throwing exit handler of
// duduzu/exit.h, under which every exit must arrive as the exception with the
// same status, having destroyed the object held in the frame between, and
// leave the same state as the jump.
void Sweep(const Op& op, bool throwing) {
  std::string normal, normalReports;
  long n = 0;
  for (;; ++n) {
    ASSERT_LT(n, 200) << "no success";
    long live = PortTest::LiveBlocks();
    if (op.setup) op.setup();
    std::string before = op.show();
    PortTest::Capture cap;
    MainEVarReturnStatus = 0;
    long start = PortTest::AllocCount();
    PortTest::FailNthAlloc(n);
    int destroyed = 0, thrown = throwing ? ExitStatusThrown(op.run, &destroyed) : 0;
    bool exited = throwing ? thrown != 0 : ExitsToSession(op.run);
    PortTest::ResetAllocFailures();
    bool failed = n > 0 && PortTest::AllocCount() - start >= n;
    std::string after = exited ? "" : op.show(), reports = Reports(cap);
    Release();
    // Whatever the operation made is released or was released by it (the
    // first run may leave the blocks of lasting pools, such as list records').
    if (n == 0) {  // the reference run, without failure
      EXPECT_FALSE(exited);
      normal = after;
      normalReports = reports;
      continue;
    }
    EXPECT_EQ(PortTest::LiveBlocks(), live) << op.name << ", allocation " << n;
    if (!failed) {
      EXPECT_FALSE(exited);
      EXPECT_EQ(after, normal) << op.name << " without a failure";
      EXPECT_EQ(reports, normalReports);
      break;
    }
    SCOPED_TRACE(std::string(op.name) + ", allocation " + std::to_string(n) + " failed");
    if (exited) {
      EXPECT_TRUE(OneOf(reports, op.exits)) << reports;
      EXPECT_EQ(MainEVarReturnStatus, 3);
      if (throwing) {
        EXPECT_EQ(thrown, 3) << "-1: jumped";
        EXPECT_EQ(destroyed, 1);
      }
      continue;
    }
    EXPECT_TRUE(after == normal || after == before || OneOf(after, op.failed)) << after;
    EXPECT_TRUE(reports == normalReports || OneOf(reports, op.reports)) << reports;
  }
  EXPECT_GT(n, 1) << op.name << " makes no allocation";
  testing::Test::RecordProperty("failed_allocations", std::to_string(n - 1));
}

TEST_P(AllocSweep, EachFailureGivesADocumentedResultUntilTheOperationSucceeds) {
  Sweep(GetParam(), false);
}

TEST_P(AllocSweep, WithTheThrowingHandlerEachExitArrivesAsTheException) { Sweep(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Allocating, AllocSweep, testing::ValuesIn(kOps),
                         [](const testing::TestParamInfo<Op>& info) { return info.param.name; });

}  // namespace
