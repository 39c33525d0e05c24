// Allocation-failure sweep: each allocating path is run with its 1st, 2nd, ...
// allocation failing until it succeeds. A row lists, each after a "|", the
// outcomes its failures have, all of them: the state ("=" as before, "ok" as
// without a failure, "exit" for the exit to the session, which must leave the
// state as before, or the state's text), a space and the reports ("unit
// level:text" each). Inputs are large enough that the lists made inside
// operations must grow. The sweep runs with the jump and with the throwing
// exit handler of duduzu/exit.h. After each attempt what was made is released:
// the counts of live blocks and of open descriptors come back.
#include <filesystem>
#include <set>
#include <sstream>

#include "support/all.h"

namespace {

#define R(unit, text) "../s/" unit " " text "\n"
#define GROWTH R("listutil", "0:Data corruption (ListAddElt) - Memory Full")
#define LIST R("listutil", "0:Data corruption (ListCreateWithSize) - Memory Full")
#define FULL(unit, f) R(unit, "4:Memory Full (" f ")")
#define FAILS(report) "|= " report  // unchanged, with the report
#define NOLIST FAILS(LIST)          // unchanged: a list could not be made
#define NOPARAM FAILS(FULL("paramutl", "ParamCreateParam"))
#define NOMINT(f) FAILS(FULL("multint", "Function " f))
#define SILENT FAILS("")       // unchanged without a report
#define EXITS "|exit " GROWTH  // the growth exit

// Inputs of the operation and what it made. Lists a, b and owned own their
// strings, params its records; made and mints share their elements.
DomList *a, *b, *made, *owned, *params, *mints;
char *text, *tmpName;  // tmpName is random: shown by its length
unsigned int* mint;
int cells;  // of the Mint shown
DomParam* param;
DomPool* pool;
FILE *file, *out;  // out: MainEVarOutFile after the set-up of a redirection
bool msgMan;       // SetQelMsgMan was called
long result;
char buffer[1100];

const std::string kHere = std::filesystem::path(__FILE__).parent_path().string() + "/";
unsigned int mintIn[3] = {0xF0F0F0F0u, 7u, 0x80000000u};
const char kMany[] =  // 20 records, beyond the 16 a parsed list starts with
    "a b c d e f g h -o1 1 -o2 2 -o3 3 -o4 4 -o5 5 -o6 6 -o7 7 -o8 8 -o9 9 -o10 10 -o11 11 -o12 12";
const char kManyDecls[] =
    "-o1 I -o2 I -o3 I -o4 I -o5 I -o6 I -o7 I -o8 I -o9 I -o10 I -o11 I -o12 I";
#define PARSED(name, descriptors)                                                           \
  ROW(name, nullptr,                                                                        \
      NOLIST NOPARAM EXITS                                                                  \
      "|0 params:=a,=b,=c,=d,=e,=f,=g,=h,o1=1,o2=2,o3=3,o4=4,o5=5,"                         \
      "o6=6,o7=7,o8=8,o9=9,o10=10,o11=11,o12=12, " FULL("paramutl", "ParamCheckParamList"), \
      result = ParamCheckParamList(C("cmd"), C(kMany), C(descriptors), C(kManyDecls), &params))

void AddParam(const char* name, const char* value) {
  if (!params) params = ListCreateWithSize(1);
  ListAddElt(params, reinterpret_cast<int*>(ParamCreateParam(name, value)));
}
// a = k10..k49, b = k30..k69, full: each set operation's result holds 20 or
// more, beyond the 16 that result lists start with.
void SetAB() { a = StrCreateListIndexedStr("k", 10, 49), b = StrCreateListIndexedStr("k", 30, 69); }
void SetFull() { a = StrCreateListIndexedStr("k", 10, 10); }  // adding must grow it
void ThreeCells() { cells = 3; }
void OnePool() { pool = PoolInit(1, 1, 8); }
void MintList() { file = tmpfile(), ListAddElt(mints = ListCreate(), (int*)mintIn); }
void SetText() { text = StrCopy("ab"); }
void OneParam() { param = ParamCreateParam("opt", "v"); }
// A full list of one record, whose value names a variable that is set.
void FullParams() { AddParam("opt", "$HOME"), setenv("HOME", "/home/x", 1); }
void EmptyX() { AddParam("x", ""); }
void FileParams() { AddParam("ifn", "/no/a"), AddParam("ofn", "/no/b"); }
void Parsed() { ParamCheckParamList(C("run"), C(kMany), C(""), C(""), &params); }
void Default() { ParamDefSetStr("level", "5"); }
void First() { ParamDefSetStr("first", "1"); }
void TwelveDefaults() {  // a new one needs room in the index (its list has 16)
  for (char name[] = "a"; *name < 'm'; ++*name) ParamDefSetStr(name, "1");
}
void OpenOne() { KERB_FOPEN(__FILE__, "r"); }  // this file, which is there
void CleanOne() { FileAddFileNameForCleanOnExit(C("never-made")); }
void ReserveOne() { vzl_free(FileCreateNameInTmpWithExtension("v")); }  // never made
template <void (*once)()>
void Sixteen() {  // the list of open files, of names to clean or of reservations is full
  for (int i = 0; i < 16; ++i) once();
}
std::string SetUpLog() { return std::string(text) + ".set-up"; }
template <int n>
void Redirected() {  // the message manager with a log, n redirections to another
  std::string name = "duduzu-sweep-" + std::to_string(getpid()) + ".log";
  text = StrCopy((std::filesystem::temp_directory_path() / name).c_str());
  SetQelMsgMan(C(SetUpLog().c_str()), false, false);
  msgMan = true;
  for (int i = 0; i < n; ++i) FileRedirectMainOutFile(text);
  out = MainEVarOutFile;
}
const char* LargeDescriptor() {  // up to 4000 characters: beyond the check's buffer
  static std::string d = "S S S S S S S S";
  for (int i = 0; d.size() < 4000; ++i) d += " -x" + std::to_string(i) + " S";
  return d.c_str();
}

int* Copy(int* e) { return e; }  // results share the element (made)
int Compare(int* x, int* y) { return strcmp((char*)x, (char*)y); }
int Equal(int* x, int* y) { return Compare(x, y) == 0; }
void FreeParam(int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); }

