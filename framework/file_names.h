// The typed part of a data or results file name ("xxxxxx.xxx"): what the user
// types after the "I-" or "O-" prefix in the file-name dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zor {

// The name as it is stored (a-z upper-cased), or nothing when the typed text
// breaks the rule: 1 to 6 characters, or up to 6, one point and up to 3 after
// it (a point alone is no name), and only the characters a DOS disk accepts
// (dos::isNameChar). A point that ends the name is kept here; the disk drops
// it (ABC. is the file ABC).
std::optional<std::string> acceptedFileName(std::string_view typed);

}  // namespace zor
