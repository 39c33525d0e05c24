// Shared test support: the reports a capture holds, as one comparable text, what
// a printer writes to the main output, and a source of reports of the tests' own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "duduzu/session.h"
#include "duduzu_port/port_testing.h"

// The reports since the last call as "level:text" (0 fatal, 1 warning, 2 status,
// 4 error), each checked to come from `unit` of the library's module; the
// capture is emptied for the next check.
inline std::string Reports(PortTest::Capture& cap, const std::string& unit) {
  std::string s;
  for (size_t i = 0; i < cap.size(); ++i) {
    EXPECT_EQ(cap[i].unit, unit) << cap[i].text;
    EXPECT_EQ(cap[i].module, "DuduzuRorez") << cap[i].text;
    s += std::to_string(static_cast<int>(cap[i].level)) + ":" + cap[i].text;
  }
  cap.clear();
  return s;
}

// A report source of the tests' own (module "T", unit "t"), as a tool's unit makes one.
inline Port_MsgManData* TestUnit() { return Port_MsgManData::createObject("T", "t", 1, ""); }

// What print(f) writes when f is the main output, which turns each write into
// a status report; `reports` is how many it must make.
template <class F>
std::string Printed(F print, size_t reports) {
  PortTest::Capture cap;
  FILE* saved = std::exchange(MainEVarOutFile, stderr);
  print(MainEVarOutFile);
  MainEVarOutFile = saved;
  EXPECT_EQ(cap.size(), reports);
  return cap.text(Port_Status);
}
