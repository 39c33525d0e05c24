// Preconditions whose violation has no defined outcome, and the list
// invariant, end the process with the failed condition in the builds that
// check them (Debug, sanitizers, fuzzing); Release and coverage builds compile
// the checks out and skip this test.
#include <gtest/gtest.h>

#include "../../src/frame/assert.h"  // DZ_ASSERTS_ON, as the library was built
#include "duduzu/duduzu.h"
#include "support/owned.h"

TEST(AssertDeath, AbortsWithFileLineAndCondition) {
  if (!DZ_ASSERTS_ON) GTEST_SKIP() << "checks compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static int* slots[2];
  static DomList overfull = {1, 2, slots};  // count beyond capacity
  // Each row: the violation, and a regular expression of the message on stderr.
  const std::pair<void (*)(), const char*> rows[] = {
      {[] {
         DomList* list = ListCreate();
         ListDelete(&list, nullptr);
       },
       "listcore\\.cpp:[0-9]+: DZ_ASSERT\\(freeElt\\) failed"},
      {[] { ListAddElt(&overfull, nullptr); },
       "listgrow\\.h:[0-9]+: DZ_ASSERT\\(list->count >= 0 && list->count <= list->capacity\\) "
       "failed"},
      {[] { StrCopy(nullptr); }, "strbase\\.cpp:[0-9]+: DZ_ASSERT\\(s\\) failed"},
      {[] { FileRedirectMainOutFile(C("never-opened.log")); },
       "redirect\\.cpp:[0-9]+: DZ_ASSERT\\(msgStream\\) failed"}};
  for (auto [violation, message] : rows) EXPECT_DEATH(violation(), message);
}
