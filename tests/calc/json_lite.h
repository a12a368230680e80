// A small reader of JSON text for the reference cases: objects, arrays,
// numbers, strings, true, false and null. Throws std::runtime_error on text it
// can't read.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zor::test::json {

// Text becomes a tree of Value nodes by recursive descent: parse makes a Reader, whose value()
// calls itself for each nested element while one cursor moves forward. In a node, kind tells which
// field was filled; the others keep their defaults, so the text of a number is empty. The tree
// holds its own copies and doesn't depend on the source text.
struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  bool has(const std::string& key) const { return members.count(key) != 0; }
  // Throws on an absent key instead of adding it, and on any node without members, so optional
  // keys need has() first.
  const Value& operator[](const std::string& key) const {
    auto it = members.find(key);
    if (it == members.end()) throw std::runtime_error("no member " + key);
    return it->second;
  }
  const Value& operator[](std::size_t i) const { return items.at(i); }
  // Scalars have no members and give 0, strings too.
  std::size_t size() const { return kind == Kind::Array ? items.size() : members.size(); }
};

class Reader {
 public:
  explicit Reader(std::string_view text) : t_(text) {}

  Value document() {
    Value v = value();
    blank();
    if (p_ != t_.size()) fail("trailing text");
    return v;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(p_));
  }
  void blank() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) ++p_;
  }
  // Blanks are skipped even when the character doesn't match, so a failed take can still move the
  // cursor.
  bool take(char c) {
    blank();
    if (p_ < t_.size() && t_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail("unexpected character");
  }
  // Doesn't skip blanks; value() has done so before calling it.
  bool word(std::string_view w) {
    if (t_.substr(p_, w.size()) == w) {
      p_ += w.size();
      return true;
    }
    return false;
  }

  std::string string() {
    expect('"');
    std::string out;
    while (p_ < t_.size() && t_[p_] != '"') {
      char c = t_[p_++];
      if (c == '\\') {
        if (p_ >= t_.size()) fail("cut escape");
        char e = t_[p_++];
        switch (e) {
          case 'n': out += '\n'; break;
          case 't': out += '\t'; break;
          case 'r': out += '\r'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'u': {
            unsigned code = static_cast<unsigned>(std::strtoul(std::string(t_.substr(p_, 4)).c_str(), nullptr, 16));
            p_ += 4;
            // The code is written as UTF-8 in one, two or three bytes: 00E9 gives C3 A9.
            if (code < 0x80) {
              out += static_cast<char>(code);
            } else if (code < 0x800) {
              out += static_cast<char>(0xC0 | (code >> 6));
              out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
              out += static_cast<char>(0xE0 | (code >> 12));
              out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
              out += static_cast<char>(0x80 | (code & 0x3F));
            }
            break;
          }
          // A quote, backslash or slash stands for itself.
          default: out += e;
        }
      } else {
        out += c;
      }
    }
    if (p_ >= t_.size()) fail("cut string");
    ++p_;
    return out;
  }

  Value value() {
    blank();
    if (p_ >= t_.size()) fail("end of text");
    Value v;
    char c = t_[p_];
    if (c == '{') {
      ++p_;
      v.kind = Value::Kind::Object;
      // The empty object is settled here because the loop below demands a member on each pass,
      // which also rejects a comma before the closing brace.
      if (take('}')) return v;
      do {
        blank();
        std::string key = string();
        expect(':');
        // A repeated key keeps its last value.
        v.members[key] = value();
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      ++p_;
      v.kind = Value::Kind::Array;
      if (take(']')) return v;
      do {
        v.items.push_back(value());
      } while (take(','));
      expect(']');
    } else if (c == '"') {
      v.kind = Value::Kind::String;
      v.text = string();
    } else if (word("true")) {
      v.kind = Value::Kind::Bool;
      v.boolean = true;
    } else if (word("false")) {
      v.kind = Value::Kind::Bool;
    } else if (word("null")) {
      v.kind = Value::Kind::Null;
    } else {
      // strtod needs a terminated string, which a view doesn't promise, hence the copy. The end
      // pointer gives the length used: "12.5, 3" moves the cursor by 4, onto the comma.
      std::string rest(t_.substr(p_, 64));
      char* end = nullptr;
      v.number = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str()) fail("not a value");
      v.kind = Value::Kind::Number;
      p_ += static_cast<std::size_t>(end - rest.c_str());
    }
    return v;
  }

  // Only a view, so the text must outlive the Reader.
  std::string_view t_;
  std::size_t p_ = 0;
};

inline Value parse(std::string_view text) { return Reader(text).document(); }

}  // namespace zor::test::json
