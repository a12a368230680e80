// The launcher's two data file commands, which run without a screen:
//
//   zor import FILE.csv NAME [--columns LIST] [--by COLUMN] [--complete]
//              [--first N | --sample N [--seed S]] [--home DIR] [--drive X] [--force]
//       writes the data file I-NAME on the data drive from a CSV file
//       (FILE "-" reads standard input) through the steps of
//       app/csv_import.h; an existing data file is replaced only with
//       --force. A file, or a named pipe read to its end, of at most 16 MB.
//   zor export NAME [FILE.csv] [--home DIR] [--drive X] [--force]
//       writes the data file I-NAME as CSV to FILE, or to standard output
//       without FILE (or with "-"); an existing FILE is replaced only with
//       --force. A named pipe or a character device is written into as it
//       is; nothing else that is not a file is ever replaced.
//
// The data drive is the one the configuration file names, B when it names
// none; --drive chooses another. Exit status 0 when done, 1 when the CSV, the
// data file or a drive stops the command (one line on standard error, nothing
// written), 2 for a bad command line or a home folder that can't be set up.
// What the commands print never holds a control character as it is.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

// True for the first argument of a data file command ("import", "export").
bool isDataFileCommand(std::string_view arg);

// Runs the command in args (args[0] is "import" or "export"). The executable
// is what the program files of a newly laid down program disk link to.
int runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& executable);

// The commands' lines of the launcher's usage text.
std::string dataFileCommandsUsage();

}  // namespace zor
