#pragma once

// The double nearest pi; doubling it is exact, so twice it is the double nearest 2 pi.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
