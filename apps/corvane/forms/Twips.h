#pragma once
// The screens are designed in twips, 15 to a pixel.

#include <QRect>

namespace corvane::forms {

constexpr int px(int twips) { return twips / 15; }
inline QRect twips(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

}  // namespace corvane::forms
