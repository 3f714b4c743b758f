# Every library the build takes from the system, found once; the targets use them by name.
if(VANTOREL_BUILD_PLUGIN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET GLOBAL cairo cairo-ft)
  pkg_check_modules(CAIRO_XLIB REQUIRED IMPORTED_TARGET GLOBAL cairo-xlib)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
  find_package(nlohmann_json REQUIRED)
  # Debian's copy of the VST3 SDK: the interfaces and the helper classes the kit builds on.
  set(VST3_SDK_DIR /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
      CACHE PATH "VST3 SDK folder (pluginterfaces, base, public.sdk)")
endif()

if(VANTOREL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  if(VANTOREL_BUILD_PLUGIN)
    # The real-window tests drive the pointer through XTest.
    pkg_check_modules(XTST REQUIRED IMPORTED_TARGET GLOBAL xtst)
  endif()
endif()
if(VANTOREL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
