/*
 * Gives callers the same function on POSIX, with an empty body.
 */
#include "core/platform/system_error_boxes.h"

namespace marquell::platform {

void TurnOffSystemErrorBoxes() {}

}  // namespace marquell::platform
