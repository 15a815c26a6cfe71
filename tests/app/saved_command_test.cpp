// rotorhawk --saved, run as the program it is.
#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
// Fixture for runs of the --saved command. Calls to Saved within one test share a data folder, so
// a later call sees what an earlier one wrote.
class SavedCommandTest : public PrefsTest {
 protected:
  Outcome Saved(std::vector<std::string> args) {
    args.insert(args.begin(), {"--saved", "--data-dir", (dir.path() / "data").string()});
    return Rotorhawk(dir.path(), std::move(args));
  }
};

// No shell stands in between, so the quotes and spaces in Name reach the program unchanged. The
// output is ordered by key, capitals before small letters, and not by the order of writing.
TEST_F(SavedCommandTest, WritesTheGivenValuesThenPrintsTheWholeStore) {
  Outcome r = Saved({"--put-int", "Coin=800", "--put-real", "volum=1", "--put-real", "BGM=0.1",
                 "--put-text", "Name=Zoë \"Ace\" = 1", "--put-int", "Level3=1",
                 "--put-int", "Coin=-5", "--put-text", "AGE="});
  EXPECT_EQ(r.code, 0) << r.err;
  // Integers as integers, reals always with a decimal point, texts escaped; the last write
  // of a key wins; the key ends at the first '='.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"AGE\": \"\",\n"
            "  \"BGM\": 0.1,\n"
            "  \"Coin\": -5,\n"
            "  \"Level3\": 1,\n"
            "  \"Name\": \"Zoë \\\"Ace\\\" = 1\",\n"
            "  \"volum\": 1.0\n"
            "}\n");
  EXPECT_EQ(r.err, "");
  // Kept on disk: a later run without values prints the same.
  EXPECT_EQ(Saved({}).out, r.out);
}

TEST_F(SavedCommandTest, EmptyStorePrintsAnEmptyObjectAndBadTextStillPrints) {
  EXPECT_EQ(Saved({}).out, "{}\n");
  // The byte 0xff cannot occur in UTF-8, and it is printed as the replacement character, EF BF BD.
  // The space after each escape also ends it: a hex escape would take in a following letter b.
  Outcome r = Saved({"--put-text", std::string("Name=bad \xff byte")});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "{\n  \"Name\": \"bad \xEF\xBF\xBD byte\"\n}\n");
}

TEST_F(SavedCommandTest, BadArgumentsChangeNothing) {
  // The value that must survive all the refused runs below.
  ASSERT_EQ(Saved({"--put-int", "Coin=5"}).code, 0);
  // The numbers lie just outside their types: 2147483648 is one more than the largest 32-bit
  // integer, and 1e39 is above the largest 32-bit real, about 3.4e38. The last case leaves out
  // --saved.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--saved", "--put-int", "Coin=2147483648"}, "is not a 32-bit whole number"},
      {{"--saved", "--put-int", "Coin=1.5"}, "is not a 32-bit whole number"},
      {{"--saved", "--put-real", "volum=nan"}, "is not a finite 32-bit real"},
      {{"--saved", "--put-real", "volum=1e39"}, "is not a finite 32-bit real"},
      {{"--saved", "--put-text", "=x"}, "is not KEY=VALUE"},
      {{"--saved", "--put-text", "Name"}, "is not KEY=VALUE"},
      {{"--saved", "--put-int"}, "--put-int needs KEY=VALUE"},
      {{"--put-int", "Coin=7"}, "need --saved"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(args.back());
    // A valid write of Coin=9 comes before the bad argument. The store must still hold 5 at the
    // end, so nothing may be written until the whole command line has been accepted.
    std::vector<std::string> full = {"--data-dir", (dir.path() / "data").string(),
                                     "--put-int", "Coin=9"};
    full.insert(full.end(), args.begin(), args.end());
    Outcome r = Rotorhawk(dir.path(), full);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Saved({}).out, "{\n  \"Coin\": 5\n}\n");
}

// The data folder would lie beneath a regular file, so it cannot be created. Status 1 sets this
// failure to write apart from the 2 given for bad arguments.
TEST_F(SavedCommandTest, ValuesThatCannotReachTheDiskAreAFailure) {
  std::ofstream(dir.path() / "file") << "x";
  Outcome r = Rotorhawk(dir.path(), {"--saved", "--data-dir", (dir.path() / "file" / "d").string(),
                                 "--put-int", "Coin=5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "{\n  \"Coin\": 5\n}\n");  // still shows what this run holds
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
}
}  // namespace
