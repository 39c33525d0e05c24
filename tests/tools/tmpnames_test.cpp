// duduzu-shell's temporary names: reserved against other sessions, and never
// made in the current directory for want of a temporary one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tools/shell_run.h"

// At clock 12340 the names are p006j000, p006j001... and the .ren file kerb235.ren.
TEST(TmpNames, AStemReservedByAnotherSessionIsPassedOverAndLeftAlone) {
  TempDir work;
  WriteFile(work / ".p006j000.reserved", "");  // another session's, at work or crashed
  ShellRun run = RunShell(work, "-noecho", "tmpname -ext v\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, work / "p006j001.v\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(Exists(work / ".p006j000.reserved"));
  EXPECT_FALSE(Exists(work / ".p006j001.reserved"));  // the session's own, removed at its end
}

TEST(TmpNames, ATmpdirTooLongForTheToolIsRefusedAtStart) {
  TempDir base;
  std::string deep = base.path;
  while (deep.size() < 1100) {
    deep += std::string(200, 'd') + "/";
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  setenv("TMPDIR", deep.c_str(), 1);
  TempDir work;  // in the deep directory: the tool's TMPDIR and working directory
  saved.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", saved.c_str(), 1);
  ASSERT_FALSE(work.path.empty());
  WriteFile(work / "kerb235.ren", "not the session's");
  ShellRun run = RunShell(work, "-noecho", "tmpname -ext v\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "duduzu-shell: no usable temporary directory ($TMPDIR is too long); refused\n");
  EXPECT_TRUE(Exists(work / "kerb235.ren"));
  EXPECT_FALSE(Exists(work / "p006j000.v"));
}
