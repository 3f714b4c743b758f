// Linked into a program of its own with tests of tables the engine fills when
// the program is loaded: the loading thread rounds toward zero, the tests run
// rounding to nearest. A table whose bits came from the loading thread's mode
// would differ from its pinned values.
#include <gtest/gtest.h>

#include <xmmintrin.h>

namespace
{
struct RoundTowardZero
{
  RoundTowardZero() { _mm_setcsr(0x7F80); }
};
// Before every initialiser of default priority, the engine's among them.
__attribute__((init_priority(101))) const RoundTowardZero whileLoading;

class RoundToNearestForTheTests : public ::testing::Environment
{
  void SetUp() override { _mm_setcsr(0x1F80); }
};
::testing::Environment* const forTheTests = ::testing::AddGlobalTestEnvironment(new RoundToNearestForTheTests);
} // namespace
