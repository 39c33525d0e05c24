// Parameter records and parameter lists: creation, lookup, checks against
// allowed names and values, in-place and move-to-end changes, printing.
#include <cstdarg>
#include <cstring>

#include "duduzu/str.h"
#include "duduzu/strname.h"
#include "frame/assert.h"
#include "frame/unit.h"
#include "list/listgrow.h"
#include "param/paramlist.h"
#include "str/strbuild.h"

namespace {

constexpr const char* kUnit = "../s/paramutl";
constexpr size_t kNameMax = sizeof(DomParam::CharParamQual) - 1;
constexpr size_t kValueMax = sizeof(DomParam::CharParam) - 1;

DomParam* newRecord(const char* function) {
  return static_cast<DomParam*>(dz::newRecordBlock(sizeof(DomParam), function));
}

const char* orEmpty(const char* s) { return s ? s : ""; }

// The lists of names or values that the checks take as `count` strings after
// their last fixed argument are read in place, from a copy of the va_list.

// Position (from 0) of the first of the `count` strings of ap equal to s
// ignoring case; -1 if none.
int indexOf(int count, va_list ap, const char* s) {
  va_list scan;
  va_copy(scan, ap);
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if (StrIdentical(va_arg(scan, const char*), s)) found = i;
  va_end(scan);
  return found;
}

// How many of the `count` strings of ap equal s ignoring case: the number of
// records that ParamCheckAtLeastInList requires to be named s.
int requiredCount(int count, va_list ap, const char* s) {
  va_list scan;
  va_copy(scan, ap);
  int n = 0;
  for (int i = 0; i < count; ++i) n += StrIdentical(va_arg(scan, const char*), s);
  va_end(scan);
  return n;
}

// How many records of the list are named s ignoring case.
int recordsNamed(DomList* list, const char* s) {
  int n = 0;
  for (int i = 1; list && i <= list->count; ++i)
    n += StrIdentical(dz::paramAt(list, i)->CharParamQual, s);
  return n;
}

// "allowed values for -<name> are <v1>/<v2>/...", or null when memory is out.
char* allowedText(const char* name, int count, va_list ap) {
  return dz::buildString([&](auto emit) {
    emit("allowed values for -", 20);
    emit(orEmpty(name), strlen(orEmpty(name)));
    emit(" are ", 5);
    va_list scan;
    va_copy(scan, ap);
    for (int i = 0; i < count; ++i) {
      const char* v = orEmpty(va_arg(scan, const char*));
      if (i) emit("/", 1);
      emit(v, strlen(v));
    }
    va_end(scan);
  });
}

// Puts a new record (name, value) in place of the record at pos; the list is
// unchanged when the record cannot be made.
bool replaceAt(DomList* list, int pos, const char* name, const char* value) {
  DomParam* p = ParamCreateParam(name, value);
  if (!p) return false;
  dz::freeParamSlot(&list->elements[pos - 1]);
  list->elements[pos - 1] = reinterpret_cast<int*>(p);
  return true;
}

// Removes the record at pos and appends (name, value): the parameter moves to
// the end. Nothing changes when the new record cannot be made.
void moveToEnd(DomList* list, int pos, const char* name, const char* value) {
  DomParam* p = ParamCreateParam(name, value);
  if (!p) return;
  ListDelShiftFree(list, pos, dz::freeParamSlot);
  dz::appendParam(list, p);
}

// Copies `name` into `to` with `value` (from `from`, else the default),
// replacing any record of that name there and warning when its value differs.
void moveFrom(DomList* from, DomList* to, const char* name, const char* defaultValue) {
  if (!from || !to) return;
  int src = dz::paramPosition(from, name);
  const char* value = src ? dz::paramAt(from, src)->CharParam : defaultValue;
  if (!value) return;
  DomParam* p = ParamCreateParam(name, value);
  if (!p) return;
  int old = dz::paramPosition(to, name);
  if (old) {
    if (!StrIdentical(dz::paramAt(to, old)->CharParam, value))
      DZ_REPORT(Warning, "Overwritting parameter %s\n", name);
    ListDelShiftFree(to, old, dz::freeParamSlot);
  }
  dz::appendParam(to, p);
}

// Reports the refused value with its text, which is then released (a Memory
// Full error when there is none); 0 for the caller to return.
int unknownValue(char* text) {
  if (text)
    DZ_REPORT(Error, "Unknown parameter value : %s\n", text);
  else
    DZ_REPORT(Error, "Memory Full (%s)\n", "ParamCheckParamValue");
  vzl_free(text);
  return 0;
}

// The check of ParamCheckParamValue on a list: the result, and in *addDefault
// whether the default is to be added (result 1).
int checkValue(DomList* list, const char* name, const char* defaultValue, int count, va_list ap,
               bool* addDefault) {
  int pos = dz::paramPosition(list, name);
  if (pos) {
    int k = indexOf(count, ap, dz::paramAt(list, pos)->CharParam);
    if (k >= 0) return k + 1;
    return unknownValue(allowedText(name, count, ap));
  }
  if (!defaultValue) return 1;
  if (indexOf(count, ap, defaultValue) < 0)
    return unknownValue(
        dz::heapPrintf("bad default value %s for parameter %s", defaultValue, orEmpty(name)));
  *addDefault = true;
  return 1;
}

template <class Line>
void printEach(DomList* list, Line line) {
  for (int i = 1; list && i <= list->count; ++i) line(dz::paramAt(list, i));
}

}  // namespace

