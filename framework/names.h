// The vocabulary of the hand-over: the names of the fifteen programs, the
// entry modes a program is started in, and the file operations the data file
// program is asked for. Programs use these constants, never the bare words,
// so that a misspelt program name does not compile.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zor {

// The name of one of the fifteen programs. Only Programs makes them.
class ProgramName {
 public:
  constexpr std::string_view text() const { return text_; }
  constexpr bool operator==(const ProgramName&) const = default;

 private:
  friend struct Programs;
  constexpr explicit ProgramName(std::string_view text) : text_(text) {}
  std::string_view text_;
};

struct Programs {
  static constexpr ProgramName ZORSETDD{"ZORSETDD"};  // start-up and configuration
  static constexpr ProgramName ZORCHART{"ZORCHART"};  // structure charts
  static constexpr ProgramName ZORMENU{"ZORMENU"};    // main menu
  static constexpr ProgramName ZORDBAS{"ZORDBAS"};    // data base menu
  static constexpr ProgramName ZORFULL{"ZORFULL"};    // a module's options menu
  static constexpr ProgramName ZORENTRY{"ZORENTRY"};  // problem set-up and checks
  static constexpr ProgramName ZORTABLE{"ZORTABLE"};  // data table editor
  static constexpr ProgramName ZORHYPT{"ZORHYPT"};    // hypothesis problem form
  static constexpr ProgramName ZORDFOPP{"ZORDFOPP"};  // data file operations
  static constexpr ProgramName ZORCALC{"ZORCALC"};    // calculations
  static constexpr ProgramName ZORMREG{"ZORMREG"};    // multiple regression
  static constexpr ProgramName ZORVIEW{"ZORVIEW"};    // reports
  static constexpr ProgramName ZORGRAPH{"ZORGRAPH"};  // text charts
  static constexpr ProgramName ZORPRRA{"ZORPRRA"};    // probability and random sampling
  static constexpr ProgramName ZORBAYN{"ZORBAYN"};    // Bayesian analysis

  static constexpr std::array<ProgramName, 15> all = {
      ZORSETDD, ZORCHART, ZORMENU, ZORDBAS,  ZORFULL, ZORENTRY, ZORTABLE, ZORHYPT,
      ZORDFOPP, ZORCALC,  ZORMREG, ZORVIEW, ZORGRAPH, ZORPRRA,  ZORBAYN,
  };

  // The program of that name (as entryMode carries it), if it is one of the
  // fifteen.
  static constexpr std::optional<ProgramName> named(std::string_view text) {
    for (const ProgramName& p : all) {
      if (p.text() == text) return p;
    }
    return std::nullopt;
  }
};

// entryMode: why a program was started. The structure charts and the
// configuration program also carry a program's name in it (the program to
// return to), and the data base functions their function's name.
namespace entry_mode {
inline constexpr std::string_view kNone = "";
inline constexpr std::string_view kNew = "NEW";    // values typed in the table editor
inline constexpr std::string_view kData = "DATA";  // a data file fetched
inline constexpr std::string_view kEdit = "EDIT";  // the edit menu
inline constexpr std::string_view kView = "VIEW";  // data base functions
inline constexpr std::string_view kErase = "ERASE";
inline constexpr std::string_view kRestructure = "RESTRUCTURE";
inline constexpr std::string_view kMerge = "MERGE";
}  // namespace entry_mode

// actionCode for the data file program.
namespace file_action {
inline constexpr int kNone = 0;
inline constexpr int kFetch = 1;         // fetch a data file into the problem
inline constexpr int kSaveAsName = 2;    // save under a name still to be asked
inline constexpr int kSaveCurrent = 3;   // save under currentFileName, no overwrite question
inline constexpr int kFetchFirst = 4;    // the first file of a merge or restructure
inline constexpr int kErase = 5;         // erase a file
inline constexpr int kFetchSecond = 6;   // the second file of a merge
}  // namespace file_action

}  // namespace zor
