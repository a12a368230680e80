// DOS file names: at most 8 characters, a point and at most 3, upper case, only
// the characters a DOS disk accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zor::dos {

// A-Z, 0-9 and $ % ' - _ @ ~ ` ! ( ) { } ^ # & (after upper-casing).
bool isNameChar(char c);
std::string upper(std::string_view text);
// The name as the disk knows it: upper case, and a point that ends it dropped
// ("abc." is the file ABC, as on a DOS disk).
std::string canonical(std::string_view name);
// A valid DOS file name (checked after upper-casing).
bool isValidName(std::string_view name);
// DOS wildcard match ("*" ends a part, "?" one character), case-insensitive.
bool matches(std::string_view pattern, std::string_view name);

struct FileSpec {
  char drive = 0;    // 'A'-'F', or 0 for the current drive
  std::string name;  // canonical: upper case, no trailing point
};
// Splits "B:I-SALES.DAT" into drive and name, the name in its canonical form.
// No check of the name.
FileSpec split(std::string_view name);

}  // namespace zor::dos
