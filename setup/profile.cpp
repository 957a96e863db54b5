/*
 * Reads and changes INI settings by treating a file as a list of text lines, each sorted into a
 * kind when it is looked at. Lookup and update work on strings alone; the two file functions above
 * them resolve the name, read the whole file and, for a write, replace it whole. Nothing is cached
 * between calls, so a read that follows a successful write sees the new value.
 */
#include "profile.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "drives.h"
#include "files.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string &s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) b++;
  while (e > b && IsBlank(s[e - 1])) e--;
  return s.substr(b, e - b);
}

// A final line break yields no extra empty line. ProfileUpdate ends each line with CRLF, so
// otherwise the file would grow by a blank line at every write.
std::vector<std::string> SplitLines(const std::string &text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(i, end - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    i = end + 1;
  }
  return lines;
}

enum LineKind { LINE_OTHER, LINE_BLANK, LINE_COMMENT, LINE_SECTION, LINE_KEY };

struct Line {
  LineKind kind;
  std::string name;   // section or key
  std::string value;  // key lines
};

Line Classify(const std::string &raw) {
  Line l{LINE_OTHER, "", ""};
  std::string t = Trim(raw);
  if (t.empty()) {
    l.kind = LINE_BLANK;
  } else if (t[0] == ';') {
    l.kind = LINE_COMMENT;
  } else if (t[0] == '[') {
    size_t close = t.find(']');
    l.kind = LINE_SECTION;
    // A header that lacks its "]" still counts, with the name running to the end of the line:
    // "[Files" names Files.
    l.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  } else {
    // The first "=" divides the line, so "a=b=c" has the key a and the value "b=c". Without one
    // the line stays LINE_OTHER.
    size_t eq = t.find('=');
    if (eq != std::string::npos) {
      l.kind = LINE_KEY;
      l.name = Trim(t.substr(0, eq));
      l.value = Trim(t.substr(eq + 1));
    }
  }
  return l;
}

// Index of the first header of section, or -1.
int FindSection(const std::vector<std::string> &lines, const char *section) {
  for (size_t i = 0; i < lines.size(); i++) {
    Line l = Classify(lines[i]);
    if (l.kind == LINE_SECTION && strcasecmp(l.name.c_str(), section) == 0) return (int)i;
  }
  return -1;
}

}  // namespace

bool ProfileLookup(const std::string &text, const char *section, const char *key, std::string *value) {
  std::vector<std::string> lines = SplitLines(text);
  int s = FindSection(lines, section);
  if (s < 0) return false;
  for (size_t i = s + 1; i < lines.size(); i++) {
    Line l = Classify(lines[i]);
    // Any next header ends the search, even one repeating the same name, so later sections of that
    // name are not read.
    if (l.kind == LINE_SECTION) break;
    if (l.kind == LINE_KEY && strcasecmp(l.name.c_str(), key) == 0) {
      *value = l.value;
      return true;
    }
  }
  return false;
}

std::string ProfileUpdate(const std::string &text, const char *section, const char *key, const char *value) {
  std::vector<std::string> lines = SplitLines(text);
  std::string entry = std::string(key) + "=" + value;
  int s = FindSection(lines, section);
  if (s < 0) {
    if (!lines.empty() && Classify(lines.back()).kind != LINE_BLANK) lines.push_back("");
    lines.push_back(std::string("[") + section + "]");
    lines.push_back(entry);
  } else {
    // With "[A]", "x=1", "", "[B]" this reaches 1, and a new key goes in at 2, ahead of the blank
    // line that parts the sections. In a section without lines it goes right below the header.
    size_t last = s;  // the last line of the section that is not blank
    bool replaced = false;
    for (size_t i = s + 1; i < lines.size(); i++) {
      Line l = Classify(lines[i]);
      if (l.kind == LINE_SECTION) break;
      if (l.kind == LINE_KEY && strcasecmp(l.name.c_str(), key) == 0) {
        lines[i] = entry;
        replaced = true;
        break;
      }
      if (l.kind != LINE_BLANK) last = i;
    }
    if (!replaced) lines.insert(lines.begin() + last + 1, entry);
  }
  std::string out;
  for (const std::string &l : lines) out += l + "\r\n";
  return out;
}

std::string ProfilePath(const char *file) {
  std::string name = file ? file : "";
  if (name.find('\\') == std::string::npos && name.find('/') == std::string::npos &&
      name.find(':') == std::string::npos)
    return std::string(WindowsDirectory()) + "\\" + name;
  return name;
}

int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buf, int size,
                            const char *file) {
  if (!buf || size <= 0) return 0;
  std::string text, value;
  // An unreadable file, a missing section and a missing key all give def. A key that is present
  // with nothing after its "=" gives an empty string instead.
  if (!ReadWholeFile(ProfilePath(file), &text) || !ProfileLookup(text, section, key, &value)) value = def ? def : "";
  // One byte is kept for the NUL, so a size of 1 yields an empty string and a count of 0.
  size_t n = value.size() < (size_t)size - 1 ? value.size() : (size_t)size - 1;
  memcpy(buf, value.data(), n);
  buf[n] = '\0';
  return (int)n;
}

bool WritePrivateProfileString(const char *section, const char *key, const char *value, const char *file) {
  std::string path = ProfilePath(file);
  std::string text;
  // A file that is not there yet starts empty; one that is there but cannot
  // be read is left alone rather than replaced by a file without its lines.
  if (!ReadWholeFile(path, &text)) {
    if (EntryExists(path)) return false;
    text.clear();
  }
  return ReplaceWholeFile(path, ProfileUpdate(text, section, key, value));
}
