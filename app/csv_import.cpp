/*
 * Turns the text of a CSV file into a data set whose columns have names and sizes a data file can
 * hold. importCsv runs the steps in their fixed order: the sheet is read, columns are picked, rows
 * are picked, the picked cells become numbers, and last the limits and names are settled. The two
 * choices are 0-based positions in the sheet, so they mean something only together with the sheet
 * they were made from. With a column of groups the work takes a second path, through
 * chooseForSplit and the long-form half of reshape. Notes gather in the result of each step and
 * are joined at the end.
 */
#include "app/csv_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/failure.h"

namespace zor {
namespace {

// A text of the file in quotes, cut short when it is long.
std::string inQuotes(std::string_view text) {
  // Counted in characters, not bytes.
  constexpr int kLongest = 40;
  std::size_t pos = 0;
  // decodeUtf8 moves pos on by a character at a time, so the cut can't fall inside a character of
  // several bytes. The dots appear only when some text remains behind pos.
  for (int n = 0; n < kLongest && pos < text.size(); ++n) cp437::decodeUtf8(text, pos);
  return "\"" + std::string(text.substr(0, pos)) + (pos < text.size() ? "...\"" : "\"");
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // "and" goes before the last part only. One part stands alone, and an empty list gives an
    // empty text.
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// Takes off spaces and tabs at both ends, nothing else. resolveColumn passes both the wanted name
// and the sheet's names through it, so blanks around either don't hinder a match.
std::string trimmedText(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// A column as messages name it: its number, its letters and its name.
std::string described(const CsvSheet& sheet, std::size_t k) {
  const std::string& name = sheet.columns[k].name;
  // Positions count from 0 and messages from 1: k = 1 is shown as "column 2 (B)".
  return columnPlace(static_cast<int>(k) + 1) + (name.empty() ? "" : " " + inQuotes(name));
}

// A number beyond double precision counts as a value here. So --complete keeps its row, and
// reshape then refuses the file and names the cell, where otherwise the row would drop out as if
// the value were missing.
bool holdsValue(const CsvSheet::Cell& c) { return c.kind == CellKind::Number || c.kind == CellKind::OutOfRange; }

// The first cell of a column that is text, when there is one.
std::optional<std::size_t> firstText(const CsvSheet& sheet, std::size_t k) {
  const std::vector<CsvSheet::Cell>& cells = sheet.columns[k].cells;
  // The result is a 0-based data row. Callers add firstDataRow to get the row number a spreadsheet
  // shows.
  for (std::size_t r = 0; r < cells.size(); ++r) {
    if (cells[r].kind == CellKind::Text) return r;
  }
  return std::nullopt;
}

// A first column without a name that numbers the rows (1, 2, 3, ... or 0, 1,
// 2, ...) as other programs write their row names: R quotes the name "" and
// the numbers, others leave both unquoted. Not data. (An export writes the
// name "" quoted over unquoted values: that column is data.)
bool isRowNumbering(const CsvSheet& sheet, std::size_t k) {
  const CsvSheet::Column& column = sheet.columns[k];
  // The test for no data rows has to come before the next one: with no cells the two sizes there
  // would be equal, and cells[0] would be read from an empty vector.
  if (k != 0 || !sheet.named || !column.name.empty() || sheet.dataRows == 0) return false;
  const std::vector<CsvSheet::Cell>& cells = column.cells;
  // Cells stop at the column's last value, so fewer cells than data rows means that the numbering
  // doesn't reach the last row.
  if (cells.size() != static_cast<std::size_t>(sheet.dataRows) || cells[0].kind != CellKind::Number) return false;
  const double start = sheet.number(cells[0]);
  if (start != 0 && start != 1) return false;
  for (std::size_t r = 0; r < cells.size(); ++r) {
    // Each cell must be the start plus its position: from 1, the third cell (r = 2) must be 3. One
    // gap, one repeat or one missing marker makes the column data.
    if (cells[r].kind != CellKind::Number || sheet.number(cells[r]) != start + static_cast<double>(r)) return false;
    if (column.nameQuoted && !cells[r].quoted) return false;
  }
  return true;
}

// The row given is a 0-based data row. When the values begin in row 2, row = 3 is reported as row
// 5.
std::string textColumnRefusal(const CsvSheet& sheet, std::size_t k, std::size_t row) {
  return described(sheet, k) + " holds text (" + inQuotes(sheet.text(sheet.columns[k].cells[row])) + " in row " +
         std::to_string(sheet.firstDataRow + static_cast<int>(row)) +
         "), and a column of the data table holds numbers only";
}

std::string upper(std::string_view s) {
  std::string u(s);
  // toupper is defined only for values of an unsigned char (and EOF), so a byte above 127, as in
  // UTF-8 text, has to be cast first.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The column an item of --columns or --by names: a number counts from 1, else
// a name of the names row, matched as it stands or, when only one column has
// it, without regard to case.
std::size_t resolveColumn(const CsvSheet& sheet, const std::string& item, const std::string& option) {
  const std::string wanted = trimmedText(item);
  const std::size_t columns = sheet.columns.size();
  if (wanted.empty()) throw CsvError(option + " names an empty column");
  // An item of digits only is taken as a position before any name is looked at. A column whose
  // name is "3" can therefore be reached by its position but not by that name.
  if (wanted.find_first_not_of("0123456789") == std::string::npos) {
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), n);
    // from_chars reports a number too large for size_t as an error instead of wrapping round, so
    // it gets the same refusal. Ruling out 0 also keeps n - 1 from wrapping.
    if (ec != std::errc() || n < 1 || n > columns) {
      throw CsvError(option + " names column " + wanted + ", but the file has " + counted(columns, "column"));
    }
    return n - 1;
  }
  if (!sheet.named) {
    throw CsvError(option + " names the column " + inQuotes(wanted) +
                   ", but the file has no row of names: choose its columns by number (1 to " + std::to_string(columns) +
                   ")");
  }
  // Both lists are filled in one pass, and the exact one wins when it isn't empty. With the names
  // "dose" and "Dose", the item "dose" finds the first alone, while "DOSE" matches both without
  // regard to case and is refused.
  std::vector<std::size_t> exact;
  std::vector<std::size_t> anyCase;
  for (std::size_t k = 0; k < columns; ++k) {
    const std::string name = trimmedText(sheet.columns[k].name);
    if (name == wanted) exact.push_back(k);
    if (upper(name) == upper(wanted)) anyCase.push_back(k);
  }
  const std::vector<std::size_t>& found = exact.empty() ? anyCase : exact;
  if (found.size() == 1) return found[0];
  if (found.size() > 1) {
    throw CsvError(option + " names " + inQuotes(wanted) + ", the name of " + counted(found.size(), "column") +
                   ": choose one by its number");
  }
  std::vector<std::string> names;
  // Blank names are skipped and the list stops at twelve, which keeps the message short for a wide
  // file.
  for (std::size_t k = 0; k < columns && names.size() < 12; ++k) {
    if (!trimmedText(sheet.columns[k].name).empty()) names.push_back(inQuotes(trimmedText(sheet.columns[k].name)));
  }
  if (names.size() == 12 && columns > 12) names.push_back("...");
  throw CsvError(option + " names " + inQuotes(wanted) + ", but no column has that name (the names are " +
                 listed(names) + ")");
}

// What happens to an unchosen column that holds something other than
// numbers, for the note that names every column left out.
std::optional<std::string> whyLeftOut(const CsvSheet& sheet, std::size_t k) {
  // This test comes first because a numbering column holds numbers only: firstText would find
  // nothing in it and the column would be taken as data.
  if (isRowNumbering(sheet, k)) return described(sheet, k) + " holds the row numbers";
  if (std::optional<std::size_t> row = firstText(sheet, k)) {
    return described(sheet, k) + " holds text (" + inQuotes(sheet.text(sheet.columns[k].cells[*row])) + " in row " +
           std::to_string(sheet.firstDataRow + static_cast<int>(*row)) + ")";
  }
  // No reason means that the column is taken. That includes one with nothing but missing markers,
  // since only text counts against it.
  return std::nullopt;
}

std::string leftOutNote(const std::vector<std::string>& parts) {
  return listed(parts) + ": " + (parts.size() == 1 ? "it is" : "they are") +
         " left out (--columns chooses the columns to take)";
}

// The columns taken when the file is split by a column of groups.
ColumnChoice chooseForSplit(const CsvSheet& sheet, const ImportOptions& options) {
  ColumnChoice choice;
  // Reads options.groups without a test, so the caller must have checked that it is set, as
  // chooseColumns does.
  const std::size_t g = resolveColumn(sheet, *options.groups, "--by");
  choice.groups = g;
  if (sheet.levelLine) {
    throw CsvError("--by splits a column into groups, but the file's level line makes it two-factor data, taken "
                   "as it stands");
  }
  if (options.columns.size() > 1) {
    throw CsvError("with --by, --columns names the one column of values to split, not " +
                   std::to_string(options.columns.size()));
  }
  if (!options.columns.empty()) {
    // A column the user names is checked for text but not for row numbering, so the row numbers
    // can be split when asked for by name or position.
    const std::size_t v = resolveColumn(sheet, options.columns[0], "--columns");
    if (v == g) throw CsvError(described(sheet, v) + " can't be split by itself");
    if (std::optional<std::size_t> row = firstText(sheet, v)) throw CsvError(textColumnRefusal(sheet, v, *row));
    // Each way out of this function leaves exactly one column in values, which the long form in
    // reshape relies on.
    choice.values.push_back(v);
    return choice;
  }
  std::vector<std::size_t> candidates;
  std::vector<std::string> leftOut;
  for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
    // The group column is passed over before whyLeftOut sees it. Its cells are usually text, and
    // it would otherwise be noted as left out although it is used.
    if (k == g) continue;
    if (std::optional<std::string> why = whyLeftOut(sheet, k)) {
      leftOut.push_back(*why);
    } else {
      candidates.push_back(k);
    }
  }
  if (candidates.empty()) {
    throw CsvError("--by " + trimmedText(*options.groups) + " wants a column of numbers to split, and the file has no "
                   "other");
  }
  // With several columns of numbers there is no rule for preferring one, so the message lists them
  // and the user decides.
  if (candidates.size() > 1) {
    std::vector<std::string> names;
    for (std::size_t k : candidates) names.push_back(described(sheet, k));
    throw CsvError("--by " + trimmedText(*options.groups) + " splits one column of numbers: --columns names it (" +
                   listed(names) + " hold numbers)");
  }
  choice.values = candidates;
  if (!leftOut.empty()) choice.notes.push_back(leftOutNote(leftOut));
  return choice;
}

// The rows of a sample: n of the rows, each set of n equally likely, kept in
// the file's order (selection sampling: each row is taken with the chance
// that the rows still wanted have among the rows still to come).
std::vector<std::size_t> sampledRows(const std::vector<std::size_t>& rows, std::size_t n, unsigned long long seed) {
  Random random(seed);
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < rows.size() && taken.size() < n; ++i) {
    const double left = static_cast<double>(rows.size() - i);
    // With 5 rows and n = 2 the first row is taken with chance 2/5. The second then has chance 1/4
    // if the first was taken, and 2/4 if not. Once as many rows are left as are wanted the chance
    // is 1, so the sample fills up.
    if (random.next() * left < static_cast<double>(n - taken.size())) taken.push_back(rows[i]);
  }
  return taken;
}

// True when a data file gives the name back as it was written.
bool readsBack(const std::string& name) {
  // The name is tried out instead of checked against rules: a data set of one column without
  // values is written as a data file's lines and read again. This keeps the test in step with the
  // writer and the reader. A DeviceError while reading counts as a name that doesn't come back.
  DataSet one;
  one.columns.push_back(DataColumn{name, {}});
  std::string text;
  for (const std::string& line : dataFileLines(one)) text += line + "\r\n";
  try {
    const DataSet back = readDataFile(std::move(text));
    return back.columns.size() == 1 && back.columns[0].name == name;
  } catch (const DeviceError&) {
    return false;
  }
}

// The name a column gets from its text: code page 437 for the UTF-8 text (a
// character it lacks becomes "?"), up to a comma or a line break, at most as
// long as the set-up takes names, and only what a data file gives back.
std::string storedName(std::string_view text) {
  std::string name;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = cp437::decodeUtf8(text, pos);
    if (cp == U',' || cp == U'\r' || cp == U'\n') break;
    const std::optional<std::uint8_t> b = cp437::fromUnicode(cp);
    // Each character adds exactly one byte, so the length of name is its count of characters and
    // the resize below can't split one.
    name += b ? static_cast<char>(*b) : '?';
  }
  if (name.size() > kMaxColumnNameLength) name.resize(kMaxColumnNameLength);
  // Quotes go first, all of them at once, and only if the name fails as it stands. If it still
  // fails, characters are dropped from the end until the rest reads back. The loop ends at the
  // empty name at the latest.
  if (!readsBack(name)) std::erase(name, '"');
  while (!name.empty() && !readsBack(name)) name.pop_back();
  return name;
}

