#pragma once

#include <windows.h>

#include <cstdint>

namespace quorvin {

// Elapsed time by QueryPerformanceCounter, the finest clock every Windows has.
class QpcStopwatch {
 public:
  QpcStopwatch() noexcept { ::QueryPerformanceCounter(&start_); }

  double Seconds() const noexcept {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_{};
};

}  // namespace quorvin
