#pragma once

// Marks the audio-thread entry points. Under clang with -fsanitize=realtime the
// RealtimeSanitizer then stops on any allocation, lock or blocking system call
// made inside them; other compilers ignore it.
#if defined(__clang__) && defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::nonblocking)
#define IPLUG_NONBLOCKING [[clang::nonblocking]]
#endif
#endif
#ifndef IPLUG_NONBLOCKING
#define IPLUG_NONBLOCKING
#endif
