// Command strings: word extraction, parsing of parameter and descriptor
// strings into parameter lists, and the check of parameters against the
// declarations of a command.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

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
        DomParam* p = *out ? ParamMake(name, nameLen, value, valueLen) : nullptr;
        if (p && !ListTryGrowBy(*out, 1)) {
          ParamFree(&p);
          ListDelete(out, ParamFreeSlot);  // the caller's list is null after the exit
          ListMemoryFull();
        }
        if (p) (*out)->elements[(*out)->count++] = reinterpret_cast<int*>(p);
        return p != nullptr;
      });
  if (!ok) ListDelete(out, ParamFreeSlot);
  return ok;
}

// FNV-1a hash of a name, letters folded to lower case when `fold` (as
// strcasecmp compares them); *length receives its length.
unsigned nameHash(const char* name, bool fold, size_t* length) {
  unsigned h = 2166136261u;
  const char* p = name;
  for (; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (fold && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + ('a' - 'A'));
    h = (h ^ c) * 16777619u;
  }
  *length = static_cast<size_t>(p - name);
  return h;
}

// Smallest power of two of at least twice n (and at least 2): a hash table
// of that many slots is at most half full.
size_t tableSize(size_t n) {
  size_t size = 2;
  while (size < 2 * n) size *= 2;
  return size;
}

// One declaration of a descriptor: an argument (empty name) or an option,
// with its type code.
struct Decl {
  const char* name;
  const char* code;
  size_t nameLen, codeLen;
};

// The declarations of a command, their names indexed ignoring case, and a
// name index for the user's options; one block holds it all.
class Decls {
 public:
  // Room for the declarations of both descriptor strings and the index of
  // `options` user options. False when memory is short.
  bool reserve(const char* d1, const char* d2, int options) {
    size_t length = 0, most = mostWords(d1, &length) + mostWords(d2, &length);
    if (most > INT_MAX) return false;  // declarations are numbered by int
    size_t slots = tableSize(most);
    userSlots_ = tableSize(static_cast<size_t>(options));
    // Each word keeps at most its own characters and a terminator.
    size_t bytes = most * sizeof(Decl) + (slots + userSlots_) * sizeof(int) + length + most;
    block_ = bytes <= sizeof local_ ? local_ : static_cast<char*>(vzl_malloc(bytes));
    if (!block_) return false;
    decls_ = reinterpret_cast<Decl*>(block_);
    index_ = reinterpret_cast<int*>(decls_ + most);
    userIndex_ = index_ + slots;
    text_ = reinterpret_cast<char*>(userIndex_ + userSlots_);
    return true;
  }
  Decls() = default;
  Decls(const Decls&) = delete;
  Decls& operator=(const Decls&) = delete;
  void release() {
    if (block_ != local_) vzl_free(block_);
  }

  // Appends the declarations of a descriptor string, under the limits of
  // records; false on a syntax error or a declaration that does not fit.
  bool parse(char* text) {
    return parseWords(
        text, [this](const char* name, size_t nameLen, const char* code, size_t codeLen) {
          if (!ParamFits(name, nameLen, codeLen)) return false;
          decls_[count_++] = {keep(name, nameLen), keep(code, codeLen), nameLen, codeLen};
          return true;
        });
  }

  // Indexes the names, keeping the first declaration of each (ignoring case);
  // the empty name of the arguments is one too, found by an option "-".
  void index() {
    slots_ = tableSize(static_cast<size_t>(count_));
    std::fill(index_, index_ + slots_, -1);
    for (int i = 0; i < count_; ++i)
      if (!find(decls_[i].name)) *slotOf(decls_[i].name) = i;
  }

  int count() const { return count_; }
  const Decl& operator[](int i) const { return decls_[i]; }

  // First declaration named `name` ignoring case; null when none.
  const Decl* find(const char* name) const {
    int* slot = slotOf(name);
    return *slot < 0 ? nullptr : &decls_[*slot];
  }

  // No two named records of u share a name, compared with case.
  bool namesUnique(DomList* u) {
    std::fill(userIndex_, userIndex_ + userSlots_, -1);
    size_t mask = userSlots_ - 1;
    for (int i = 1; i <= u->count; ++i) {
      const char* a = ParamAt(u, i)->CharParamQual;
      if (!*a) continue;
      size_t len;
      size_t at = nameHash(a, false, &len) & mask;
      for (; userIndex_[at] >= 0; at = (at + 1) & mask)
        if (strcmp(ParamAt(u, userIndex_[at])->CharParamQual, a) == 0) return false;
      userIndex_[at] = i;
    }
    return true;
  }

