#include "core/map_list.h"

#include <gtest/gtest.h>

namespace marquell {
namespace {
TEST(MapListTest, Placeholder) { MapList list(MapList::Sorting::Sorted); EXPECT_EQ(list.ListCount(), 0); }
}
}
