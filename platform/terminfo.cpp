/*
 * Finds the compiled terminfo entry of a terminal, decodes it and reduces it to the few sequences
 * that may be sent: repeat, scroll region, scrolling up and down. load() takes the folder list
 * from the environment, find() walks it, and parse() decodes the files until one holds a valid
 * entry. sequencesOf() then compares that entry's strings with the forms it knows, and
 * sequencesOfSession() and beforeAnswers() only narrow the result. A missing or malformed entry
 * ends as a default TerminalSequences. Nothing is cached, so each load() reads the environment and
 * the files again.
 */
#include "platform/terminfo.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace zor::terminfo {

namespace {

// The two magic numbers: 16-bit numbers, and 32-bit numbers.
constexpr int kMagic16 = 0432;
constexpr int kMagic32 = 01036;
// No compiled entry comes near this; a larger file is not one.
constexpr std::size_t kMaxFile = 1 << 16;

constexpr const char* kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Little-endian reads from a bounded stretch of bytes.
class Bytes {
 public:
  // Keeps a view only, so the bytes must outlive this object. The readers below check no bounds:
  // has() must first have confirmed the bytes they take.
  explicit Bytes(std::string_view b) : b_(b) {}
  // Subtracts instead of adding n to at_, so a large n can't wrap round; the first test keeps the
  // subtraction from doing so.
  bool has(std::size_t n) const { return at_ <= b_.size() && b_.size() - at_ >= n; }
  int short16() {
    // Low byte first: 1A 01 gives 0x011A, which is octal 0432, and FF FF becomes -1 below.
    const int v = byte(at_) | byte(at_ + 1) << 8;
    at_ += 2;
    return v >= 0x8000 ? v - 0x10000 : v;
  }
  long long int32() {
    // Each byte is widened before its shift, so a high top byte can't overflow an int.
    const long long v = static_cast<long long>(byte(at_)) | static_cast<long long>(byte(at_ + 1)) << 8 |
                        static_cast<long long>(byte(at_ + 2)) << 16 | static_cast<long long>(byte(at_ + 3)) << 24;
    at_ += 4;
    return v >= 0x80000000LL ? v - 0x100000000LL : v;
  }
  int signedByte() {
    const int v = byte(at_++);
    return v >= 0x80 ? v - 0x100 : v;
  }
  std::string_view take(std::size_t n) {
    const std::string_view s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::size_t at() const { return at_; }
  void skip(std::size_t n) { at_ += n; }

 private:
  int byte(std::size_t i) const { return static_cast<unsigned char>(b_[i]); }
  std::string_view b_;
  std::size_t at_ = 0;
};

// string() returns a reference, so its "absent" answer needs an object that outlives the call.
const std::optional<std::string> kAbsent;

// A name that may become part of a path: no separator, no "." or ".." and
// nothing hidden.
bool safeName(std::string_view term) {
  return !term.empty() && term.front() != '.' && term.find('/') == std::string_view::npos &&
         term.find('\0') == std::string_view::npos;
}

std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  // One byte more than the limit is asked for: a file of 65536 bytes passes, a longer one fills
  // the extra byte and is refused. A shorter file sets eof and fail but not bad, so it counts as
  // read.
  bytes.resize(kMaxFile + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got > kMaxFile) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

// The reference points into this entry and lasts no longer than it. An entry may hold fewer
// strings than the index asks for; that reads as absent.
const std::optional<std::string>& Entry::string(int index) const {
  if (index < 0 || index >= static_cast<int>(strings.size())) return kAbsent;
  return strings[static_cast<std::size_t>(index)];
}

std::optional<Entry> parse(std::string_view file) {
  Bytes b(file);
  if (!b.has(12)) return std::nullopt;
  const int magic = b.short16();
  if (magic != kMagic16 && magic != kMagic32) return std::nullopt;
  const int nameSize = b.short16();
  const int flagCount = b.short16();
  const int numberCount = b.short16();
  const int stringCount = b.short16();
  const int tableSize = b.short16();
  // Negative counts must go before the casts to size_t, where -1 would become a huge number.
  if (nameSize < 0 || flagCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0) return std::nullopt;
  const std::size_t numberSize = magic == kMagic32 ? 4 : 2;

  Entry e;
  if (!b.has(static_cast<std::size_t>(nameSize))) return std::nullopt;
  const std::string_view names = b.take(static_cast<std::size_t>(nameSize));
  e.names = std::string(names.substr(0, names.find('\0')));

  if (!b.has(static_cast<std::size_t>(flagCount))) return std::nullopt;
  for (int i = 0; i < flagCount; ++i) e.flags.push_back(b.signedByte() == 1);
  // The position counts from the start of the file: 12 bytes of header, 21 of names and 38 flags
  // end at 71, so one filler byte is skipped.
  if (b.at() % 2 != 0) {  // the numbers start on an even byte
    if (!b.has(1)) return std::nullopt;
    b.skip(1);
  }

  if (!b.has(static_cast<std::size_t>(numberCount) * numberSize)) return std::nullopt;
  for (int i = 0; i < numberCount; ++i) {
    const long long v = numberSize == 4 ? b.int32() : b.short16();
    // Absent (-1) and cancelled (-2) numbers both become -1.
    e.numbers.push_back(v < 0 ? -1 : static_cast<int>(std::min<long long>(v, 0x7FFFFFFF)));
  }

  if (!b.has(static_cast<std::size_t>(stringCount) * 2)) return std::nullopt;
  std::vector<int> offsets;
  for (int i = 0; i < stringCount; ++i) offsets.push_back(b.short16());
  if (!b.has(static_cast<std::size_t>(tableSize))) return std::nullopt;
  const std::string_view table = b.take(static_cast<std::size_t>(tableSize));
  for (int offset : offsets) {
    // -1 absent, -2 cancelled; an offset outside the table or a string
    // without its end counts as absent.
    std::optional<std::string> s;
    // Offsets may point into the middle of another string: in a table "ab", NUL, "cd", NUL, offset
    // 3 gives "cd" and offset 4 gives "d".
    if (offset >= 0 && static_cast<std::size_t>(offset) < table.size()) {
      const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
      if (end != std::string_view::npos) {
        s = std::string(table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset)));
      }
    }
    e.strings.push_back(std::move(s));
  }
  // Bytes after the string table are left unread and don't make the entry invalid.
  return e;
}

