#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text form of numbers kept in the preferences store. Writing never depends
// on the process locale ('.' is the decimal separator); reading accepts '.' or
// ',' so that a value written by a build that followed a comma locale still
// reads back as the same number.
namespace platform {

// Decimal digits, with a leading '-' when negative.
std::string FormatInt(int value);
// The shortest text that reads back to exactly the same float; integral values
// carry no fraction ("300"). Infinities and NaN are "inf", "-inf" and "nan".
std::string FormatFloat(float value);
// The whole text as a base-10 int with an optional leading '-'; nullopt for
// anything else (spaces, '+', trailing characters, overflow).
std::optional<int> ParseInt(std::string_view text);
// The whole text as a float, with '.' or ',' as the decimal separator; an int
// text reads as that number ("300" -> 300.0f). nullopt for anything else,
// including values outside the float range.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace platform
