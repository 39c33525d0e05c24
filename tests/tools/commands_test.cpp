// duduzu-shell's commands run as a program: what each does when the library's
// answer alone cannot tell success from failure (rm, expand, pwd), numbers
// that do not fit, and errors that name the file or word at fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tools/shell_run.h"

namespace {

// Each error line of the shell begins with this, then the script's line number and a colon.
const std::string kError = "ERROR:DuduzuShell - line ";

// symlink_status looks at the link, not its target, so a dangling link still counts as present,
// where following the link would call it absent.
bool Present(const std::string& path) {  // the entry itself, a dangling link included
  return std::filesystem::symlink_status(path).type() != std::filesystem::file_type::not_found;
}

}  // namespace

TEST(Rm, RemovesFilesAndLinksThemselvesAndSaysWhenAFileStays) {
  TempDir work;
  WriteFile(work / "file", "x");
  WriteFile(work / "target", "kept");
  // A dangling link and a link to a kept file show that rm removes the link and leaves its target.
  std::filesystem::create_symlink("nowhere", work / "dangling");
  std::filesystem::create_symlink("target", work / "link");
  // A file of /proc cannot be removed, not even by root.
  ShellRun run =
      RunShell(work, "-noecho", "rm file\nrm dangling\nrm link\nrm /proc/self/status\nrm file\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            kError + "4: rm: cannot remove /proc/self/status\n" + kError + "5: rm: no file file\n");
  EXPECT_FALSE(Present(work / "file"));
  EXPECT_FALSE(Present(work / "dangling"));
  EXPECT_FALSE(Present(work / "link"));
  EXPECT_EQ(ReadFile(work / "target"), "kept");  // not what the link pointed to
}

TEST(Expand, AFailedAllocationIsAnErrorNeverTheTextUnexpanded) {
  TempDir work;
  int failed = 0;
  // Runs whose n lies past the command's allocations succeed, and those must print the full
  // expansion.
  for (int n = 1; n <= 20; ++n) {  // every allocation of the command in turn
    ShellRun run = RunShell(work, "-noecho -failalloc " + std::to_string(n), "expand $HOME/x\n");
    if (run.status == 0) {
      EXPECT_EQ(run.out, "/home/designer/x\n") << n;
      continue;
    }
    ++failed;
    EXPECT_EQ(run.status, 1) << n;
    EXPECT_EQ(run.out, "") << n;
    // Only the last error line is held to the message; earlier lines are not checked.
    EXPECT_EQ(run.err.substr(run.err.rfind(kError)),
              kError + "1: expand: out of memory; not done\n")
        << n;
  }
  // At least one n must fail and one succeed, so the sweep both reaches the command's allocations
  // and runs past them.
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, 20);
}

TEST(Numbers, WidthsOnlyPadSizedConstantsReadAndTooLargeValuesRefused) {
  TempDir work;
  ShellRun run = RunShell(work, "-noecho",
                          "mint 12345 -width 3\nmint 255 -to 16 -width 4 -prefix\nmint 8'hFF\n"
                          "mint 4'b1010 -to 16 -prefix\nbits 'hA\nmint 4'd9\n"
                          "range x -from 3000000000 -to 3000000001\nrange x -to 2147483648\n"
                          "mint 1 -to 99999999999999999999999\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "12345\n%H00FF\n255\n%HA\nbits set in 'hA: 2 4\n");
  // 3000000000 and 2147483648 both exceed 2147483647, so each is refused rather than wrapped.
  EXPECT_EQ(run.err,
            kError +
                "6: mint: '4'd9' is not a number (give -from for plain digits of another base)\n" +
                kError + "7: range: -from 3000000000 is more than 2147483647\n" + kError +
                "8: range: -to 2147483648 is more than 2147483647\n" + kError +
                "9: mint: -to 99999999999999999999999 is more than 2147483647\n");
}

TEST(Pwd, AWorkingDirectoryTooLongToShowIsAnError) {
  TempDir work;
  // Three 200-character parts and two slashes make 602 characters; half, a slash and half again
  // make 1,205.
  const std::string part(200, 'd'), half = part + "/" + part + "/" + part;
  std::filesystem::create_directories(work / (half + "/" + half));  // over 1,200 characters
  // Each cd takes 602 characters relative to the last, so no single cd is too long; only pwd meets
  // the full path.
  ShellRun run = RunShell(work, "-noecho", "cd " + half + "\ncd " + half + "\npwd\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            kError +
                "3: pwd: the working directory cannot be read (removed, or its path is too "
                "long)\n");
}

TEST(Messages, FailuresNameTheFileAndALongOptionNameIsNamed) {
  TempDir work;
  const std::string name(300, 'o');
  ShellRun run = RunShell(
      work, "-noecho", "cat none\ncopy -ifn none -ofn b\ncopy -ifn none\nmint 3 -" + name + " 2\n");
  EXPECT_EQ(run.status, 1);
  // The library's own status lines stay among the results.
  EXPECT_EQ(run.out,
            "\nCan not Open File : none !\nCopy (none -> b) operation failed\n"
            "Missing -ofn parameter\n");
  EXPECT_EQ(run.err,
            kError + "1: cat: ended with return status 5\n" + kError +
                "1: cat: cannot open none\n" + kError + "2: copy: cannot copy none to b\n" +
                kError +
                "3: copy: no file given to -ofn\n"
                "ERROR:DuduzuRorez - Parameter name too long (300 characters, at most 254) : " +
                name + "\n" + kError +
                "4: mint: the option name 'oooooooooooooooooooo...' has 300 characters, more than "
                "254; usage: mint NUMBER [-from BASE] [-to BASE] [-width N] [-prefix]\n");
}
