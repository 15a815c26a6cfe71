/*
 * Checks PrefsStore's typed reads and writes, what Flush sends to disk, and what a later open
 * finds there. Values are set in memory and counted by pending() until Flush commits them, so
 * tests of lasting data flush first and then read through a second store. Further checks use
 * commits() and SQL from another connection to tell real writes from skipped ones, and to make a
 * flush fail.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include "PrefsFixture.h"
#include "frontend/SavedKeys.h"

namespace {
using Snapshot = PrefsSnapshot;

TEST_F(PrefsTest, AbsentAndOtherTypedKeysReadAsTheEmptyValueOfTheTypeRead) {
  auto s = Open();
  EXPECT_FALSE(s->Has("volum"));
  EXPECT_EQ(s->GetInt("Coin"), 0);
  EXPECT_EQ(s->GetFloat("volum"), 0.0f);
  EXPECT_EQ(s->GetString("Name"), "");

  s->SetInt("PIc", 3);
  s->SetFloat("BGM", 0.5f);
  s->SetString("Name", "Ada");
  // Keys are case-sensitive: Pic is another key.
  EXPECT_FALSE(s->Has("Pic"));
  // The stored key is "PIc", so this is an absent key and not a read of another type.
  EXPECT_EQ(s->GetInt("pic"), 0);
  // A read of another type gives that type's empty value; the key is still present.
  EXPECT_EQ(s->GetFloat("PIc"), 0.0f);
  EXPECT_EQ(s->GetString("PIc"), "");
  EXPECT_EQ(s->GetInt("BGM"), 0);
  EXPECT_EQ(s->GetInt("Name"), 0);
  EXPECT_EQ(s->GetFloat("Name"), 0.0f);
  EXPECT_TRUE(s->Has("PIc"));
  EXPECT_TRUE(s->Has("Name"));
}

TEST_F(PrefsTest, StoredZeroVolumeIsPresentAndSurvivesTheFirstRunDefaults) {
  // What the main menu does at every start: defaults only for keys that are absent.
  auto menuStart = [](PrefsStore& s) {
    // Presence decides, not the value: a test for 0 would turn a muted game back to full volume at
    // every start.
    if (!s.Has(SavedKeys::volum)) s.SetFloat(SavedKeys::volum, 1.0f);
    if (!s.Has(SavedKeys::BGM)) s.SetFloat(SavedKeys::BGM, 0.5f);
  };
  {
    auto s = Open();
    menuStart(*s);
    EXPECT_EQ(s->GetFloat("volum"), 1.0f);
    EXPECT_EQ(s->GetFloat("BGM"), 0.5f);
    s->SetFloat("volum", 0.0f);
    s->SetFloat("BGM", 0.0f);
    ASSERT_TRUE(s->Flush());
  }
  // The first store was destroyed with its block, so these values come from disk.
  auto s = Open();
  EXPECT_TRUE(s->Has("volum"));
  EXPECT_TRUE(s->Has("BGM"));
  menuStart(*s);
  EXPECT_EQ(s->GetFloat("volum"), 0.0f);
  EXPECT_EQ(s->GetFloat("BGM"), 0.0f);
}

TEST_F(PrefsTest, OverwriteReplacesValueAndTypeAcrossAReopen) {
  {
    auto s = Open();
    s->SetInt("k", 1);
    ASSERT_TRUE(s->Flush());
    // The key was already saved as an integer, so this flush has to replace the type on disk as
    // well as the value.
    s->SetString("k", "now text");
    s->SetInt("Coin", 800);
    s->SetInt("Coin", 1600);
    ASSERT_TRUE(s->Flush());
  }
  auto s = Open();
  EXPECT_EQ(s->GetString("k"), "now text");
  EXPECT_EQ(s->GetInt("k"), 0);
  EXPECT_EQ(s->GetInt("Coin"), 1600);
}

TEST_F(PrefsTest, EveryValueReopensBitForBit) {
  // The length 11 of the text with quotes takes in the inner nul and the literal's closing one, so
  // a store that stopped at the first nul would lose the end.
  const Snapshot values = {
      {"int max", INT32_MAX},
      {"int min", INT32_MIN},
      {"zero", 0},
      {"tenth", 0.1f},
      {"negative zero", -0.0f},
      {"largest", FLT_MAX},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"empty", std::string()},
      {"unicode", std::string("Zoë 🚁")},
      {"quotes and nul", std::string("it's \"x\"\0y", 11)},
      {"", std::string("empty key")},
      {"Level12", 1},
  };
  {
    auto s = Open();
    for (const auto& [key, value] : values) {
      // get_if returns null unless the variant holds that type, so exactly one setter runs for
      // each pair.
      if (auto* i = std::get_if<int32_t>(&value)) s->SetInt(key, *i);
      if (auto* f = std::get_if<float>(&value)) s->SetFloat(key, *f);
      if (auto* t = std::get_if<std::string>(&value)) s->SetString(key, *t);
    }
    ASSERT_TRUE(s->Flush());
  }
  auto s = Open();
  EXPECT_EQ(s->Snapshot(), values);
  // Checked apart because -0.0f == 0.0f, so the comparison of snapshots would accept a lost sign.
  EXPECT_TRUE(std::signbit(s->GetFloat("negative zero")));
  EXPECT_EQ(Log::Lines().size(), 0u);
}

TEST_F(PrefsTest, UnchangedWritesMarkNothingAndFlushWritesOnlyChangedValues) {
  auto s = Open();
  s->SetString("Name", "Ada");
  s->SetString("AGE", "12");
  s->SetFloat("volum", 0.25f);
  EXPECT_EQ(s->pending(), 3u);
  ASSERT_TRUE(s->Flush());
  EXPECT_EQ(s->commits(), 1u);

  // The profile screen writes the same texts every frame: no transaction for that.
  s->SetString("Name", "Ada");
  s->SetString("AGE", "12");
  s->SetFloat("volum", 0.25f);
  EXPECT_EQ(s->pending(), 0u);
  // A flush with nothing pending succeeds without a commit, so the count below stays at 1.
  ASSERT_TRUE(s->Flush());
  EXPECT_EQ(s->commits(), 1u);

  // Another program changes AGE on disk; our next flush writes Name only, so AGE keeps
  // what the other program wrote.
  Sql(file(), "UPDATE saved SET value = 'changed elsewhere' WHERE key = 'AGE'");
  s->SetString("Name", "Bob");
  s->SetString("Name", "Bea");  // written twice in a frame: still one pending value
  EXPECT_EQ(s->pending(), 1u);
  ASSERT_TRUE(s->Flush());
  EXPECT_EQ(s->commits(), 2u);
  // A new store is opened to see what is on disk, whatever s holds in memory.
  auto again = Open();
  EXPECT_EQ(again->GetString("Name"), "Bea");
  EXPECT_EQ(again->GetString("AGE"), "changed elsewhere");
}

TEST_F(PrefsTest, NonFiniteRealIsRefusedWithOneLineAndKeepsTheOldValue) {
  auto s = Open();
  s->SetFloat("volum", 0.75f);
  // Three refused writes must give one line in total, so a bad value computed every frame does not
  // flood the log. BGM, another key, gets its own line.
  for (int i = 0; i < 3; ++i) s->SetFloat("volum", std::numeric_limits<float>::quiet_NaN());
  s->SetFloat("BGM", INFINITY);
  EXPECT_EQ(s->GetFloat("volum"), 0.75f);
  EXPECT_FALSE(s->Has("BGM"));
  EXPECT_EQ(Log::Count("non-finite real for key \"volum\""), 1);
  EXPECT_EQ(Log::Count("non-finite real for key \"BGM\""), 1);
  ASSERT_TRUE(s->Flush());
  // The refused writes must not cancel the 0.75 that was still waiting to be flushed.
  EXPECT_EQ(Open()->GetFloat("volum"), 0.75f);
}

TEST_F(PrefsTest, SnapshotListsEveryKeyInByteOrder) {
  auto s = Open();
  s->SetInt("b", 2);
  s->SetString("a", "x");
  s->SetFloat("B", 1.5f);
  const Snapshot snap = s->Snapshot();
  std::vector<std::string> keys;
  for (const auto& [k, v] : snap) keys.push_back(k);
  // Byte order puts capitals first: 'B' is 66, 'a' is 97 and 'b' is 98.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(snap.at("B"), PrefsValue(1.5f));
}

}  // namespace

namespace {
TEST_F(PrefsTest, FailedFlushKeepsTheChangesAndWritesThemOnceTheDiskIsFree) {
  auto s = Open();
  s->SetInt("Coin", 800);
  ASSERT_TRUE(s->Flush());

  // Another program holds the write lock (e.g. a second copy of the game).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock without changing anything, so our flush fails while the
  // saved data stays as it was.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->SetInt("Coin", 1600);
  s->SetString("Name", "Ada");
  EXPECT_FALSE(s->Flush());
  EXPECT_FALSE(s->Flush());
  EXPECT_EQ(s->pending(), 2u);
  // Reads give the new value although it has not reached the disk.
  EXPECT_EQ(s->GetInt("Coin"), 1600);
  EXPECT_EQ(Log::Count("cannot write the changes"), 1);  // once, not every frame
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The same store recovers by itself: the two kept changes are written without being set again.
  EXPECT_TRUE(s->Flush());
  EXPECT_EQ(s->pending(), 0u);
  auto again = Open();
  EXPECT_EQ(again->GetInt("Coin"), 1600);
  EXPECT_EQ(again->GetString("Name"), "Ada");
}
}  // namespace