// The text of what is held: the result, then " name:text" for each thing there.
std::string State() {
  std::ostringstream s;
  s << result;
  for (auto [what, list] :
       {std::pair{"a", a}, {"b", b}, {"made", made}, {"owned", owned}, {"params", params}}) {
    if (list) s << ' ' << what << ':';
    for (int i = 0; list && i < list->count; ++i) {
      auto* p = reinterpret_cast<DomParam*>(list->elements[i]);  // or a string
      s << (list == params ? std::string(p->CharParamQual) + "=" + p->CharParam : (char*)p) << ',';
    }
  }
  if (mint) s << " mint:";
  for (int i = 0; mint && i < cells; ++i) s << mint[i] << ',';
  if (text) s << " text:" << text;
  if (tmpName) s << " name:" << strlen(tmpName);
  if (param) s << " param:" << param->CharParam;
  if (pool) s << " pool";
  if (file) s << " file";
  if (msgMan) s << " out:" << (MainEVarOutFile == out ? "same " : "new ") << TypesOn();
  if (char* level = ParamDefGetStr("level")) s << " level:" << Owned(level);
  if (*buffer) s << " buffer:" << buffer;
  return s.str();
}

void Release() {
  if (msgMan) {
    while (MainEVarOutFile) FileRestoreOldMainOutFile();
    UnsetQelMsgMan();
    remove(text), remove(SetUpLog().c_str());
  }
  for (DomList** list : {&made, &mints}) ListQuickDelete(list);
  for (DomList** list : {&owned, &a, &b}) ListDelete(list, ListElemFree);
  ListDelete(&params, FreeParam);
  for (char** s : {&text, &tmpName}) StrFree(s);
  vzl_free(std::exchange(mint, nullptr));
  ParamFree(&param);
  PoolKill(&pool);
  if (file) FCLOSE(std::exchange(file, nullptr));  // tracked or not
  ParamDefFree();
  FileRemoveAllFilesInTmp();
  msgMan = false, result = cells = 0, *buffer = '\0';
}

struct Op {
  const char* name;
  void (*setup)();       // the inputs (null: none)
  void (*run)();         // the operation, under the injected failure
  const char* outcomes;  // the outcomes of its failures, each after a "|"
};

