#pragma once
// Texts carried exactly through a line of a script: a typed answer may begin or end with blanks,
// hold tabs, quotes or a line break, and must come back as it was typed.
#include <optional>
#include <string>
#include <string_view>

namespace bungeo {

// The text between double quotes; a quote, a backslash and the control characters are escaped
// (\" \\ \t \n \r, others as \xHH). Other bytes, Hangul among them, are written as they are.
std::string quote_text(std::string_view text);

// Reads a text written by quote_text: `rest` starts at the opening quote; after the closing one
// only blanks may follow. Nothing when the form is broken (no closing quote, an unknown escape).
std::optional<std::string> unquote_text(std::string_view rest);

}  // namespace bungeo
