#include "platform/data/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {
// Deepest nesting of arrays and objects, looking past strings. Stops counting past the limit.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') inString = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > JsonFile::kMaxDepth) return deepest;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at ...".
std::string ParseMessage(const nlohmann::json::parse_error& e) {
  std::string m = e.what();
  size_t p = m.find("] ");
  if (p != std::string::npos) m = m.substr(p + 2);
  return "not valid JSON: " + m;
}
}  // namespace

namespace JsonFile {

std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                    Problems& problems) {
  if (text.size() > kMaxBytes) {
    problems.push_back({file, "", "the file is larger than 16 MiB"});
    return std::nullopt;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problems.push_back({file, "", "the file is empty"});
    return std::nullopt;
  }
  if (NestingDepth(text) > kMaxDepth) {
    problems.push_back({file, "", "nesting is deeper than 64 levels"});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back({file, "", ParseMessage(e)});
  } catch (const nlohmann::json::exception& e) {
    problems.push_back({file, "", std::string("not valid JSON: ") + e.what()});
  }
  return std::nullopt;
}

std::optional<nlohmann::json> Read(const std::string& path, Problems& problems) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problems.push_back({path, "", "no such file"});
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    problems.push_back({path, "", "cannot read the file: " + ec.message()});
    return std::nullopt;
  }
  if (size > kMaxBytes) {  // checked before reading: a huge file never reaches memory
    problems.push_back({path, "", "the file is larger than 16 MiB"});
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back({path, "", "cannot open the file"});
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text, path, problems);
}

std::string Child(const std::string& pointer, const std::string& key) {
  std::string out = pointer + "/";
  for (char ch : key) {
    if (ch == '~') out += "~0";
    else if (ch == '/') out += "~1";
    else out += ch;
  }
  return out;
}

std::string Child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

const char* KindOf(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

}  // namespace JsonFile
