#pragma once

namespace marquell::ui {

// While alive, the core's event pump lets Qt handle its pending events, user input excepted:
// the window repaints during a long read, and no click or key can start another command
// before the read is over. Input that arrives meanwhile waits for the event loop.
class QtEventPump {
 public:
  QtEventPump();
  ~QtEventPump();
  QtEventPump(const QtEventPump&) = delete;
  QtEventPump& operator=(const QtEventPump&) = delete;
};

}  // namespace marquell::ui
