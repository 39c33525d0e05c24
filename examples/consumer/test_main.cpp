// A tool writer's own test built on the installed test library: it captures the
// library's reports and makes an allocation fail.
#include <csetjmp>
#include <cstdio>

#include "duduzu/duduzu.h"
#include "duduzu_port/port_testing.h"

int main() {
  PortTest::Capture cap;
  DomList* list = ListCreate();
  if (setjmp(RestartSession) != 0) {
    PortTest::ResetAllocFailures();
    printf("captured %zu reports, the last: %s", cap.size(), cap.last().text.c_str());
    return cap.size() == 2 ? 0 : 1;
  }
  ListDelShift(list, 42);  // a bad index: a fatal report, and the call returns
  PortTest::FailAllAllocs();
  for (int i = 0; i < 100; ++i) ListAddElt(list, nullptr);  // cannot grow: the session ends
  return 1;
}
