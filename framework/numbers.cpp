/*
 * Turns doubles, floats and integers into text, reads text back into numbers, and fills picture
 * formats such as "##.##". Plain number text goes through numberText, which breaks the value into
 * a Decimal of digits and exponent and has layout choose fixed or exponent form. Picture text goes
 * through formatUsing, which finds the fields, has parseNumberField describe a numeric one as a
 * NumberField, and passes that with the item to formatNumber. No state is kept between calls. The
 * narrowing conversions roundInt, floorInt and toSingle throw DeviceError for values out of range,
 * while val, valSingle and menuAnswer fall back to 0.
 */
#include "framework/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/failure.h"
#include "platform/numeric.h"

namespace zor {
namespace {

// Significant digits (trailing zeros removed) and decimal exponent of |v|:
// |v| = 0.d1d2d3... x 10^(exp + 1), that is d1.d2d3... x 10^exp.
struct Decimal {
  // Holds neither sign nor point. Both functions that fill it from a double take the absolute
  // value first, so the sign has to be put back by whoever prints it.
  std::string digits;
  int exp = 0;
};

// Reads the digits and the exponent of a number written as d.ddde+XX.
Decimal parseScientific(const char* text) {
  // Everything but digits is skipped up to the "e", and trailing zeros go: "1.2500e+03" gives
  // digits "125" and exp 3. One digit always stays, so a zero gives "0".
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  if (*p == 'e') d.exp = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// One digit stands before the point, hence precision - 1. A carry is already in the exponent:
// 99.96 to 3 digits is written 1.00e+02 and gives "1" with exp 2.
Decimal roundedDecimal(double v, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
  return parseScientific(buf);
}

// The fewest digits that read back to the same double.
Decimal shortestDecimal(double v) {
  char buf[64];
  // to_chars writes no terminator, so one byte of the buffer is held back for it; parseScientific
  // stops at it.
  auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific);
  *res.ptr = '\0';
  return parseScientific(buf);
}

std::string layout(const Decimal& d, int precision) {
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exp;
  std::string out;
  // Fixed form is used while the digits before the point fit in the precision. With precision 7,
  // digits "12345" and exp 3 give "1234.5", while digits "1" and exp 7 need 8 places and become
  // "1E+07".
  if (e >= 0 && e + 1 <= precision) {
    if (n <= e + 1) {
      out = d.digits + std::string(static_cast<std::size_t>(e + 1 - n), '0');
    } else {
      out = d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
            d.digits.substr(static_cast<std::size_t>(e + 1));
    }
    return out;
  }
  // Below 1 there is no 0 before the point, and the zeros after it count towards the precision.
  // With precision 7, .0000001 needs 6 zeros and 1 digit and fits; 1.5E-07 would need 8 places and
  // keeps its exponent.
  if (e < 0 && (-e - 1) + n <= precision) {
    return "." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
  }
  out = d.digits.substr(0, 1);
  if (n > 1) out += "." + d.digits.substr(1);
  char expText[16];
  std::snprintf(expText, sizeof expText, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return out + expText;
}

// A value that is not negative gets a blank where the minus would stand. Zero returns early, so a
// negative zero prints without a minus.
std::string numberText(double v, int precision, bool exact) {
  if (std::isnan(v)) return " NaN";
  std::string sign = v < 0 ? "-" : " ";
  if (std::isinf(v)) return sign + "Inf";
  if (v == 0) return " 0";
  Decimal d = exact ? shortestDecimal(v) : roundedDecimal(v, precision);
  // The shortest form can need 17 digits. Without the wider limit .30000000000000004 would turn to
  // exponent form at precision 16.
  if (exact) precision = std::max<int>(precision, static_cast<int>(d.digits.size()));
  return sign + layout(d, precision);
}

}  // namespace

// The lower bound matters: 0 digits would pass a precision of -1 to snprintf, which treats a
// negative precision as none given and prints six decimals.
std::string textRounded(double v, int digits) { return numberText(v, std::clamp(digits, 1, 17), false); }

std::string textSingle(float v) { return numberText(static_cast<double>(v), 7, false); }
std::string textDouble(double v) { return numberText(v, 16, false); }
std::string textInteger(int v) { return (v < 0 ? "" : " ") + std::to_string(v); }
std::string plainSingle(float v) { return textSingle(v) + " "; }
std::string plainDouble(double v) { return textDouble(v) + " "; }
std::string plainInteger(int v) { return textInteger(v) + " "; }
std::string plainDoubleExact(double v) { return textDoubleExact(v) + " "; }
std::string textDoubleExact(double v) { return numberText(v, 16, true); }

// Removes one blank at most, the sign blank of the text functions above; a minus stays.
std::string withoutSignBlank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

double val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t length = 0;
  auto v = parseNumberPrefix(text.substr(i), length);
  return v ? *v : 0.0;
}

// Goes through the shortest decimal that identifies the float and reads that as a double, so
// 12.49f gives 12.49. A direct conversion would carry the float's error into the later digits.
double asTyped(float v) {
  if (!std::isfinite(v)) return v;
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  double d = v;
  std::from_chars(buf, end, d);
  return d;
}

float valSingle(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t length = 0;
  auto v = parseSinglePrefix(text.substr(i), length);
  return v ? *v : 0.0f;
}

int roundInt(double x) {
  // The limits differ because nearbyint, in the default rounding mode, takes halves to the even
  // neighbour: -32768.5 becomes -32768 and fits, but 32767.5 would become 32768. Likewise 2.5
  // gives 2 and 3.5 gives 4.
  if (!std::isfinite(x) || x < -32768.5 || x >= 32767.5) throw DeviceError(failure::kOverflow);
  return static_cast<int>(std::nearbyint(x));
}

int floorInt(double x) {
  double f = std::floor(x);
  // The range is tested after the floor, so 32767.9 passes as 32767 while -32768.1 becomes -32769
  // and throws.
  if (!std::isfinite(f) || f < -32768 || f > 32767) throw DeviceError(failure::kOverflow);
  return static_cast<int>(f);
}

int menuAnswer(std::string_view text) {
  const float v = valSingle(text);
  // Written as a negated range test so that NaN also ends as 0. Out-of-range answers give 0 here
  // instead of throwing, and the cast below stays within int.
  if (!(v > -1000.0f && v < 1000.0f)) return 0;
  return static_cast<int>(std::nearbyint(v));
}

float toSingle(double x) {
  // Only finite values can overflow here; infinities and NaN pass through to the cast.
  if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max()) {
    throw DeviceError(failure::kOverflow);
  }
  return static_cast<float>(x);
}

