// A plain model of ParamCheckParamList for differential runs (the tests and
// fuzz/paramcheck.cpp): words, the parsing table and the check of parameters
// against declarations, each written out as the rules of command strings state
// them, without any care for speed (lookups and the duplicate check compare
// every pair). CheckByReference predicts the result, the list and every report;
// CheckByLibrary describes what the library does with the same strings in the
// same form, so that the two compare as text.
#pragma once

#include <strings.h>

#include <string>
#include <vector>

#include "duduzu/list.h"
#include "duduzu/param.h"
#include "duduzu_port/port_testing.h"

namespace paramref {

struct Record {
  std::string name, value;
};

// The result, the list (null or its records in order) and the reports of a call.
struct Outcome {
  int result = 0;
  bool hasList = false;
  std::vector<Record> list;
  std::string reports;  // "level module unit: text" for each, in order

  void report(int level, const std::string& module, const std::string& unit,
              const std::string& text) {
    reports += std::to_string(level) + " " + module + " " + unit + ": " + text;
  }
  // Lengths before the texts keep names and values apart whatever they hold.
  std::string text() const {
    std::string s = std::to_string(result) + (hasList ? " list" : " <null>");
    for (const Record& r : list)
      s += " " + std::to_string(r.name.size()) + ":" + r.name + "=" +
           std::to_string(r.value.size()) + ":" + r.value;
    return s + "\n" + reports;
  }
};

class Reference {
 public:
  Outcome check(const char* command, const char* parameters, const char* descriptor1,
                const char* descriptor2) {
    out_ = Outcome();
    std::vector<Record> u, d;
    if (!parse(parameters, &u)) return out_;  // result 0, no list
    out_.hasList = !u.empty();
    out_.list = u;
    if (command && (!strcasecmp(command, "run") || !strcasecmp(command, "kerb") ||
                    !strcasecmp(command, "macro") || !strcasecmp(command, "env"))) {
      out_.result = 1;
      return out_;
    }
    if (!parse(descriptor1, &d) || !parse(descriptor2, &d)) return out_;  // d1's, then d2's
    out_.result = accepts(u, d);
    return out_;
  }

 private:
  // Every report comes from the library's module.
  void report(int level, const char* unit, const std::string& text) {
    out_.report(level, "DuduzuRorez", unit, text);
  }

  static bool white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }

  // Text that goes through StrSafeCatTX into an empty buffer of 1000: 999
  // characters kept, and its warning when the text fills the buffer or more.
  std::string cut(const std::string& text) {
    if (text.size() >= 999) report(1, "../s/strutil", "Name truncation in StrSafeCatTX : \n");
    return text.substr(0, 999);
  }

  // The next word as ParamExtractWordFromStrWithQuote gives it; false at the
  // end. An unquoted word longer than 999 characters is cut as a quoted one.
  bool word(const char** p, std::string* w) {
    while (white(**p)) ++*p;
    if (!**p) return false;
    std::string text;
    if (**p == '"') {
      for (++*p; **p && **p != '"'; ++*p) text += **p;
      bool closed = **p == '"';
      *p += closed;
      *w = "\"" + cut(text) + (closed ? "\"" : "");
    } else {
      for (; **p && !white(**p); ++*p) text += **p;
      *w = text.size() > 999 ? cut(text) : text;
    }
    return true;
  }

  // A record whose name fits the 254 characters of the field (values, words
  // of at most 1001 characters, always fit); refused with an error otherwise.
  bool add(std::vector<Record>* list, const std::string& name, const std::string& value) {
    if (name.size() > 254) {
      report(4, "../s/paramutl",
             "Parameter name too long (" + std::to_string(name.size()) +
                 " characters, at most 254) : " + name + "\n");
      return false;
    }
    list->push_back({name, value});
    return true;
  }

  // The parsing table, row by row. False on a syntax error or a refused record.
  bool parse(const char* s, std::vector<Record>* list) {
    enum { kPositional, kOption, kValued } state = kPositional;
    std::string w, option;
    for (const char* p = s ? s : "";;) {
      bool more = word(&p, &w), dash = more && w[0] == '-';
      bool ok = true;
      switch (state) {
        case kPositional:
          if (!more) return true;
          if (dash) {
            option = w.substr(1);
            state = kOption;
          } else {
            ok = add(list, "", w);
          }
          break;
        case kOption:
          if (!more) return add(list, option, "");
          if (dash) {
            ok = add(list, option, "");
            option = w.substr(1);
          } else {
            ok = add(list, option, w);
            state = kValued;
          }
          break;
        case kValued:
          if (!more) return true;
          if (!dash) return false;
          option = w.substr(1);
          state = kOption;
          break;
      }
      if (!ok) return false;
    }
  }

  static bool typeAccepts(const std::string& code, const std::string& value) {
    if (code == "S") return true;
    if (code == "I") return value.find_first_not_of("0123456789") == std::string::npos;
    return code.empty() && value.empty();
  }

  // U against D, step by step.
  bool accepts(const std::vector<Record>& u, const std::vector<Record>& d) {
    if (d.empty()) return u.empty();
    if (u.empty()) return !d[0].name.empty();
    size_t i = 0, j = 0;
    for (; i < d.size() && d[i].name.empty() && j < u.size(); ++i, ++j)
      if (!u[j].name.empty() || !typeAccepts(d[i].value, u[j].value)) return false;
    if (i == d.size()) return j == u.size();
    if (j == u.size()) return !d[i].name.empty();
    if (u[j].name.empty()) return false;
    for (; j < u.size(); ++j) {
      size_t k = 0;
      while (k < d.size() && strcasecmp(d[k].name.c_str(), u[j].name.c_str()) != 0) ++k;
      if (k == d.size())
        report(1, "../s/paramutl", "skipping parameter : " + u[j].name + "\n");
      else if (!typeAccepts(d[k].value, u[j].value))
        return false;
    }
    for (size_t a = 0; a < u.size(); ++a)
      for (size_t b = a + 1; b < u.size(); ++b)
        if (!u[a].name.empty() && u[a].name == u[b].name) return false;
    return true;
  }

  Outcome out_;
};

inline Outcome CheckByReference(const char* command, const char* parameters,
                                const char* descriptor1, const char* descriptor2) {
  return Reference().check(command, parameters, descriptor1, descriptor2);
}

inline Outcome CheckByLibrary(const char* command, const char* parameters, const char* descriptor1,
                              const char* descriptor2) {
  // The library takes writable strings; it is given copies (null stays null).
  std::string c[4];
  const char* in[4] = {command, parameters, descriptor1, descriptor2};
  char* arg[4];
  for (int i = 0; i < 4; ++i) arg[i] = in[i] ? &(c[i] = in[i])[0] : nullptr;
  Outcome o;
  DomList* list = nullptr;
  PortTest::Capture cap;
  o.result = ParamCheckParamList(arg[0], arg[1], arg[2], arg[3], &list);
  o.hasList = list != nullptr;
  for (int i = 0; list && i < list->count; ++i) {
    auto* p = reinterpret_cast<DomParam*>(list->elements[i]);
    o.list.push_back({p->CharParamQual, p->CharParam});
  }
  ListDelete(&list, ListElemFree);
  for (const PortTest::Report& r : cap.reports()) o.report(r.level, r.module, r.unit, r.text);
  return o;
}

}  // namespace paramref
