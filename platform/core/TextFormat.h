#pragma once
// Number formatting and parsing shared by scripts, the scene loader and the validator.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Shortest text that reads back as the same float ("0.5", "90", "1e-05").
std::string formatFloat(float value);
/// The same text made with printf and strtof, for a standard library without floating-point
/// to_chars (the web page's); formatFloat uses it there.
std::string formatFloatByPrintf(float value);
std::optional<float> parseFloat(std::string_view text);
/// Longest span of time a command line or a script may ask for (about eleven days).
inline constexpr double kLongestSeconds = 1e6;
/// A span of time in seconds: a finite number from 0 to kLongestSeconds. Not-a-number, infinity
/// and anything larger would keep a run going for ever.
std::optional<double> parseSeconds(std::string_view text);
/// Removes spaces and tabs at both ends.
std::string_view trim(std::string_view text);

}  // namespace engine