// ------------------------------------------------------------ picture formats

std::string fixedDigits(double a, int decimals) {
  // Exact decimal digits well past the last printed one decide the rounding.
  char buf[512];
  // The argument must not be negative: the carry below works on a string of digits alone, and
  // callers pass the absolute value.
  int extra = 30;
  std::snprintf(buf, sizeof buf, "%.*f", decimals + extra, a);
  std::string s(buf);
  std::size_t point = s.find('.');
  std::string intPart = s.substr(0, point);
  std::string frac = s.substr(point + 1);
  std::string kept = frac.substr(0, static_cast<std::size_t>(decimals));
  // The first dropped digit alone decides, so an exact half goes up: 0.125 to 2 decimals gives
  // 0.13. It is the stored value that counts: 2.675 is held slightly below the half and gives
  // 2.67.
  bool roundUp = frac[static_cast<std::size_t>(decimals)] >= '5';
  std::string digits = intPart + kept;
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
      } else {
        ++digits[static_cast<std::size_t>(i)];
        break;
      }
    }
    // The carry ran through every digit. For 9.996 to 2 decimals "999" becomes "000" and then
    // "1000", which is split as 10.00.
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  // Counted from the right and after the carry, because the carry may have added a digit in front.
  std::size_t intLen = digits.size() - static_cast<std::size_t>(decimals);
  std::string out = digits.substr(0, intLen);
  std::size_t firstNonZero = out.find_first_not_of('0');
  out = firstNonZero == std::string::npos ? "0" : out.substr(firstNonZero);
  if (decimals > 0) out += "." + digits.substr(intLen);
  return out;
}

