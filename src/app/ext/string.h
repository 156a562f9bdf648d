#pragma once
// Text helpers every screen leans on: splitting at separator characters,
// printf-style formatting of dynamic values, and the small escaping and
// matching utilities kept beside them.
//
// "Patterns" here (strip, caseInsensitive) are ECMAScript regular
// expressions; a pattern that does not compile is logged and leaves the text
// as it was.

#include "core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace app::string {

// The maximal runs of characters that are not in `separators`, in order.
// Every separator character is taken literally; empty fields are dropped, so
// "a|b||c|" split at "|" is {"a", "b", "c"} and "" or "|||" give nothing.
std::vector<std::string> split(std::string_view text, std::string_view separators = " ");

// printf-style formatting that can never misread its arguments: every
// directive (%d %i %u %c %o %x %X %e %E %f %F %g %G %a %A %s %q %%) takes the
// next argument and formats it by the argument's own kind. A number asked for
// as text prints its text, a non-number asked for as a number prints its text
// too, a missing argument prints "nil", records and lists print as a dump
// with the secret fields masked. Widths and precisions are capped at 512.
std::string formatArgs(std::string_view fmt, const core::ValueList& args);

template <typename... Args> std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, core::ValueList{core::Value(args)...});
}

// Text of a value as the log shows it: "nil" for absent, the text itself for
// a string, a masked one-line dump for lists and records.
std::string displayText(const core::Value& value);

// `text` in double quotes with backslash, double quote, line breaks and other
// control characters escaped, so it stays one line.
std::string quote(std::string_view text);

// URL-style escaping: every ASCII punctuation and control character becomes
// "%" and two upper-case hex digits, then every space becomes "+".
std::string escape(std::string_view text);
// The reverse: "+" becomes a space, then "%" and two hex digits the byte.
std::string unescape(std::string_view text);

// Removes one match of the pattern at the start and one at the end.
std::string strip(std::string_view text, std::string_view pattern = "\\s+");

// "user_level-max" -> "userLevelMax": pieces split at "_" and "-", each after
// the first with its first character upper-cased.
std::string camelCase(std::string_view text);

// Replaces the HTML named entities amp, lt, gt, quot, apos, nbsp (a plain
// space), the Latin-1 signs U+00A1..U+00BF (but not U+00AC), times and divide
// by their UTF-8 characters; any other name stays as written.
std::string decodeEntities(std::string_view text);

// A pattern that matches `text` ignoring case: each letter becomes the
// character class of its two cases ("ab" -> "[aA][bB]").
std::string caseInsensitive(std::string_view text);

// False when either side is absent (or not text). The prefix is compared
// literally: reading it as a pattern would make "a.b" a prefix of "axb...".
bool hasPrefix(const core::Value& text, const core::Value& prefix);
bool hasSuffix(const core::Value& text, const core::Value& suffix);

} // namespace app::string
