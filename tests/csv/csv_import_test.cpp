// The steps of zor import, alone and chained: choosing columns by name or
// number, splitting a long-form file by its groups, choosing rows (whole rows
// only, the first N, N at random), the data set's names and limits, and the
// one-sentence refusal of each thing that can't be done.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "app/csv_import.h"
#include "tests/csv/csv_cases.h"

namespace zor::test {
namespace {

// One line of the option table: csv is a whole file as text, options is what the import is given,
// and columns and notes are what has to come out of it. EachOptionGivesItsDataSet hands all four
// to expectImported. The names in columns are the final ones, after any cut to 5 characters, and
// notes are full sentences.
struct OptionCase {
  const char* what;
  std::string csv;
  ImportOptions options;
  std::vector<Column> columns;
  std::vector<std::string> notes;
};

// The items stay text, even for a column number: "3" and "c" go in the same way, and the import
// has to tell them apart. Every other option keeps its default, so a case shows the effect of the
// choice alone.
ImportOptions columns(std::vector<std::string> list) {
  ImportOptions o;
  o.columns = std::move(list);
  return o;
}

// With the list left out, the import has to find the column of values itself. That works when one
// column of numbers is left besides the groups, and is refused when there are two, as the refusal
// cases for --by show.
ImportOptions split(const std::string& by, std::vector<std::string> list = {}) {
  ImportOptions o = columns(std::move(list));
  o.groups = by;
  return o;
}

ImportOptions complete(std::vector<std::string> list = {}) {
  ImportOptions o = columns(std::move(list));
  o.complete = true;
  return o;
}

// Sets the row limit and nothing else. A case that also needs columns or --complete adds them in a
// small lambda called on the spot, since each helper covers one option.
ImportOptions first(int n) {
  ImportOptions o;
  o.first = n;
  return o;
}

// A names row, a column of groups and two of values (one with a gap).
const std::string kLong = "g,x,y\na,1,10\nb,2,20\na,3,\nc,4,40\nb,5,50\n";

TEST(CsvImport, EachOptionGivesItsDataSet) {
  // Groups are told apart by their text, not by their value: 0.5 and 0.50 become two columns.
  // Names must differ after the cut to 5 characters: "Group 1" becomes "Group", so "Group 2" can't
  // have that name too and gives up its last letter for a digit, "Grou2".
  const OptionCase cases[] = {
      {"--columns by name, in the order given", "a,b,c\n1,2,3\n4,5,6\n", columns({"c", "a"}),
       {{"c", {3, 6}}, {"a", {1, 4}}}, {}},
      {"--columns by number", "a,b,c\n1,2,3\n", columns({"3", "1", "2"}), {{"c", {3}}, {"a", {1}}, {"b", {2}}}, {}},
      {"a name matched without regard to case, blanks around the item dropped", "Height,Weight\n1,2\n",
       columns({" weight "}), {{"Weigh", {2}}},
       {"column 2 (B) \"Weight\" is named \"Weigh\": a name has at most 5 characters"}},
      {"the exact name wins over one in another case", "ab,AB\n1,2\n", columns({"AB"}), {{"AB", {2}}}, {}},
      {"a chosen column of row numbers is numbers", "\"\",\"x\"\n\"1\",5\n\"2\",6\n", columns({"1", "x"}),
       {{"", {1, 2}}, {"x", {5, 6}}}, {}},
      {"columns by number in a file without names", "1,2\n3,4\n", columns({"2"}), {{" ", {2, 4}}},
       {"row 1 holds numbers only: it is read as values and the columns are left unnamed"}},
      {"--complete keeps the rows with a value in every column taken", kLong, complete({"x", "y"}),
       {{"x", {1, 2, 4, 5}}, {"y", {10, 20, 40, 50}}},
       {"1 row of the 5 lacks a value in a column taken and is left out (--complete)"}},
      {"--complete looks only at the columns taken", kLong, complete({"x"}), {{"x", {1, 2, 3, 4, 5}}}, {}},
      {"--complete counts a column that ended early as missing", "a,b\n1,2\n3,4\n5\n", complete(),
       {{"a", {1, 3}}, {"b", {2, 4}}}, {"1 row of the 3 lacks a value in a column taken and is left out (--complete)"}},
      {"--first N", kLong, [] {
         ImportOptions o = first(2);
         o.columns = {"x"};
         return o;
       }(),
       {{"x", {1, 2}}}, {"the first 2 of the 5 rows are taken (--first)"}},
      {"--first N after --complete", kLong, [] {
         // --complete acts before --first. Row 3 of the five has no y and goes first, then three
         // of the remaining four are taken: 10, 20, 40. Counting the first three rows of the file
         // instead would leave only 10 and 20.
         ImportOptions o = complete({"y"});
         o.first = 3;
         return o;
       }(),
       {{"y", {10, 20, 40}}},
       {"1 row of the 5 lacks a value in a column taken and is left out (--complete)",
        "the first 3 of the 4 rows with every value are taken (--first)"}},
      {"--first with more rows than there are", "a\n1\n2\n", first(5), {{"a", {1, 2}}}, {}},
      {"--by: one column per group, in the order the groups first appear", kLong, split("g", {"y"}),
       {{"a", {10}}, {"b", {20, 50}}, {"c", {40}}},
       {"column 3 (C) \"y\" is split by column 1 (A) \"g\" into 3 columns, one for each group",
        "missing values are left out: 1 of column 3 (C) \"y\" (--complete leaves out every row that lacks a value "
        "instead)"}},
      {"--by takes the only column of numbers left", "id,grp,w\nP1,t,5\nP2,c,6\nP3,t,7\n", split("grp"),
       {{"t", {5, 7}}, {"c", {6}}},
       {"column 1 (A) \"id\" holds text (\"P1\" in row 2): it is left out (--columns chooses the columns to take)",
        "column 3 (C) \"w\" is split by column 2 (B) \"grp\" into 2 columns, one for each group"}},
      {"--by with groups that are numbers, and rows without a group", "v,dose\n1,0.5\n2,1\n3,\n4,NA\n5,0.50\n",
       split("dose"), {{"0.5", {1}}, {"1", {2}}, {"0.50", {5}}},
       {"column 1 (A) \"v\" is split by column 2 (B) \"dose\" into 3 columns, one for each group",
        "2 values of column 1 (A) \"v\" without a group in column 2 (B) \"dose\" are left out"}},
      {"group names cut and kept distinct", "g,v\nGroup 1,1\nGroup 2,2\nGroup 3,3\n", split("g"),
       {{"Group", {1}}, {"Grou2", {2}}, {"Grou3", {3}}},
       {"column 2 (B) \"v\" is split by column 1 (A) \"g\" into 3 columns, one for each group",
        "the group \"Group 1\" is named \"Group\": a name has at most 5 characters",
        "the group \"Group 2\" is named \"Grou2\", as \"Group\" is the name of an earlier column",
        "the group \"Group 3\" is named \"Grou3\", as \"Group\" is the name of an earlier column"}},
  };
  for (const OptionCase& c : cases) {
    // All cases share one loop, so without the trace a failure would not say which case it belongs
    // to.
    SCOPED_TRACE(c.what);
    expectImported(c.csv, c.options, 1, c.columns, c.notes);
  }
}

// A line of the refusal table. The error is the complete sentence, compared letter for letter, so
// rewording a message in the import means changing it here too.
struct RefusalCase {
  const char* what;
  std::string csv;
  ImportOptions options;
  std::string error;
};

// Writes the rows group by group, each group with the values 1 to each. groupsOf(26, 1) goes one
// over the limit of 25 columns with a single value per group, and groupsOf(2, 101) goes one over
// the limit of 100 values with only two groups; its 202 rows are the number quoted in the message.
std::string groupsOf(int groups, int each) {
  std::string csv = "g,v\n";
  for (int g = 1; g <= groups; ++g) {
    for (int j = 1; j <= each; ++j) csv += "G" + std::to_string(g) + "," + std::to_string(j) + "\n";
  }
  return csv;
}

TEST(CsvImport, WhatCantBeDoneIsRefusedInOneSentence) {
  // Row numbers in the messages count the row of names, so the first row of values is row 2: "Ann"
  // is in row 2, and 1e400, the second value, in row 3.
  const RefusalCase cases[] = {
      {"a name no column has", "eruptions,waiting\n1,2\n", columns({"wait"}),
       "--columns names \"wait\", but no column has that name (the names are \"eruptions\" and \"waiting\")"},
      {"a column number beyond the file", "a,b\n1,2\n", columns({"3"}), "--columns names column 3, but the file has 2 columns"},
      {"column 0", "a\n1\n", columns({"0"}), "--columns names column 0, but the file has 1 column"},
      {"an empty item", "a,b\n1,2\n", columns({"a", ""}), "--columns names an empty column"},
      {"a column chosen twice", "a,b\n1,2\n", columns({"a", "1"}), "--columns names column 1 (A) \"a\" twice"},
      {"a chosen column of text", "name,x\nAnn,1\n", columns({"name"}),
       "column 1 (A) \"name\" holds text (\"Ann\" in row 2), and a column of the data table holds numbers only"},
      {"a name in a file without names", "1,2\n", columns({"x"}),
       "--columns names the column \"x\", but the file has no row of names: choose its columns by number (1 to 2)"},
      {"two columns of the name", "a,a\n1,2\n", columns({"a"}),
       "--columns names \"a\", the name of 2 columns: choose one by its number"},
      {"--by names no column", kLong, split("group"),
       "--by names \"group\", but no column has that name (the names are \"g\", \"x\" and \"y\")"},
      {"--by with two columns of numbers left", kLong, split("g"),
       "--by g splits one column of numbers: --columns names it (column 2 (B) \"x\" and column 3 (C) \"y\" hold "
       "numbers)"},
      {"--by with no column of numbers left", "g,h\na,b\n", split("g"),
       "--by g wants a column of numbers to split, and the file has no other"},
      {"--by with two columns to split", kLong, split("g", {"x", "y"}),
       "with --by, --columns names the one column of values to split, not 2"},
      {"--by splitting its own column", kLong, split("x", {"x"}), "column 2 (B) \"x\" can't be split by itself"},
      {"--by splitting a column of text", "g,t\na,x\n", split("g", {"t"}),
       "column 2 (B) \"t\" holds text (\"x\" in row 2), and a column of the data table holds numbers only"},
      {"--by on two-factor data", "# levels: 2\ng,v\n1,2\n", split("g", {"v"}),
       "--by splits a column into groups, but the file's level line makes it two-factor data, taken as it stands"},
      {"more groups than a data file holds", groupsOf(26, 1), split("g"),
       "column 1 (A) \"g\" has 26 groups, and a data file holds at most 25 columns"},
      {"a group of more than 100 values", groupsOf(2, 101), split("g"),
       "the group \"G1\" has 101 values, more than the 100 a column of the data table holds: --first N or "
       "--sample N takes fewer of the 202 rows"},
      {"more than 100 rows after --complete", [] {
         std::string csv = "a,b\n";
         // The rows with j = 0, 10, ... 110 have no b, which makes 12 of the 120. The 108 left are
         // still more than 100, and as the message must say 108 and not 120, the limit has to be
         // checked after the incomplete rows are gone.
         for (int j = 0; j < 120; ++j) csv += std::to_string(j) + (j % 10 == 0 ? ",\n" : ",1\n");
         return csv;
       }(),
       complete(),
       "there are 108 rows of values, more than the 100 a column of the data table holds: --first 100 takes the "
       "first 100 rows, --sample 100 takes 100 rows at random"},
      {"a value beyond double precision in a column taken", "a\n1\n1e400\n", ImportOptions{},
       "row 3, column 1 (A): \"1e400\" is beyond double precision"},
      {"a long text in a message is cut", "x\n" + std::string(100, 'y') + "\n", ImportOptions{},
       "it holds no column of numbers: column 1 (A) \"x\" holds text (\"" + std::string(40, 'y') + "...\" in row 2)"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      importCsv(c.csv, c.options);
      // Reached only when importCsv returns instead of throwing. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "imported without an error";
    } catch (const CsvError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

// 272 rows of two columns, the second ten times the first, so that a row
// taken shows in both.
std::string numberedRows(int rows) {
  // Values start at 1 and have no gaps, so the number in column n tells which row of the file it
  // came from. The sampling tests rely on this to check order and repeats.
  std::string csv = "n,ten\n";
  for (int j = 1; j <= rows; ++j) csv += std::to_string(j) + "," + std::to_string(10 * j) + "\n";
  return csv;
}

// The seed is always given, so no test here depends on what the import does without one.
ImportOptions sample(int n, unsigned long long seed) {
  ImportOptions o;
  o.sample = n;
  o.seed = seed;
  return o;
}

TEST(CsvImport, ASampleIsNRowsAtRandomInTheFilesOrderTheSameForTheSameSeed) {
  const std::string csv = numberedRows(272);
  const CsvImport a = importCsv(csv, sample(100, 42));
  // This and the next size check are fatal because the lines after them index into the columns.
  ASSERT_EQ(a.set.columns.size(), 2u);
  const std::vector<double>& n = a.set.columns[0].values;
  ASSERT_EQ(n.size(), 100u);
  // The numbers rise down the file, so sorted values mean the file's order was kept. It also makes
  // the next check complete: in a sorted list equal values stand side by side, so looking at
  // neighbours finds any row taken twice.
  EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
  EXPECT_EQ(std::adjacent_find(n.begin(), n.end()), n.end()) << "without replacement";
  for (std::size_t i = 0; i < n.size(); ++i) EXPECT_EQ(a.set.columns[1].values[i], 10 * n[i]) << "rows kept whole";
  EXPECT_EQ(a.notes.back(), "100 of the 272 rows are taken at random with the seed 42 (--seed 42 takes the same rows again)");

  EXPECT_EQ(importCsv(csv, sample(100, 42)).set.columns[0].values, n) << "the same seed, the same rows";
  EXPECT_NE(importCsv(csv, sample(100, 43)).set.columns[0].values, n);

  // Asking for more rows than there are is not an error, but it leaves a note. --first differs
  // here: the table above expects no note from it in the same situation.
  const CsvImport all = importCsv(numberedRows(50), sample(100, 1));
  EXPECT_EQ(all.set.columns[0].values.size(), 50u);
  EXPECT_EQ(all.notes.back(), "--sample 100 asks for more rows than the 50 rows there are: all are taken");
}

TEST(CsvImport, EveryRowIsAsLikelyToBeInASample) {
  // 20 of 50 rows, over 2000 seeds: each row is taken 800 times on average,
  // with a standard deviation of about 22; the first and the last rows are no
  // more likely than the others.
  const std::string csv = numberedRows(50);
  // Reading the sheet and choosing its columns don't depend on the seed, so both are done once and
  // only chooseRows runs 2000 times.
  const CsvSheet sheet = readCsvSheet(csv);
  const ColumnChoice chosen = chooseColumns(sheet, ImportOptions{});
  std::vector<int> taken(50, 0);
  // The seeds are fixed, and the same seed takes the same rows, so this test gives the same result
  // on every run and can't fail by chance now and then.
  for (unsigned long long seed = 0; seed < 2000; ++seed) {
    const RowChoice rows = chooseRows(sheet, chosen, sample(20, seed));
    ASSERT_EQ(rows.rows.size(), 20u);
    // The rows are indices from 0 among the rows of values, with the row of names not counted, so
    // they fit the 50 counters directly.
    for (std::size_t r : rows.rows) ++taken[r];
  }
  for (int r = 0; r < 50; ++r) {
    // The margin of 110 is five standard deviations: the square root of 2000 * 0.4 * 0.6 is about
    // 21.9. Counts from 691 to 909 pass, which leaves room for chance in 50 rows but not for a row
    // clearly favoured.
    EXPECT_GT(taken[r], 800 - 110) << "row " << r + 1;
    EXPECT_LT(taken[r], 800 + 110) << "row " << r + 1;
  }
}

// Follows one small file through each step in the order they depend on each other: sheet, columns,
// rows, reshaping, data set. Each step takes the results of earlier ones, so a failure here shows
// which step went wrong.
TEST(CsvImport, TheStepsCanBeTakenOneByOne) {
  const CsvSheet sheet = readCsvSheet("\"\",\"len\",\"supp\"\n\"1\",4.2,\"VC\"\n\"2\",NA,\"OJ\"\n\"3\",5.8,\"VC\"\n");
  EXPECT_TRUE(sheet.named);
  // Counted from 1 with the row of names as row 1, unlike the indices used for cells, columns and
  // chosen rows, which start at 0.
  EXPECT_EQ(sheet.firstDataRow, 2);
  EXPECT_EQ(sheet.dataRows, 3);
  ASSERT_EQ(sheet.columns.size(), 3u);
  // The column comes first, then the row of values. The call below shows the order: cell(2, 0) is
  // supp in the first row, "VC", whereas row 2 of column 0 would be the row number 3. Here it is
  // the NA under len.
  EXPECT_EQ(sheet.cell(1, 1).kind, CellKind::Missing);
  EXPECT_EQ(sheet.cell(2, 0).kind, CellKind::Text);
  EXPECT_EQ(sheet.text(sheet.cell(2, 0)), "VC");

  const ColumnChoice chosen = chooseColumns(sheet, split("supp"));
  // Index 1 is len. No column was named, so it is taken as the one column of numbers left once the
  // row numbers are out and supp serves as the groups.
  EXPECT_EQ(chosen.values, std::vector<std::size_t>{1});
  EXPECT_EQ(chosen.groups, std::size_t{2});
  EXPECT_EQ(chosen.notes, std::vector<std::string>{
                              "column 1 (A) holds the row numbers: it is left out (--columns chooses the columns to take)"});

  const RowChoice rows = chooseRows(sheet, chosen, split("supp"));
  // The row with NA stays, since --complete is not set. Its value drops out only when the columns
  // are reshaped.
  EXPECT_EQ(rows.rows, (std::vector<std::size_t>{0, 1, 2}));

  const Reshaped reshaped = reshape(sheet, chosen, rows);
  ASSERT_EQ(reshaped.columns.size(), 2u);
  EXPECT_TRUE(reshaped.split);
  EXPECT_EQ(reshaped.columns[0].name, "VC");
  EXPECT_EQ(reshaped.columns[0].values, (std::vector<double>{4.2, 5.8}));
  EXPECT_EQ(reshaped.columns[1].source, "the group \"OJ\"");
  // The only OJ value is missing, yet the group keeps its column, empty. The last lines check that
  // dataSetOf keeps it as well.
  EXPECT_TRUE(reshaped.columns[1].values.empty());

  const CsvImport set = dataSetOf(sheet, reshaped);
  EXPECT_EQ(set.set.columns[1].name, "OJ");
  EXPECT_EQ(set.set.columns[1].values.size(), 0u);
}

}  // namespace
}  // namespace zor::test