// The order is the search priority, and a folder named twice keeps its first place. Null or empty
// arguments add nothing.
std::vector<std::string> searchFolders(const char* terminfo, const char* home, const char* terminfoDirs) {
  std::vector<std::string> folders;
  auto add = [&](const std::string& f) {
    if (!f.empty() && std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  };
  auto addSystem = [&] {
    for (const char* f : kSystemFolders) add(f);
  };
  if (terminfo && *terminfo) add(terminfo);
  if (home && *home) add(std::string(home) + "/.terminfo");
  if (terminfoDirs && *terminfoDirs) {
    const std::string_view dirs = terminfoDirs;
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = dirs.find(':', start);
      const std::string_view dir = dirs.substr(start, colon == std::string_view::npos ? colon : colon - start);
      // An empty element stands for the system folders at that place: "/a::/b" gives /a, the
      // system folders, then /b, and the last addSystem() finds nothing new to add.
      if (dir.empty()) {
        addSystem();
      } else {
        add(std::string(dir));
      }
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
  }
  addSystem();
  return folders;
}

std::optional<Entry> find(std::string_view term, const std::vector<std::string>& folders) {
  if (!safeName(term)) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  // Unsigned, so a byte above 127 can't give a negative index into kHex.
  const unsigned char first = static_cast<unsigned char>(term.front());
  const std::string letter(1, static_cast<char>(first));
  const std::string hex = {kHex[first >> 4], kHex[first & 15]};
  for (const std::string& folder : folders) {
    // Entries lie under their first letter or its hex code, depending on the system: "xterm" is
    // tried in x/, then in 78/.
    for (const std::string& sub : {letter, hex}) {
      const auto bytes = readSmallFile(folder + "/" + sub + "/" + std::string(term));
      if (!bytes) continue;
      // A file that doesn't parse doesn't end the search; a later folder may still have a good
      // one.
      if (auto entry = parse(*bytes)) return entry;
    }
  }
  return std::nullopt;
}

std::optional<Entry> load(std::string_view term) {
  return find(term, searchFolders(std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")));
}

}  // namespace zor::terminfo

namespace zor {

namespace {

// A capability as it is sent: without its padding ($<5>).
std::string withoutPadding(const std::string& cap) {
  std::string s;
  for (std::size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      const std::size_t end = cap.find('>', i);
      if (end != std::string::npos) {
        // The loop's ++i then steps past the '>'. A "$<" that is never closed is kept as ordinary
        // text.
        i = end;
        continue;
      }
    }
    s += cap[i];
  }
  return s;
}

bool isCsiEndingIn(const std::optional<std::string>& cap, char final) {
  if (!cap) return false;
  const std::string s = withoutPadding(*cap);
  // Only the start and the final byte are compared; the parameters between them may have any form.
  return s.size() >= 3 && s.compare(0, 2, "\x1b[") == 0 && s.back() == final;
}

bool is(const std::optional<std::string>& cap, std::string_view form) { return cap && withoutPadding(*cap) == form; }

}  // namespace

TerminalSequences sequencesOf(const terminfo::Entry& entry) {
  namespace cap = terminfo::cap;
  TerminalSequences s;
  // The glyph itself, then CSI n b for the rest.
  const std::optional<std::string>& rep = entry.string(cap::kRepeatChar);
  if (rep) {
    const std::string form = withoutPadding(*rep);
    // "%p1%c" prints the glyph once, so the CSI part repeats it for the remaining count. The
    // prefix test comes first and ensures that back() has a character to read.
    if (form.rfind("%p1%c\x1b[", 0) == 0 && form.back() == 'b') s.repeat = TerminalSequences::Repeat::Any;
  }
  s.scrollRegion = isCsiEndingIn(entry.string(cap::kChangeScrollRegion), 'r');
  // The form with a count wins; the single-line form is looked at only when it is missing or of
  // another shape.
  if (isCsiEndingIn(entry.string(cap::kParmIndex), 'S')) {
    s.up = TerminalSequences::Scroll::Many;
  } else if (is(entry.string(cap::kScrollForward), "\n")) {
    s.up = TerminalSequences::Scroll::Single;
  }
  if (isCsiEndingIn(entry.string(cap::kParmRindex), 'T')) {
    s.down = TerminalSequences::Scroll::Many;
  } else if (is(entry.string(cap::kScrollReverse), "\x1bM")) {
    s.down = TerminalSequences::Scroll::Single;
  }
  return s;
}

TerminalSequences sequencesOfTerminal(std::string_view term) {
  const std::optional<terminfo::Entry> entry = terminfo::load(term);
  return entry ? sequencesOf(*entry) : TerminalSequences{};
}

TerminalSequences sequencesOfSession(std::string_view term, bool inTmux, bool inScreen, bool plain) {
  // Decided before the lookup, so no file is read.
  if (plain) return TerminalSequences{};
  TerminalSequences s = sequencesOfTerminal(term);
  using Repeat = TerminalSequences::Repeat;
  // Only Any is lowered, so an entry without repeat doesn't gain one here. The screen case comes
  // last and overrides this when both are set.
  if (inTmux && s.repeat == Repeat::Any) s.repeat = Repeat::Ascii;
  if (inScreen) s.repeat = Repeat::None;
  return s;
}

// Works on a copy, so the caller's full set stays as it was.
TerminalSequences beforeAnswers(TerminalSequences s) {
  if (s.repeat == TerminalSequences::Repeat::Any) s.repeat = TerminalSequences::Repeat::Ascii;
  return s;
}

}  // namespace zor