namespace {

struct NumberField {
  int intPositions = 0;  // "#" and "," before the point
  bool point = false;
  int decimals = 0;
  bool commas = false;
};

std::string groupThousands(const std::string& digits) {
  std::string out;
  int count = 0;
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    out.insert(out.begin(), digits[static_cast<std::size_t>(i)]);
    // The test on i keeps a comma from leading the number: 123456 becomes 123,456.
    if (++count % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return out;
}

int fieldWidth(const NumberField& f) { return f.intPositions + (f.point ? 1 : 0) + f.decimals; }

// A value of 1E+16 or more has more digits before the point than a double
// holds, and its fixed form would run on for up to 309 of them, over the rest
// of its row and the rows below. Such a value overflows as "%" and its
// exponent form, with as many digits as the field is wide (at least one,
// trailing zeros dropped): 1E+300, -1.234568E+20.
constexpr double kWholeDigitsHeld = 1e16;

std::string overflowExponentForm(const NumberField& f, double v) {
  const std::string sign = v < 0 ? "-" : "";
  std::string best;
  // Tries one more digit at a time and keeps the last text that fits. In a field 13 wide,
  // -1.23456789E+20 stops at -1.234568E+20, since the next form takes 14 places. The percent sign
  // is not counted in the width.
  for (int digits = 1; digits <= 16; ++digits) {
    const Decimal d = roundedDecimal(v, digits);
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char expText[16];
    std::snprintf(expText, sizeof expText, "E%c%02d", d.exp < 0 ? '-' : '+', std::abs(d.exp));
    text = sign + text + expText;
    if (!best.empty() && static_cast<int>(text.size()) > fieldWidth(f)) break;
    best = text;
  }
  return "%" + best;
}

std::string formatNumber(const NumberField& f, double v) {
  if (!std::isfinite(v)) return "%" + std::string(std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf"));
  if (std::fabs(v) >= kWholeDigitsHeld) {
    // Too wide for any field narrower than its 17 or more digits.
    char whole[400];
    const int wholeDigits = std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    // Counts what the fixed form needs before the point: the digits, a comma for each full group
    // of three after the first digit, and a minus. 17 digits with commas need 22 places.
    const int positionsNeeded = wholeDigits + (f.commas ? (wholeDigits - 1) / 3 : 0) + (v < 0 ? 1 : 0);
    if (positionsNeeded > f.intPositions) return overflowExponentForm(f, v);
  }
  std::string digits = fixedDigits(std::fabs(v), f.decimals);
  std::size_t point = digits.find('.');
  std::string intText = digits.substr(0, point);
  std::string fracText = point == std::string::npos ? "" : digits.substr(point + 1);
  bool zero = digits.find_first_not_of("0.") == std::string::npos;
  // The sign is decided after rounding, so -0.001 with two decimals prints 0.00 and not -0.00.
  bool negative = v < 0 && !zero;
  if (f.commas) intText = groupThousands(intText);
  std::string sign = negative ? "-" : "";
  std::string tail = f.point ? "." + fracText : "";
  std::string body = sign + intText;
  // The minus takes one of the positions before the point. In "#.##" the value -0.5 would need
  // two, so the 0 is dropped and -.50 is printed.
  if (static_cast<int>(body.size()) > f.intPositions && intText == "0" && f.point) {
    body = sign;  // no room for the 0 before the point
  }
  // A number too wide for its field is printed in full after a percent sign, not cut: 123.4 in
  // "##.#" gives %123.4.
  if (static_cast<int>(body.size()) > f.intPositions) return "%" + sign + intText + tail;
  return std::string(static_cast<std::size_t>(f.intPositions) - body.size(), ' ') + body + tail;
}

// Reads a numeric field starting at pos; returns false if none starts there.
bool parseNumberField(std::string_view pic, std::size_t& pos, NumberField& f) {
  std::size_t i = pos;
  bool any = false;
  // A comma belongs to a field only after a "#", and it counts as a position as well as switching
  // grouping on.
  while (i < pic.size() && (pic[i] == '#' || (pic[i] == ',' && any))) {
    if (pic[i] == ',') f.commas = true;
    ++f.intPositions;
    any = true;
    ++i;
  }
  // A point after "#" is always taken into the field, even with no decimals behind it. A point
  // with nothing before it starts a field only if "#" follows; otherwise it is ordinary text.
  if (i < pic.size() && pic[i] == '.' && (any || (i + 1 < pic.size() && pic[i + 1] == '#'))) {
    f.point = true;
    ++i;
    while (i < pic.size() && pic[i] == '#') {
      ++f.decimals;
      ++i;
    }
    any = true;
  }
  if (!any) return false;
  // The position moves only on success, so a caller can try a field anywhere and still print the
  // character as text.
  pos = i;
  return true;
}

std::string formatText(std::size_t width, std::string_view text) {
  std::string t(text.substr(0, width));
  t.resize(width, ' ');
  return t;
}

// A number in a text field takes the form of textDouble, its sign blank included.
std::string itemText(const UsingItem& item) {
  if (const double* d = std::get_if<double>(&item)) return textDouble(*d);
  return std::get<std::string>(item);
}

// One field of the picture at pos, if one starts there.
bool formatField(std::string_view pic, std::size_t& pos, const UsingItem& item, std::string& out) {
  if (pic[pos] == '\\') {
    std::size_t close = pic.find('\\', pos + 1);
    if (close == std::string_view::npos) return false;
    // Both backslashes count as places of the field, so two of them with two blanks between print
    // four characters.
    std::size_t width = close - pos + 1;
    out += formatText(width, itemText(item));
    pos = close + 1;
    return true;
  }
  NumberField f;
  std::size_t p = pos;
  if (!parseNumberField(pic, p, f)) return false;
  if (const double* d = std::get_if<double>(&item)) {
    out += formatNumber(f, *d);
  } else {
    // Text given to a numeric field is written whole, neither cut nor padded to the field's width.
    out += std::get<std::string>(item);
  }
  pos = p;
  return true;
}

// Must accept exactly what formatField accepts. formatUsing ignores the result of formatField and
// relies on this test for the position to move on.
bool fieldStarts(std::string_view pic, std::size_t pos) {
  if (pic[pos] == '\\') return pic.find('\\', pos + 1) != std::string_view::npos;
  NumberField f;
  std::size_t p = pos;
  return parseNumberField(pic, p, f);
}

}  // namespace

std::string formatUsing(std::string_view picture, std::initializer_list<UsingItem> items) {
  std::string out;
  bool hasField = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '_') {
      ++i;
      continue;
    }
    if (fieldStarts(picture, i)) {
      hasField = true;
      break;
    }
  }
  // A picture without fields is printed as it stands, escapes included, with the items after it.
  // The loop below needs at least one field, since without one it would start over for ever and
  // never use up an item.
  if (!hasField) {
    out = std::string(picture);
    for (const auto& item : items) out += itemText(item);
    return out;
  }
  auto next = items.begin();
  std::size_t pos = 0;
  for (;;) {
    if (pos >= picture.size()) {
      if (next == items.end()) break;
      // Items are left, so the picture starts again: "## " with 1 and 2 gives " 1  2 ".
      pos = 0;
      continue;
    }
    char c = picture[pos];
    if (c == '_') {
      if (pos + 1 < picture.size()) out += picture[pos + 1];
      pos += 2;
      continue;
    }
    if (fieldStarts(picture, pos)) {
      // With the items used up, output ends at the next field, but the text before that field has
      // been printed.
      if (next == items.end()) break;
      formatField(picture, pos, *next, out);
      ++next;
      continue;
    }
    out += c;
    ++pos;
  }
  return out;
}

