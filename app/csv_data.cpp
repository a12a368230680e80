#include "app/csv_data.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/failure.h"

namespace zor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLevelsWord = "levels";

struct Cell {
  std::string text;
  bool quoted = false;
};
using Row = std::vector<Cell>;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isEmpty(const Cell& c) { return trimmed(c.text).empty(); }

std::string cellAt(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column) + " (" + columnLetters(column) + ")";
}

std::string columnAt(int column) { return "column " + std::to_string(column) + " (" + columnLetters(column) + ")"; }

// True when the text begins with a level comment ("# levels").
bool startsWithLevelWord(std::string_view text) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  if (text.size() < kLevelsWord.size()) return false;
  for (std::size_t i = 0; i < kLevelsWord.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kLevelsWord[i]) return false;
  }
  return true;
}

// The separator of the cells: a semicolon when the first line (the one after a
// level comment) has semicolons outside quotes and every comma it has stands
// between two digits, as decimal commas do; else a comma.
char chooseSeparator(std::string_view text) {
  if (startsWithLevelWord(text)) {
    const std::size_t end = text.find_first_of("\r\n");
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  }
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  bool inQuotes = false;
  int semicolons = 0;
  bool otherCommas = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (!inQuotes && (c == '\r' || c == '\n')) {
      break;
    } else if (!inQuotes && c == ';') {
      ++semicolons;
    } else if (!inQuotes && c == ',' && !(i > 0 && digit(i - 1) && digit(i + 1))) {
      otherCommas = true;
    }
  }
  return semicolons > 0 && !otherCommas ? ';' : ',';
}

// The records of the text, cell by cell, read by the CSV library. The text is
// fed to it byte by byte so that the first character of each cell can be seen:
// a cell is quoted when its first character (after blanks) is a quote.
class RecordReader {
 public:
  explicit RecordReader(char separator) : separator_(separator) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw std::bad_alloc();
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
  }
  ~RecordReader() { csv_free(&parser_); }
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  std::vector<Row> read(std::string_view text) {
    for (char c : text) {
      if (atCellStart_ && !isBlank(c)) {
        if (c == '"') current_.quoted = true;
        if (c != '\r' && c != '\n' && c != separator_) atCellStart_ = false;
      }
      if (csv_parse(&parser_, &c, 1, onCell, onRecordEnd, this) != 1) {
        throw CsvError(cellAt(rowNumber(), static_cast<int>(row_.size()) + 1) +
                       (current_.quoted ? ": text after the closing quote of a quoted cell"
                                        : ": a quote inside a cell that does not begin with one"));
      }
    }
    if (csv_fini(&parser_, onCell, onRecordEnd, this) != 0) {
      throw CsvError(cellAt(rowNumber(), static_cast<int>(row_.size()) + 1) + ": a quoted cell is not closed");
    }
    return std::move(rows_);
  }

 private:
  int rowNumber() const { return static_cast<int>(rows_.size()) + 1; }

  static void onCell(void* data, std::size_t length, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    r.current_.text.assign(static_cast<const char*>(data), length);
    r.row_.push_back(std::move(r.current_));
    r.current_ = Cell{};
    r.atCellStart_ = true;
  }

  // Every CR and every LF outside a record is reported as the end of an empty
  // record, so that empty lines count as rows; the LF of a CR LF pair is not
  // a row of its own.
  static void onRecordEnd(int terminator, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    const bool pairedLineFeed = r.row_.empty() && terminator == '\n' && r.lastTerminator_ == '\r';
    r.lastTerminator_ = terminator;
    r.atCellStart_ = true;
    r.current_ = Cell{};
    if (pairedLineFeed) return;
    r.rows_.push_back(std::move(r.row_));
    r.row_.clear();
  }

  csv_parser parser_{};
  char separator_;
  std::vector<Row> rows_;
  Row row_;
  Cell current_;
  bool atCellStart_ = true;
  int lastTerminator_ = 0;
};

enum class NumberRead { Number, NotANumber, OutOfRange };

// A cell as a number: blanks around it, an optional sign, digits with a point
// (or a decimal comma), an optional exponent. Nothing else is a number.
NumberRead readNumber(std::string_view cell, bool decimalComma, double& value) {
  std::string text(trimmed(cell));
  if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return NumberRead::NotANumber;
  std::size_t start = 0;
  if (text[0] == '+') {
    start = 1;
    if (text.size() == 1 || text[1] == '-' || text[1] == '+') return NumberRead::NotANumber;
  }
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range && end == last) return NumberRead::OutOfRange;
  if (ec != std::errc() || end != last) return NumberRead::NotANumber;
  return std::isfinite(value) ? NumberRead::Number : NumberRead::OutOfRange;
}

