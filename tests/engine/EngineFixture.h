#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QuarmProcessor.h"
#include "RandomGenerators.h"

// An engine reset for a host rate with a Sample Rate mode, as the plug-in
// leaves it before its first block.
inline std::unique_ptr<CQuarm> makeEngine(double hostRate, int mode)
{
  auto engine = std::make_unique<CQuarm>();
  engine->sampleRateMode = mode;
  engine->init(hostRate, 512);
  return engine;
}

// One block without samples: the control mapping and the end-of-block stores.
inline void mapControls(CQuarm& engine)
{
  engine.process(nullptr, nullptr, 0);
}

struct StereoBlock
{
  std::vector<double> left, right;
  explicit StereoBlock(size_t n, double value = 0.0) : left(n, value), right(n, value) {}
  size_t size() const { return left.size(); }
};

inline void processBlock(CQuarm& engine, StereoBlock& block)
{
  engine.process(block.left.data(), block.right.data(), static_cast<int>(block.size()));
}

using testsupport::XorShift64Star;

inline void fillNoise(StereoBlock& block, XorShift64Star& noise, double amplitude)
{
  for (size_t i = 0; i < block.size(); i++)
  {
    block.left[i] = noise.sample(amplitude);
    block.right[i] = noise.sample(amplitude);
  }
}

inline StereoBlock noiseBlock(size_t n, XorShift64Star& noise, double amplitude)
{
  StereoBlock block(n);
  fillNoise(block, noise, amplitude);
  return block;
}
