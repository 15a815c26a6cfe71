#pragma once
// Text from outside (typing, pastes, scripts) made into valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

// The first `maxChars` characters of `in` (all when 0), every malformed sequence replaced by
// U+FFFD. Reads no further than the characters it keeps, so a huge paste costs only the limit.
std::string ValidUtf8Prefix(std::string_view in, size_t maxChars);

// The character at byte `pos` of `s`, moving `pos` past it; a malformed sequence reads as
// U+FFFD and is passed over as one character. `pos` must be inside `s`.
char32_t NextCodepoint(std::string_view s, size_t& pos);
