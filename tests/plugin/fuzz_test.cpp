// Random and broken host input never crashes and never gives a non-finite sample.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessingFixture.h"

using namespace host;

namespace
{
// Half of the draws take one of the ten special values, each equally likely. The rest lie between
// -0.25 and 1.25, so some fall just outside the normalised range.
double wild_value(std::mt19937& random)
{
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             -5.0,
                             5.0,
                             1e308,
                             -1e308,
                             0.5,
                             0.0,
                             1.0};
  std::uniform_int_distribution<int> pick(0, 19);
  const int choice = pick(random);
  if (choice < 10)
    return specials[choice];
  return std::uniform_real_distribution<double>(-0.25, 1.25)(random);
}

// Makes one of three kinds of broken state with equal chance. The valid state is only read, as the
// source for the shortened ones.
std::vector<uint8_t> wild_state(std::mt19937& random, const std::vector<uint8_t>& valid)
{
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<uint8_t> state;
  switch (kind(random))
  {
    case 0: // random bytes of a random length
      state.resize(std::uniform_int_distribution<size_t>(0, 300)(random));
      for (uint8_t& b : state)
        b = static_cast<uint8_t>(byte(random));
      break;
    case 1: // a real state cut short
      // The length may be 0 or the full size, so an empty state and an undamaged one occur too.
      state.assign(valid.begin(), valid.begin() + std::uniform_int_distribution<size_t>(0, valid.size())(random));
      break;
    default: // a full state of wild doubles
      // 26 doubles fill 208 bytes; the last 4 stay zero from the resize.
      state.resize(212);
      for (int i = 0; i < 26; ++i)
      {
        // The factor spreads ordinary draws over -100 to 500. 1e308 overflows to infinity, and NaN
        // stays NaN.
        const double value = wild_value(random) * 400.0;
        std::memcpy(state.data() + 8 * i, &value, 8);
      }
      break;
  }
  return state;
}

bool all_finite(const std::vector<std::vector<float>>& channels)
{
  for (const auto& channel : channels)
  {
    for (float sample : channel)
    {
      if (!std::isfinite(sample))
        return false;
    }
  }
  return true;
}
} // namespace

TEST(Fuzz, WildStatesAndParameterValuesKeepTheOutputFinite)
{
  Module module;
  Instance plugin(module);
  const std::vector<uint8_t> valid = plugin.getState();
  const std::vector<float> signal = sine<float>(256, 441.0, 48000.0, 0.9);
  // The fixed seed repeats the same sequence on each run, so the round named in a failure can be
  // reached again.
  std::mt19937 random(20261231);
  // One instance lives through all rounds, so a bad value stuck in its memory would also show in
  // later output.
  for (int round = 0; round < 60; ++round)
  {
    plugin.setState(wild_state(random, valid));
    ParameterChanges changes;
    for (ParamID id = 0; id < 26; ++id)
    {
      // About half of the parameters change in a round; the others keep what the state gave them.
      if (random() % 2)
        changes.add(id, wild_value(random));
    }
    if (random() % 4 == 0)
      changes.add(0x10000, wild_value(random));
    changes.add(9999, wild_value(random)); // an id the plug-in does not have
    const auto out = run_blocks<float>(plugin, {signal, signal}, 128, &changes);
    ASSERT_TRUE(all_finite(out)) << "round " << round;
    // Finite sound is not enough: a NaN kept as a parameter value would go back to the host or
    // into a saved state.
    for (ParamID id = 0; id < 26; ++id)
      ASSERT_TRUE(std::isfinite(plugin.plain(id))) << id;
  }
}
