// Turns the bytes a terminal sends into DOS keys: the CSI and SS3 sequences of
// xterm, VTE, tmux, rxvt and the Linux console, UTF-8 characters as their code
// page 437 byte. An ESC that is not followed by a sequence within a short wait
// is the ESC key.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace zor {

class KeyDecoder {
 public:
  // Adds bytes; complete keys become available with next().
  void feed(std::string_view bytes);
  // True while an ESC or an unfinished sequence waits for more bytes.
  bool pending() const { return !buffer_.empty(); }
  // The wait is over: what is buffered is taken as typed keys.
  void timeout();
  std::optional<Key> next();
  bool hasKey() const { return !keys_.empty(); }

 private:
  void decode(bool final);
  // Length of the escape sequence at the start of buffer_; 0 when it is not
  // complete yet; sets the key (or none for an ignored sequence).
  std::size_t escapeSequence(std::optional<Key>& key) const;

  std::string buffer_;
  std::deque<Key> keys_;
};

}  // namespace zor
