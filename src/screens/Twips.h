#pragma once
// The screens are designed in twips, 15 to a pixel: the one conversion of
// their sizes and places.

#include <QRect>
#include <QWidget>

namespace screens {

constexpr int kTwipsPorPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPorPixel; }

inline QRect twips(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// Places a control at left, top, width and height given in twips.
inline void situar(QWidget *control, int x, int y, int w, int h) { control->setGeometry(twips(x, y, w, h)); }

}  // namespace screens
