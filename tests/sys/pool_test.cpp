// Element pool: block carving, last released first reused with its first item
// cleared, and failures that leave the pool as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "duduzu/pool.h"
#include "duduzu_port/port_testing.h"

TEST(Pool, CarvesBlocksAndReusesTheLastReleasedFirst) {
  EXPECT_EQ(PoolInit(0, 1, 8), nullptr);  // nothing valid to hand out
  EXPECT_EQ(PoolInit(1, 0, 8), nullptr);
  EXPECT_EQ(PoolInit(1, 1, 0), nullptr);
  DomPool* pool = PoolInit(4, 1, 16);
  EXPECT_EQ(pool->blocks->capacity, 16);
  EXPECT_EQ(pool->freeElts->capacity, 4);
  char* e[5];
  for (char*& p : e) p = PoolGetNewElt(pool);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(e[i], e[0] + 16 * i);
  EXPECT_EQ(pool->blocks->count, 2);  // the fifth from a second block
  EXPECT_EQ(e[4], pool->blocks->elements[1]);
  EXPECT_EQ(std::string(e[4], 16), std::string(16, '\0'));
  for (char* p : e) PoolReleaseElt(pool, p);
  EXPECT_EQ(pool->freeElts->count, 5);
  EXPECT_EQ(pool->freeElts->capacity, 8);  // the free stack grows past its capacity
  for (int i = 4; i >= 0; --i) EXPECT_EQ(PoolGetNewElt(pool), e[i]);
  PoolKill(&pool);
  PoolKill(&pool);  // the first set it to null (or this frees twice): nothing
}

// Elements of two items: a reused one has its first item cleared, for each
// size the clearing treats apart.
TEST(Pool, AReusedElementHasItsFirstItemCleared) {
  for (unsigned size : {4u, 8u, 12u, 15u, 16u, 24u, 32u, 33u, 40u}) {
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

TEST(Pool, FailuresLeaveThePoolAsItWas) {
  PortTest::AllocFailureGuard guard;
  DomPool* pool = PoolInit(1, 1, 8);  // one element per block
  PortTest::FailNthAlloc(1);
  EXPECT_EQ(PoolGetNewElt(pool), nullptr);  // no block
  EXPECT_EQ(pool->blocks->count, 0);
  EXPECT_EQ(pool->next, nullptr);
  char* e[17];
  for (int i = 0; i < 16; ++i) e[i] = PoolGetNewElt(pool);  // the block table is full
  PortTest::FailNthAlloc(2);  // the block is made, the table cannot take it
  EXPECT_EQ(PoolGetNewElt(pool), nullptr);
  EXPECT_EQ(pool->blocks->count, 16);
  EXPECT_NE(e[16] = PoolGetNewElt(pool), nullptr);
  PoolReleaseElt(pool, e[0]);
  PortTest::FailNthAlloc(1);
  PoolReleaseElt(pool, e[1]);  // the free stack cannot grow: e[1] is left unused
  EXPECT_EQ(pool->freeElts->count, 1);
  EXPECT_EQ(PoolGetNewElt(pool), e[0]);
  PoolKill(&pool);
}
