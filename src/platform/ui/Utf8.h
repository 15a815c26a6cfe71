#pragma once
// Text from outside (typing, pastes, scripts) made into valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

// The first `maxChars` characters of `in` (all when 0), every malformed sequence replaced by
// U+FFFD. Reads no further than the characters it keeps, so a huge paste costs only the limit.
std::string ValidUtf8Prefix(std::string_view in, size_t maxChars);
