// Named user objects: the base class, and the container with its inline first
// entry and the ordered map of further entries. Nothing here reports.
//
// The objects' own operations (PrintObj, CopyUserObj) may change the container
// they are walked in: the walks over the map never keep an iterator across
// such a call, and look the next entry up by name afterwards.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "duduzu/userobj.h"
#include "frame/assert.h"
#include "frame/exitzone.h"
#include "frame/unit.h"

namespace {

using Name = Port::StringBase<char>;

// Byte-wise order of the common prefix (bytes unsigned), the shorter name first.
struct NameLess {
  bool operator()(const Name& a, const Name& b) const {
    int c = memcmp(a.c_str(), b.c_str(), std::min(a.length(), b.length()));
    return c != 0 ? c < 0 : a.length() < b.length();
  }
};

using EntryMap = std::map<Name, Qel_UserObj*, NameLess>;

}  // namespace

struct Qel_UserObjContainer::Entries {
  Qel_UserObj* inlineObj = nullptr;  // owned; null when the inline slot is empty
  Name inlineName;
  EntryMap* others = nullptr;  // owned objects under further names

  // f(name, object) on each object of the map in name order. Each step takes
  // the first entry named after the one just visited, as the map stands after
  // the call, so that f may attach, replace and detach entries (its own
  // included): an entry erased before its turn is not visited, one added
  // under a later name is, one under an earlier name is not.
  template <class F>
  void forEachOther(F f) const {
    if (!others) return;
    for (auto at = others->begin(); at != others->end();) {
      Name name = at->first;  // the entry may be gone after the call
      if (at->second) f(name, at->second);
      at = others->upper_bound(name);
    }
  }
};

Qel_UserObj::~Qel_UserObj() = default;
Qel_UserObj* Qel_UserObj::CopyUserObj() { return nullptr; }
void Qel_UserObj::PrintObj(FILE*, const char*) {}

Qel_UserObjContainer::Qel_UserObjContainer() : entries_(nullptr) {}

Qel_UserObjContainer::Qel_UserObjContainer(const Qel_UserObjContainer& other) : entries_(nullptr) {
  copyFrom(other.entries_);
}

Qel_UserObjContainer& Qel_UserObjContainer::operator=(const Qel_UserObjContainer& other) {
  Qel_UserObjContainer copy(other);
  std::swap(entries_, copy.entries_);
  return *this;
}

Qel_UserObjContainer::~Qel_UserObjContainer() {
  if (!entries_) return;
  dz::JumpOnly destroying;  // an exit from an object's destructor jumps: nothing is thrown here
  delete entries_->inlineObj;
  if (entries_->others)
    for (const auto& entry : *entries_->others) delete entry.second;
  delete entries_->others;
  delete entries_;
}

Qel_UserObj* Qel_UserObjContainer::AttachObj(Qel_UserObj* obj, const Name& name, bool replace) {
  DZ_ASSERT(obj);
  if (!entries_) entries_ = new Entries;
  Entries& e = *entries_;
  if (!e.inlineObj) {
    e.inlineObj = obj;
    e.inlineName = name;
    return nullptr;
  }
  Qel_UserObj** slot = &e.inlineObj;
  if (name != e.inlineName) {
    if (!e.others) e.others = new EntryMap;
    auto found = e.others->emplace(name, obj);
    if (found.second) return nullptr;
    slot = &found.first->second;
  }
  Qel_UserObj* old = *slot;
  if (replace) *slot = obj;
  return old;
}

Qel_UserObj* Qel_UserObjContainer::GetObj(const Name& name, bool detach) const {
  if (!entries_) return nullptr;
  Entries& e = *entries_;
  Qel_UserObj* obj = e.inlineObj;
  if (obj && name == e.inlineName) {
    if (detach) e.inlineObj = nullptr;  // the name stays until the slot is refilled
    return obj;
  }
  if (!e.others) return nullptr;
  auto found = e.others->find(name);
  if (found == e.others->end()) return nullptr;
  obj = found->second;
  if (detach) e.others->erase(found);
  return obj;
}

void Qel_UserObjContainer::CopyAllUserObjFrom(Qel_UserObjContainer* from) {
  if (from) copyFrom(from->entries_);
}

void Qel_UserObjContainer::copyFrom(const Entries* from) {
  if (!from) return;
  if (!entries_) entries_ = new Entries;
  Qel_UserObj* copy = from->inlineObj ? from->inlineObj->CopyUserObj() : nullptr;
  if (copy) {
    delete entries_->inlineObj;
    entries_->inlineObj = copy;
    entries_->inlineName = from->inlineName;
  }
  if (!from->others) return;
  if (!entries_->others) entries_->others = new EntryMap;
  from->forEachOther([this](const Name& name, Qel_UserObj* obj) {
    if (Qel_UserObj* made = obj->CopyUserObj()) delete AttachObj(made, name, true);
  });
}

void Qel_UserObjContainer::PrintAttachedInfos(FILE* out, const char* prefix) const {
  if (!entries_) return;
  if (entries_->inlineObj) entries_->inlineObj->PrintObj(out, prefix);
  entries_->forEachOther([&](const Name&, Qel_UserObj* obj) { obj->PrintObj(out, prefix); });
}