bool isNumber(const Cell& c, bool decimalComma) {
  double v = 0;
  return readNumber(c.text, decimalComma, v) == NumberRead::Number;
}

// True when a data file gives the name back as it was written.
bool readsBack(const std::string& name) {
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

// The name a column gets from its cell: code page 437 for the UTF-8 text (a
// character it lacks becomes "?"), up to a comma or a line break, at most as
// long as the set-up takes names, and only what a data file gives back.
std::string storedName(std::string_view cell) {
  std::string name;
  for (std::size_t pos = 0; pos < cell.size();) {
    const char32_t cp = cp437::decodeUtf8(cell, pos);
    if (cp == U',' || cp == U'\r' || cp == U'\n') break;
    const std::optional<std::uint8_t> b = cp437::fromUnicode(cp);
    name += b ? static_cast<char>(*b) : '?';
  }
  if (name.size() > kMaxColumnNameLength) name.resize(kMaxColumnNameLength);
  if (!readsBack(name)) std::erase(name, '"');
  while (!name.empty() && !readsBack(name)) name.pop_back();
  return name;
}

// The level count of a first row "# levels: N" (the colon optional, the other
// cells empty), when the row is one.
std::optional<int> levelComment(const Row& row) {
  if (row.empty()) return std::nullopt;
  std::string_view t = trimmed(row[0].text);
  if (!startsWithLevelWord(t)) return std::nullopt;
  t = trimmed(t.substr(t.find_first_of("lL") + kLevelsWord.size()));
  if (!t.empty() && t.front() == ':') t = trimmed(t.substr(1));
  int n = -1;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  const bool others = std::any_of(row.begin() + 1, row.end(), [](const Cell& c) { return !isEmpty(c); });
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < 0 || n > kMaxDataColumns || others) {
    throw CsvError("row 1: the level comment wants a count from 0 to " + std::to_string(kMaxDataColumns) +
                   " and nothing beside it, as in \"# levels: 2\"");
  }
  return n;
}

