/*
 * Adds one flag to the process's error mode, keeping those already set.
 */
#include "core/platform/system_error_boxes.h"

#include <windows.h>

namespace marquell::platform {

void TurnOffSystemErrorBoxes() { SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS); }

}  // namespace marquell::platform
