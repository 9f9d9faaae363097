/*
 * Checks that TurnOffSystemErrorBoxes adds SEM_FAILCRITICALERRORS to the process's error mode and
 * keeps a flag that was set before.
 */
#include "core/platform/system_error_boxes.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace marquell::platform {
namespace {

TEST(SystemErrorBoxesTest, CriticalErrorsGoToTheProgramAndTheOtherModesStay) {
  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  TurnOffSystemErrorBoxes();
  EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS));
}

}  // namespace
}  // namespace marquell::platform
