// A plain model of ParamCheckParamList for differential runs (the tests and
// fuzz/paramcheck.cpp), written from the rules of command strings without care
// for speed. CheckByReference predicts the result, the list and every report;
// CheckByLibrary gives what the library does in the same form.
#pragma once

#include <strings.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "duduzu/list.h"
#include "duduzu/param.h"
#include "duduzu_port/port_testing.h"
#include "support/owned.h"

namespace paramref {

using Records = std::vector<std::pair<std::string, std::string>>;  // (name, value)

// A check's result, list (null, or its records) and reports.
struct Outcome {
  int result = 0;
  std::string list = " <null>", reports;  // reports: "level unit: text" for each, in order

  // Lengths before the texts keep names and values apart whatever they hold.
  void record(const std::string& name, const std::string& value) {
    list += " " + std::to_string(name.size()) + ":" + name + "=" + std::to_string(value.size()) +
            ":" + value;
  }
  void report(int level, const std::string& unit, const std::string& text) {
    reports += std::to_string(level) + " " + unit + ": " + text;
  }
  std::string text() const { return std::to_string(result) + list + "\n" + reports; }
};

struct Reference {
  Outcome out;

  // Arguments, then options each with at most one value; false on a syntax
  // error or a name too long. A word keeps its quotes; a quoted text of 999
  // characters or more, an unquoted one of more, is cut to 999 with a warning.
  bool parse(const char* s, Records* list) {
    std::string name;
    bool pending = false, options = false;  // an option waiting for its value; any option
    const char* blanks = " \t\n\v\f\r";
    for (const char* p = s ? s + strspn(s, blanks) : ""; *p; p += strspn(p, blanks)) {
      bool quoted = *p == '"';
      size_t n = quoted ? strcspn(p + 1, "\"") : strcspn(p, blanks);
      std::string w(p + quoted, n);
      bool closed = quoted && p[1 + n] == '"';
      p += quoted + n + closed;
      if (w.size() + quoted >= 1000) {
        out.report(1, "../s/strutil", "Name truncation in StrSafeCatTX : \n");
        w.resize(999);
      }
      w = (quoted ? "\"" : "") + w + (closed ? "\"" : "");
      bool option = w[0] == '-';
      if (option && pending && !add(list, name, "")) return false;
      if (!option && ((options && !pending) || !add(list, pending ? name : "", w))) return false;
      if (option) name = w.substr(1);
      options |= option;
      pending = option;
    }
    return !pending || add(list, name, "");
  }
  bool add(Records* list, const std::string& name, const std::string& value) {
    if (name.size() > 254)
      out.report(4, "../s/paramutl",
                 "Parameter name too long (" + std::to_string(name.size()) +
                     " characters, at most 254) : " + name + "\n");
    else
      list->emplace_back(name, value);
    return name.size() <= 254;
  }
  static bool typeAccepts(const std::string& code, const std::string& value) {
    return code == "S" || (code == "I" && value.find_first_not_of("0123456789") == value.npos) ||
           (code.empty() && value.empty());
  }
  // The arguments against the argument declarations in order, then each option
  // against the first declaration of its name (ignoring case), no name twice.
  bool accepts(const Records& u, const Records& d) {
    size_t i = 0;
    for (; i < d.size() && i < u.size() && d[i].first.empty(); ++i)
      if (!u[i].first.empty() || !typeAccepts(d[i].second, u[i].second)) return false;
    if (i == d.size()) return i == u.size();
    if (i == u.size()) return !d[i].first.empty();
    if (u[i].first.empty()) return false;
    bool twice = false;
    std::set<std::string> seen;
    for (auto& [name, value] : Records(u.begin() + i, u.end())) {
      size_t k = 0;
      while (k < d.size() && strcasecmp(d[k].first.c_str(), name.c_str())) ++k;
      if (k == d.size())
        out.report(1, "../s/paramutl", "skipping parameter : " + name + "\n");
      else if (!typeAccepts(d[k].second, value))
        return false;
      twice |= !name.empty() && !seen.insert(name).second;
    }
    return !twice;
  }
};

inline Outcome CheckByReference(const char* command, const char* parameters,
                                const char* descriptor1, const char* descriptor2) {
  Reference ref;
  Records u, d;
  if (!ref.parse(parameters, &u)) return ref.out;  // result 0, no list
  if (!u.empty()) ref.out.list = " list";
  for (auto& [name, value] : u) ref.out.record(name, value);
  for (const char* c : {"run", "kerb", "macro", "env"})
    ref.out.result |= command && !strcasecmp(command, c);
  if (!ref.out.result && ref.parse(descriptor1, &d) && ref.parse(descriptor2, &d))
    ref.out.result = ref.accepts(u, d);
  return ref.out;
}

inline Outcome CheckByLibrary(const char* command, const char* parameters, const char* descriptor1,
                              const char* descriptor2) {
  Outcome o;
  DomList* list = nullptr;
  PortTest::Capture cap;  // the library only reads the strings
  o.result = ParamCheckParamList(C(command), C(parameters), C(descriptor1), C(descriptor2), &list);
  if (list) o.list = " list";
  for (int i = 0; list && i < list->count; ++i) {
    auto* p = reinterpret_cast<DomParam*>(list->elements[i]);
    o.record(p->CharParamQual, p->CharParam);
  }
  ListDelete(&list, ListElemFree);
  for (const PortTest::Report& r : cap.reports()) o.report(r.level, r.unit, r.text);
  return o;
}

}  // namespace paramref
