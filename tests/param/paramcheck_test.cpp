// ParamCheckParamList against the plain model of paramcheck_reference.h on
// random command, parameter and descriptor strings: results, lists and
// reports must agree.
#include <random>

#include "param_test_util.h"
#include "paramcheck_reference.h"

namespace {

// Picks one of the items.
template <class T>
const T& Pick(std::mt19937& rng, const std::vector<T>& items) {
  return items[rng() % items.size()];
}

// Words that reach every rule: options alike but for case, "-" alone, a
// negative number, type codes and near misses, digits, quoted words (closed,
// empty, open, with blanks, around a dash); the long ones have names of 254
// and 255 characters and words of 998 to 1000, with and without quotes.
const std::vector<std::string> kShort = {
    "-a", "-A",    "-b", "-ab", "-B", "-c",   "-",       "--a",  "-5", "S",      "I",   "s",
    "SI", "\"S\"", "1",  "42",  "x",  "a\"b", "\"a b\"", "\"\"", "\"", "\"-a\"", "\"12"};
const std::vector<std::string> kLong = {"-" + std::string(254, 'n'),
                                        "-" + std::string(255, 'n'),
                                        std::string(998, 'w'),
                                        std::string(999, 'w'),
                                        std::string(1000, 'w'),
                                        "\"" + std::string(998, 'q') + "\"",
                                        "\"" + std::string(999, 'q') + "\"",
                                        "\"" + std::string(1000, 'q'),
                                        "-" + std::string(1000, 'n')};

// Blanks of every kind, and nothing at all (a word glued to the one before).
const std::vector<std::string> kSeparators = {" ", " ", " ", "  ", "\t", "\n", "\r\v\f", ""};

// Mostly the short words, now and then a long one; a few words in all.
std::string Soup(std::mt19937& rng) {
  std::string s;
  for (int n = static_cast<int>(rng() % 7); n > 0; --n)
    s += Pick(rng, kSeparators) + Pick(rng, rng() % 100 < 8 ? kLong : kShort);
  return s;
}

// n positional words, then options with or without values: well-formed
// strings over a few names, so that checks pass as well as fail.
std::string Shaped(std::mt19937& rng, size_t n, const std::vector<std::string>& positional,
                   const std::vector<std::string>& options,
                   const std::vector<std::string>& values) {
  std::string s;
  for (; n > 0; --n) s += " " + Pick(rng, positional);
  for (int k = static_cast<int>(rng() % 5); k > 0; --k) {
    s += " " + Pick(rng, options);
    if (rng() % 3) s += " " + Pick(rng, values);
  }
  return s;
}

}  // namespace

TEST(ParamCheckReference, AgreesOnRandomStrings) {
  std::mt19937 rng(24);
  const std::vector<const char*> commands = {"c",   "c",    "c",     "c",   "c",    "c",    "run",
                                             "RUN", "Kerb", "macro", "env", "envs", nullptr};
  const std::vector<std::string> codes = {"S", "S", "I", "I", "x", "\"S\""},
                                 values = {"x", "1", "12", "\"a b\"", "\"3\"", "\"\""},
                                 declared = {"-a", "-A", "-b", "-ab", "-"},
                                 given = {"-a", "-A", "-b", "-ab", "-B",   "-c",
                                          "-d", "-",  "-",  "-N7", "-n12", "-N30"};
  std::string many;  // declarations enough for a larger index
  for (int i = 0; i < 30; ++i) many += " -n" + std::to_string(i) + (i % 2 ? " S" : " I");
  // How often each kind of outcome came: accepted, rejected, not parsed, and
  // with the reports of an undeclared option, a cut word, a refused name.
  int kinds[6] = {};
  for (int round = 0; round < 5000; ++round) {
    // Parameters, then the descriptors: the arguments in the first (the same
    // number as the parameters give, mostly), options only in the second.
    std::string s[3];
    size_t arguments = rng() % 3;
    s[0] = rng() % 3 ? Shaped(rng, rng() % 4 ? arguments : rng() % 3, values, given, values)
                     : Soup(rng);
    s[1] = rng() % 3 ? Shaped(rng, arguments, codes, declared, codes) : Soup(rng);
    s[2] = rng() % 3 ? Shaped(rng, 0, codes, declared, codes) : Soup(rng);
    if (rng() % 4 == 0) s[2] += many;
    const char* text[3];
    for (int i = 0; i < 3; ++i) text[i] = rng() % 40 ? s[i].c_str() : nullptr;
    const char* command = Pick(rng, commands);
    paramref::Outcome ours = paramref::CheckByLibrary(command, text[0], text[1], text[2]),
                      model = paramref::CheckByReference(command, text[0], text[1], text[2]);
    ASSERT_EQ(ours.text(), model.text())
        << "command " << (command ? command : "<null>") << "\nparameters [" << s[0]
        << "]\ndescriptors [" << s[1] << "] [" << s[2] << "]";
    ++kinds[model.result ? 0 : model.hasList ? 1 : 2];
    int k = 3;
    for (const char* report : {"skipping parameter", "Name truncation", "name too long"})
      kinds[k++] += model.reports.find(report) != std::string::npos;
  }
  for (int k = 0; k < 6; ++k) EXPECT_GT(kinds[k], 100) << k;
}