// An empty name counts as blank too. Only spaces are looked at, not tabs.
bool isBlankName(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

// Why a name became what it is.
std::string renamedNote(const NamedValues& column, const std::string& name, const std::string& cut) {
  // The stored name is in code page 437 and the file's name in UTF-8, so it is converted before
  // the two are compared or shown.
  const std::string shown = cp437::toUtf8(name);
  std::string note = column.source + " is named " + inQuotes(shown);
  // The reasons are tried in order and the first that fits is given. A name that differs from its
  // cut form was changed by distinctNames, whatever else was done to it before.
  if (name != cut) return note + ", as " + inQuotes(cp437::toUtf8(cut)) + " is the name of an earlier column";
  // This has to come before the test of length. For "Ozone, ppb" the stored "Ozone" is also the
  // beginning of the file's name, and the length would be blamed although the comma ended it.
  const std::size_t stop = column.name.find_first_of(",\r\n");
  if (stop != std::string::npos && column.name.substr(0, stop) == shown) {
    return note + ": a name ends at a comma or a line break";
  }
  if (column.name.starts_with(shown)) {
    return note + ": a name has at most " + std::to_string(kMaxColumnNameLength) + " characters";
  }
  // The question mark counts as a replacement only when the file's name has none of its own.
  if (name.find('?') != std::string::npos && column.name.find('?') == std::string::npos) {
    return note + ": a character the screen can't show becomes \"?\"";
  }
  return note + ": a data file can't hold the name as it stands";
}

// Names made distinct: a name already given to an earlier column ends in a
// number instead ("Sepal", "Sepa2", "Sepa3"), one that no column has.
std::vector<std::string> distinctNames(const std::vector<std::string>& cut) {
  // Holds the names of later columns as well, so that a made-up name doesn't take one that a later
  // column brings along. "Sepal", "Sepal", "Sepa2" becomes "Sepal", "Sepa3", "Sepa2".
  std::set<std::string> used(cut.begin(), cut.end());
  std::set<std::string> given;
  std::vector<std::string> names;
  for (const std::string& name : cut) {
    // Blank names may repeat: unnamed columns all stay unnamed instead of getting numbers.
    if (isBlankName(name) || !given.contains(name)) {
      given.insert(name);
      names.push_back(name);
      continue;
    }
    for (int n = 2;; ++n) {
      const std::string suffix = std::to_string(n);
      // The name gives up as many characters as the number needs: "Sepal" becomes "Sepa2", and
      // with 10 it becomes "Sep10". A short name such as "ab" keeps all of its own and becomes
      // "ab2". The min keeps the unsigned subtraction from wrapping.
      std::string candidate = name.substr(0, kMaxColumnNameLength - std::min(suffix.size(), kMaxColumnNameLength)) + suffix;
      if (!used.contains(candidate) && !given.contains(candidate)) {
        given.insert(candidate);
        names.push_back(candidate);
        break;
      }
    }
  }
  return names;
}

}  // namespace