void* dz::newRecordBlock(size_t bytes, const char* function) {
  void* p = vzl_calloc(1, bytes);
  if (!p) DZ_REPORT(Error, "Memory Full (%s)\n", function);
  return p;
}

void dz::reportNiceLine(const char* name, const char* value) {
  DZ_REPORT(Status, "%s\t%s\n", name, value);
}

unsigned dz::nameHash(const char* s, size_t* len, bool fold) {
  unsigned h = 2166136261u;
  size_t i = 0;
  for (; i < *len && s[i]; ++i) {
    unsigned c = static_cast<unsigned char>(s[i]);
    if (fold && c - 'A' <= 'Z' - 'A') c += 'a' - 'A';
    h = (h ^ c) * 16777619u;
  }
  *len = i;
  return h;
}

void dz::freeParamSlot(int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); }

void dz::appendParam(DomList* list, DomParam* p) {
  auto release = [&p] { ParamFree(&p); };
  dz::makeRoom(list, 1, release);
  list->elements[list->count++] = reinterpret_cast<int*>(p);
}

int dz::paramPosition(DomList* list, const char* name) {
  return ListMemberOfList(
      list, reinterpret_cast<int*>(const_cast<char*>(name)), [](int* e, int* v) {
        return ParamIdenticalName(reinterpret_cast<DomParam*>(e), reinterpret_cast<const char*>(v));
      });
}

bool dz::paramFits(const char* name, size_t nameLen, size_t valueLen) {
  if (nameLen > kNameMax) {
    DZ_REPORT(Error, "Parameter name too long (%d characters, at most 254) : %.*s\n",
              static_cast<int>(nameLen), static_cast<int>(nameLen), name);
    return false;
  }
  if (valueLen > kValueMax) {
    DZ_REPORT(Error, "Parameter value too long (%d characters, at most 1019) for %.*s\n",
              static_cast<int>(valueLen), static_cast<int>(nameLen), name);
    return false;
  }
  return true;
}

// Text that does not fit a field is refused rather than cut, so that a record
// never holds a silently altered name or value.
DomParam* dz::makeParam(const char* name, size_t nameLen, const char* value, size_t valueLen) {
  if (!dz::paramFits(name, nameLen, valueLen)) return nullptr;
  DomParam* p = newRecord("ParamCreateParam");
  if (!p) return nullptr;
  memcpy(p->CharParamQual, name, nameLen);
  memcpy(p->CharParam, value, valueLen);
  return p;
}

DomParam* ParamCreateParam(const char* name, const char* value) {
  return dz::makeParam(orEmpty(name), name ? strlen(name) : 0, orEmpty(value),
                       value ? strlen(value) : 0);
}

DomParam* ParamCopy(DomParam* param) {
  if (!param) return nullptr;
  DomParam* p = newRecord("ParamCopy");
  if (p) *p = *param;
  return p;
}

void ParamFree(DomParam** param) {
  vzl_free(*param);
  *param = nullptr;
}

int ParamIdenticalName(DomParam* param, const char* name) {
  DZ_ASSERT(param);
  return StrIdentical(param->CharParamQual, name);
}

char* ParamFindNamedParam(DomList* list, const char* name) {
  int pos = dz::paramPosition(list, name);
  return pos ? StrCopy(dz::paramAt(list, pos)->CharParam) : nullptr;
}

int ParamFindParamValue(DomList* list, const char* name, const char* value) {
  if (!list) return 0;
  int pos = dz::paramPosition(list, name);
  if (!pos) return 2;
  return StrIdentical(dz::paramAt(list, pos)->CharParam, value);
}

