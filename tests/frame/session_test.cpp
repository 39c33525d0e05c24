// Session variables, the exit to the session loop, the reporting convention and
// the main-output rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "duduzu/duduzu.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

// A variable and its name.
#define NAMED(v) std::make_pair(#v, v)

TEST(Session, VariablesStartWithTheirStaticValues) {
  EXPECT_EQ(MainEVarMaxTime, 3600);
  EXPECT_EQ(MainEvarVzlMaxLoop, 7);
  for (auto [name, value] :
       {NAMED(MainEVarMorvelFF), NAMED(MainEVarSameTechno), NAMED(MainEVarVerbose),
        NAMED(MainEVarReturnStatus), NAMED(MainEVarMorvelDepth), NAMED(MainEVarMorvelHMaps),
        NAMED(MainEVarMorvelFMaps), NAMED(MainEVarMorvelCLBNumber), NAMED(MainEvarGraphicMode),
        NAMED(MainEVarGkerb), NAMED(NumberOfCallToListCreate), NAMED(NumberOfCallToListDel),
        NAMED(NumberOfCallToRealloc), NAMED(EVarMaxMem)})
    EXPECT_EQ(value, 0) << name;
  for (auto [name, value] : {NAMED(MainEVarInFile), NAMED(MainEVarOutFile)})
    EXPECT_EQ(value, nullptr) << name;
  for (auto [name, value] :
       {NAMED(QelHdpIni), NAMED(MainEVarEdifGeneratedBy), NAMED(QelHdpDir), NAMED(KERBTmpDir)})
    EXPECT_EQ(value, nullptr) << name;
}

TEST(Session, ExitToSessionStoresTheCodeZeroAs6AndJumpsSilently) {
  PortTest::Capture cap;
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(3); }));
  EXPECT_EQ(MainEVarReturnStatus, 3);
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(0); }));
  EXPECT_EQ(MainEVarReturnStatus, 6);
  EXPECT_EQ(cap.size(), 0u);
}

static void PrintInt(FILE* stream, int* e) {
  fprintf(stream, "<%d>", static_cast<int>(reinterpret_cast<intptr_t>(e)));
}

TEST(MainOutput, WritesToMainOutFileBecomeStatusReportsOthersGoToTheirStream) {
  DomList* list = ListCreate();
  for (intptr_t i = 1; i <= 3; ++i) ListAddElt(list, reinterpret_cast<int*>(i));
  FILE *s = MainEVarOutFile = tmpfile(), *t = tmpfile();
  PortTest::Capture cap;
  ListPrint(s, list, PrintInt, ", ");
  ListPrint(t, list, PrintInt, ", ");  // another stream: plain writes
  ASSERT_EQ(cap.size(), 2u);
  EXPECT_EQ(cap[0].revision, "$Revision: 1.1 $");
  EXPECT_GT(cap[0].line, 0);
  EXPECT_EQ(Reports(cap, "../s/listutil"), "2:, 2:, ");
  EXPECT_EQ(StreamText(t), "<1>, <2>, <3>");
  EXPECT_EQ(StreamText(s), "<1><2><3>");  // the callback writes; separators went to the reports
  MainEVarOutFile = nullptr;  // a null stream while MainEVarOutFile is null is the main output too
  IntPrint(nullptr, 42);
  EXPECT_EQ(Reports(cap, "../s/intutil"), "2:42");
  ListQuickDelete(&list);
}

TEST(Session, EndOfSessionReleasesAreSafeInAnyOrder) {
  ParamDefSetStr("depth", "3");
  FILE* f = FOPEN("/dev/null", "r");
  FileAddFileNameForCleanOnExit(C("never-made.tmp"));
  ListKill();  // releases the library's own lists first; ASan and LSan watch the rest
  ParamDefFree();
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(ParamDefGetStr("depth"), nullptr);
  ParamDefSetStr("depth", "4");  // the next session starts afresh
  EXPECT_EQ(Owned(ParamDefGetStr("depth")), "4");
  ParamDefFree();
  fclose(f);
}