// A column of text is treated in two ways. Named in --columns it is an error, since the user asked
// for it; without --columns it is left out and a note says so.
ColumnChoice chooseColumns(const CsvSheet& sheet, const ImportOptions& options) {
  if (options.groups) return chooseForSplit(sheet, options);
  ColumnChoice choice;
  if (!options.columns.empty()) {
    for (const std::string& item : options.columns) {
      const std::size_t k = resolveColumn(sheet, item, "--columns");
      // Positions are compared, not the items as typed, so a column given once by name and once by
      // number is found as well.
      if (std::find(choice.values.begin(), choice.values.end(), k) != choice.values.end()) {
        throw CsvError("--columns names " + described(sheet, k) + " twice");
      }
      if (std::optional<std::size_t> row = firstText(sheet, k)) throw CsvError(textColumnRefusal(sheet, k, *row));
      choice.values.push_back(k);
    }
    return choice;
  }
  std::vector<std::string> leftOut;
  // Going through the sheet in order keeps the file's order of columns. Only --columns can change
  // it.
  for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
    if (std::optional<std::string> why = whyLeftOut(sheet, k)) {
      leftOut.push_back(*why);
    } else {
      choice.values.push_back(k);
    }
  }
  if (choice.values.empty()) throw CsvError("it holds no column of numbers: " + listed(leftOut));
  if (!leftOut.empty()) choice.notes.push_back(leftOutNote(leftOut));
  return choice;
}