int pictureDecimals(std::string_view picture) {
  for (std::size_t pos = 0; pos < picture.size(); ++pos) {
    if (picture[pos] == '_') {
      ++pos;
      continue;
    }
    // Steps over a whole text field, so that a "#" between its backslashes is not taken for a
    // numeric field.
    if (picture[pos] == '\\') {
      const std::size_t close = picture.find('\\', pos + 1);
      if (close != std::string_view::npos) {
        pos = close;
        continue;
      }
    }
    NumberField f;
    std::size_t p = pos;
    if (parseNumberField(picture, p, f)) return f.decimals;
  }
  return 0;
}

bool printsWhole(double x, int decimals) {
  if (!std::isfinite(x)) return false;
  // With no decimals fixedDigits returns no point, and the search below would then test the whole
  // number. From 1E+16 on a double has no fraction.
  if (decimals <= 0 || std::fabs(x) >= kWholeDigitsHeld) return true;
  const std::string digits = fixedDigits(std::fabs(x), decimals);
  // Tests the digits as printed, after rounding: 2.999 with 2 decimals prints 3.00 and counts as
  // whole.
  return digits.find_first_not_of('0', digits.find('.') + 1) == std::string::npos;
}

std::string_view wholeOrDecimal(double x, std::string_view wholePicture, std::string_view decimalPicture) {
  return printsWhole(x, pictureDecimals(decimalPicture)) ? wholePicture : decimalPicture;
}

