#include "frontend/SavedKeys.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {
// The keys of one numbered family: a table for the indices the game's lists use, and kept
// copies for any other index (map nodes never move, so the views stay valid).
class KeyFamily {
 public:
  explicit KeyFamily(std::string_view prefix) : prefix_(prefix) {
    for (int k = 0; k < kTable; ++k) table_[k] = Make(k);
  }
  std::string_view Key(int k) {
    if (k >= 0 && k < kTable) return table_[k];
    auto [it, fresh] = others_.try_emplace(k);
    if (fresh) it->second = Make(k);
    return it->second;
  }

 private:
  static constexpr int kTable = 64;
  std::string Make(int k) const { return prefix_ + std::to_string(k); }

  std::string prefix_;
  std::array<std::string, kTable> table_;
  std::unordered_map<int, std::string> others_;
};
}  // namespace

std::string_view SavedKeys::Level(int k) {
  static KeyFamily family("Level");
  return family.Key(k);
}

std::string_view SavedKeys::Vehicle(int k) {
  static KeyFamily family("Vehicle");
  return family.Key(k);
}
