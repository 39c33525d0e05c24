// Command strings: word extraction, parsing of parameter and descriptor
// strings into parameter lists, and the check of parameters against the
// declarations of a command.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "duduzu/str.h"
#include "frame/unit.h"
#include "list/listgrow.h"
#include "param/paramlist.h"

namespace {

constexpr const char* kUnit = "../s/paramutl";
constexpr size_t kWordMax = 999;              // characters kept of one word
constexpr size_t kFramedRoom = kWordMax + 3;  // with both quotes and the terminator

// One word of a command string: its text (without quotes) and its quotes.
struct Word {
  const char* text;
  size_t len;
  bool quoted;  // began with a double quote
  bool closed;  // and a closing one was found
};

// Blank, tab, newline, vertical tab, form feed, carriage return.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips white space and delimits the next word, leaving *cursor behind it
// (behind the closing quote if any); false at the end of the string.
bool scanWord(char** cursor, Word* w) {
  if (!cursor || !*cursor) return false;
  char* p = *cursor;
  while (isBlank(*p)) ++p;
  *cursor = p;
  if (!*p) return false;
  w->quoted = *p == '"';
  if (w->quoted) {
    ++p;
    const char* end = strchr(p, '"');
    w->closed = end != nullptr;
    w->len = end ? static_cast<size_t>(end - p) : strlen(p);
  } else {
    w->closed = false;
    const char* end = p;
    while (*end && !isBlank(*end)) ++end;
    w->len = static_cast<size_t>(end - p);
  }
  w->text = p;
  *cursor = p + w->len + w->closed;
  return true;
}

// Writes at most 999 characters of the word's text to dst, terminated, and
// returns how many. The text of a quoted word goes through StrSafeCatTX, which
// warns when it fills the 999 characters; so does a longer unquoted word,
// which is cut. StrSafeCatTX reads on past the word but takes only characters
// of the word.
size_t keepText(char* dst, const Word& w) {
  *dst = '\0';
  if (w.len > kWordMax || (w.quoted && w.len == kWordMax)) {
    StrSafeCatTX(dst, w.text, static_cast<int>(kWordMax + 1));
    return kWordMax;
  }
  memcpy(dst, w.text, w.len);
  dst[w.len] = '\0';
  return w.len;
}

// The word framed by the quotes that were present; dst holds kFramedRoom.
// Returns the length written.
size_t frameWord(char* dst, const Word& w) {
  char* start = dst;
  if (w.quoted) *dst++ = '"';
  dst += keepText(dst, w);
  if (w.closed) *dst++ = '"';
  *dst = '\0';
  return static_cast<size_t>(dst - start);
}

bool isPositional(DomParam* p) { return p->CharParamQual[0] == '\0'; }

// Text of a command string: n characters at p, not terminated.
struct Span {
  const char* p;
  size_t n;
};

// The word framed by the quotes that were present. That is the word as it
// stands in the string, unless its text must be cut; it is then framed into
// `room` (kFramedRoom characters).
Span framed(const Word& w, char* room) {
  if (w.len < kWordMax) return {w.text - w.quoted, w.len + w.quoted + w.closed};
  return {room, frameWord(room, w)};
}

// Splits a parameter or descriptor string into (name, value) pairs handed to
// emit(name, nameLength, value, valueLength) in order: positional words (empty
// name), then options each followed by at most one value. False on a syntax
// error or when emit refuses a pair.
template <class Emit>
bool parseWords(char* text, Emit emit) {
  enum { kPositional, kOption, kValued } state = kPositional;
  char first[kFramedRoom], second[kFramedRoom];  // for words that are cut
  Span word = {"", 0}, option = {"", 0};         // option: the last option word, "-" included
  Word w;
  for (;;) {
    bool more = scanWord(&text, &w);
    if (more) word = framed(w, option.p == first ? second : first);
    bool isOption = more && word.p[0] == '-';
    if (state == kOption && (!more || isOption) && !emit(option.p + 1, option.n - 1, "", 0))
      return false;
    if (!more) return true;
    if (isOption) {
      option = word;
      state = kOption;
    } else if (state == kValued) {
      return false;
    } else if (state == kOption) {
      if (!emit(option.p + 1, option.n - 1, word.p, word.n)) return false;
      state = kValued;
    } else if (!emit("", 0, word.p, word.n)) {
      return false;
    }
  }
}

// Parses into a new parameter list in *out; null when the string holds no
// word, and null with false on a syntax error or a record that cannot be made.
bool parseParams(char* text, DomList** out) {
  *out = nullptr;
  bool ok =
      parseWords(text, [out](const char* name, size_t nameLen, const char* value, size_t valueLen) {
        if (!*out) *out = ListCreate();
        DomParam* p = *out ? dz::makeParam(name, nameLen, value, valueLen) : nullptr;
        if (p) {
          auto release = [&p, out] {
            ParamFree(&p);
            ListDelete(out, dz::freeParamSlot);  // the caller's list is null after the exit
          };
          dz::makeRoom(*out, 1, release);
          (*out)->elements[(*out)->count++] = reinterpret_cast<int*>(p);
        }
        return p != nullptr;
      });
  if (!ok) ListDelete(out, dz::freeParamSlot);
  return ok;
}

// Smallest power of two of at least twice n: a table of that many slots is
// at most half full.
size_t tableSize(size_t n) {
  size_t size = 2;
  while (size < 2 * n) size *= 2;
  return size;
}

// Open addressing in a table of `size` (a power of two) positions, -1 marking
// an empty slot: the slot holding a position for which same() holds, or the
// empty slot where such a position would go.
template <class Same>
int* slotOf(int* table, size_t size, unsigned hash, Same same) {
  size_t at = hash & (size - 1);
  while (table[at] >= 0 && !same(table[at])) at = (at + 1) & (size - 1);
  return &table[at];
}

// One declaration of a descriptor: its name as it stands in the descriptor
// string (empty for an argument) and its type code: 'S', 'I', '\0' for the
// empty code of a flag, '?' for any other code.
struct Decl {
  const char* name;
  size_t len;
  char type;
};

// At most the number of words of s: a word takes one character at least, and
// a second one (a blank, or a closing quote) unless it ends the string.
size_t mostWords(const char* s) { return s ? (strlen(s) + 1) / 2 : 0; }

// Appends the declarations of a descriptor string to d[*n...] (room for
// mostWords(text) of them), under the limits of records; false on a syntax
// error or a declaration that does not fit.
bool parseDecls(char* text, Decl* d, int* n) {
  return parseWords(text, [d, n](const char* name, size_t len, const char* code, size_t codeLen) {
    if (!dz::paramFits(name, len, codeLen)) return false;
    bool sOrI = codeLen == 1 && (*code == 'S' || *code == 'I');
    d[(*n)++] = {name, len, codeLen == 0 ? '\0' : sOrI ? *code : '?'};
    return true;
  });
}

// "S" takes anything, "I" digits only, the empty code (a flag) only the empty
// value; other codes take nothing.
bool typeAccepts(char type, const char* value) {
  return type == 'S' || (type == 'I' && StrIsDecimal(value)) || (type == '\0' && !*value);
}

// The options of u from position `from` on against the dn declarations d[]:
// each is looked up ignoring case (the first declaration of a name decides;
// an option "-" finds the first argument's) and must pass its type, or is
// skipped with a warning when undeclared; no name may come twice (with case).
// The hash indexes of both go in the room behind d[dn - 1].
bool optionsPass(DomList* u, int from, Decl* d, int dn) {
  int* index = reinterpret_cast<int*>(d + dn);  // declaration numbers
  size_t slots = tableSize(static_cast<size_t>(dn)),
         seenSlots = tableSize(static_cast<size_t>(u->count));
  int* seen = index + slots;  // positions in u
  std::fill(index, seen + seenSlots, -1);
  auto declared = [index, slots, d](const char* name, size_t* len) {
    unsigned h = dz::nameHash(name, len, true);
    return slotOf(index, slots, h, [d, name, n = *len](int i) {
      return d[i].len == n && strncasecmp(d[i].name, name, n) == 0;
    });
  };
  for (int i = 0; i < dn; ++i) {
    size_t len = d[i].len;
    int* slot = declared(d[i].name, &len);
    if (*slot < 0) *slot = i;
  }
  bool twice = false;
  for (int j = from; j <= u->count; ++j) {
    DomParam* p = dz::paramAt(u, j);
    size_t len = SIZE_MAX;
    int decl = *declared(p->CharParamQual, &len);
    if (decl < 0)
      DZ_REPORT(Warning, "skipping parameter : %s\n", p->CharParamQual);
    else if (!typeAccepts(d[decl].type, p->CharParam))
      return false;
    if (!len) continue;  // arguments and "-" are not compared
    int* slot = slotOf(seen, seenSlots, dz::nameHash(p->CharParamQual, &len, false), [u, p](int k) {
      return strcmp(dz::paramAt(u, k)->CharParamQual, p->CharParamQual) == 0;
    });
    twice = twice || *slot >= 0;
    *slot = j;
  }
  return !twice;
}

// The user's parameters U against the dn declarations d[]: the positional
// arguments in order and all of them, then the options.
bool accepts(DomList* u, Decl* d, int dn) {
  int un = u ? u->count : 0;
  if (dn == 0) return un == 0;
  if (un == 0) return d[0].len != 0;
  int i = 0, j = 1;
  for (; i < dn && d[i].len == 0 && j <= un; ++i, ++j)
    if (!isPositional(dz::paramAt(u, j)) || !typeAccepts(d[i].type, dz::paramAt(u, j)->CharParam))
      return false;
  if (i == dn) return j > un;
  if (j > un) return d[i].len != 0;
  return !isPositional(dz::paramAt(u, j)) && optionsPass(u, j, d, dn);
}

}  // namespace

