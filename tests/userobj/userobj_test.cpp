// Named user objects: attach/replace/detach, name order, deep copies, ownership.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "duduzu/userobj.h"

namespace {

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

using Box = Qel_UserObjContainer;

// A tagged object that, on its first print or copy, changes the container
// with act(box); act may detach and delete the object itself.
struct ActingObj : TestObj {
  ActingObj(std::string t, Box* b, void (*a)(Box&)) : TestObj(std::move(t)), box(b), act(a) {}
  void PrintObj(FILE* out, const char* prefix) override {
    TestObj::PrintObj(out, prefix);
    actOnce();
  }
  Qel_UserObj* CopyUserObj() override {
    Qel_UserObj* copy = TestObj::CopyUserObj();
    actOnce();
    return copy;
  }
  void actOnce() {
    if (auto a = std::exchange(act, nullptr)) a(*box);  // touches nothing of this afterwards
  }
  Box* box;
  void (*act)(Box&);
};

// Objects I, A, B, C under "i" (inline), "a", "b", "c"; the one named `actor` acts.
void fill(Box& c, const char* actor, void (*act)(Box&)) {
  for (const char* name : {"i", "a", "b", "c"}) {
    std::string tag(1, static_cast<char>(name[0] - 'a' + 'A'));
    c.AttachObj(std::string(name) == actor ? new ActingObj(tag, &c, act) : new TestObj(tag), name,
                false);
  }
}

std::string print(const Qel_UserObjContainer& c) {
  c.PrintAttachedInfos(stdout, ">");
  return std::exchange(shown, "");
}

struct UserObj : ::testing::Test {
  void TearDown() override { EXPECT_EQ(live, 0); }  // every object was released
};

TEST_F(UserObj, AttachKeepsOrReplacesDetachFreesTheInlineSlotAndNamesSortByByte) {
  Qel_UserObjContainer c, sorted;
  TestObj *a = new TestObj("A"), *b = new TestObj("B"), *y2 = new TestObj("Y2");
  EXPECT_EQ(c.AttachObj(a, "x", false), nullptr);
  EXPECT_EQ(c.AttachObj(b, "x", false), a);
  EXPECT_EQ(c.AttachObj(b, "x", true), a);  // a was kept by the first refusal
  c.AttachObj(new TestObj("Y"), "y", false);
  EXPECT_EQ(c.GetObj("x", true), b);
  EXPECT_EQ(c.AttachObj(y2, "y", false), nullptr);  // inline, though "y" stands in the map
  EXPECT_EQ(c.GetObj("y", true), y2);
  EXPECT_EQ(print(c), ">Y;");
  delete a, delete b, delete y2;
  // Inline first, then unsigned byte order, the shorter name first.
  for (const char* name : {"x", "b", "\xE9", "ab", "aB", "a"})
    sorted.AttachObj(new TestObj(name), name, false);
  EXPECT_EQ(print(sorted), ">x;>a;>aB;>ab;>b;>\xE9;");
}

TEST_F(UserObj, CopiesAreDeepAndReleaseWhatTheyReplace) {
  Qel_UserObjContainer from, to;
  from.AttachObj(new TestObj("F1"), "i", false);
  from.AttachObj(new TestObj("F2"), "m", false);
  from.AttachObj(new Qel_UserObj, "p", false);  // the base class gives no copy
  to.AttachObj(new TestObj("T1"), "t", false);
  to.AttachObj(new TestObj("T2"), "m", false);
  to.CopyAllUserObjFrom(nullptr);  // ignored
  to.CopyAllUserObjFrom(&from);
  EXPECT_EQ(print(to) + std::to_string(live), ">F1';>F2';4");
  EXPECT_EQ(to.GetObj("t", false), nullptr);  // the inline entry took its name too
  Qel_UserObjContainer copy(from), assigned;
  assigned.AttachObj(new TestObj("old"), "o", false);
  assigned = from;
  EXPECT_EQ(print(copy) + print(assigned), ">F1';>F2';>F1';>F2';");
  assigned = static_cast<const Qel_UserObjContainer&>(assigned);
  assigned.CopyAllUserObjFrom(&assigned);
  EXPECT_EQ(print(assigned), ">F1''';>F2''';");
}

TEST_F(UserObj, UnusedContainersMapLookupsAndObjectsWithoutCopyOrPrint) {
  Qel_UserObjContainer unused, c, from;
  EXPECT_EQ(unused.GetObj("x", false), nullptr);
  EXPECT_EQ(print(unused), "");
  c.AttachObj(new TestObj("I"), "i", false);
  EXPECT_EQ(c.GetObj("m", false), nullptr);  // no map yet
  Qel_UserObj* inlined = c.GetObj("i", false);
  EXPECT_NE(inlined, nullptr);
  EXPECT_EQ(c.GetObj("i", false), inlined);  // not detached
  TestObj* m = new TestObj("M");
  c.AttachObj(m, "m", false);
  c.AttachObj(new Qel_UserObj, "base", false);  // prints nothing
  EXPECT_EQ(c.GetObj("m", false), m);
  EXPECT_EQ(c.GetObj("m", true), m);  // detached: the caller's now
  EXPECT_EQ(c.GetObj("m", false), nullptr);
  EXPECT_EQ(c.GetObj("n", false), nullptr);
  delete m;
  Qel_UserObjContainer copy(unused);  // nothing to copy: stays unused
  c.CopyAllUserObjFrom(&unused);
  from.AttachObj(new Qel_UserObj, "i", false);  // an inline object without a copy
  c.CopyAllUserObjFrom(&from);
  delete from.GetObj("i", true);  // an emptied inline slot and no map
  EXPECT_EQ(from.GetObj("i", false), nullptr);
  c.CopyAllUserObjFrom(&from);
  EXPECT_EQ(print(c) + print(copy), ">I;");
}

// What one print shows when an object changes its container while printed,
// and what the next print shows.
TEST_F(UserObj, ObjectsThatAttachReplaceOrDetachWhilePrintedOrCopied) {
  const struct {
    const char* actor;
    void (*act)(Box&);
    std::string printed, after;
  } cases[] = {{"b", [](Box& c) { delete c.GetObj("b", true); }, ">I;>A;>B;>C;", ">I;>A;>C;"},
               {"b", [](Box& c) { delete c.GetObj("c", true); }, ">I;>A;>B;", ">I;>A;>B;"},
               {"b",
                [](Box& c) {
                  delete c.GetObj("b", true);
                  delete c.GetObj("c", true);
                },
                ">I;>A;>B;", ">I;>A;"},
               {"b",
                [](Box& c) {
                  c.AttachObj(new TestObj("A0"), "a0", false);  // before "b": printed next time
                  c.AttachObj(new TestObj("BB"), "bb", false);
                },
                ">I;>A;>B;>BB;>C;", ">I;>A;>A0;>B;>BB;>C;"},
               {"b", [](Box& c) { delete c.AttachObj(new TestObj("C2"), "c", true); },
                ">I;>A;>B;>C2;", ">I;>A;>B;>C2;"},
               {"i",
                [](Box& c) {
                  delete c.GetObj("i", true);
                  c.AttachObj(new TestObj("J"), "j", false);  // into the inline slot
                },
                ">I;>A;>B;>C;", ">J;>A;>B;>C;"}};
  for (const auto& k : cases) {
    Box c;
    fill(c, k.actor, k.act);
    EXPECT_EQ(print(c), k.printed) << k.after;
    EXPECT_EQ(print(c), k.after);
  }
  Box from, to;
  fill(from, "b", [](Box& c) { delete c.GetObj("b", true); });
  to.CopyAllUserObjFrom(&from);
  EXPECT_EQ(print(to), ">I';>A';>B';>C';");
  EXPECT_EQ(print(from), ">I;>A;>C;");
}

}  // namespace
