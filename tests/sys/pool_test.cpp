// Element pool: block carving, last released first reused with its first item
// cleared (failures: the allocation sweep).
#include <gtest/gtest.h>

#include <cstring>

#include "duduzu/pool.h"

TEST(Pool, CarvesBlocksAndReusesTheLastReleasedFirst) {
  EXPECT_EQ(PoolInit(0, 1, 8), nullptr);  // nothing valid to hand out
  EXPECT_EQ(PoolInit(1, 0, 8), nullptr);
  EXPECT_EQ(PoolInit(1, 1, 0), nullptr);
  DomPool* pool = PoolInit(4, 1, 16);
  char* e[5];
  for (char*& p : e) p = PoolGetNewElt(pool);
  EXPECT_EQ(e[3], e[0] + 48);
  EXPECT_EQ(pool->blocks->count, 2);  // the fifth from a second block
  EXPECT_EQ(e[4], pool->blocks->elements[1]);
  for (char* p : e) PoolReleaseElt(pool, p);
  EXPECT_EQ(pool->freeElts->capacity, 8);  // the free stack grows past its capacity
  for (int i = 4; i >= 0; --i) EXPECT_EQ(PoolGetNewElt(pool), e[i]);
  PoolKill(&pool);
  PoolKill(&pool);  // the first set it to null (or this frees twice): nothing
}

// Elements of two items: a reused one has its first item cleared, for each
// size the clearing treats apart.
TEST(Pool, AReusedElementHasItsFirstItemCleared) {
  for (unsigned size : {4u, 8u, 12u, 16u, 24u, 32u, 40u}) {
    DomPool* pool = PoolInit(1, 2, size);
    char* e = PoolGetNewElt(pool);
    memset(e, 0xEE, 2 * size);
    PoolReleaseElt(pool, e);
    EXPECT_EQ(PoolGetNewElt(pool), e) << size;
    EXPECT_EQ(std::string(e, 2 * size), std::string(size, '\0') + std::string(size, '\xEE'))
        << size;
    PoolKill(&pool);
  }
}
