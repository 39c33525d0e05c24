/// \file
/// Element pool: fixed-size, zero-filled elements carved from large blocks
/// and taken back for reuse, so that code making and dropping many small
/// records of one size makes no allocator call per record.
///
/// The pool owns its blocks; elements are only lent. PoolKill frees
/// everything at once and every element ever handed out becomes invalid.
/// The list core keeps every DomList record in such a pool (see ListKill).
///
/// \code
/// DomPool* pool = PoolInit(1024, 1, sizeof(Node));
/// Node* n = reinterpret_cast<Node*>(PoolGetNewElt(pool));  // zero-filled
/// PoolReleaseElt(pool, reinterpret_cast<char*>(n)); PoolKill(&pool);
/// \endcode
///
/// Nothing here reports or ends by a long jump.
#pragma once

#include "duduzu/export.h"

/// Growable table of pointers used inside a pool (the layout of DomList).
class DomPoolTbl {
 public:
  int capacity;     ///< Slots allocated.
  int count;        ///< Slots in use.
  void** elements;  ///< The slots.
};

/// A pool of elements of `itemsPerElt` * `itemSize` bytes, `eltsPerBlock` per
/// block. Its fields are the pool's own; read them, do not change them.
class DomPool {
 public:
  DomPoolTbl* blocks;    ///< Every block allocated so far.
  DomPoolTbl* freeElts;  ///< Released elements waiting for reuse, used as a stack.
  char* next;            ///< Next unused element of the newest block; null at first.
  char* end;             ///< End of the newest block; null at first.
  int eltsPerBlock;      ///< Elements per block.
  unsigned itemSize;     ///< Bytes per item.
  int itemsPerElt;       ///< Items per element.
};

/// A new pool with no block yet.
/// \param eltsPerBlock elements per block; at least 1.
/// \param itemsPerElt items per element; at least 1.
/// \param itemSize bytes per item; at least 1.
/// \return the pool (PoolKill); null for a size below 1 or when memory is out.
DUDUZU_API DomPool* PoolInit(int eltsPerBlock, int itemsPerElt, unsigned itemSize);
/// An element: the most recently released one first (its first `itemSize`
/// bytes cleared, the rest as it was left), otherwise the next one of the
/// newest block (all zero), starting a new block when it is used up.
/// \param pool the pool; must not be null.
/// \return the element, lent until released or PoolKill; null when a new
///   block cannot be had (the pool is unchanged and a later call tries again).
/// \cost Constant; one allocator call per block.
DUDUZU_API char* PoolGetNewElt(DomPool* pool);
/// Gives an element back for reuse. Nothing is checked: it must come from
/// this pool and must not be released twice. When the table of released
/// elements cannot grow, the element is simply not reused.
/// \param pool the pool; must not be null.
/// \param elt the element.
DUDUZU_API void PoolReleaseElt(DomPool* pool, char* elt);
/// Frees the pool with all its blocks and sets the caller's pointer to null.
/// \param pool address of the pool pointer; `*pool` may be null (nothing happens).
DUDUZU_API void PoolKill(DomPool** pool);
