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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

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

// The markers of a missing value that R, spreadsheets and SAS write.
bool isMissingMarker(std::string_view text) {
  static constexpr std::string_view kMarkers[] = {"NA", "NAN", "N/A", "#N/A", "."};
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::find(std::begin(kMarkers), std::end(kMarkers), upper) != std::end(kMarkers);
}

CellKind kindOf(std::string_view text, bool decimalComma) {
  text = trimmed(text);
  if (text.empty()) return CellKind::Empty;
  if (isMissingMarker(text)) return CellKind::Missing;
  double v = 0;
  switch (readNumber(text, decimalComma, v)) {
    case NumberRead::Number: return CellKind::Number;
    case NumberRead::OutOfRange: return CellKind::OutOfRange;
    case NumberRead::NotANumber: break;
  }
  return CellKind::Text;
}

// The records of the text, read by the CSV library, kept column by column. The
// text is fed to it byte by byte so that the first character of each cell can
// be seen: a cell is quoted when its first character (after blanks) is a
// quote. Only the cells that hold something are kept; a column's cells end
// at its last such cell.
class RecordReader {
 public:
  RecordReader(char separator, bool decimalComma, std::string& texts)
      : separator_(separator), decimalComma_(decimalComma), texts_(texts) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) throw std::bad_alloc();
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
  }
  ~RecordReader() { csv_free(&parser_); }
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // The cells of each column by record; the number of records in records().
  std::vector<std::vector<CsvSheet::Cell>> read(std::string_view text) {
    for (char c : text) {
      if (c == '\0') {
        throw CsvError(cellPlace(rowNumber(), cellsInRow_ + 1) +
                       ": a NUL character (byte 0), which a CSV file, being text, never holds");
      }
      if (atCellStart_ && !isBlank(c)) {
        if (c == '"') quoted_ = true;
        if (c != '\r' && c != '\n' && c != separator_) atCellStart_ = false;
      }
      if (csv_parse(&parser_, &c, 1, onCell, onRecordEnd, this) != 1) {
        throw CsvError(cellPlace(rowNumber(), cellsInRow_ + 1) +
                       (quoted_ ? ": text after the closing quote of a quoted cell"
                                : ": a quote inside a cell that does not begin with one"));
      }
    }
    if (csv_fini(&parser_, onCell, onRecordEnd, this) != 0) {
      throw CsvError(cellPlace(rowNumber(), cellsInRow_ + 1) + ": a quoted cell is not closed");
    }
    return std::move(columns_);
  }
  std::size_t records() const { return records_; }

 private:
  int rowNumber() const { return static_cast<int>(records_) + 1; }

  static void onCell(void* data, std::size_t length, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    const std::string_view text(static_cast<const char*>(data), length);
    const CellKind kind = kindOf(text, r.decimalComma_);
    const std::size_t k = static_cast<std::size_t>(r.cellsInRow_++);
    if (kind != CellKind::Empty || r.quoted_) {
      if (r.columns_.size() <= k) r.columns_.resize(k + 1);
      std::vector<CsvSheet::Cell>& cells = r.columns_[k];
      cells.resize(r.records_);
      cells.push_back(CsvSheet::Cell{static_cast<std::uint32_t>(r.texts_.size()),
                                     static_cast<std::uint32_t>(length), kind, r.quoted_});
      r.texts_.append(text);
    }
    r.quoted_ = false;
    r.atCellStart_ = true;
  }

  // Every CR and every LF outside a record is reported as the end of an empty
  // record, so that empty lines count as rows; the LF of a CR LF pair is not
  // a row of its own.
  static void onRecordEnd(int terminator, void* self) {
    auto& r = *static_cast<RecordReader*>(self);
    const bool pairedLineFeed = r.cellsInRow_ == 0 && terminator == '\n' && r.lastTerminator_ == '\r';
    r.lastTerminator_ = terminator;
    r.atCellStart_ = true;
    r.quoted_ = false;
    if (pairedLineFeed) return;
    ++r.records_;
    r.cellsInRow_ = 0;
  }

  csv_parser parser_{};
  char separator_;
  bool decimalComma_;
  std::string& texts_;
  std::vector<std::vector<CsvSheet::Cell>> columns_;
  std::size_t records_ = 0;
  int cellsInRow_ = 0;
  bool quoted_ = false;
  bool atCellStart_ = true;
  int lastTerminator_ = 0;
};

const CsvSheet::Cell kEmptyCell{};

const CsvSheet::Cell& cellOf(const std::vector<std::vector<CsvSheet::Cell>>& columns, std::size_t k,
                             std::size_t record) {
  if (k >= columns.size() || record >= columns[k].size()) return kEmptyCell;
  return columns[k][record];
}