double roundHalfUp(double v, int decimals) {
  if (!std::isfinite(v) || v == 0) return v;
  char buf[64];
  // Rounding to 15 digits first removes the binary error: 2.675, held just below the half, becomes
  // digits "2675". With 2 decimals "267" is kept, the 5 rounds it up, and the result is 2.68,
  // where fixedDigits gives 2.67.
  std::snprintf(buf, sizeof buf, "%.14e", v);  // the 15 significant digits
  const Decimal d = parseScientific(buf);
  // The digits that stand for whole multiples of 10^-decimals.
  const int keep = d.exp + 1 + decimals;
  // There is nothing to drop, but the result is still the value read back from its 15 digits.
  if (keep >= static_cast<int>(d.digits.size())) return std::strtod(buf, nullptr);
  // The value is below a tenth of the last place kept: 0.0004 to 2 decimals has keep -1.
  if (keep < 0) return 0;
  std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
  const char first = d.digits[static_cast<std::size_t>(keep)];
  const bool moreAfter = d.digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
  // floor(x + 0.5): a half goes up, towards the larger value, for either sign.
  const bool awayFromZero = v > 0 ? first >= '5' : (first > '5' || (first == '5' && moreAfter));
  // For a negative value a bare half stays nearer zero: -2.675 gives -2.67, while -2.6751 gives
  // -2.68.
  if (awayFromZero) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    // Reached when all kept digits were 9, or when none was kept: 0.006 to 2 decimals keeps
    // nothing, gets a "1" and becomes 1e-2.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  if (kept.empty()) kept = "0";
  // Reading the decimal text gives the double nearest the rounded value, without the error of
  // scaling by a power of ten. Negative decimals work too: 1250 to -2 becomes 13e2.
  const std::string text = (v < 0 ? "-" : "") + kept + "e" + std::to_string(-decimals);
  const double r = std::strtod(text.c_str(), nullptr);
  // Turns a negative zero, as from -0.5 to 0 decimals, into a plain one.
  return r == 0 ? 0.0 : r;
}

std::string formatUsing(std::string_view picture, double v) { return formatUsing(picture, {UsingItem(v)}); }

std::string formatUsing(std::string_view picture, std::string_view text) {
  return formatUsing(picture, {UsingItem(std::string(text))});
}

}  // namespace zor