char* ParamExtractWordFromStr(char** cursor) {
  Word w;
  char text[kWordMax + 1];
  if (!scanWord(cursor, &w) || keepText(text, w) == 0) return nullptr;
  return StrCopy(text);
}

char* ParamExtractWordFromStrWithQuote(char** cursor) {
  Word w;
  char text[kFramedRoom];
  if (!scanWord(cursor, &w)) return nullptr;
  frameWord(text, w);
  return StrCopy(text);
}

int ParamExtractWordFromStrQuote(char** cursor, char** word) {
  Word w;
  char* dst = *word;
  if (!scanWord(cursor, &w)) {
    *dst = '\0';
    return 0;
  }
  if (w.quoted) *dst++ = '"';
  memcpy(dst, w.text, w.len);
  dst += w.len;
  if (w.closed) *dst++ = '"';
  *dst = '\0';
  return !w.quoted || w.closed;
}

int ParamCheckParamList(char* command, char* const parameters, char* const descriptor1,
                        char* const descriptor2, DomList** list) {
  if (!parseParams(parameters, list)) return 0;
  if (StrInEnumOfStrNC(command, 4, "run", "kerb", "macro", "env")) return 1;
  size_t most = mostWords(descriptor1) + mostWords(descriptor2);
  size_t options = *list ? static_cast<size_t>((*list)->count) : 0;
  Decl* d = nullptr;  // with room for the indexes of optionsPass
  if (most <= INT_MAX)
    d = static_cast<Decl*>(
        vzl_malloc(most * sizeof(Decl) + (tableSize(most) + tableSize(options)) * sizeof(int)));
  if (!d) {
    DZ_REPORT(Error, "Memory Full (%s)\n", "ParamCheckParamList");
    return 0;
  }
  int dn = 0;
  bool ok =
      parseDecls(descriptor1, d, &dn) && parseDecls(descriptor2, d, &dn) && accepts(*list, d, dn);
  vzl_free(d);
  return ok;
}

int ParamTopCheckParamList(DomList* list, char* parameters) {
  DomList* t = nullptr;
  if (!parseParams(parameters, &t) || !t) return 0;
  const char* bad = nullptr;
  for (int i = 1; list && i <= list->count && !bad; ++i) {
    DomParam* p = dz::paramAt(list, i);
    if (ParamFindParamValue(t, p->CharParamQual, p->CharParam) == 0) bad = p->CharParamQual;
  }
  for (int i = 1; i <= t->count && !bad; ++i) {
    DomParam* p = dz::paramAt(t, i);
    if (ParamFindParamValue(list, p->CharParamQual, p->CharParam) != 1) bad = p->CharParamQual;
  }
  if (bad) DZ_REPORT(Status, "Illegal parameter value for %s\n", bad);
  ListDelete(&t, dz::freeParamSlot);
  return !bad;
}
