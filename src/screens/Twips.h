#pragma once
// The screens are designed in twips, 15 to a pixel: the one conversion of
// their sizes and places.

#include <QRect>
#include <QWidget>

#include <cmath>

namespace screens {

constexpr int kTwipsPorPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPorPixel; }

// A size in fractions of a twip (a progress bar's width) to the nearest pixel.
inline int pxRedondeado(double twips) { return static_cast<int>(std::lround(twips / kTwipsPorPixel)); }

// A widget's pixels back in twips, for layouts that compute in twips.
constexpr int enTwips(int pixeles) { return pixeles * kTwipsPorPixel; }

inline QRect twips(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

// Places a control at left, top, width and height given in twips.
inline void situar(QWidget *control, int x, int y, int w, int h) { control->setGeometry(twips(x, y, w, h)); }

}  // namespace screens
