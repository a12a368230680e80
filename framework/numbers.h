// Number forms: the plain form (printing without a picture), the picture
// formats ("###,###.###"), and text to number as the platform converts it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zor {

// The plain form: sign position (blank or "-"), the digits, one trailing blank.
// Whole values have no point, there is no 0 before the point (.5), singles
// show at most 7 significant digits and doubles 16; exponent form
// (1.234568E+07, 1E-08) when the fixed form would need more digits.
std::string plainSingle(float v);
std::string plainDouble(double v);
std::string plainInteger(int v);
// The same without the trailing blank (the platform's number-to-text).
std::string textSingle(float v);
std::string textDouble(double v);
std::string textInteger(int v);
// The plain form with the shortest digits that read back to the same double:
// a typed value's text as it was typed (9.55, not 9.550000000000001).
std::string plainDoubleExact(double v);
std::string textDoubleExact(double v);
// A text form without its sign position's blank (".05", not " .05"); a
// negative value's "-" stays.
std::string withoutSignBlank(std::string text);

// The text form with at most `digits` significant digits of v's own value
// (the plain form's layout of a single, from the double): 96.45455 for
// 96.454545..., where the single nearest it would give 96.45454.
std::string textRounded(double v, int digits);

// The value a single-precision field was typed as: the shortest decimal that
// reads back to the same float, as a double. A value typed into such a field
// comes back as typed (1234.56, not 1234.56005859375, the float nearest it),
// so what is worked out from it prints the digits of the typed value; one
// typed with more digits than a single holds keeps the single's (299.79245).
double asTyped(float v);

// Text to number: leading blanks skipped, conversion ends at the first
// character that does not belong to a number, no number gives 0.
double val(std::string_view text);
float valSingle(std::string_view text);

// Whole numbers. "Rounded" rounds halves to even; floorInt is the whole part
// (the largest whole number not above x). Both fail with Overflow (6) outside
// the 16-bit range.
int roundInt(double x);
int floorInt(double x);
// Rounds a double to single precision.
float toSingle(double x);
// A typed menu answer as a whole number: the text's value rounded (halves to
// even); 0 when the text is no number of a sensible size (beyond +-1000).
int menuAnswer(std::string_view text);

// Picture formats. "#" a digit position, "." the decimal point, "," before the
// point groups digits by three (and counts as a position), "\  \" a text field
// of its width, "_" prints the next character; other characters are literal.
// Halves round away from zero; a number too wide prints "%" and the number.
// One picture serves all items in turn.
using UsingItem = std::variant<double, std::string>;
std::string formatUsing(std::string_view picture, std::initializer_list<UsingItem> items);
std::string formatUsing(std::string_view picture, double v);
std::string formatUsing(std::string_view picture, std::string_view text);

// x with d decimals, halves away from zero, as digits ("1250.500", no sign).
std::string fixedDigits(double absValue, int decimals);

// The decimals of a picture's first number field: 4 for "###,###.####", 0
// for "#####" or a picture without a number field.
int pictureDecimals(std::string_view picture);
// Whether x is whole to the digits that decimals decimals print: every one of
// them is 0 (|x - round(x)| below half a unit of the last place). With four
// decimals 56.99999999 and 1.00003 are whole, 0.0005 is not; a value that is
// not a number is not.
bool printsWhole(double x, int decimals);
// The one rule that chooses between a whole-number picture and a decimal
// one: the whole picture for a value the decimal picture would print with
// nothing but zeros after the point, the decimal picture for every other.
std::string_view wholeOrDecimal(double x, std::string_view wholePicture, std::string_view decimalPicture);

// v rounded to the given decimals with halves up, as int(v x 10^d + 0.5) /
// 10^d rounds, but on the value's decimal digits (its 15 significant ones):
// 51.8995 gives 51.9, although its double lies just below the half, and
// -2.4995 gives -2.499.
double roundHalfUp(double v, int decimals);

}  // namespace zor
