#pragma once

class QWidget;

// What the window benchmarks share: knowing when a window has been painted, and how much memory
// the process has taken at its peak.
namespace marquell::bench {

// Quits the application's event loop as soon as the window has been painted for the first
// time, once that paint is done.
void QuitAfterFirstPaint(QWidget& window);

// Handles the window toolkit's events until none is pending, so that everything that the last
// input set going (layouts, repaints) is done.
void WaitUntilIdle();

// The peak resident memory of this process so far, in KiB.
long PeakResidentKib();

}  // namespace marquell::bench
