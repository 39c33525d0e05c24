// The process-wide table of parameter defaults: one list of records, created
// by the first setting and destroyed by ParamDefFree (or ListKill), and beside
// it an index of its records by name, so that finding a default costs a hash
// probe instead of a scan of the list.
//
// The records are never handed out, so they need not be DomParam records,
// whose fixed fields take 1275 bytes whatever they hold: a default is one
// block with its name and its value, each terminated, made under the limits
// and with the reports of ParamCreateParam.
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "duduzu/str.h"
#include "frame/unit.h"
#include "list/keptlist.h"
#include "list/listgrow.h"
#include "param/paramlist.h"

namespace {

constexpr const char* kUnit = "../s/paramutl";

// A record: "name\0value\0" in one block (a null name or value is empty), or
// null after the reports of ParamCreateParam.
char* makeRecord(const char* name, const char* value) {
  name = name ? name : "";
  value = value ? value : "";
  size_t nameLen = strlen(name), valueLen = strlen(value);
  if (!dz::paramFits(name, nameLen, valueLen)) return nullptr;
  auto* record = static_cast<char*>(dz::newRecordBlock(nameLen + valueLen + 2, "ParamCreateParam"));
  if (!record) return nullptr;
  memcpy(record, name, nameLen);
  memcpy(record + nameLen + 1, value, valueLen);
  return record;
}

const char* valueOf(const char* record) { return record + strlen(record) + 1; }

// A name's place in the index: its hash, folded as strcasecmp folds it, and
// its length (the low bits of a longer one).
struct Key {
  unsigned hash;
  unsigned length;
};

Key keyOf(const char* name) {
  size_t length = SIZE_MAX;
  unsigned hash = dz::nameHash(name, &length, true);
  return {hash, static_cast<unsigned>(length)};
}

// A slot of the index: a record of the list and the key of its name; an empty
// slot has no record.
struct Slot {
  char* record;
  Key key;
};

// The records of the list by name, compared as the list compares them
// (strcasecmp): open addressing with linear probing over a power-of-two number
// of slots, at most three quarters of them used. Records of equal names keep
// their list order along their probe run: an insertion goes to the end of the
// run, a removal moves the rest of the run back in order, and a growth walks
// each run from its start. (Only the empty name can repeat: a null name
// matches nothing, so its setting adds an empty-named record and replaces
// none.) The slots exist exactly while the list holds records.
class Index {
 public:
  // The first slot of the records named `name` (of key `key`); null when
  // there is none.
  Slot* find(const char* name, Key key) const {
    if (!slots_) return nullptr;
    for (size_t at = key.hash & mask_; slots_[at].record; at = (at + 1) & mask_) {
      const Slot& s = slots_[at];
      if (s.key.hash == key.hash && s.key.length == key.length && strcasecmp(s.record, name) == 0)
        return &slots_[at];
    }
    return nullptr;
  }

  // Room for one more record; false, with the index unchanged, when memory is
  // short.
  bool reserve() {
    size_t size = slots_ ? mask_ + 1 : 0;
    if (4 * (used_ + 1) <= 3 * size) return true;
    size_t grown = size ? 2 * size : kFirstSize;
    auto* fresh = static_cast<Slot*>(vzl_calloc(grown, sizeof(Slot)));
    if (!fresh) return false;
    Slot* old = slots_;
    slots_ = fresh;
    mask_ = grown - 1;
    size_t start = 0;  // an empty slot: no run goes past it
    while (start < size && old[start].record) ++start;
    for (size_t k = 1; k <= size; ++k)
      if (const Slot& s = old[(start + k) & (size - 1)]; s.record) place(s);
    vzl_free(old);
    return true;
  }

  // Adds a record of key `key`, for which reserve made room, behind the
  // records of its name.
  void insert(char* record, Key key) {
    place({record, key});
    ++used_;
  }

