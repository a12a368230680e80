// The inputs of the hypothesis forms: a choice of one character and a number,
// each offering the current value as typed text; on the forms the arrow keys
// Up and Down and F (or f) end an input without a value.
#include "framework/numbers.h"
#include "hypothesis/zorhypt.h"
#include "platform/keys.h"

namespace zor {

namespace {

const std::initializer_list<Key> kFormKeys = {Key::extended(key::kUp), Key::extended(key::kDown),
                                              Key::character('F'), Key::character('f')};

ZorHypt::Move moveOf(const Key& k) {
  if (k.is(key::kEnter)) return ZorHypt::Move::Value;
  if (k.isExt(key::kUp)) return ZorHypt::Move::Up;
  if (k.isExt(key::kDown)) return ZorHypt::Move::Down;
  return ZorHypt::Move::Finish;
}

}  // namespace

ZorHypt::Choice ZorHypt::formChoice(std::string_view allowed, char current) {
  const Ui::LineEnd line =
      ui.readChoiceField(allowed, current != 0 ? std::string(1, current) : std::string(), kFormKeys);
  const Move move = moveOf(line.key);
  return {move, move == Move::Value ? line.text[0] : '\0'};
}

ZorHypt::Number ZorHypt::formNumber(float lo, float hi, const std::string& current) {
  const Ui::LineEnd line = ui.readNumberField(lo, hi, current, kFormKeys);
  const Move move = moveOf(line.key);
  return {move, move == Move::Value ? val(line.text) : 0.0};
}

}  // namespace zor
