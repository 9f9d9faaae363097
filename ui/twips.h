#pragma once

#include <QRect>

namespace marquell::ui {

// The window's layout is given in twips: 1440 to the inch, so 15 to the device-independent
// pixel at 96 dots per inch. Qt scales device-independent pixels on high-dpi screens itself.
constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, as a few positions are not whole pixels.
constexpr int Twips(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace marquell::ui
