/*
 * Supplies the fixed layout of a screen map of boxes: position, size, texts and the module each
 * box stands for. Only the instruction texts vary, with the prompt suffix passed in.
 */
#include "dbas/module_map.h"

#include "platform/glyphs.h"

namespace zor::dbas {

std::array<MapBox, kMapBoxes> moduleMap(const std::string& promptSuffix) {
  // Each row must fill the 34 columns inside box 0. The second one does so with a suffix of ten
  // characters: 14 + 10 + 10.
  const std::vector<std::string> instructions = {
      " To View: highlight desired module",
      "          and " + promptSuffix + std::string(10, ' '),
      "  -" + glyph::text({glyph::pointerRight}) + " to move box clockwise" + std::string(8, ' '),
      "  " + glyph::text({glyph::pointerLeft}) + "- to move box counter-clockwise",
  };
  // A box's place in this list is its index, so kExitBox and the clockwise order depend on it.
  // Heights are the number of texts plus 2.
  return {{
      {11, 25, 36, 6, instructions, Module::None},
      {3, 28, 15, 4, {"  Exit View  ", "Quick Reviews"}, Module::None},
      {3, 43, 13, 4, {"Descriptive", "Statistics "}, Module::DSTA},
      {6, 56, 13, 4, {"Probability", " Functions "}, Module::PROB},
      {10, 68, 12, 4, {"  Random  ", " Sampling "}, Module::RAND},
      {14, 68, 12, 4, {"Hypothesis", " Testing  "}, Module::HYPT},
      {18, 56, 13, 4, {" Chi-Square", "  Analysis "}, Module::CHIS},
      {22, 47, 12, 4, {"Bi-Variate", "Regression"}, Module::SREG},
      {22, 27, 19, 4, {"Multiple Variable", "   Regression    "}, Module::MREG},
      {18, 15, 13, 4, {"Analysis of", " Variance  "}, Module::ANOV},
      {14, 2, 16, 4, {"Non-Parametric", "  Statistics  "}, Module::NPAR},
      {10, 2, 16, 4, {"   Bayesian   ", "   Analysis   "}, Module::BAYN},
      {6, 15, 13, 4, {"Time Series", " Analysis  "}, Module::TIMS},
  }};
}

}  // namespace zor::dbas
