// Preconditions whose violation has no defined outcome, and the list
// invariant, end the process with the failed condition in the builds that
// check them (Debug, sanitizers, fuzzing); Release and coverage builds compile
// the checks out and skip these tests.
#include <gtest/gtest.h>

#include "../../src/frame/assert.h"  // DZ_ASSERTS_ON, as the library was built
#include "duduzu/duduzu.h"

namespace {

struct Violation {
  const char* name;
  void (*call)();
  const char* message;  // a regular expression of the message on stderr
};

int* const kElt = nullptr;
int* slots[2];
DomList overfull = {1, 2, slots};  // count beyond capacity

const Violation kViolations[] = {
    {"NullFreeCallback",
     [] {
       DomList* list = ListCreate();
       ListDelete(&list, nullptr);
     },
     "listcore\\.cpp:[0-9]+: DZ_ASSERT\\(freeElt\\) failed"},
    {"CountBeyondCapacity", [] { ListAddElt(&overfull, kElt); },
     "listgrow\\.h:[0-9]+: DZ_ASSERT\\(list->count >= 0 && list->count <= list->capacity\\) "
     "failed"},
    {"NullStringCopied", [] { StrCopy(nullptr); }, "strbase\\.cpp:[0-9]+: DZ_ASSERT\\(s\\) failed"},
    {"RedirectionWithoutMessageManager",
     [] { FileRedirectMainOutFile(const_cast<char*>("never-opened.log")); },
     "redirect\\.cpp:[0-9]+: DZ_ASSERT\\(msgStream\\) failed"},
};

void PrintTo(const Violation& v, std::ostream* os) { *os << v.name; }

class AssertDeath : public testing::TestWithParam<Violation> {};

TEST_P(AssertDeath, AbortsWithFileLineAndCondition) {
  if (!DZ_ASSERTS_ON) GTEST_SKIP() << "checks compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().call(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Preconditions, AssertDeath, testing::ValuesIn(kViolations),
                         [](const testing::TestParamInfo<Violation>& info) {
                           return info.param.name;
                         });

}  // namespace