#define ROW(name, setup, outcomes, ...) Op({#name, setup, [] { __VA_ARGS__; }, outcomes})
#define TEXT(name, ...) ROW(name, nullptr, SILENT, text = __VA_ARGS__)
#define MADE(name, outcomes, ...) ROW(name, SetAB, outcomes, made = __VA_ARGS__)
#define SET(name, ...) MADE(name, NOLIST EXITS, __VA_ARGS__)
#define GROW(name, ...) ROW(name, SetFull, EXITS, __VA_ARGS__)
#define MINT(name, creator, ...) ROW(name, ThreeCells, NOMINT(creator), mint = __VA_ARGS__)
#define PARAMS(name, outcomes, ...) ROW(name, FullParams, outcomes, __VA_ARGS__)
#define VALUE(name, setup, outcomes, option, byDefault) \
  ROW(name, setup, outcomes,                            \
      result = ParamCheckParamValue(params, option, byDefault, 2, "slow", "fast"))
#define VALUE_FULL FAILS(FULL("paramutl", "ParamCheckParamValue"))
#define MISSING(param) FAILS(R("fileutil", "2:Missing -" param " parameter"))

const Op kOps[] = {
    ROW(ListCreateWithSize, nullptr, NOLIST, made = ListCreateWithSize(3)),
    GROW(ListAddElt, ListAddElt(a, (int*)C("new")); a->count--),  // not the list's to own
    MADE(ListCopy, NOLIST, ListCopy(a, Copy)),
    ROW(ListAppend, SetAB, EXITS, ListAppend(a, &b)),
    SET(ListIntersectionNoEltCr, ListIntersectionNoEltCr(a, b, Equal)),
    SET(ListUnionNoEltCr, ListUnionNoEltCr(a, b, Equal)),
    SET(ListComplement, ListComplement(a, b, Equal)),
    SET(ListInverseNoEltCr, ListInverseNoEltCr(a)),
    ROW(ListSelfSort, SetAB, "|ok " LIST, ListSelfSort(a, 0, Compare)),
    SET(ListIntersectionOfSortedList, ListIntersectionOfSortedList(a, b, Compare)),
    SET(ListComplementOfSortedList, ListComplementOfSortedList(a, b, Compare)),
    SET(ListUnionOfSortedList, ListUnionOfSortedList(a, b, Compare)),
    SET(ListUnionOfSortedListOfOne, ListUnionOfSortedList(a, nullptr, Compare)),
    ROW(PoolInit, nullptr, SILENT, pool = PoolInit(4, 1, 8)),
    ROW(PoolGetNewElt, OnePool, "|19 pool ",
        for (int i = 0; i < 20; ++i) result += PoolGetNewElt(pool) != nullptr),
    ROW(PoolReleaseElt, OnePool, SILENT, char* e[3];
        for (int i = 0; i < 3; ++i) e[i] = PoolGetNewElt(pool);
        for (int i = 0; i < 3; ++i) PoolReleaseElt(pool, e[i])),
    MINT(MintCreateInitValue, "MintCreateInitValue", MintCreateInitValue(3, 9)),
    MINT(MintCopy, "MintCopy", MintCopy(mintIn, 3)),
    MINT(MintNOT, "MintCreateNoInit", MintNOT(mintIn, 3)),
    ROW(MintFromStrDecimal, nullptr, NOMINT("MintCreateNoInit"),
        result = MintFromStr("%D123456789012345678901234567890", &mint, &cells, 0)),
    ROW(MintFromStrHexa, nullptr, NOMINT("MintCreateNoInit"),
        result = MintFromStr("%H123456789abcdef01", &mint, &cells, 0)),
    ROW(MintToStrDecimal, nullptr, NOMINT("MintCopy"), MintToStr(mintIn, 3, 0, 10, 1, buffer)),
    ROW(MintListPrint, MintList, NOMINT("MintListPrint"), MintListPrint(file, mints, 3)),
    TEXT(StrCopy, StrCopy("abc")),
    ROW(StrSafeCatPX, SetText, SILENT, StrSafeCatPX(&text, "cd")),
    TEXT(StrRemoveChar, StrRemoveChar(C("a-b-c"), '-')),
    ROW(StrDecimalToBin, nullptr, SILENT, StrDecimalToBin("12345678901234567890123", buffer)),
    TEXT(StrComposeName, StrComposeName(C("src/top.v"), "out/", "_x", "vhd", 2)),
    TEXT(StrComposeBaseName, StrComposeBaseName("dir/top.v")),
    TEXT(StrReplaceEnvVariable, (setenv("DZ_SW", "v", 1), StrReplaceEnvVariable(C("$DZ_SW/x")))),
    ROW(StrStringToList, nullptr, NOLIST SILENT EXITS,
        owned = StrStringToList("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r", ',', nullptr)),
    ROW(StrToWordList, nullptr, NOLIST SILENT EXITS, owned = StrToWordList("a \"b c\" d e f", " ")),
    ROW(StrInsertInList, SetFull, EXITS SILENT, result = StrInsertInList(a, C("x"))),
    ROW(StrListNicePrint, SetAB, SILENT, text = StrListNicePrint(a, ", ", "  ", 30)),
    ROW(StrCreateListHDLIndexStr, nullptr, NOLIST SILENT,
        owned = StrCreateListHDLIndexStr("d", 0, 2)),
    TEXT(IntToHexa, IntToHexa(255, 4)),
    TEXT(SystemGetTempPath, SystemGetTempPath()),
    ROW(SystemFWriteFRead, nullptr, SILENT, FILE* f = tmpfile();
        char item[] = "0123456789abcdefghi"; SystemFWrite(item, 20, 1, f); rewind(f);
        result = SystemFRead(buffer, 20, 1, f); fclose(f)),
    ROW(ParamCreateParam, nullptr, NOPARAM, OneParam()),
    ROW(ParamCopy, OneParam, "|0 " FULL("paramutl", "ParamCopy"), DomParam* p = param;
        param = ParamCopy(p); ParamFree(&p)),
    VALUE(ParamCheckParamValue, EmptyX, NOPARAM EXITS, "opt", "fast"),
    VALUE(ParamCheckParamValueRefused, FullParams, VALUE_FULL, "opt", nullptr),
    VALUE(ParamCheckParamValueBadDefault, FullParams, VALUE_FULL, "new", "medium"),
    PARAMS(ParamChangeParamValue, NOPARAM EXITS, ParamChangeParamValue(params, "new", "v")),
    PARAMS(ParamChangeParamValueInPlace, NOPARAM, ParamChangeParamValue(params, "OPT", "v")),
    PARAMS(ParamExpandEnvVar, NOPARAM SILENT, result = ParamExpandEnvVar(params)),
    PARAMS(ParamMoveParamName, NOPARAM, ParamMoveParamName(params, "opt", "new")),
    PARAMS(ParamMoveFromListWithDefault, NOPARAM EXITS,
           ParamMoveFromListWithDefault(params, params, "new", "d")),
    PARSED(ParamCheckParamList, "S S S S S S S S"),
    PARSED(ParamCheckParamListLargeDescriptors, LargeDescriptor()),
    ROW(ParamCheckParamListFlags, nullptr, NOLIST NOPARAM,  // a flag before another, and last
        result = ParamCheckParamList(C("run"), C("-a -b"), C(""), C(""), &params)),
    ROW(ParamTopCheckParamList, Parsed, NOLIST NOPARAM EXITS,
        result = ParamTopCheckParamList(params, C(kMany))),
    ROW(ParamDefSetStr, First, NOPARAM EXITS, Default()),
    ROW(ParamDefSetStrGrowingTheIndex, TwelveDefaults, NOPARAM EXITS, Default()),
    ROW(ParamDefSetInt, nullptr, NOPARAM NOLIST EXITS, ParamDefSetInt("level", 5)),
    ROW(ParamDefGetStr, Default, SILENT, text = ParamDefGetStr("level")),
    ROW(ParamDefGetInt, Default, "|-1 level:5 ", result = ParamDefGetInt("level")),
    ROW(KERB_FOPEN, nullptr, "|ok " LIST, file = KERB_FOPEN(__FILE__, "r")),
    ROW(FOPENGrowth, Sixteen<OpenOne>, EXITS, file = FOPEN(__FILE__, "r")),
    // A join lost for want of memory leaves the directory alone, never opened.
    ROW(FileOpenReadAlternate, nullptr,
        FAILS(R("fileutil", "4:File not found : alloc_sweep_test.cpp")),
        file = FileOpenReadAlternate("alloc_sweep_test.cpp", kHere.c_str(), 1)),
    ROW(FileRedirectMainOutFile, Redirected<0>, "|exit " LIST GROWTH,
        FileRedirectMainOutFile(text)),
    ROW(FileRedirectMainOutFileNested, Redirected<16>, EXITS, FileRedirectMainOutFile(text)),
    TEXT(FileRemoveExtension, FileRemoveExtension("a.b/c.d.e")),
    ROW(FileRandomNameNoExtension, nullptr, SILENT, tmpName = FileRandomNameNoExtension()),
    ROW(FileCreateNameInTmpWithExtension, nullptr, NOLIST SILENT,
        tmpName = FileCreateNameInTmpWithExtension("v")),
    ROW(FileAddFileNameForCleanOnExit, nullptr, NOLIST SILENT, CleanOne()),
    ROW(FileCreateNameInTmpReservedGrowth, Sixteen<ReserveOne>, EXITS SILENT,
        tmpName = FileCreateNameInTmpWithExtension("v")),
    ROW(FileRemoveAllFilesInTmp, nullptr, SILENT, FileRemoveAllFilesInTmp()),
    ROW(FileCopyInterf, FileParams, MISSING("ifn") MISSING("ofn"), result = FileCopyInterf(params)),
};