// Rows that lack a value are dropped before --first or --sample is applied, so with --complete the
// N rows are counted among the whole ones.
RowChoice chooseRows(const CsvSheet& sheet, const ColumnChoice& columns, const ImportOptions& options) {
  RowChoice choice;
  std::vector<std::size_t> taken = columns.values;
  // The group column has to be whole too, so that --complete also drops rows that belong to no
  // group.
  if (columns.groups) taken.push_back(*columns.groups);
  for (std::size_t r = 0; r < static_cast<std::size_t>(sheet.dataRows); ++r) {
    const bool whole = std::all_of(taken.begin(), taken.end(), [&](std::size_t k) {
      const CsvSheet::Cell& c = sheet.cell(k, r);
      // Comparing k with an empty optional is false, so without groups each column goes through
      // holdsValue. A group cell may hold text or a number; it just can't be empty or a missing
      // marker. Past a column's end the cell is an empty one, so a shorter column makes the rows
      // below it incomplete.
      return k == columns.groups ? c.kind != CellKind::Empty && c.kind != CellKind::Missing : holdsValue(c);
    });
    if (whole || !options.complete) choice.rows.push_back(r);
  }
  const std::size_t all = static_cast<std::size_t>(sheet.dataRows);
  if (options.complete && choice.rows.size() < all) {
    const std::size_t dropped = all - choice.rows.size();
    choice.notes.push_back(counted(dropped, "row") + " of the " + std::to_string(all) +
                           (dropped == 1 ? " lacks a value in a column taken and is" : " lack a value in a column taken and are") +
                           " left out (--complete)");
  }
  // Taken after --complete has done its work, so the notes give the number of rows that were there
  // to choose from.
  const std::size_t available = choice.rows.size();
  const std::string ofRows = " of the " + counted(available, "row") + (options.complete ? " with every value" : "");
  // When N isn't below the number of rows, nothing is cut and no note is written.
  if (options.first && static_cast<std::size_t>(*options.first) < available) {
    choice.rows.resize(static_cast<std::size_t>(*options.first));
    choice.notes.push_back("the first " + std::to_string(*options.first) + ofRows + " are taken (--first)");
  }
  if (options.sample) {
    const std::size_t n = static_cast<std::size_t>(*options.sample);
    if (n < available) {
      choice.rows = sampledRows(choice.rows, n, options.seed);
      choice.notes.push_back(std::to_string(n) + ofRows + " are taken at random with the seed " +
                             std::to_string(options.seed) + " (--seed " + std::to_string(options.seed) +
                             " takes the same rows again)");
    } else {
      choice.notes.push_back("--sample " + std::to_string(n) + " asks for more rows than the " +
                             counted(available, "row") + " there are: all are taken");
    }
  }
  return choice;
}

