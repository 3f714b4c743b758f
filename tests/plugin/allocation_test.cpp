// Counts heap allocations made while the plug-in processes: there must be none.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessingFixture.h"

// The allocator entry points of glibc under their internal names. The replacements below forward
// to these, because a call to malloc from inside malloc would never end.
extern "C"
{
  void* __libc_malloc(size_t size);
  void* __libc_calloc(size_t count, size_t size);
  void* __libc_realloc(void* pointer, size_t size);
  void* __libc_memalign(size_t alignment, size_t size);
  void __libc_free(void* pointer);
}

namespace
{
// Atomic, because allocations can come from other threads while a test switches the counting on or
// off.
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

// Runs inside the allocator, so it must not allocate itself. Relaxed order is enough, as the
// counter guards no other data.
void note_allocation()
{
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

// Every allocation of the process, the module's included, passes through these.
extern "C"
{
  void* malloc(size_t size)
  {
    note_allocation();
    return __libc_malloc(size);
  }
  void* calloc(size_t count, size_t size)
  {
    note_allocation();
    return __libc_calloc(count, size);
  }
  void* realloc(void* pointer, size_t size)
  {
    note_allocation();
    return __libc_realloc(pointer, size);
  }
  void* memalign(size_t alignment, size_t size)
  {
    note_allocation();
    return __libc_memalign(alignment, size);
  }
  void* aligned_alloc(size_t alignment, size_t size)
  {
    note_allocation();
    return __libc_memalign(alignment, size);
  }
  int posix_memalign(void** pointer, size_t alignment, size_t size)
  {
    note_allocation();
    *pointer = __libc_memalign(alignment, size);
    // posix_memalign reports failure through its return value, unlike the functions above, which
    // return null.
    return *pointer ? 0 : 12;
  }
  // Forwards without counting; the tests measure allocations, not releases.
  void free(void* pointer)
  {
    __libc_free(pointer);
  }
}

using namespace host;

namespace
{
// Counts the allocations made by process() alone.
template <typename T>
int allocations_while_processing(Instance& plugin, T** in, T** out, int nFrames, IParameterChanges* changes,
                                 ProcessContext* context)
{
  gAllocations = 0;
  // Counting covers the one call and nothing else. The check on the result comes after the flag is
  // off, since a failing check builds a message and would be counted.
  gCounting = true;
  const tresult result = plugin.process(in, out, nFrames, changes, context);
  gCounting = false;
  EXPECT_EQ(result, kResultOk);
  return gAllocations.load();
}

template <typename T>
void expect_no_allocation(Module& module, int32 sampleSize, int inputs)
{
  Instance::Setup setup;
  setup.sampleSize = sampleSize;
  setup.inputChannels = inputs;
  Instance plugin(module, setup);
  // Instance, buffers and signal are made before any counting starts, and so is each block's
  // change list.
  Buffers<T> in(inputs, 512), out(2, 512);
  const std::vector<T> signal = sine<T>(512);
  for (auto& channel : in.data)
    channel = signal;
  ProcessContext context{};
  context.tempo = 120.0;
  context.state = ProcessContext::kPlaying;

  // Every parameter moves, the chip rate changes (a latency report from the
  // audio thread) and the host bypass goes on and off.
  const ParamValue rates[] = {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0, 0.0};
  int block = 0;
  for (ParamValue rate : rates)
  {
    for (ParamValue bypass : {0.0, 1.0, 0.0})
    {
      ParameterChanges changes;
      // 7 and 26 share no factor, so id * 7 % 26 gives each id its own value from 0 to 25, spread
      // over 0 to 1. For example, id 3 gets 21 / 25 = 0.84.
      for (ParamID id = 0; id < 26; ++id)
        changes.add(id, id == 2 ? rate : (id * 7 % 26) / 25.0);
      // Comes on top of the loop's value for this id, 20 / 25 = 0.8.
      changes.add(14, 1.0);
      changes.add(0x10000, bypass);
      EXPECT_EQ(allocations_while_processing(plugin, in.get(), out.get(), 512, &changes, &context), 0)
        << "block " << block;
      ++block;
    }
  }
}
} // namespace

TEST(Realtime, ProcessAllocatesNothing)
{
  Module module;
  expect_no_allocation<float>(module, kSample32, 2);
  expect_no_allocation<double>(module, kSample64, 2);
  expect_no_allocation<float>(module, kSample32, 1);
}

TEST(Realtime, TheCounterSeesTheModulesAllocations)
{
  Module module;
  gAllocations = 0;
  gCounting = true;
  // Creating an instance has to allocate. If the module did not reach the replaced functions, the
  // count would stay 0 here, and the test above would pass without proving anything.
  Instance plugin(module);
  gCounting = false;
  EXPECT_GT(gAllocations.load(), 0);
}
