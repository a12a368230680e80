#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace zor {

namespace {

std::optional<Key> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return Key::extended(key::kHome);
    case 2: return Key::extended(key::kIns);
    case 3: return Key::extended(key::kDel);
    case 4:
    case 8: return Key::extended(key::kEnd);
    case 5: return Key::extended(key::kPgUp);
    case 6: return Key::extended(key::kPgDn);
    case 11: return Key::extended(key::kF1 + 0);
    case 12: return Key::extended(key::kF1 + 1);
    case 13: return Key::extended(key::kF1 + 2);
    case 14: return Key::extended(key::kF1 + 3);
    case 15: return Key::extended(key::kF1 + 4);
    case 17: return Key::extended(key::kF1 + 5);
    case 18: return Key::extended(key::kF1 + 6);
    case 19: return Key::extended(key::kF1 + 7);
    case 20: return Key::extended(key::kF1 + 8);
    case 21: return Key::extended(key::kF1 + 9);
    default: return std::nullopt;
  }
}

std::optional<Key> finalKey(char c) {
  switch (c) {
    case 'A': return Key::extended(key::kUp);
    case 'B': return Key::extended(key::kDown);
    case 'C': return Key::extended(key::kRight);
    case 'D': return Key::extended(key::kLeft);
    case 'H': return Key::extended(key::kHome);
    case 'F': return Key::extended(key::kEnd);
    case 'P': return Key::extended(key::kF1 + 0);
    case 'Q': return Key::extended(key::kF1 + 1);
    case 'R': return Key::extended(key::kF1 + 2);
    case 'S': return Key::extended(key::kF1 + 3);
    case 'M': return Key::character(key::kEnter);  // keypad Enter (SS3 M)
    default: return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  decode(false);
}

void KeyDecoder::timeout() { decode(true); }

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::size_t KeyDecoder::escapeSequence(std::optional<Key>& key) const {
  key.reset();
  const std::string& b = buffer_;
  if (b.size() < 2) return 0;
  char intro = b[1];
  if (intro == 'O') {  // SS3
    if (b.size() < 3) return 0;
    key = finalKey(b[2]);
    return 3;
  }
  if (intro != '[') {
    key = Key::character(key::kEsc);  // ESC then an ordinary key
    return 1;
  }
  if (b.size() >= 3 && b[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (b.size() < 4) return 0;
    if (b[3] >= 'A' && b[3] <= 'E') key = Key::extended(static_cast<std::uint8_t>(key::kF1 + (b[3] - 'A')));
    return 4;
  }
  // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, final 0x40-0x7E.
  std::size_t i = 2;
  while (i < b.size() && static_cast<unsigned char>(b[i]) >= 0x20 && static_cast<unsigned char>(b[i]) <= 0x3F) ++i;
  if (i >= b.size()) return b.size() > 32 ? b.size() : 0;
  unsigned char fin = static_cast<unsigned char>(b[i]);
  if (fin < 0x40 || fin > 0x7E) return i;  // broken sequence: dropped
  std::string params = b.substr(2, i - 2);
  int first = 0;
  bool any = false;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    first = first * 10 + (c - '0');
    any = true;
  }
  if (fin == '~') {
    if (any) key = tildeKey(first);
  } else {
    key = finalKey(static_cast<char>(fin));
  }
  return i + 1;
}

void KeyDecoder::decode(bool final) {
  while (!buffer_.empty()) {
    unsigned char c = static_cast<unsigned char>(buffer_[0]);
    if (c == 0x1B) {
      std::optional<Key> k;
      std::size_t used = escapeSequence(k);
      if (used == 0) {
        if (!final) return;
        keys_.push_back(Key::character(key::kEsc));  // ESC alone
        buffer_.erase(0, 1);
        continue;
      }
      if (k) keys_.push_back(*k);
      buffer_.erase(0, used);
      continue;
    }
    if (c == 0x7F || c == 0x08) {
      keys_.push_back(Key::character(key::kBackspace));
      buffer_.erase(0, 1);
      continue;
    }
    if (c == '\r' || c == '\n') {
      keys_.push_back(Key::character(key::kEnter));
      // CR LF from a pasted line is one ENTER.
      std::size_t used = (c == '\r' && buffer_.size() > 1 && buffer_[1] == '\n') ? 2 : 1;
      buffer_.erase(0, used);
      continue;
    }
    if (c < 0x80) {
      keys_.push_back(Key::character(c));
      buffer_.erase(0, 1);
      continue;
    }
    // UTF-8: wait for the whole character.
    std::size_t need = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (buffer_.size() < need && !final) return;
    std::size_t pos = 0;
    char32_t cp = cp437::decodeUtf8(buffer_, pos);
    buffer_.erase(0, pos);
    if (auto b = cp437::fromUnicode(cp)) keys_.push_back(Key::character(*b));
  }
}

}  // namespace zor
