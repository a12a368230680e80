/*
 * Builds the frame of a form as a list of art pieces for the caller to draw: top and bottom rules,
 * vertical borders and item separators, with two columns, or three when editing.
 */
#include "hypothesis/form_art.h"

#include "platform/glyphs.h"

namespace zor {

ScreenArt formBoxArt(const FormBox& box, bool editing, const std::vector<int>& separatorRows) {
  using namespace glyph;
  // The widths leave out the border cells: a left border at 5 and a divider at 44 give 44 - 5 - 1
  // = 38 columns.
  const int items = box.divider - box.left - 1;
  const int answers = box.rightNew - box.divider - 1;
  const int originals = box.rightEditing - box.rightNew - 1;
  auto rule = [&](std::uint8_t left, std::uint8_t tee, std::uint8_t right) {
    std::string line = text({left, {singleHorizontal, items}, tee, {singleHorizontal, answers}});
    if (editing) line += text({tee, {singleHorizontal, originals}});
    return line + text({right});
  };
  const int inner = box.bottom - box.top - 1;
  ScreenArt art = {
      {box.top, box.left, pen::border, rule(singleTopLeft, singleTopTee, singleTopRight)},
      {box.top + 1, box.left, pen::border, text({singleVertical}), inner},
      {box.top + 1, box.divider, pen::border, text({singleVertical}), inner},
      {box.top + 1, editing ? box.rightEditing : box.rightNew, pen::border, text({singleVertical}), inner},
      {box.bottom, box.left, pen::border, rule(singleBottomLeft, singleBottomTee, singleBottomRight)},
  };
  // When editing, rightNew is an inner divider; otherwise it is already in the list above as the
  // right border.
  if (editing) art.push_back({box.top + 1, box.rightNew, pen::border, text({singleVertical}), inner});
  for (int r : separatorRows) {
    art.push_back({r, box.left, pen::border, text({singleLeftTee, {singleHorizontal, items}, singleRightTee})});
  }
  return art;
}

}  // namespace zor
