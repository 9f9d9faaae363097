#pragma once

#include <functional>

namespace marquell {

// The window toolkit's event pump, which the long reads call once per line so that the window
// can repaint. The toolkit fills it in; without one, pumping does nothing.
void SetEventPump(std::function<void()> pump);
void PumpEvents();

}  // namespace marquell
