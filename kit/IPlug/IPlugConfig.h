#pragma once

namespace iplug
{

// What a plug-in tells the kit about itself, in the order the kit expects.
struct Config
{
  int nParams;
  int nPresets;
  const char* channelIOStr; // "in-out" pairs separated by blanks, e.g. "1-2 2-2"
  const char* pluginName;
  const char* productName;
  const char* mfrName;
  int vendorVersion; // major << 16 | minor << 8 | patch
  int uniqueID;
  int mfrID;
  int latency;
  bool plugDoesMidiIn;
  bool plugDoesMidiOut;
  bool plugDoesMPE;
  bool plugDoesChunks;
  int plugType;
  bool plugHasUI;
  int plugWidth;
  int plugHeight;
  int plugMinWidth;
  int plugMaxWidth;
  int plugMinHeight;
  int plugMaxHeight;
  bool plugHostResize;
  const char* bundleID;
  int tailSize; // samples of output after the input stops, or kTailInfinite
};

// What the host's loading code knows about an instance; nothing for VST3.
struct InstanceInfo
{
};

} // namespace iplug
