// ParamCheckParamList against the plain model of paramcheck_reference.h on
// random command, parameter and descriptor strings.
#include <gtest/gtest.h>

#include <random>

#include "paramcheck_reference.h"

using Words = std::vector<std::string>;

TEST(ParamCheckReference, AgreesOnRandomStrings) {
  std::mt19937 rng(24);
  auto pick = [&](const Words& w) { return w[rng() % w.size()]; };
  // Words that reach every rule: names alike but for case, "-" alone, type
  // codes and near misses, quoted words (closed, empty, open, around a dash);
  // names of 254 and 255 characters, words of 998 to 1000 with and without quotes.
  const Words shortWords = {"-a", "-A",   "-b",      "-ab",  "-B", "-c",     "-",   "--a",
                            "-5", "S",    "I",       "s",    "SI", "\"S\"",  "1",   "42",
                            "x",  "a\"b", "\"a b\"", "\"\"", "\"", "\"-a\"", "\"12"},
              longWords = {"-" + std::string(254, 'n'),
                           "-" + std::string(255, 'n'),
                           std::string(998, 'w'),
                           std::string(999, 'w'),
                           std::string(1000, 'w'),
                           "\"" + std::string(998, 'q') + "\"",
                           "\"" + std::string(999, 'q') + "\"",
                           "\"" + std::string(1000, 'q'),
                           "-" + std::string(1000, 'n')},
              blanks = {" ", " ", " ", "  ", "\t", "\n", "\r\v\f", ""},
              codes = {"S", "S", "I", "I", "x", "\"S\""},
              values = {"x", "1", "12", "\"a b\"", "\"3\"", "\"\""},
              declared = {"-a", "-A", "-b", "-ab", "-"},
              given = {"-a", "-A", "-b", "-ab", "-B", "-c", "-d", "-", "-", "-N7", "-n12", "-N30"};
  const std::vector<const char*> commands = {"c",   "c",    "c",     "c",   "c",    "c",    "run",
                                             "RUN", "Kerb", "macro", "env", "envs", nullptr};
  std::string many;  // declarations enough for a larger index
  for (int i = 0; i < 30; ++i) many += " -n" + std::to_string(i) + (i % 2 ? " S" : " I");
  auto soup = [&] {  // a few words, now and then a long one
    std::string s;
    for (int n = rng() % 7; n > 0; --n)
      s += pick(blanks) + pick(rng() % 100 < 8 ? longWords : shortWords);
    return s;
  };
  // n arguments, then options with or without a value: well formed, over a few
  // names, so that checks pass as well as fail.
  auto shaped = [&](size_t n, const Words& args, const Words& options) {
    std::string s;
    for (; n > 0; --n) s += " " + pick(args);
    for (int k = rng() % 5; k > 0; --k) {
      s += " " + pick(options);
      if (rng() % 3) s += " " + pick(args);
    }
    return s;
  };
  for (int round = 0; round < 5000; ++round) {
    size_t arguments = rng() % 3;
    std::string s[3] = {
        rng() % 3 ? shaped(rng() % 4 ? arguments : rng() % 3, values, given) : soup(),
        rng() % 3 ? shaped(arguments, codes, declared) : soup(),
        rng() % 3 ? shaped(0, codes, declared) : soup()};
    if (rng() % 4 == 0) s[2] += many;
    const char* text[3];
    for (int i = 0; i < 3; ++i) text[i] = rng() % 40 ? s[i].c_str() : nullptr;
    const char* command = commands[rng() % commands.size()];
    ASSERT_EQ(paramref::CheckByLibrary(command, text[0], text[1], text[2]).text(),
              paramref::CheckByReference(command, text[0], text[1], text[2]).text())
        << "command " << (command ? command : "<null>") << "\nparameters [" << s[0]
        << "]\ndescriptors [" << s[1] << "] [" << s[2] << "]";
  }
}
