// The editor's frame timer while the editor is open and idle: the bundle's view in a real X11
// window under an Xvfb of its own, driven by a host loop as a Linux VST3 host drives it.
#include <benchmark/benchmark.h>

#include <ctime>

#include "EditorHost.h"
#include "VstHost.h"

namespace
{
const host::TemporarySettings settings;
constexpr double kFramesPerSecond = 60.0;

double ProcessCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_IdleEditorFrame(benchmark::State& state)
{
  host::XServer xserver;
  if (xserver.display().empty())
  {
    state.SkipWithError("no Xvfb");
    return;
  }
  host::Module module;
  host::Instance instance(module);
  host::HostWindow window(1280, 234);
  Steinberg::IPtr<host::EditorFrame> frame = Steinberg::owned(new host::EditorFrame);
  Steinberg::IPlugView* view = window.openEditor(*instance.controller(), *frame);
  if (!view)
  {
    state.SkipWithError("the editor did not open");
    return;
  }
  // Let the opening's own drawing and exposure settle first.
  window.turn(*frame, 10);
  const double start = ProcessCpuSeconds();
  for (auto _ : state)
    frame->turn();
  // Share of one core the timer takes at its 60 frames per second.
  const double perFrame = (ProcessCpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["core_percent"] = perFrame * kFramesPerSecond * 100.0;
  window.closeEditor(view);
}
BENCHMARK(BM_IdleEditorFrame)->Unit(benchmark::kMicrosecond);
} // namespace
