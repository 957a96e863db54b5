// The private-profile (INI) functions: "[Section]" lines and "key=value"
// lines. Section and key names match without regard to case and the first
// match wins; blanks around names and values are trimmed; a line whose first
// non-blank character is ";" is a comment; every other line is kept as it
// stands; backslashes are plain characters. Files are read with LF or CRLF
// line ends and written with CRLF.
#ifndef SETUP_PROFILE_H
#define SETUP_PROFILE_H

#include <string>

// The value of key in section of the profile text; false when it has none.
bool ProfileLookup(const std::string &text, const char *section, const char *key, std::string *value);

// The profile text with key of section set to value: the first matching
// line is replaced; else the key is added after the last line of its
// section that is not blank; else the section is appended.
std::string ProfileUpdate(const std::string &text, const char *section, const char *key, const char *value);

// The file a profile name stands for: a bare name lives in the Windows
// directory, a drive path stands for itself.
std::string ProfilePath(const char *file);

// Copies the value (or def when the key is missing) into buf, cut to
// size - 1 characters; returns the count copied.
int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buf, int size,
                            const char *file);

// Sets the key and replaces the file through a temporary file and a rename;
// false when the file cannot be written.
bool WritePrivateProfileString(const char *section, const char *key, const char *value, const char *file);

#endif