int ParamCheckInList(DomList* list, int count, ...) {
  va_list ap;
  va_start(ap, count);
  int all = 1;
  for (int i = 1; list && i <= list->count && all; ++i)
    all = indexOf(count, ap, dz::paramAt(list, i)->CharParamQual) >= 0;
  va_end(ap);
  return all;
}

int ParamCheckAtLeastInList(DomList* list, int count, ...) {
  va_list ap;
  va_start(ap, count);
  // Each record takes one required name equal to its own (ignoring case), so
  // every name is met when each one has at least as many records as it is
  // required times.
  va_list each;
  va_copy(each, ap);
  int met = 1;
  for (int i = 0; i < count && met; ++i) {
    const char* name = va_arg(each, const char*);
    met = recordsNamed(list, name) >= requiredCount(count, ap, name);
  }
  va_end(each);
  va_end(ap);
  return met;
}

int ParamCheckParamValue(DomList* list, const char* name, const char* defaultValue, int count,
                         ...) {
  if (!list) return 0;
  va_list ap;
  va_start(ap, count);
  bool addDefault = false;
  int result = checkValue(list, name, defaultValue, count, ap, &addDefault);
  va_end(ap);
  if (!addDefault) return result;
  // Added here, where nothing with a destructor is live: the list may grow.
  DomParam* p = ParamCreateParam(name, defaultValue);
  if (!p) return 0;
  dz::appendParam(list, p);
  return 1;
}

int ParamCheckParamYesNo(DomList* list, const char* name, int defaultValue) {
  int pos = dz::paramPosition(list, name);
  if (!pos) return defaultValue;
  switch (StrInEnumOfStrNC(dz::paramAt(list, pos)->CharParam, 2, "NO", "YES")) {
    case 1: return 0;
    case 2: return 1;
  }
  DZ_REPORT(Warning, "allowed values for -%s for are yes/no ; Default value is used!", name);
  return defaultValue;
}

void ParamRemoveExistingParam(DomList* list, const char* name) {
  int pos = dz::paramPosition(list, name);
  if (pos) ListDelShiftFree(list, pos, dz::freeParamSlot);
}

void ParamRemoveExistingParamIfValue(DomList* list, char* name, char* value) {
  int pos = dz::paramPosition(list, name);
  if (pos && StrIdentical(dz::paramAt(list, pos)->CharParam, value))
    ListDelShiftFree(list, pos, dz::freeParamSlot);
}

void ParamChangeParamValue(DomList* list, const char* name, const char* value) {
  if (!list) return;
  int pos = dz::paramPosition(list, name);
  if (pos) {
    replaceAt(list, pos, name, value);
    return;
  }
  if (DomParam* p = ParamCreateParam(name, value)) dz::appendParam(list, p);
}

// Each substituted value replaces the value of the record it came from, even
// when an earlier record has the same name.
int ParamExpandEnvVar(DomList* list) {
  int changed = 0;
  for (int i = 1; list && i <= list->count; ++i) {
    DomParam* p = dz::paramAt(list, i);
    char* text = StrReplaceEnvVariable(p->CharParam);
    if (text && replaceAt(list, i, p->CharParamQual, text)) ++changed;
    StrFree(&text);
  }
  return changed;
}

void ParamMoveParamName(DomList* list, const char* oldName, const char* newName) {
  int pos = dz::paramPosition(list, oldName);
  if (pos) moveToEnd(list, pos, newName, dz::paramAt(list, pos)->CharParam);
}

void ParamMoveParamValue(DomList* list, const char* name, const char* oldValue,
                         const char* newValue) {
  int pos = dz::paramPosition(list, name);
  if (pos && StrIdentical(dz::paramAt(list, pos)->CharParam, oldValue))
    moveToEnd(list, pos, name, newValue);
}

void ParamMoveFromList(DomList* from, DomList* to, const char* name) {
  moveFrom(from, to, name, nullptr);
}

void ParamMoveFromListWithDefault(DomList* from, DomList* to, const char* name,
                                  const char* defaultValue) {
  moveFrom(from, to, name, defaultValue);
}

void ParamExpandParam(char** text, DomList* list) {
  static char empty[] = "";
  if (list && list->count > 0) *text = empty;
}

void DomParamLPrint(DomList* list) {
  printEach(list, [](DomParam* p) {
    DZ_REPORT(Status, "CharParamQual = %s\n", p->CharParamQual);
    DZ_REPORT(Status, "CharParam     = %s\n", p->CharParam);
  });
}

void ParamNicePrint(DomList* list) {
  printEach(list, [](DomParam* p) { dz::reportNiceLine(p->CharParamQual, p->CharParam); });
}
