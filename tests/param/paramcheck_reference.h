// A plain model of ParamCheckParamList for differential runs (the tests and
// fuzz/paramcheck.cpp), written from the rules of command strings without care
// for speed. CheckByReference predicts the result, the list and every report;
// CheckByLibrary gives what the library does in the same form.
#pragma once

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "duduzu/list.h"
#include "duduzu/param.h"
#include "duduzu_port/port_testing.h"
#include "support/owned.h"

namespace paramref {

struct Record {
  std::string name, value;
};

// A check's result, list (null, or its records) and reports, as one text.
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

class Reference {
 public:
  Outcome out;

  // The next word with the quotes it has; a quoted text of 999 characters or
  // more, an unquoted one of more, is cut to 999 with a warning.
  bool word(const char** p, std::string* w) {
    const char* blanks = " \t\n\v\f\r";
    *p += strspn(*p, blanks);
    if (!**p) return false;
    bool quoted = **p == '"';
    size_t n = quoted ? strcspn(*p + 1, "\"") : strcspn(*p, blanks);
    std::string text(*p + quoted, n);
    bool closed = quoted && (*p)[1 + n] == '"';
    *p += quoted + n + closed;
    if (text.size() + quoted >= 1000) {
      out.report(1, "../s/strutil", "Name truncation in StrSafeCatTX : \n");
      text.resize(999);
    }
    *w = (quoted ? "\"" : "") + text + (closed ? "\"" : "");
    return true;
  }
  bool add(std::vector<Record>* list, const std::string& name, const std::string& value) {
    if (name.size() > 254)
      out.report(4, "../s/paramutl",
                 "Parameter name too long (" + std::to_string(name.size()) +
                     " characters, at most 254) : " + name + "\n");
    else
      list->push_back({name, value});
    return name.size() <= 254;
  }
  // Arguments, then options each with at most one value; false on a syntax
  // error or a refused record.
  bool parse(const char* s, std::vector<Record>* list) {
    std::string w, name;
    bool pending = false, options = false;  // an option waiting for its value; any option
    for (const char* p = s ? s : ""; word(&p, &w);) {
      if (w[0] == '-') {
        if (pending && !add(list, name, "")) return false;
        name = w.substr(1);
        pending = options = true;
      } else if ((options && !pending) || !add(list, pending ? name : "", w)) {
        return false;
      } else {
        pending = false;
      }
    }
    return !pending || add(list, name, "");
  }
  static bool typeAccepts(const std::string& code, const std::string& value) {
    return code == "S" || (code == "I" && value.find_first_not_of("0123456789") == value.npos) ||
           (code.empty() && value.empty());
  }
  // The arguments against the argument declarations in order, then each option
  // against the first declaration of its name (ignoring case), no name twice.
  bool accepts(const std::vector<Record>& u, const std::vector<Record>& d) {
    if (d.empty()) return u.empty();
    if (u.empty()) return !d[0].name.empty();
    size_t i = 0;
    for (; i < d.size() && i < u.size() && d[i].name.empty(); ++i)
      if (!u[i].name.empty() || !typeAccepts(d[i].value, u[i].value)) return false;
    if (i == d.size()) return i == u.size();
    if (i == u.size()) return !d[i].name.empty();
    if (u[i].name.empty()) return false;
    bool twice = false;
    for (size_t j = i; j < u.size(); ++j) {
      auto k = std::find_if(d.begin(), d.end(), [&](const Record& r) {
        return !strcasecmp(r.name.c_str(), u[j].name.c_str());
      });
      if (k == d.end())
        out.report(1, "../s/paramutl", "skipping parameter : " + u[j].name + "\n");
      else if (!typeAccepts(k->value, u[j].value))
        return false;
      for (size_t b = i; b < j; ++b) twice |= !u[j].name.empty() && u[b].name == u[j].name;
    }
    return !twice;
  }
};

inline Outcome CheckByReference(const char* command, const char* parameters,
                                const char* descriptor1, const char* descriptor2) {
  Reference ref;
  std::vector<Record> u, d;
  if (!ref.parse(parameters, &u)) return ref.out;  // result 0, no list
  if (!u.empty()) ref.out.list = " list";
  for (const Record& r : u) ref.out.record(r.name, r.value);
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
