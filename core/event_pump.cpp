/*
 * Keeps one process-wide callback in a function-local static, which is built on first use.
 */
#include "core/event_pump.h"

#include <utility>

namespace marquell {

namespace {

std::function<void()>& Pump() {
  static std::function<void()> pump;
  return pump;
}

}  // namespace

void SetEventPump(std::function<void()> pump) { Pump() = std::move(pump); }

void PumpEvents() {
  if (Pump()) Pump()();
}

}  // namespace marquell
