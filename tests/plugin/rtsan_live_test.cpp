// The sanitizer build must really stop an allocation on the audio path, or its
// passing tests would prove nothing.
#include <cstdlib>

#include <gtest/gtest.h>

#include "IPlugRealtime.h"

namespace
{
void* allocate_on_the_audio_path(size_t size) IPLUG_NONBLOCKING
{
  return std::malloc(size);
}
} // namespace

TEST(RealtimeSanitizer, StopsAnAllocationInANonblockingFunction)
{
  EXPECT_DEATH(std::free(allocate_on_the_audio_path(64)), "RealtimeSanitizer");
}
