// The pictures of the screen from a key script: --png FILE for the final
// screen, --png-trace DIR for every screen that waited for a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/launcher.h"
#include "platform/files.h"
#include "platform/glyphs.h"
#include "tests/support/png_file.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

// Start-up, bi-variate regression, its example problem, run, leave the output
// menu, and the chart: the script ends at "Send Copy to Printer (Y/N) ?".
constexpr char kRegressionChart[] = "N\n\nN\n7\n3\n7\nR\nY\n";

TEST(Pictures, TheChartOfARegressionInTheScreenFontAndTheColoursOfItsCells) {
  TempDir dir;
  const fs::path png = dir.path() / "chart.png";
  const fs::path screen = dir.path() / "screen.txt";
  ASSERT_EQ(runZor({"--home", (dir.path() / "home").string(), "--keys", "-", "--png", png.string(), "--screen",
                    screen.string()},
                   nullptr, nullptr, kRegressionChart),
            0);
  ASSERT_NE(readHostFile(screen).find("R E G R E S S I O N    M O D E L"), std::string::npos);
  const PngPixels p = readPng(readHostFile(png));
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 400);
  const Rgb8 blue = kVgaColors[1], cyan = kVgaColors[3], lightRed = kVgaColors[12], yellow = kVgaColors[14];
  expectCell(p, 1, 10, glyph::singleTopLeft, cyan, blue);  // the chart frame's corner, attribute 13
  expectCell(p, 2, 76, glyph::smallSquare, yellow, blue);  // a point of the chart, 1E
  expectCell(p, 25, 1, 'S', lightRed, blue);               // "Send Copy to Printer", 1C
  expectCell(p, 25, 29, glyph::fullBlock, yellow, blue);   // the blinking answer mark, 9E: shown
}

std::vector<int> tracedKeys(const std::string& trace) {
  std::vector<int> keys;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--- key ", 0) == 0) keys.push_back(std::stoi(line.substr(8)));
  }
  return keys;
}

TEST(Pictures, TheTraceHasAPictureOfEveryScreenThatWaitedNumberedAsTheTextTrace) {
  TempDir dir;
  const fs::path pictures = dir.path() / "pictures";
  fs::create_directory(pictures);
  const fs::path trace = dir.path() / "trace.txt";
  const fs::path last = dir.path() / "last.png";
  const std::string script = "N\n\nN\n2\n";
  ASSERT_EQ(runZor({"--home", (dir.path() / "home").string(), "--keys", "-", "--png-trace", pictures.string(),
                    "--trace", trace.string(), "--png", last.string()},
                   nullptr, nullptr, script),
            0);
  const std::vector<int> keys = tracedKeys(readHostFile(trace));
  ASSERT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  std::set<std::string> want, have;
  for (int k : keys) want.insert(picture::traceName(k));
  for (const auto& e : fs::directory_iterator(pictures)) have.insert(e.path().filename().string());
  EXPECT_EQ(have, want) << "one picture a screen, nothing else left in the folder";
  EXPECT_EQ(picture::traceName(17), "key-0017.png");

  // The picture after k keys is the final screen of the script cut after k keys.
  EXPECT_EQ(readHostFile(pictures / "key-0007.png"), readHostFile(last));
  const fs::path first = dir.path() / "first.png";
  ASSERT_EQ(runZor({"--home", (dir.path() / "home").string(), "--keys", "-", "--png", first.string()}), 0);
  EXPECT_EQ(readHostFile(pictures / "key-0000.png"), readHostFile(first));
  EXPECT_NE(readHostFile(pictures / "key-0000.png"), readHostFile(last));
}

TEST(Pictures, AFolderThatIsNotThereIsOneLineAndStatus2BeforeAnythingRuns) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path missing = dir.path() / "missing";
  for (const auto& option : std::vector<std::vector<std::string>>{
           {"--png", (missing / "chart.png").string()}, {"--png-trace", missing.string()}}) {
    std::vector<std::string> args = {"--home", home.string(), "--keys", "-"};
    args.insert(args.end(), option.begin(), option.end());
    std::string err;
    EXPECT_EQ(runZor(args, nullptr, &err, kRegressionChart), 2) << option[0];
    EXPECT_NE(err.find(missing.string() + " "), std::string::npos) << err;
    EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_FALSE(fs::exists(home)) << "nothing ran";
  }
}

TEST(Pictures, APictureThatCannotBeWrittenIsOneLineAndStatus2AndAnOldOneIsReplacedWhole) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  // The final picture onto a folder.
  std::string err;
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--png", dir.path().string()}, nullptr, &err, "N\n"), 2);
  EXPECT_NE(err.find("can't write the picture " + dir.path().string()), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;

  // A trace picture onto a folder: the run goes on, the others are not written.
  const fs::path pictures = dir.path() / "pictures";
  fs::create_directories(pictures / "key-0001.png");
  const fs::path screen = dir.path() / "screen.txt";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--png-trace", pictures.string(), "--screen",
                    screen.string()},
                   nullptr, &err, "N\n\nN\n"),
            2);
  EXPECT_NE(err.find("can't write the picture " + (pictures / "key-0001.png").string()), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_TRUE(fs::exists(pictures / "key-0000.png"));
  EXPECT_FALSE(fs::exists(pictures / "key-0002.png"));
  EXPECT_NE(readHostFile(screen).find("M A I N    M E N U"), std::string::npos) << "the run went on to its end";

  // An old picture is replaced by the new one, nothing left beside it.
  const fs::path png = pictures / "old.png";
  std::ofstream(png) << "not a picture";
  EXPECT_EQ(runZor({"--home", home.string(), "--keys", "-", "--png", png.string()}, nullptr, &err, "N\n"), 0) << err;
  EXPECT_EQ(readPng(readHostFile(png)).error, "");
  for (const auto& e : fs::directory_iterator(pictures)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST(Pictures, TheOptionsAreParsedAndShownInTheHelp) {
  std::string error;
  auto o = parseLaunchOptions({"--png", "chart.png", "--png-trace=pictures"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(*o->png, "chart.png");
  EXPECT_EQ(*o->pngTrace, "pictures");
  EXPECT_FALSE(parseLaunchOptions({"--png"}, error));
  EXPECT_EQ(error, "zor: option --png needs a value (see zor --help)");
  EXPECT_FALSE(parseLaunchOptions({"--png-trace="}, error));
  const std::string help = usageText();
  EXPECT_NE(help.find("--png FILE"), std::string::npos);
  EXPECT_NE(help.find("--png-trace DIR"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
