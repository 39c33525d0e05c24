// Named user objects: attach/replace/detach, name order, deep copies, ownership.
#include <string>
#include <utility>

#include "support/all.h"

namespace {

using Box = Qel_UserObjContainer;
int live = 0;       // TestObj instances alive
std::string shown;  // what PrintObj printed

// A tagged object; its copy adds "'" to the tag.
struct TestObj : Qel_UserObj {
  explicit TestObj(std::string t) : tag(std::move(t)) { ++live; }
  ~TestObj() override { --live; }
  Qel_UserObj* CopyUserObj() override { return new TestObj(tag + "'"); }
  void PrintObj(FILE*, const char* prefix) override { shown += prefix + tag + ";"; }
  std::string tag;
};

// Attaches to c, under each of the names, an object tagged with it.
void run(Box* c, std::initializer_list<const char*> names) {
  for (const char* name : names) c->AttachObj(new TestObj(name), name, false);
}

std::string print(const Box& c) {
  c.PrintAttachedInfos(stdout, ">");
  return std::exchange(shown, "");
}

struct UserObj : ::testing::Test {
  void TearDown() override { EXPECT_EQ(live, 0); }  // every object was released
};

TEST_F(UserObj, AttachKeepsOrReplacesDetachFreesTheInlineSlotAndNamesSortByByte) {
  Box c, sorted;
  TestObj *a = new TestObj("A"), *b = new TestObj("B"), *y = new TestObj("Y");
  EXPECT_EQ(c.AttachObj(a, "x", false), nullptr);
  EXPECT_EQ(c.AttachObj(b, "x", true), a);
  EXPECT_EQ(c.AttachObj(y, "y", false), nullptr);
  EXPECT_EQ(c.AttachObj(a, "y", false), y);        // kept in the map
  EXPECT_EQ(c.GetObj("x", true), b);               // the inline slot emptied
  EXPECT_EQ(c.AttachObj(a, "y", false), nullptr);  // inline, though "y" stands in the map
  EXPECT_EQ(c.GetObj("y", true), a);
  EXPECT_EQ(print(c), ">Y;");         // no inline object: the named ones alone
  EXPECT_EQ(c.GetObj("y", true), y);  // detached: the caller's now
  delete a, delete b, delete y;
  // Inline first, then unsigned byte order, the shorter name first.
  run(&sorted, {"x", "b", "\xE9", "ab", "aB", "a"});
  EXPECT_EQ(print(sorted), ">x;>a;>aB;>ab;>b;>\xE9;");
}

TEST_F(UserObj, CopiesAreDeepAndReleaseWhatTheyReplace) {
  Box from, to, noCopy;
  run(&from, {"i", "m"});
  from.AttachObj(new Qel_UserObj, "p", false);  // the base class gives no copy, prints nothing
  run(&to, {"t", "m"});
  to.CopyAllUserObjFrom(&from);
  EXPECT_EQ(print(to), ">i';>m';");
  EXPECT_EQ(live, 4);
  EXPECT_EQ(to.GetObj("t", false), nullptr);  // the inline entry took its name too
  EXPECT_EQ(print(from), ">i;>m;");
  Box copy(from), assigned;
  run(&assigned, {"o"});
  assigned = from;
  EXPECT_EQ(print(copy), ">i';>m';");
  assigned = static_cast<const Box&>(assigned);
  assigned.CopyAllUserObjFrom(&assigned);
  EXPECT_EQ(print(assigned), ">i''';>m''';");
  noCopy.AttachObj(new Qel_UserObj, "i", false);  // an inline object without a copy
  to.CopyAllUserObjFrom(&noCopy);
  EXPECT_EQ(print(to), ">i';>m';");
}

}  // namespace
