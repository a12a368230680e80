#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/numbers.h"
#include "platform/failure.h"

namespace zor {
namespace {

// A positive number starts with a blank where the minus would stand, and a blank follows the last
// digit. Singles show at most seven digits, so 1234567 is written in full while 12345678 becomes
// 1.234568E+07. Small values stay plain as long as seven places hold them: 1e-7 does, 1e-8 does
// not.
TEST(PlainForm, SinglesDoublesAndIntegers) {
  struct Case {
    float v;
    const char* text;
  } singles[] = {
      {0.5f, " .5 "},          {-0.5f, "-.5 "},          {0.0f, " 0 "},
      {-0.0f, " 0 "},          {14.0f, " 14 "},           {1e11f, " 1E+11 "},
      {12345678.0f, " 1.234568E+07 "}, {1e-8f, " 1E-08 "}, {1e-7f, " .0000001 "},
      {12.00004f, " 12.00004 "}, {1234567.0f, " 1234567 "}, {10000000.0f, " 1E+07 "},
      {-123.4567f, "-123.4567 "}, {0.1f, " .1 "},          {2.0f / 3.0f, " .6666667 "},
      {1.5e-5f, " .000015 "},  {3.4e38f, " 3.4E+38 "},
  };
  for (const auto& c : singles) EXPECT_EQ(plainSingle(c.v), c.text) << c.v;

  EXPECT_EQ(plainDouble(0.1), " .1 ");
  EXPECT_EQ(plainDouble(1.0 / 3.0), " .3333333333333333 ");
  EXPECT_EQ(plainDouble(1e16), " 1E+16 ");
  // Doubles have room for sixteen digits, so this value is written in full, while 1e16 above needs
  // a seventeenth and takes the exponent form.
  EXPECT_EQ(plainDouble(1234567890123456.0), " 1234567890123456 ");
  EXPECT_EQ(plainDouble(-2.5e-20), "-2.5E-20 ");
  EXPECT_EQ(plainDouble(1e100), " 1E+100 ");
  EXPECT_EQ(plainInteger(3), " 3 ");
  EXPECT_EQ(plainInteger(-42), "-42 ");
  // The text forms keep the sign place but drop the blank at the end.
  EXPECT_EQ(textInteger(71), " 71");
  EXPECT_EQ(textSingle(0.05f), " .05");
}

// The values include the smallest and the largest double, and one that needs 17 digits. They are
// compared with EXPECT_EQ because the text has to give back the same value, not a close one.
TEST(PlainForm, ExactDoublesReadBackBitForBit) {
  for (double v : {0.1, 1.0 / 3.0, 1e10, -1e-10, 2.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308,
                   0.30000000000000004, 100.0}) {
    std::string text = plainDoubleExact(v);
    ASSERT_EQ(text.back(), ' ');
    EXPECT_EQ(val(text), v) << text;
  }
  EXPECT_EQ(plainDoubleExact(0.25), " .25 ");
  EXPECT_EQ(plainDoubleExact(-0.5), "-.5 ");
  EXPECT_EQ(plainDoubleExact(3), " 3 ");
  // Sixteen digits would turn this into .3, which is a different double.
  EXPECT_EQ(plainDoubleExact(0.30000000000000004), " .30000000000000004 ");
}

// Reading takes the longest number at the front and ignores the rest, so 1,250 stops at the comma
// and gives 1. Text without a number gives 0, D works as an exponent sign like E, and an E without
// digits is dropped.
TEST(TextToNumber, AsThePlatformConvertsIt) {
  EXPECT_DOUBLE_EQ(val("  12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(val("-.5"), -0.5);
  EXPECT_DOUBLE_EQ(val("1,250"), 1.0);
  EXPECT_DOUBLE_EQ(val("2D3"), 2000.0);
  EXPECT_DOUBLE_EQ(val("1e-2"), 0.01);
  EXPECT_DOUBLE_EQ(val("abc"), 0.0);
  EXPECT_DOUBLE_EQ(val(""), 0.0);
  EXPECT_DOUBLE_EQ(val("-"), 0.0);
  EXPECT_DOUBLE_EQ(val("."), 0.0);
  EXPECT_DOUBLE_EQ(val("1E"), 1.0);
  // A text beyond the range of a single reads as infinity and does not throw, unlike toSingle in
  // the next test.
  EXPECT_TRUE(std::isinf(valSingle("1E39")));
  EXPECT_EQ(valSingle("0.1"), 0.1f);
}

TEST(TextToNumber, ASingleFieldGivesBackTheValueTypedIntoIt) {
  // The float nearest 1234.56 is 1234.56005859375: four decimals of it would
  // print 1,234.5601.
  for (double typed : {1234.56, 28000.7, 2.539, 0.05, -12.25, 1e10, 1.5e-8, 0.0, 9999999.0}) {
    EXPECT_EQ(asTyped(static_cast<float>(typed)), typed) << typed;
  }
  // More digits than a single holds: the single's own.
  EXPECT_EQ(asTyped(static_cast<float>(299.792458)), 299.79245);
  EXPECT_TRUE(std::isnan(asTyped(std::numeric_limits<float>::quiet_NaN())));
}

TEST(PlainForm, RoundedTextKeepsTheDoublesOwnDigits) {
  // The single nearest 96.454545... is 96.4545440673828.
  EXPECT_EQ(textRounded(1061.0 / 11.0, 7), " 96.45455");
  EXPECT_EQ(textSingle(static_cast<float>(1061.0 / 11.0)), " 96.45454");
  EXPECT_EQ(textRounded(-0.5, 7), "-.5");
  EXPECT_EQ(textRounded(123456789.0, 7), " 1.234568E+08");
}

TEST(WholeNumbers, RoundingHalvesUpOnTheDecimalValue) {
  // Computed values a hair below a decimal half (the nearest double below
  // it): their fifteen significant digits are the half, which goes up.
  const auto below = [](double v) { return std::nextafter(v, -1e300); };
  struct Case {
    double v;
    int decimals;
    double want;
  } cases[] = {
      {below(51.8995), 3, 51.9},    {below(0.0125), 3, 0.013},  {below(0.1235), 3, 0.124},
      {below(0.0005), 3, 0.001},    {2.4996, 3, 2.5},           {2.4994, 3, 2.499},
      {12.3456, 3, 12.346},         {-2.4995, 3, -2.499},       {-2.4996, 3, -2.5},
      {below(999.9995), 3, 1000},   {0.0004999, 3, 0},          {-0.0004, 3, 0},
      {1e-9, 3, 0},                 {7.25, 3, 7.25},            {1e20, 3, 1e20},
      {below(0.00125), 4, 0.0013},  {-1.5, 0, -1},              {2.5, 0, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(roundHalfUp(c.v, c.decimals), c.want) << c.v << " to " << c.decimals;
  // The plain formula is a digit low on those values.
  EXPECT_EQ(std::floor(below(51.8995) * 1000 + 0.5) / 1000, 51.899);
  EXPECT_TRUE(std::isnan(roundHalfUp(std::nan(""), 3)));
  EXPECT_FALSE(std::signbit(roundHalfUp(-0.0004, 3)));
}

TEST(Pictures, TheWholePictureIsForValuesWholeToThePrintedDigits) {
  const std::string whole = "###,###,###,###";
  const std::string decimal = "###,###,###,###.####";
  struct Case {
    double v;
    bool whole;
  } cases[] = {
      {57, true},         {56.99999999, true},  {1.00003, true},   {12.00004, true}, {-2, true}, {-2.00000001, true},
      {-1.99999999, true}, {0.0005, false},     {0.000845, false}, {1.00035, false}, {12.0002, false},
      {-0.00004, true},   {1e17, true},         {std::nan(""), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wholeOrDecimal(c.v, whole, decimal), c.whole ? whole : decimal) << c.v;
  }
  // The rule follows the decimal picture's own decimals.
  EXPECT_EQ(wholeOrDecimal(0.0005, " #     ", " #.####"), " #.####");
  EXPECT_EQ(wholeOrDecimal(0.0004, "###", "###.###"), "###");
  EXPECT_EQ(wholeOrDecimal(20.99999999, "###", "###.###"), "###");
  EXPECT_EQ(wholeOrDecimal(20.9994, "###", "###.###"), "###.###");
  EXPECT_EQ(pictureDecimals("  ######.###  "), 3);
  EXPECT_EQ(pictureDecimals("\\ ##.##"), 2);
  EXPECT_EQ(pictureDecimals("##_.#"), 0);
  EXPECT_EQ(pictureDecimals("text"), 0);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The whole part goes downward,
// so -1.5 gives -2. A value of 40000 does not fit the 16-bit integer range, which ends at 32767,
// and throws.
TEST(WholeNumbers, RoundingAndWholePart) {
  EXPECT_EQ(roundInt(4.6), 5);
  EXPECT_EQ(roundInt(2.5), 2);
  EXPECT_EQ(roundInt(3.5), 4);
  EXPECT_EQ(roundInt(-2.5), -2);
  EXPECT_EQ(floorInt(-1.5), -2);
  EXPECT_EQ(floorInt(2.999), 2);
  EXPECT_THROW(roundInt(40000), DeviceError);
  EXPECT_THROW(floorInt(std::nan("")), DeviceError);
  EXPECT_THROW(toSingle(1e300), DeviceError);
}

TEST(Pictures, NumbersTextsAndLiterals) {
  // The sign takes a place of the field, so #.## drops the leading zero of -0.5 to fit. Rounding
  // comes before the width check: -99.999 becomes -100.00, seven wide in a field of five, and gets
  // the percent sign. A value that rounds to zero loses its minus, and an underscore makes the
  // next character literal.
  struct Case {
    const char* picture;
    double v;
    const char* text;
  } cases[] = {
      {"###,###,###,###", 12.00004, "             12"},
      {"###,###,###,###", 1234567.0, "      1,234,567"},
      {"###,###.###", 1250.5, "  1,250.500"},
      {"##.##", 0.5, " 0.50"},
      {"##.##", -0.5, "-0.50"},
      {"#.##", -0.5, "-.50"},
      {"##.##", 2.675, " 2.67"},   // 2.675 is a hair below the half as a double
      {"#.#", 0.25, "0.3"},        // halves round away from zero
      {"#.#", -0.25, "-.3"},
      {"##", 2.5, " 3"},
      {"##", 123, "%123"},
      {"##.##", 1234.5, "%1234.50"},
      {"##.##", -99.999, "%-100.00"},
      {"#,###", 1234567, "%1,234,567"},
      {" ########.### ", 3.25, "        3.250 "},
      {"##_=", 5, " 5="},
      {"Interval: ###,###,###", 10, "Interval:          10"},
      {"#.####", 0.123456, "0.1235"},
      {"##.##", 0.125, " 0.13"},  // an exact half rounds up
      {".##", 0.5, ".50"},
      {"###", 0, "  0"},
      {"##.", 5, " 5."},
      {"##.##", -0.001, " 0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatUsing(c.picture, c.v), c.text) << c.picture << " " << c.v;
}

// From 1E+16 on a double holds no more digits before the point, and the full
// form of a huge value would run over its row: the overflow is "%" and the
// exponent form with as many digits as the field is wide, at least one.
TEST(Pictures, HugeValuesOverflowInTheExponentForm) {
  // The percent sign is not counted in the width. In ###.## six places hold 1E+20, but 1.3E+20
  // would need seven, so one digit is shown. In the field of 15, -1.23456789E+17 fits exactly.
  struct {
    const char* picture;
    double v;
    const char* text;
  } cases[] = {
      {"##.##", 1E+300, "%1E+300"},
      {"##", 1E+16, "%1E+16"},
      {"##", -1E+16, "%-1E+16"},
      {"#.####", std::numeric_limits<double>::max(), "%2E+308"},           // 1.797...E+308
      {"###.##", 1.25E+20, "%1E+20"},                                       // 1.3E+20 is 7 wide
      {"###,###,###,###.####", 1.234567E+20, "%1.234567E+20"},              // 20 wide: every digit
      {"###,###,###,###", -1.2345678901234567E+17, "%-1.23456789E+17"},     // 15 wide
      {"##", 9999999999999998.0, "%9999999999999998"},                      // below 1E+16: in full
      {"###,###,###,###,###,###", 1E+16, " 10,000,000,000,000,000"},        // fits: no overflow
  };
  for (const auto& c : cases) EXPECT_EQ(formatUsing(c.picture, c.v), c.text) << c.picture << " " << c.v;
}

// A text field is as wide as its two backslashes and the blanks between them, here five, and
// longer text is cut while shorter text is padded. When items outnumber fields the picture starts
// again, so three numbers use the one field of "## " three times. A picture without a field is
// printed as it stands, with the number after it.
TEST(Pictures, TextFieldsAndSeveralItems) {
  EXPECT_EQ(formatUsing("\\   \\", "LONGNAME"), "LONGN");
  EXPECT_EQ(formatUsing("\\   \\", "AB"), "AB   ");
  EXPECT_EQ(formatUsing("       \\   \\ ", "Var1"), "       Var1  ");
  EXPECT_EQ(formatUsing("\\\\", " 1"), " 1");
  EXPECT_EQ(formatUsing("##  _t_o  ", {UsingItem(1.0), UsingItem(2.0)}), " 1  to   2  to  ");
  EXPECT_EQ(formatUsing("  #####      ", {UsingItem(0.0)}), "      0      ");
  EXPECT_EQ(formatUsing("## ", {UsingItem(1.0), UsingItem(22.0), UsingItem(3.0)}), " 1 22  3 ");
  EXPECT_EQ(formatUsing("no fields", 5.0), "no fields 5");
}

}  // namespace
}  // namespace zor
