#include <gtest/gtest.h>

#include <vector>

#include "base/ChunkedStore.h"

using namespace game;

namespace {
struct Record {
  Record(int key, std::vector<int>& destroyed) : key(key), destroyed(destroyed) {}
  ~Record() { destroyed.push_back(key); }
  int key;
  std::vector<int>& destroyed;
};
}  // namespace

TEST(ChunkedStoreTest, RecordsStayWhereTheyWereMadeAndGoInTheOrderTheyCame) {
  std::vector<int> destroyed;
  std::vector<const Record*> made;
  {
    ChunkedStore<Record, 4> store;
    for (int key = 0; key < 11; ++key) made.push_back(&store.emplace_back(key, destroyed));  // three chunks, the last part full
    ASSERT_EQ(store.size(), 11u);
    for (int key = 0; key < 11; ++key) {
      EXPECT_EQ(&store[key], made[key]) << key;
      EXPECT_EQ(store[key].key, key);
    }
    EXPECT_TRUE(destroyed.empty());
  }
  std::vector<int> inOrder;
  for (int key = 0; key < 11; ++key) inOrder.push_back(key);
  EXPECT_EQ(destroyed, inOrder);
}

// Every record finds its store's owner from its place and index, in the first chunk, a middle
// one and the last, part-filled one; two stores of the same kind never mix their owners up.
TEST(ChunkedStoreTest, ARecordFindsItsStoresOwnerFromItsPlace) {
  struct Owner {
    int id;
  };
  struct Small {
    explicit Small(int v) : value(static_cast<char>(v)) {}
    char value;
  };
  Owner first{1}, second{2};
  ChunkedStore<Small, 4, Owner> a(&first), b(&second);
  for (int i = 0; i < 11; ++i) {
    a.emplace_back(i);
    b.emplace_back(i);
  }
  for (const size_t i : {0u, 3u, 4u, 7u, 8u, 10u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ((ChunkedStore<Small, 4, Owner>::OwnerOf(a[i], i)), &first);
    EXPECT_EQ((ChunkedStore<Small, 4, Owner>::OwnerOf(b[i], i)), &second);
  }
  ChunkedStore<Small, 4, Owner> none;
  EXPECT_EQ((ChunkedStore<Small, 4, Owner>::OwnerOf(none.emplace_back(0), 0)), nullptr);
}