// Without groups each chosen column becomes one column of values; with groups the one chosen
// column is dealt out over a column per group. Values are packed together in both cases: a missing
// one leaves no gap, so columns can differ in length and a position no longer tells the sheet's
// row.
Reshaped reshape(const CsvSheet& sheet, const ColumnChoice& columns, const RowChoice& rows) {
  Reshaped out;
  out.rows = rows.rows.size();
  auto valueOf = [&](std::size_t k, std::size_t r) -> std::optional<double> {
    const CsvSheet::Cell& c = sheet.cell(k, r);
    // Checked only when a cell is asked for, so a number beyond range in a row or column not taken
    // doesn't stop the import.
    if (c.kind == CellKind::OutOfRange) {
      throw CsvError(cellPlace(sheet.firstDataRow + static_cast<int>(r), static_cast<int>(k) + 1) + ": " +
                     inQuotes(sheet.text(c)) + " is beyond double precision");
    }
    if (c.kind == CellKind::Number) return sheet.number(c);
    return std::nullopt;
  };
  auto missingNote = [&](const std::vector<std::string>& parts) {
    out.notes.push_back("missing values are left out: " + listed(parts) +
                        " (--complete leaves out every row that lacks a value instead)");
  };

  if (!columns.groups) {
    std::vector<std::string> missing;
    for (std::size_t k : columns.values) {
      // Without a row of names the name is a single blank, which distinctNames lets any number of
      // columns share.
      NamedValues column{sheet.named ? sheet.columns[k].name : " ", described(sheet, k), {}};
      std::size_t dropped = 0;
      for (std::size_t r : rows.rows) {
        // A value of 0 is still a value: the test asks whether the optional holds one, not what it
        // is.
        if (std::optional<double> v = valueOf(k, r)) {
          column.values.push_back(*v);
        } else if (r < sheet.columns[k].cells.size()) {
          ++dropped;  // a missing value; past the column's end it has ended
        }
      }
      if (dropped > 0) missing.push_back(std::to_string(dropped) + " of " + described(sheet, k));
      out.columns.push_back(std::move(column));
    }
    if (!missing.empty()) missingNote(missing);
    return out;
  }

  // Long form: the groups in the order they first appear.
  out.split = true;
  // The long form reads just the first entry of values; at() throws if the choice came without
  // one.
  const std::size_t g = *columns.groups;
  const std::size_t v = columns.values.at(0);
  // Maps a group's text to its position in out.columns. The map sorts its keys, so the order of
  // first appearance lives in out.columns alone.
  std::map<std::string, std::size_t> index;
  std::size_t noGroup = 0;
  std::size_t dropped = 0;
  for (std::size_t r : rows.rows) {
    const CsvSheet::Cell& c = sheet.cell(g, r);
    // Read before the group is looked at, for two reasons: a number beyond range is refused even
    // in a row without a group, and noGroup can count only the rows that lose a value.
    const std::optional<double> value = valueOf(v, r);
    if (c.kind == CellKind::Empty || c.kind == CellKind::Missing) {
      if (value) ++noGroup;
      continue;
    }
    // Blanks around the text don't make a new group, but case does: "ctrl" and "Ctrl" become two
    // columns.
    const std::string level = trimmedText(sheet.text(c));
    // The current size is the position a new column is about to get, and emplace leaves an entry
    // that exists unchanged. For the groups a, b, a the positions are 0, 1 and 0 again. The column
    // must be added right after, or later positions would be off.
    auto [it, added] = index.emplace(level, out.columns.size());
    // The column is made even if this row's value is missing, so a group without any values still
    // appears, as an empty column.
    if (added) out.columns.push_back(NamedValues{level, "the group " + inQuotes(level), {}});
    if (value) {
      out.columns[it->second].values.push_back(*value);
    } else if (r < sheet.columns[v].cells.size()) {
      ++dropped;
    }
  }
  // Reached when no row taken has a group, or when no rows were taken.
  if (out.columns.empty()) throw CsvError(described(sheet, g) + " names no group for any value of " + described(sheet, v));
  // dataSetOf has the same limit, but its advice to choose with --columns wouldn't help here,
  // where the number of columns comes from the groups.
  if (out.columns.size() > static_cast<std::size_t>(kMaxDataColumns)) {
    throw CsvError(described(sheet, g) + " has " + std::to_string(out.columns.size()) +
                   " groups, and a data file holds at most " + std::to_string(kMaxDataColumns) + " columns");
  }
  out.notes.push_back(described(sheet, v) + " is split by " + described(sheet, g) + " into " +
                      counted(out.columns.size(), "column") + ", one for each group");
  if (dropped > 0) missingNote({std::to_string(dropped) + " of " + described(sheet, v)});
  if (noGroup > 0) {
    out.notes.push_back(counted(noGroup, "value") + " of " + described(sheet, v) + " without a group in " +
                        described(sheet, g) + (noGroup == 1 ? " is" : " are") + " left out");
  }
  return out;
}

