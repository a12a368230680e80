// Random key sessions: an alphabet of keys in key script notation, weighted
// to get deep into the menus (ENTER often, digits, Y and N, letters, numbers
// with points, cursor keys, F for the table editor's finish, ESC and
// Backspace). The soak draws from it by weight; a fuzz target lays it over
// the 256 values of a byte.
#pragma once

#include <string>
#include <vector>

namespace zor::test {

struct WeightedKey {
  std::string script;  // in key script notation
  double weight;
};

inline std::vector<WeightedKey> randomKeyAlphabet() {
  std::vector<WeightedKey> keys = {
      {"{ENTER}", 22}, {"Y", 6},         {"N", 6},         {"F", 2},       {"Q", 0.6},     {"{ESC}", 2},
      {"{BS}", 3},     {"{UP}", 2},      {"{DOWN}", 2},    {"{LEFT}", 2},  {"{RIGHT}", 2}, {"{HOME}", 0.5},
      {"{END}", 0.5},  {"{PGUP}", 0.5},  {"{PGDN}", 0.5},  {"{INS}", 0.3}, {"{DEL}", 0.3}, {"{TAB}", 0.4},
      {".", 1.2},      {"-", 0.6},       {",", 0.3},       {" ", 1},       {"0", 1.5},     {"{{", 0.1},
      {"*", 0.1},      {"/", 0.1},       {":", 0.1},       {"?", 0.1},     {"\"", 0.1},    {"é", 0.1},
      {"½", 0.1},      {"{F1}", 0.2},    {"{F2}", 0.2},    {"{F10}", 0.2},
  };
  for (char d = '1'; d <= '9'; ++d) keys.push_back({std::string(1, d), 3});
  for (char l = 'A'; l <= 'Z'; ++l) {
    if (l != 'Y' && l != 'N' && l != 'F' && l != 'Q') keys.push_back({std::string(1, l), 0.35});
  }
  for (char l = 'a'; l <= 'z'; ++l) keys.push_back({std::string(1, l), 0.1});
  return keys;
}

// The key of each byte value: every key of the alphabet at least once, the
// rest of the 256 shared out by weight.
inline std::vector<std::string> keysByByte() {
  const std::vector<WeightedKey> keys = randomKeyAlphabet();
  double total = 0;
  for (const WeightedKey& k : keys) total += k.weight;
  const double spare = 256.0 - static_cast<double>(keys.size());
  std::vector<std::string> table;
  for (const WeightedKey& k : keys) {
    const int extra = static_cast<int>(k.weight / total * spare);
    for (int i = 0; i <= extra && table.size() < 256; ++i) table.push_back(k.script);
  }
  while (table.size() < 256) table.push_back("{ENTER}");
  return table;
}

}  // namespace zor::test
