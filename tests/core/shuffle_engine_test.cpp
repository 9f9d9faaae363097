#include "core/shuffle_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace marquell {
namespace {

// Past several renewals of the state, for seeds of one word, of several, and of none.
TEST(ShuffleEngineTest, GivesTheWordsOfTheStandardEngine) {
  const std::vector<std::vector<std::uint32_t>> seeds = {
      {}, {0}, {1}, {20261222, 0}, {0xffffffffu, 0xffffffffu, 7, 8, 9, 10}};
  for (const std::vector<std::uint32_t>& seed : seeds) {
    SCOPED_TRACE("a seed of " + std::to_string(seed.size()) + " words");
    std::seed_seq standardSeeds(seed.begin(), seed.end());
    std::seed_seq shuffleSeeds(seed.begin(), seed.end());
    std::mt19937 standard(standardSeeds);
    ShuffleEngine shuffle(shuffleSeeds);
    for (int i = 0; i < 5000; ++i) {
      ASSERT_EQ(shuffle(), static_cast<std::uint32_t>(standard())) << "word " << i;
    }
  }
}

}  // namespace
}  // namespace marquell
