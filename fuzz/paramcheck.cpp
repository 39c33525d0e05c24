// ParamCheckParamList against the plain model of tests/param/
// paramcheck_reference.h: the input is split at NUL bytes into the parameters,
// the two descriptors and the command (a missing part is a null pointer);
// any difference in the result, the list or the reports aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "param/paramcheck_reference.h"
#include "split_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string parts[4];
  size_t k = SplitInput(data, size, parts);
  const char* text[4];
  for (size_t i = 0; i < 4; ++i) text[i] = i <= k ? parts[i].c_str() : nullptr;
  std::string ours = paramref::CheckByLibrary(text[3], text[0], text[1], text[2]).text(),
              model = paramref::CheckByReference(text[3], text[0], text[1], text[2]).text();
  if (ours != model) {
    fprintf(stderr, "library:\n%s\nreference:\n%s\n", ours.c_str(), model.c_str());
    __builtin_trap();
  }
  return 0;
}