 private:
  // Terminated copy of the text in the block; the empty text is not copied.
  const char* keep(const char* text, size_t len) {
    if (!len) return "";
    char* copy = text_;
    memcpy(copy, text, len);
    copy[len] = '\0';
    text_ += len + 1;
    return copy;
  }

  // The index slot of `name` (ignoring case): its declaration's, or the empty
  // slot where it would go.
  int* slotOf(const char* name) const {
    size_t len, mask = slots_ - 1;
    size_t at = nameHash(name, true, &len) & mask;
    for (; index_[at] >= 0; at = (at + 1) & mask) {
      const Decl& d = decls_[index_[at]];
      if (d.nameLen == len && strcasecmp(d.name, name) == 0) break;
    }
    return &index_[at];
  }

  // At most the number of words of s, whose length is added to *length.
  // Words are separated by white space, except that a word may follow a
  // closing quote directly: (length + 1) / 2 words, and one more per quote.
  static size_t mostWords(const char* s, size_t* length) {
    if (!s) return 0;
    size_t n = strlen(s), words = (n + 1) / 2;
    for (const char* q = strchr(s, '"'); q; q = strchr(q + 1, '"')) ++words;
    *length += n;
    return words;
  }

  alignas(Decl) char local_[8192];  // the block for the usual descriptors
  char* block_ = nullptr;
  Decl* decls_ = nullptr;
  int count_ = 0;
  int* index_ = nullptr;      // declaration numbers, -1 for an empty slot
  size_t slots_ = 0;          // of the index, sized by index()
  int* userIndex_ = nullptr;  // record positions in the user's list, -1 empty
  size_t userSlots_ = 0;
  char* text_ = nullptr;
};

// "S" takes anything, "I" digits only, the empty code (a flag) only the empty
// value; other codes take nothing.
bool typeAccepts(const Decl& d, const char* value) {
  if (d.codeLen == 1 && d.code[0] == 'S') return true;
  if (d.codeLen == 1 && d.code[0] == 'I') return StrIsDecimal(value);
  return d.codeLen == 0 && !*value;
}

// The user's parameters U against the declarations D: the positional
// arguments in order and all of them, then each option with its declared
// type (undeclared options are skipped with a warning), no option twice.
bool accepts(DomList* u, Decls& d) {
  int dn = d.count(), un = u ? u->count : 0;
  if (dn == 0) return un == 0;
  if (un == 0) return d[0].nameLen != 0;
  int i = 0, j = 1;
  for (; i < dn && d[i].nameLen == 0 && j <= un; ++i, ++j)
    if (!isPositional(ParamAt(u, j)) || !typeAccepts(d[i], ParamAt(u, j)->CharParam)) return false;
  if (i == dn) return j > un;
  if (j > un) return d[i].nameLen != 0;
  if (isPositional(ParamAt(u, j))) return false;
  d.index();
  for (; j <= un; ++j) {
    DomParam* p = ParamAt(u, j);
    const Decl* decl = d.find(p->CharParamQual);
    if (!decl)
      DZ_REPORT(Warning, "skipping parameter : %s\n", p->CharParamQual);
    else if (!typeAccepts(*decl, p->CharParam))
      return false;
  }
  return d.namesUnique(u);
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
  Decls d;
  if (!d.reserve(descriptor1, descriptor2, *list ? (*list)->count : 0)) {
    DZ_REPORT(Error, "Memory Full (%s)\n", "ParamCheckParamList");
    return 0;
  }
  bool ok = d.parse(descriptor1) && d.parse(descriptor2) && accepts(*list, d);
  d.release();
  return ok;
}

int ParamTopCheckParamList(DomList* list, char* parameters) {
  DomList* t = nullptr;
  if (!parseParams(parameters, &t) || !t) return 0;
  const char* bad = nullptr;
  for (int i = 1; list && i <= list->count && !bad; ++i) {
    DomParam* p = ParamAt(list, i);
    if (ParamFindParamValue(t, p->CharParamQual, p->CharParam) == 0) bad = p->CharParamQual;
  }
  for (int i = 1; i <= t->count && !bad; ++i) {
    DomParam* p = ParamAt(t, i);
    if (ParamFindParamValue(list, p->CharParamQual, p->CharParam) != 1) bad = p->CharParamQual;
  }
  if (bad) DZ_REPORT(Status, "Illegal parameter value for %s\n", bad);
  ListDelete(&t, ParamFreeSlot);
  return !bad;
}