std::string shortestText(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string quotedCell(std::string_view text) {
  std::string cell = "\"";
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

}  // namespace

std::string columnLetters(int k) {
  std::string letters;
  for (; k > 0; k = (k - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (k - 1) % 26));
  return letters;
}

CsvImport dataSetFromCsv(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const char separator = chooseSeparator(text);
  const bool decimalComma = separator == ';';
  std::vector<Row> rows = RecordReader(separator).read(text);

  CsvImport result;
  std::size_t first = 0;
  if (!rows.empty()) {
    if (std::optional<int> levels = levelComment(rows[0])) {
      result.set.levelCount = *levels;
      first = 1;
    }
  }
  auto rowNumber = [](std::size_t index) { return static_cast<int>(index) + 1; };

  // The row of names: a cell that is text, or quoted cells over unquoted numbers.
  bool named = false;
  if (first < rows.size()) {
    const Row& top = rows[first];
    const bool text = std::any_of(top.begin(), top.end(),
                                  [&](const Cell& c) { return !isEmpty(c) && !isNumber(c, decimalComma); });
    const bool quotedTop = std::any_of(top.begin(), top.end(), [](const Cell& c) { return c.quoted; });
    const bool quotedBelow = std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(first) + 1, rows.end(),
                                         [](const Row& r) {
                                           return std::any_of(r.begin(), r.end(), [](const Cell& c) { return c.quoted; });
                                         });
    named = text || (quotedTop && !quotedBelow);
  }
  const Row names = named ? rows[first] : Row{};
  const std::size_t dataBegin = named ? first + 1 : first;

  // The columns: up to the last one with a name or a value.
  int columns = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k].quoted || !isEmpty(names[k])) columns = static_cast<int>(k) + 1;
  }
  std::vector<std::ptrdiff_t> lastRow;  // of each column's last value, -1 for none
  for (std::size_t r = dataBegin; r < rows.size(); ++r) {
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      if (isEmpty(rows[r][k])) continue;
      if (named && k >= names.size()) {
        throw CsvError(cellAt(rowNumber(r), static_cast<int>(k) + 1) + ": a value beyond the last column of the names row");
      }
      columns = std::max(columns, static_cast<int>(k) + 1);
      if (lastRow.size() <= k) lastRow.resize(k + 1, -1);
      lastRow[k] = static_cast<std::ptrdiff_t>(r);
    }
  }
  if (columns == 0) throw CsvError("it holds no data");
  if (columns > kMaxDataColumns) {
    throw CsvError("it has " + std::to_string(columns) + " columns; a data file holds at most " +
                   std::to_string(kMaxDataColumns));
  }
  // Two-factor data hold the columns of every row group side by side: a data
  // file whose columns do not divide into its levels is not one the package
  // can fetch.
  const int levels = result.set.levelCount;
  if (levels > 1 && columns % levels != 0) {
    throw CsvError("row 1: " + std::to_string(levels) + " levels need a multiple of " + std::to_string(levels) +
                   " columns (the columns of every level side by side); it has " + std::to_string(columns));
  }
  lastRow.resize(static_cast<std::size_t>(columns), -1);

  // The values, row by row, so that the first fault met is the one named.
  result.set.columns.resize(static_cast<std::size_t>(columns));
  const std::ptrdiff_t lastDataRow = *std::max_element(lastRow.begin(), lastRow.end());
  for (std::size_t r = dataBegin; static_cast<std::ptrdiff_t>(r) <= lastDataRow; ++r) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(columns); ++k) {
      if (lastRow[k] < static_cast<std::ptrdiff_t>(r)) continue;
      const int column = static_cast<int>(k) + 1;
      const Cell empty;
      const Cell& cell = k < rows[r].size() ? rows[r][k] : empty;
      if (isEmpty(cell)) {
        throw CsvError(cellAt(rowNumber(r), column) + ": an empty cell above the column's last value (row " +
                       std::to_string(rowNumber(static_cast<std::size_t>(lastRow[k]))) + ")");
      }
      std::vector<double>& values = result.set.columns[k].values;
      if (values.size() == static_cast<std::size_t>(kMaxDataPoints)) {
        throw CsvError(columnAt(column) + ": more than " + std::to_string(kMaxDataPoints) +
                       " values (the next is in row " + std::to_string(rowNumber(r)) + "); a data file holds at most " +
                       std::to_string(kMaxDataPoints) + " in a column");
      }
      double v = 0;
      switch (readNumber(cell.text, decimalComma, v)) {
        case NumberRead::Number:
          values.push_back(v);
          break;
        case NumberRead::OutOfRange:
          throw CsvError(cellAt(rowNumber(r), column) + ": \"" + std::string(trimmed(cell.text)) +
                         "\" is beyond double precision");
        case NumberRead::NotANumber:
          throw CsvError(cellAt(rowNumber(r), column) + ": \"" + std::string(trimmed(cell.text)) +
                         "\" is not a number");
      }
    }
  }

  // The names: those of the names row, cut to what a data file holds; an
  // unnamed column is named as the set-up names a variable left unnamed.
  for (std::size_t k = 0; k < static_cast<std::size_t>(columns); ++k) {
    DataColumn& column = result.set.columns[k];
    if (!named) {
      column.name = " ";
      continue;
    }
    const std::string given = k < names.size() ? names[k].text : std::string();
    column.name = storedName(given);
    const std::string shown = cp437::toUtf8(column.name);
    if (shown != given) {
      result.notes.push_back(columnAt(static_cast<int>(k) + 1) + ": the name \"" + given + "\" is " +
                             (given.starts_with(shown) ? "cut to" : "stored as") + " \"" + shown + "\"");
    }
  }
  if (!named) {
    result.notes.push_back("row " + std::to_string(rowNumber(first)) +
                           " holds numbers only: it is read as values and the columns are left unnamed");
  }
  return result;
}

std::vector<std::string> csvLines(const DataSet& set) {
  if (set.columns.empty()) throw CsvError("it holds no columns");
  std::vector<std::string> lines;
  if (set.levelCount != 1) lines.push_back("# " + std::string(kLevelsWord) + ": " + std::to_string(set.levelCount));
  std::string header;
  std::size_t longest = 0;
  for (const DataColumn& c : set.columns) {
    if (!header.empty()) header += ',';
    header += quotedCell(cp437::toUtf8(c.name));
    longest = std::max(longest, c.values.size());
  }
  lines.push_back(header);
  for (std::size_t j = 0; j < longest; ++j) {
    std::string line;
    for (std::size_t k = 0; k < set.columns.size(); ++k) {
      if (k > 0) line += ',';
      const std::vector<double>& values = set.columns[k].values;
      if (j < values.size()) line += shortestText(values[j]);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace zor
