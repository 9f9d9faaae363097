/*
 * Fail takes only a fault point, so its error numbers and counts live in two file-wide maps, which
 * each FailingSteps sets anew. Two must not live at once: the first one destroyed would switch off
 * the failures of both.
 */
#include "failing_steps.h"

#include <map>

namespace marquell::testing {

namespace {

std::map<platform::FaultPoint, int> failing;
std::map<platform::FaultPoint, int> reached;

int Fail(platform::FaultPoint point) {
  ++reached[point];
  const auto found = failing.find(point);
  return found == failing.end() ? 0 : found->second;
}

}  // namespace

FailingSteps::FailingSteps(std::initializer_list<std::pair<platform::FaultPoint, int>> steps) {
  failing = {steps.begin(), steps.end()};
  reached.clear();
  platform::SetFaultHook(Fail);
}

FailingSteps::~FailingSteps() {
  platform::SetFaultHook(nullptr);
  failing.clear();
}

int FailingSteps::Reached(platform::FaultPoint point) const {
  const auto found = reached.find(point);
  return found == reached.end() ? 0 : found->second;
}

}  // namespace marquell::testing
