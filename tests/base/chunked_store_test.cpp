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