// Takes the reshaped data by value because it moves the notes and values out of it. All limits are
// checked before any name is made.
CsvImport dataSetOf(const CsvSheet& sheet, Reshaped reshaped) {
  CsvImport result;
  result.notes = std::move(reshaped.notes);
  const std::size_t count = reshaped.columns.size();
  if (count > static_cast<std::size_t>(kMaxDataColumns)) {
    throw CsvError("it has " + std::to_string(count) + " columns of numbers, and a data file holds at most " +
                   std::to_string(kMaxDataColumns) + ": --columns chooses which to take");
  }
  const int levels = sheet.levelCount;
  // With 3 levels, 6 columns pass as 2 for each level, while 7 are refused.
  if (levels > 1 && static_cast<int>(count) % levels != 0) {
    throw CsvError("row 1: " + std::to_string(levels) + " levels need a multiple of " + std::to_string(levels) +
                   " columns (the columns of every level side by side); it has " + std::to_string(count));
  }
  for (const NamedValues& column : reshaped.columns) {
    // The values kept are counted, not the rows, so a sheet with more rows than the limit still
    // fits when enough of its values are missing.
    if (column.values.size() <= static_cast<std::size_t>(kMaxDataPoints)) continue;
    const std::string most = std::to_string(kMaxDataPoints);
    // In a split the rows are shared among the groups, so no single N is sure to be the right one
    // and the message leaves it open. Without a split a column can't have more values than rows,
    // so taking as many rows as the limit is enough.
    if (reshaped.split) {
      throw CsvError(column.source + " has " + std::to_string(column.values.size()) + " values, more than the " + most +
                     " a column of the data table holds: --first N or --sample N takes fewer of the " +
                     counted(reshaped.rows, "row"));
    }
    throw CsvError("there are " + counted(reshaped.rows, "row") + " of values, more than the " + most +
                   " a column of the data table holds: --first " + most + " takes the first " + most +
                   " rows, --sample " + most + " takes " + most + " rows at random");
  }

  // All names are cut before any is made distinct, because distinctNames needs to see the later
  // ones too.
  std::vector<std::string> cut;
  for (const NamedValues& column : reshaped.columns) cut.push_back(storedName(column.name));
  const std::vector<std::string> names = distinctNames(cut);
  result.set.levelCount = levels;
  for (std::size_t k = 0; k < count; ++k) {
    NamedValues& column = reshaped.columns[k];
    // The note compares with the name in the file, so it covers both a cut and a number added, and
    // a name that came through unchanged gets none.
    if (cp437::toUtf8(names[k]) != column.name) result.notes.push_back(renamedNote(column, names[k], cut[k]));
    result.set.columns.push_back(DataColumn{names[k], std::move(column.values)});
  }
  if (!sheet.named) {
    result.notes.push_back("row " + std::to_string(sheet.firstDataRow) +
                           " holds numbers only: it is read as values and the columns are left unnamed");
  }
  return result;
}

CsvImport importCsv(std::string_view text, const ImportOptions& options) {
  const CsvSheet sheet = readCsvSheet(text);
  ColumnChoice columns = chooseColumns(sheet, options);
  RowChoice rows = chooseRows(sheet, columns, options);
  Reshaped reshaped = reshape(sheet, columns, rows);
  // The notes end up in the order of the steps: columns, rows, reshaping, then names. dataSetOf
  // has already put those of reshape before its own, so they aren't added again here.
  std::vector<std::string> notes = std::move(columns.notes);
  notes.insert(notes.end(), rows.notes.begin(), rows.notes.end());
  CsvImport result = dataSetOf(sheet, std::move(reshaped));
  notes.insert(notes.end(), result.notes.begin(), result.notes.end());
  result.notes = std::move(notes);
  return result;
}

}  // namespace zor
