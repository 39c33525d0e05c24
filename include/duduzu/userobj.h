/// \file
/// Named user objects: objects a tool hangs on its own data objects by name,
/// copied and printed along with them.
///
/// A data object embeds a Qel_UserObjContainer; the tool derives its own
/// classes from Qel_UserObj. The container owns every object standing in it
/// and deletes them (through the virtual destructor) when it is destroyed.
/// An object that AttachObj hands back after a replacement, or that GetObj
/// detaches, passes to the caller, who deletes it.
///
/// \code
/// Qel_UserObjContainer box;
/// if (Qel_UserObj* old = box.AttachObj(new Timing, "timing", true)) delete old;
/// box.PrintAttachedInfos(stdout, "  ");
/// \endcode
///
/// Nothing here reports or ends by a long jump. Names are
/// Port::StringBase<char> values (duduzu_port/port.h): equal when they have
/// the same length and bytes, so case matters.
#pragma once

#include <cstdio>

#include "duduzu/export.h"
#include "duduzu_port/port.h"

/// Base class of everything that can be attached to a container. It has no
/// state; derived classes override CopyUserObj and PrintObj.
class DUDUZU_API Qel_UserObj {
 public:
  /// Makes an object with no state.
  Qel_UserObj() = default;
  /// Copies nothing (there is no state).
  Qel_UserObj(const Qel_UserObj&) = default;
  /// Assigns nothing (there is no state).
  /// \return this object.
  Qel_UserObj& operator=(const Qel_UserObj&) = default;
  /// Destroys the derived object when deleted through a base pointer.
  virtual ~Qel_UserObj();
  /// A new copy of the object, or null when it cannot be copied; the base
  /// class gives null, so objects of classes that do not override it are
  /// left out of container copies.
  /// \return the copy, owned by the caller, or null.
  virtual Qel_UserObj* CopyUserObj();
  /// Prints the object's information; the base class prints nothing.
  /// \param out the stream given to PrintAttachedInfos.
  /// \param prefix the prefix given to PrintAttachedInfos.
  virtual void PrintObj(FILE* out, const char* prefix);
};

/// Owns the objects attached to it under names. The first entry is held
/// inline; an ordered map (by bytes, unsigned, the shorter name first when
/// one is a prefix of the other) is created only for further names.
class DUDUZU_API Qel_UserObjContainer {
 public:
  /// An empty container (no storage until the first attach or copy into it).
  Qel_UserObjContainer();
  /// A deep copy: every object of `other` copied through CopyUserObj (objects
  /// that cannot be copied are left out).
  /// \param other the container copied; unchanged.
  Qel_UserObjContainer(const Qel_UserObjContainer& other);
  /// Replaces this container's objects (deleted) by deep copies of those of
  /// `other`, as the copy constructor makes them.
  /// \param other the container copied; unchanged.
  /// \return this container.
  Qel_UserObjContainer& operator=(const Qel_UserObjContainer& other);
  /// Deletes every object standing in the container.
  virtual ~Qel_UserObjContainer();

  /// Attaches `obj` under `name`. An empty inline slot takes it whatever the
  /// name (the map is not consulted).
  /// \param obj the object; must not be null. Owned by the container when added.
  /// \param name its name.
  /// \param replace whether `obj` replaces an object already under `name`.
  /// \return null when `obj` was added under a new name. Otherwise the object
  ///   already under `name`: with `replace`, `obj` takes its place and the
  ///   returned object passes to the caller (delete it); without, nothing
  ///   changes, the returned object stays in the container and `obj` stays
  ///   with the caller.
  Qel_UserObj* AttachObj(Qel_UserObj* obj, const Port::StringBase<char>& name, bool replace);
  /// The object under `name`.
  /// \param name the name.
  /// \param detach whether to remove it from the container.
  /// \return the object, or null when none stands under `name`. With
  ///   `detach` it has left the container and belongs to the caller; without,
  ///   it stays the container's.
  Qel_UserObj* GetObj(const Port::StringBase<char>& name, bool detach) const;
  /// Adds a copy (CopyUserObj) of each of `from`'s objects: the inline one
  /// replaces this container's inline object (deleted), the others replace
  /// same-named ones (deleted). Objects whose copy is null are skipped.
  /// CopyUserObj may change `from` as PrintObj may change the container
  /// printed (see PrintAttachedInfos); the objects of `from` are then met in
  /// the same way.
  /// \param from the source container; must not be null; may be this
  ///   container. The copy itself leaves it unchanged.
  void CopyAllUserObjFrom(Qel_UserObjContainer* from);
  /// Calls PrintObj(out, prefix) on the inline object, then on the others in
  /// name order; the container prints nothing of its own.
  ///
  /// PrintObj may attach, replace and detach objects of this container, its
  /// own object included (which it may then delete). What is printed then:
  /// - the inline slot is looked at once, first: an object put there by a
  ///   PrintObj call is not printed in this walk;
  /// - the other objects are walked by name, each name at most once: each
  ///   step takes the first name after the one just visited as the container
  ///   stands after that call. An object detached before its turn is not
  ///   printed; one attached under a later name, or put in place under a
  ///   later name by a replacement, is; one attached under a name already
  ///   passed is not.
  ///
  /// PrintObj must not destroy the container.
  /// \param out the stream, passed through.
  /// \param prefix the prefix, passed through.
  void PrintAttachedInfos(FILE* out, const char* prefix) const;

 private:
  struct Entries;
  void copyFrom(const Entries* from);
  Entries* entries_;  // null until the first attach or copy into it
};