  // Empties slot s; each slot of the run behind it whose probe starts at or
  // before the hole moves into it, in turn.
  void erase(Slot* s) {
    size_t hole = static_cast<size_t>(s - slots_);
    for (size_t at = (hole + 1) & mask_; slots_[at].record; at = (at + 1) & mask_) {
      size_t home = slots_[at].key.hash & mask_;
      if (((at - home) & mask_) >= ((at - hole) & mask_)) {
        slots_[hole] = slots_[at];
        hole = at;
      }
    }
    slots_[hole].record = nullptr;
    --used_;
  }

  void drop() {
    vzl_free(slots_);
    slots_ = nullptr;
    mask_ = used_ = 0;
  }

 private:
  static constexpr size_t kFirstSize = 16;

  void place(const Slot& s) {
    size_t at = s.key.hash & mask_;
    while (slots_[at].record) at = (at + 1) & mask_;
    slots_[at] = s;
  }

  Slot* slots_ = nullptr;
  size_t mask_ = 0;
  size_t used_ = 0;
};

Index byName;

// Releases a record when the whole list goes (ParamDefFree, ListKill); the
// index goes with the first one.
void releaseDefault(int** slot) {
  byName.drop();
  ListElemFree(slot);
}

dz::KeptList defaultList(releaseDefault);
DomList*& defaults() { return defaultList.get(); }

// Reads the default through `convert`, or gives `none` when there is none.
template <class T, class Convert>
T getAs(const char* name, T none, Convert convert) {
  char* text = ParamDefGetStr(name);
  if (!text) return none;
  T value = convert(text);
  vzl_free(text);
  return value;
}

}  // namespace

// A new setting replaces the old one at the end of the list; an empty value
// only removes. What can fail comes first: a refused record leaves the old
// default in place, and when the list or the index cannot grow, both are as
// they were at the growth exit.
void ParamDefSetStr(const char* name, const char* value) {
  char* record = makeRecord(name, value);
  if (!record) return;
  if (!defaults()) defaults() = ListCreateWithSize(1);
  DomList* list = defaults();
  if (!list) {
    vzl_free(record);
    return;
  }
  Key key = keyOf(record);
  Slot* old = name ? byName.find(record, key) : nullptr;
  bool kept = *valueOf(record) != '\0';
  if (kept && !old) {
    auto release = [record] { vzl_free(record); };
    dz::makeRoom(list, 1, release);
    if (!byName.reserve()) dz::listMemoryFull([](void* r) { vzl_free(r); }, record);
  }
  if (old) {
    int pos = ListMemberOfList(list, reinterpret_cast<int*>(old->record));
    byName.erase(old);
    ListDelShiftFree(list, pos, ListElemFree);
  }
  if (kept) {
    byName.insert(record, key);
    ListAddElt(list, reinterpret_cast<int*>(record));  // there is room
    return;
  }
  vzl_free(record);
  if (!list->count) byName.drop();
}

char* ParamDefGetStr(const char* name) {
  const Slot* s = name ? byName.find(name, keyOf(name)) : nullptr;
  return s ? StrCopy(s->record + s->key.length + 1) : nullptr;
}

void ParamDefSetInt(const char* name, int value) {
  char text[16] = "";
  if (value >= 0) snprintf(text, sizeof text, "%d", value);
  ParamDefSetStr(name, text);
}

int ParamDefGetInt(const char* name) {
  return getAs(name, -1, [](const char* text) { return atoi(text); });
}

float ParamDefGetFloat(const char* name) {
  return getAs(name, -1.0f, [](const char* text) { return static_cast<float>(atof(text)); });
}

void ParamDefFree(void) { ListDelete(&defaults(), releaseDefault); }

void ParamDefPrint(void) {
  DZ_REPORT(Status, "--- Global Param List:\n");
  ParamDefPrintFormatted();
}

void ParamDefPrintFormatted(void) {
  for (int i = 0; defaults() && i < defaults()->count; ++i) {
    const char* record = reinterpret_cast<const char*>(defaults()->elements[i]);
    dz::reportNiceLine(record, valueOf(record));
  }
}
