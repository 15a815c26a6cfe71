#pragma once
// Reading a data file into JSON with the limits that keep a bad file harmless: size and
// nesting depth are checked before the parser (which recurses) ever sees the text.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/data/Problems.h"

namespace JsonFile {
inline constexpr size_t kMaxBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxDepth = 64;

// Parses `text` (labelled `file` in problems). On failure adds one problem and returns nullopt.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                    Problems& problems);
// Reads and parses a file.
std::optional<nlohmann::json> Read(const std::string& path, Problems& problems);

// Appends a key or an index to a JSON pointer, escaping as RFC 6901 asks.
std::string Child(const std::string& pointer, const std::string& key);
std::string Child(const std::string& pointer, size_t index);
// A short name of the JSON type, for "expected ..., got ..." lines.
const char* KindOf(const nlohmann::json& v);
}  // namespace JsonFile
