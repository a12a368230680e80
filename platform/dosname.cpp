/*
 * Normalises, checks and matches DOS file names. Validity and matching work on upper-cased copies,
 * so case makes no difference to them. Both cut a name at its first point into base and extension,
 * and a wildcard pattern is matched against the two parts separately.
 */
#include "platform/dosname.h"

#include <cctype>

namespace zor::dos {

bool isNameChar(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  static constexpr std::string_view kExtra = "$%'-_@~`!(){}^#&";
  return kExtra.find(c) != std::string_view::npos;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string canonical(std::string_view name) {
  std::string out = upper(name);
  // Just one point is dropped, so "ABC.." becomes "ABC.".
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

bool isValidName(std::string_view name) {
  std::string u = upper(name);
  std::size_t dot = u.find('.');
  // Without a point, dot is npos and substr takes the whole name as the base.
  std::string_view base = std::string_view(u).substr(0, dot);
  std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(u).substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && ext.find('.') != std::string_view::npos) return false;
  for (char c : base) {
    if (!isNameChar(c)) return false;
  }
  for (char c : ext) {
    if (!isNameChar(c)) return false;
  }
  return true;
}

namespace {

bool matchPart(std::string_view pattern, std::string_view part) {
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (p == '?') continue;  // one character, or nothing at the end
    if (i >= part.size() || part[i] != p) return false;
  }
  return i >= part.size();
}

void splitName(std::string_view name, std::string_view& base, std::string_view& ext) {
  std::size_t dot = name.find('.');
  base = name.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

bool matches(std::string_view pattern, std::string_view name) {
  std::string p = upper(pattern);
  std::string n = upper(name);
  std::string_view pb, pe, nb, ne;
  splitName(p, pb, pe);
  splitName(n, nb, ne);
  // "*" alone has an empty extension part, so it matches only names without an extension; "*.*"
  // matches names with or without one.
  return matchPart(pb, nb) && matchPart(pe, ne);
}

FileSpec split(std::string_view name) {
  FileSpec out;
  if (name.size() >= 2 && name[1] == ':') {
    // Whatever stands before the colon becomes the drive, so callers must check that it lies in A
    // to F.
    out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name.remove_prefix(2);
  }
  out.name = canonical(name);
  return out;
}

}  // namespace zor::dos
