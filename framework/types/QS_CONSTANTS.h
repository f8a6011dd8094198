// The engine's named numeric constants: float limits and tolerances, fractions of pi, integer
// limits and small fractions. Compile-time values with nothing to own, read by every subsystem
// from any thread; there is no input to go wrong.
#pragma once

#include <cstdint>

namespace QEL {

constexpr float sfMAX = 3.4e38f;
constexpr float sfMIN = 1.2e-38f;
constexpr float sfFAULT_LARGE = 0.001f;
constexpr float sfFAULT_FAIR = 1.1920929e-07f;  // 2^-23

constexpr float sfPI = 3.14159265358979323846f;
constexpr float sfPI2 = sfPI / 2.0f;
constexpr float sfPI4 = sfPI / 4.0f;
constexpr float sfPI8 = sfPI / 8.0f;
constexpr float sf2PI = sfPI * 2.0f;
constexpr float sf4PI = sfPI * 4.0f;

constexpr int32_t siMAX = 2147483647;
constexpr uint32_t uiMAX = 4294967295u;

// The logical screen every position is given in: origin top-left, y downwards.
constexpr int siSCREEN_WIDTH = 1024;
constexpr int siSCREEN_HEIGHT = 768;

constexpr float sfHalf = 0.5f;
constexpr float sf2th = 0.5f;
constexpr float sf3th = 1.0f / 3.0f;
constexpr float sf4th = 0.25f;
constexpr float sf5th = 0.2f;

}  // namespace QEL
