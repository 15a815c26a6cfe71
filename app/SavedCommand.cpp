/*
 * Sends each given value to the store's setter for its type, flushes, then prints a snapshot, so
 * the JSON already holds the new values. For a repeated key the last value wins.
 */
#include "SavedCommand.h"

#include <cstdio>

#include "platform/data/SavedJson.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"

namespace {
struct Put {
  PrefsStore& store;
  const std::string& key;
  void operator()(int32_t v) const { store.SetInt(key, v); }
  void operator()(float v) const { store.SetFloat(key, v); }
  void operator()(const std::string& v) const { store.SetString(key, v); }
};
}  // namespace

int RunSavedCommand(const Options& opt) {
  PrefsStore store;
  store.Open(ResolveDataDir(opt.dataDir));
  for (const auto& [key, value] : opt.puts) std::visit(Put{store, key}, value);
  // Given values also need a persistent store to count as saved; without any, the flush alone
  // decides.
  const bool saved = store.Flush() && (opt.puts.empty() || store.persistent());
  // Invalid UTF-8 in stored text is replaced on output; the default handler would throw.
  const std::string text =
      SavedJson(store.Snapshot()).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  if (!saved) {
    std::fprintf(stderr, "rotorhawk: the given values were not saved to disk\n");
    return 1;
  }
  return 0;
}
