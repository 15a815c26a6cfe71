#include "platform/data/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>
#include <vector>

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
std::string ParseMessage(const nlohmann::json::exception& e) {
  std::string m = e.what();
  size_t p = m.find("] ");
  if (p != std::string::npos) m = m.substr(p + 2);
  return "not valid JSON: " + m;
}

// Builds the document like nlohmann's own parser, but refuses a key given twice in one object
// ("last one wins" would silently drop what the author wrote first) and a NUL byte in any
// string or key: names and paths would be cut at it further down.
class StrictBuilder {
 public:
  using json = nlohmann::json;
  explicit StrictBuilder(json& root) : dom_(root, false) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const std::string& s) { return Value(dom_.number_float(v, s)); }
  bool string(std::string& v) {
    if (v.find('\0') != std::string::npos) return Refuse(Here(), "a string holds a NUL byte (\\u0000)");
    return Value(dom_.string(v));
  }
  bool binary(json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(size_t n) {
    frames_.push_back({true, {}, {}, 0});
    return dom_.start_object(n);
  }
  bool key(std::string& k) {
    if (k.find('\0') != std::string::npos) return Refuse(At(frames_.size() - 1), "a key of this object holds a NUL byte (\\u0000)");
    Frame& f = frames_.back();
    f.key = k;
    if (!f.keys.insert(k).second) return Refuse(Here(), "the key \"" + k + "\" is given twice in one object");
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return Value(dom_.end_object());
  }
  bool start_array(size_t n) {
    frames_.push_back({false, {}, {}, 0});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return Value(dom_.end_array());
  }
  bool parse_error(size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    error_ = ParseMessage(e);
    return dom_.parse_error(at, token, e);
  }

  const std::string& error() const { return error_; }
  const std::string& where() const { return where_; }  // JSON pointer of a refused value

 private:
  struct Frame {
    bool object;
    std::unordered_set<std::string> keys;
    std::string key;  // in an object: the key being read
    size_t index;     // in a list: the element being read
  };
  // A finished value moves a list on to its next element.
  bool Value(bool ok) {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return ok;
  }
  bool Refuse(std::string where, std::string what) {
    where_ = std::move(where);
    error_ = std::move(what);
    return false;
  }
  // The pointer of the value being read, or of the container `depth` levels down.
  std::string Here() const { return At(frames_.size()); }
  std::string At(size_t depth) const {
    std::string out;
    for (size_t i = 0; i < depth; ++i)
      out = frames_[i].object ? JsonFile::Child(out, frames_[i].key) : JsonFile::Child(out, frames_[i].index);
    return out;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  std::string error_, where_;
};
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
  nlohmann::json doc;
  StrictBuilder builder(doc);
  if (nlohmann::json::sax_parse(text, &builder)) return doc;
  problems.push_back({file, builder.where(), builder.error().empty() ? "not valid JSON" : builder.error()});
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