// The level count of a first row "# levels: N" (the colon optional, the other
// cells empty), when the row is one.
std::optional<int> levelComment(const std::vector<std::vector<CsvSheet::Cell>>& columns, const std::string& texts) {
  const CsvSheet::Cell& first = cellOf(columns, 0, 0);
  std::string_view t = trimmed(std::string_view(texts).substr(first.offset, first.length));
  if (!startsWithLevelWord(t)) return std::nullopt;
  t = trimmed(t.substr(t.find_first_of("lL") + kLevelsWord.size()));
  if (!t.empty() && t.front() == ':') t = trimmed(t.substr(1));
  int n = -1;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  bool others = false;
  for (std::size_t k = 1; k < columns.size(); ++k) others = others || cellOf(columns, k, 0).kind != CellKind::Empty;
  // A level count of 0 is no two-factor data a module could fetch: the line
  // is damaged.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < 1 || n > kMaxDataColumns || others) {
    throw CsvError("row 1: the level line wants a count from 1 to " + std::to_string(kMaxDataColumns) +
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

std::string cellPlace(int row, int column) { return "row " + std::to_string(row) + ", " + columnPlace(column); }

std::string columnPlace(int column) { return "column " + std::to_string(column) + " (" + columnLetters(column) + ")"; }

std::string counted(std::size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

const CsvSheet::Cell& CsvSheet::cell(std::size_t column, std::size_t row) const {
  const std::vector<Cell>& cells = columns.at(column).cells;
  return row < cells.size() ? cells[row] : kEmptyCell;
}

std::string_view CsvSheet::text(const Cell& c) const { return std::string_view(texts).substr(c.offset, c.length); }

double CsvSheet::number(const Cell& c) const {
  double v = 0;
  readNumber(text(c), decimalComma, v);
  return v;
}

CsvSheet readCsvSheet(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  CsvSheet sheet;
  const char separator = chooseSeparator(text);
  sheet.decimalComma = separator == ';';
  RecordReader reader(separator, sheet.decimalComma, sheet.texts);
  std::vector<std::vector<CsvSheet::Cell>> raw = reader.read(text);
  const std::size_t records = reader.records();
  auto cellAt = [&](std::size_t k, std::size_t record) -> const CsvSheet::Cell& { return cellOf(raw, k, record); };
  auto holds = [](const CsvSheet::Cell& c) { return c.kind != CellKind::Empty; };

  std::size_t first = 0;
  if (records > 0) {
    if (std::optional<int> levels = levelComment(raw, sheet.texts)) {
      sheet.levelCount = *levels;
      sheet.levelLine = true;
      first = 1;
    }
  }

  // The row of names: a cell that is text, or quoted cells over unquoted numbers.
  if (first < records) {
    bool text = false;
    bool quotedTop = false;
    bool quotedBelow = false;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const CsvSheet::Cell& top = cellAt(k, first);
      text = text || top.kind == CellKind::Text;
      quotedTop = quotedTop || top.quoted;
      for (std::size_t r = first + 1; r < raw[k].size(); ++r) quotedBelow = quotedBelow || raw[k][r].quoted;
    }
    sheet.named = text || (quotedTop && !quotedBelow);
  }
  const std::size_t dataBegin = sheet.named ? first + 1 : first;
  sheet.firstDataRow = static_cast<int>(dataBegin) + 1;

  // The columns: up to the last one with a name or a value; no value beyond
  // the last name.
  std::size_t columns = 0;
  if (sheet.named) {
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const CsvSheet::Cell& name = cellAt(k, first);
      if (name.quoted || holds(name)) columns = k + 1;
    }
  }
  std::size_t beyondRow = records;
  std::size_t beyondColumn = 0;
  std::size_t lastRecord = 0;  // one past the last record that holds a value
  for (std::size_t k = 0; k < raw.size(); ++k) {
    for (std::size_t r = dataBegin; r < raw[k].size(); ++r) {
      if (!holds(raw[k][r])) continue;
      lastRecord = std::max(lastRecord, r + 1);
      if (sheet.named && k >= columns && r < beyondRow) {
        beyondRow = r;
        beyondColumn = k;
      }
    }
  }
  if (beyondRow < records) {
    throw CsvError(cellPlace(static_cast<int>(beyondRow) + 1, static_cast<int>(beyondColumn) + 1) +
                   ": a value beyond the last column of the names row");
  }
  if (!sheet.named) {
    for (std::size_t k = 0; k < raw.size(); ++k) {
      for (std::size_t r = dataBegin; r < raw[k].size(); ++r) {
        if (holds(raw[k][r])) columns = std::max(columns, k + 1);
      }
    }
  }
  if (columns == 0) throw CsvError("it holds no data");
  sheet.dataRows = lastRecord > dataBegin ? static_cast<int>(lastRecord - dataBegin) : 0;

  sheet.columns.resize(columns);
  for (std::size_t k = 0; k < columns; ++k) {
    CsvSheet::Column& column = sheet.columns[k];
    if (sheet.named) {
      column.name = std::string(sheet.text(cellAt(k, first)));
      column.nameQuoted = cellAt(k, first).quoted;
    }
    if (k < raw.size() && raw[k].size() > dataBegin) {
      raw[k].erase(raw[k].begin(), raw[k].begin() + static_cast<std::ptrdiff_t>(dataBegin));
      column.cells = std::move(raw[k]);
      while (!column.cells.empty() && !holds(column.cells.back())) column.cells.pop_back();
    }
  }
  return sheet;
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
