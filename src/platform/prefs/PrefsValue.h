#pragma once
// A saved value: a 32-bit integer, a 32-bit real or a text. A key holds exactly one of them.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

using PrefsValue = std::variant<int32_t, float, std::string>;

// Every saved key with its value, ordered by key (byte order): what `--saved` and the
// headless dump print.
using PrefsSnapshot = std::map<std::string, PrefsValue, std::less<>>;
