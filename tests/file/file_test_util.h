// Helpers of the file tests.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/descriptor.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

inline std::string Reports(PortTest::Capture& cap) { return Reports(cap, "../s/fileutil"); }

// The entries of a directory, sorted, a blank between.
inline std::string Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : " ") + name;
  return all;
}

// Lets exactly `spare` more descriptors be opened; returns the limit to put back.
inline rlimit SpareDescriptors(int spare) {
  rlimit old;
  getrlimit(RLIMIT_NOFILE, &old);
  int lowest = open("/dev/null", O_RDONLY);  // the next descriptor handed out
  close(lowest);
  rlimit low = {static_cast<rlim_t>(lowest + spare), old.rlim_max};
  setrlimit(RLIMIT_NOFILE, &low);
  return old;
}

// Each test in a fresh directory, which is also the working directory, with
// the reports captured and the descriptors open at the start counted.
class FileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(chdir(dir.path.c_str()), 0); }
  TempDir dir;
  PortTest::Capture cap;
  const long fds = OpenFdCount();
};
