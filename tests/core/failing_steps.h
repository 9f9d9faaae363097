#pragma once

#include "core/platform/fault_seam.h"

#include <initializer_list>
#include <utility>

namespace marquell::testing {

// While it lives, the listed steps of the file layer fail with their error numbers, every time
// that they are reached.
class FailingSteps {
 public:
  FailingSteps(std::initializer_list<std::pair<platform::FaultPoint, int>> steps);
  ~FailingSteps();
  FailingSteps(const FailingSteps&) = delete;
  FailingSteps& operator=(const FailingSteps&) = delete;

  // How often the step was reached, failing or not.
  int Reached(platform::FaultPoint point) const;
};

}  // namespace marquell::testing
