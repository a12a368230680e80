// The boxes of the hypothesis forms: the items between the left border and a
// divider, the answers right of it and, when an existing problem is edited,
// the values before editing in a third column; separators between the items
// run from the left border to the divider.
#pragma once

#include <vector>

#include "framework/screen_art.h"

namespace zor {

struct FormBox {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int divider = 0;
  int rightNew = 0;      // the right border of a new problem's form
  int rightEditing = 0;  // the right border when editing; rightNew is then a divider
};

ScreenArt formBoxArt(const FormBox& box, bool editing, const std::vector<int>& separatorRows);

}  // namespace zor
