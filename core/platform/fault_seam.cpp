/*
 * Answers fault queries through one process-wide hook.
 */
#include "core/platform/fault_seam.h"

namespace marquell::platform {

namespace {

FaultHook hook = nullptr;

}  // namespace

// Hooks do not stack; the newest replaces the last.
void SetFaultHook(FaultHook newHook) { hook = newHook; }

int InjectedFault(FaultPoint point) { return hook ? hook(point) : 0; }

}  // namespace marquell::platform
