// The typed part of a data or results file name ("xxxxxx.xxx"): what the user
// types after the "I-" or "O-" prefix in the file-name dialogs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

// The name as the disk holds it, which is how every screen and message shows
// it (a-z upper-cased, and a point that ends it dropped: ABC. is the file
// ABC), or nothing when the typed text breaks the rule: 1 to 6 characters,
// or up to 6, one point and up to 3 after it (a point alone is no name), and
// only the characters a DOS disk accepts (dos::isNameChar).
std::optional<std::string> acceptedFileName(std::string_view typed);

// A directory listing as the screens show it: five names to a line, each in
// a field of 16 columns (the last name of a line without its padding).
std::vector<std::string> directoryLines(const std::vector<std::string>& names);

}  // namespace zor