std::string Reports(const PortTest::Capture& cap) {
  std::string all;
  for (const PortTest::Report& r : cap.reports())
    all += r.unit + " " + std::to_string(r.level) + ":" + r.text;
  return all;
}

// The sweep of one operation, `throwing` with the throwing exit handler.
void Sweep(const Op& op, bool throwing) {
  std::set<std::string> want, got;  // outcomes
  std::istringstream in(op.outcomes + 1);
  for (std::string outcome; std::getline(in, outcome, '|');) want.insert(outcome);
  std::string normal, normalReports;  // of the reference run
  PortTest::QuietConsole quiet;
  for (long n = 0;; ++n) {
    ASSERT_LT(n, 200) << "no success";
    long live = PortTest::LiveBlocks(), fds = OpenFdCount();
    if (op.setup) op.setup();
    std::string before = State();
    PortTest::Capture cap;
    MainEVarReturnStatus = 0;
    long start = PortTest::AllocCount();
    PortTest::FailNthAlloc(n);
    int destroyed = 0, thrown = throwing ? ExitStatusThrown(op.run, &destroyed) : 0;
    bool exited = throwing ? thrown != 0 : ExitsToSession(op.run);
    PortTest::ResetAllocFailures();
    bool failed = PortTest::AllocCount() - start >= n;
    std::string after = State(), reports = " " + Reports(cap);
    Release();
    SCOPED_TRACE(std::string(throwing ? "throwing" : "jump") + ", allocation " + std::to_string(n));
    EXPECT_EQ(OpenFdCount(), fds);
    if (n == 0) {  // the reference run, which may leave lasting pools' blocks
      EXPECT_FALSE(exited);
      normal = after, normalReports = reports;
      continue;
    }
    EXPECT_EQ(PortTest::LiveBlocks(), live);
    if (!failed) {  // a normal run again
      EXPECT_EQ(after, normal);
      EXPECT_EQ(reports, normalReports);
      EXPECT_GT(n, 1) << "no allocation";
      break;
    }
    if (exited) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(MainEVarReturnStatus, 3);
      EXPECT_EQ(thrown, throwing ? 3 : 0) << "-1: jumped";
      EXPECT_EQ(destroyed, throwing ? 1 : 0);
    }
    std::string state = exited ? "exit" : after == before ? "=" : after == normal ? "ok" : after;
    got.insert(state + reports);
  }
  EXPECT_EQ(got, want);
}

class AllocSweep : public testing::TestWithParam<Op> {};

TEST_P(AllocSweep, EachFailureHasADocumentedOutcomeWithTheJumpAndWithTheThrowingHandler) {
  for (bool throwing : {false, true}) Sweep(GetParam(), throwing);
}

INSTANTIATE_TEST_SUITE_P(Allocating, AllocSweep, testing::ValuesIn(kOps),
                         [](const testing::TestParamInfo<Op>& info) { return info.param.name; });

}  // namespace
