// kvx-merge over small fixtures: its chunk lines, the first merged text
// (--out), model calls (--script, --dump-model), and the bracketed text
// against the system's diff3.

#include "MergeFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KOLVEX::TEST::CMergeFixture;
using KOLVEX::TEST::CTempDir;
using KOLVEX::TEST::RunDiff3;
using KOLVEX::TEST::TChildResult;

namespace {

// One run of the tool over three files: its options, what it should print and write, and whether
// diff3 must agree.
struct TToolCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
  std::vector<std::string> aArgs;
  // The whole standard output; null where the row is not about the chunk lines.
  const char* pszOutput;
  // The first merged text; null: not looked at.
  const char* pszResult;
  // Off for rows with options, because the comparison runs the tool without them, and also for the
  // CR LF and NUL rows.
  bool bSameAsDiff3;
};

// A chunk line reads index, status, then start+count in base, file 1, file 2 and merged text.
// Status 0 is unchanged, 2 file 1's change, 3 file 2's, 4 the same change in both, 5 a conflict. A
// version without lines in a chunk shows -1+0, but the merged side keeps its place: "both delete"
// has m=1+0. Changes that touch form one conflict, as b to B and c to C do. Deleting one of two
// equal empty lines counts as deleting the second, so it meets a change of "b" but not one of "a".
const TToolCase TOOL_CASES[] = {
  {"changes apart", "a\nb\nc\nd\ne\n", "a\nB\nc\nd\ne\n", "a\nb\nc\nD\ne\n", {},
   "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\n1 2 b=1+1 f1=1+1 f2=1+1 m=1+1\n2 0 b=2+1 f1=2+1 f2=2+1 m=2+1\n"
   "3 3 b=3+1 f1=3+1 f2=3+1 m=3+1\n4 0 b=4+1 f1=4+1 f2=4+1 m=4+1\nconflict=0 encoding=0 lf=1\n",
   "a\nB\nc\nD\ne\n", true},
  {"all differ", "x\n", "y\n", "z\n", {}, "0 5 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=1 encoding=0 lf=1\n", "\n",
   true},
  {"the same change", "x\n", "y\n", "y\n", {}, "0 4 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=0 encoding=0 lf=1\n", "y\n",
   true},
  {"all equal", "x\n", "x\n", "x\n", {}, "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=0 encoding=0 lf=1\n", "x\n", true},
  {"neighbouring lines", "a\nb\nc\nd\n", "a\nB\nc\nd\n", "a\nb\nC\nd\n", {},
   "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\n1 5 b=1+2 f1=1+2 f2=1+2 m=1+2\n2 0 b=3+1 f1=3+1 f2=3+1 m=3+1\n"
   "conflict=1 encoding=0 lf=1\n",
   "a\n\n\nd\n", true},
  {"insertions at one place", "a\nb\nc\nd\n", "a\nb\nX\nc\nd\n", "a\nb\nY\nc\nd\n", {},
   "0 0 b=0+2 f1=0+2 f2=0+2 m=0+2\n1 5 b=-1+0 f1=2+1 f2=2+1 m=2+1\n2 0 b=2+2 f1=3+2 f2=3+2 m=3+2\n"
   "conflict=1 encoding=0 lf=1\n",
   "a\nb\n\nc\nd\n", true},
  {"the same insertion", "a\nb\nc\nd\n", "a\nb\nX\nc\nd\n", "a\nb\nX\nc\nd\n", {},
   "0 0 b=0+2 f1=0+2 f2=0+2 m=0+2\n1 4 b=-1+0 f1=2+1 f2=2+1 m=2+1\n2 0 b=2+2 f1=3+2 f2=3+2 m=3+2\n"
   "conflict=0 encoding=0 lf=1\n",
   "a\nb\nX\nc\nd\n", true},
  {"both delete", "a\nb\nc\nd\n", "a\nc\nd\n", "a\nc\nd\n", {},
   "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\n1 4 b=1+1 f1=-1+0 f2=-1+0 m=1+0\n2 0 b=2+2 f1=1+2 f2=1+2 m=1+2\n"
   "conflict=0 encoding=0 lf=1\n",
   "a\nc\nd\n", true},
  {"slide to the other file's change", "a\n\n\nb\nc\n", "a\n\nb\nc\n", "a\n\n\nB\nc\n", {},
   "0 0 b=0+2 f1=0+2 f2=0+2 m=0+2\n1 5 b=2+2 f1=2+1 f2=2+2 m=2+2\n2 0 b=4+1 f1=3+1 f2=4+1 m=4+1\n"
   "conflict=1 encoding=0 lf=1\n",
   nullptr, true},
  {"slide down, apart", "a\n\n\nb\nc\n", "a\n\nb\nc\n", "A\n\n\nb\nc\n", {},
   "0 3 b=0+1 f1=0+1 f2=0+1 m=0+1\n1 0 b=1+1 f1=1+1 f2=1+1 m=1+1\n2 2 b=2+1 f1=-1+0 f2=2+1 m=2+0\n"
   "3 0 b=3+2 f1=2+2 f2=3+2 m=2+2\nconflict=0 encoding=0 lf=1\n",
   "A\n\nb\nc\n", true},
  {"file 1 drops the final break", "a\nb\n", "a\nb", "a\nb\n", {},
   "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\n1 2 b=1+1 f1=1+1 f2=1+1 m=1+1\nconflict=0 encoding=0 lf=1\n", "a\nb", true},
  {"all end with LF", "a\nb\n", "A\nb\n", "a\nb\n", {}, nullptr, "A\nb\n", true},
  {"none ends with a break", "a\nb", "A\nb", "a\nb", {}, nullptr, "A\nb", true},
  {"a taken line holds a NUL", "a\nb\n", std::string("a\np\0q\n", 6), "a\nb\n", {}, nullptr, nullptr, false},
  {"white space ignored", "a b\n", "a  b\n", "a b\n", {"--ws"},
   "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=0 encoding=0 lf=1\n", "a b\n", false},
  {"case ignored", "Ab\n", "ab\n", "AB\n", {"--case"}, "0 0 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=0 encoding=0 lf=1\n",
   "AB\n", false},
  {"case kept", "Ab\n", "ab\n", "AB\n", {}, "0 5 b=0+1 f1=0+1 f2=0+1 m=0+1\nconflict=1 encoding=0 lf=1\n", "\n", true},
  {"CR LF result", "a\r\nb\r\n", "a\r\nB\r\n", "a\r\nb\r\n", {}, nullptr, "a\r\nB\r\n", false},
};

class MergeToolCases : public ::testing::TestWithParam<TToolCase>
{
};

// The tool runs once for chunk lines and text; rows that diff3 can judge take a second run for the
// bracketed text.
TEST_P(MergeToolCases, PrintsTheChunksAndWritesTheText)
{
  const TToolCase& c = GetParam();
  CMergeFixture fixture(c.strBase, c.strFile1, c.strFile2);
  std::vector<std::string> aArgs = c.aArgs;
  aArgs.push_back("--out");
  aArgs.push_back(fixture.Path("out"));
  const TChildResult result = fixture.RunTool(aArgs);
  // Nothing below makes sense after a failed run, so the test stops here and shows what the tool
  // wrote to standard error.
  ASSERT_EQ(result.nStatus, 0) << c.pszName << ": " << result.strStderr;
  if (c.pszOutput != nullptr)
  {
    EXPECT_EQ(result.strStdout, c.pszOutput) << c.pszName;
  }
  if (c.pszResult != nullptr)
  {
    EXPECT_EQ(CTempDir::ReadAll(fixture.Path("out")), c.pszResult) << c.pszName;
  }
  if (c.bSameAsDiff3)
  {
    const TChildResult marked = fixture.RunTool({"--markers"});
    const TChildResult diff3 = RunDiff3(fixture.GetDir(), "f1", "base", "f2", false);
    EXPECT_EQ(marked.strStdout, diff3.strStdout) << c.pszName;
    // diff3 exits with 1 when it finds overlaps, which must be so exactly when the tool printed
    // conflict=1.
    const TChildResult overlaps = RunDiff3(fixture.GetDir(), "f1", "base", "f2", true);
    EXPECT_EQ(result.strStdout.find("conflict=1") != std::string::npos, overlaps.nStatus == 1) << c.pszName;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MergeToolCases, ::testing::ValuesIn(TOOL_CASES));

// Separate from the table, whose expected text is a C string and would end at the NUL. The
// explicit length 6 carries it through both the input and the comparison.
TEST(MergeTool, KeepsANulOfATakenLine)
{
  CMergeFixture fixture("a\nb\n", std::string("a\np\0q\n", 6), "a\nb\n");
  const TChildResult result = fixture.RunTool({"--out", fixture.Path("out")});
  ASSERT_EQ(result.nStatus, 0) << result.strStderr;
  EXPECT_EQ(CTempDir::ReadAll(fixture.Path("out")), std::string("a\np\0q\n", 6));
}

// Unreadable input and wrong usage both end with status 2, unlike a conflict, with which the tool
// still exits 0.
TEST(MergeTool, RefusesWhatItCannotRead)
{
  CMergeFixture fixture("a\n", "a\n", "a\n");
  // The fixture never writes a file named "none", so opening file 1 fails while the other two
  // exist.
  const TChildResult missing = KOLVEX::TEST::RunChild({KVX_MERGE_PATH, fixture.Path("base"), fixture.Path("none"),
                                                       fixture.Path("f2")},
                                                      KOLVEX::TEST::TEnvChanges(), std::chrono::milliseconds(30000));
  EXPECT_EQ(missing.nStatus, 2);
  EXPECT_NE(missing.strStderr.find("cannot open"), std::string::npos);
  // A single path is too few for a merge.
  const TChildResult usage = KOLVEX::TEST::RunChild({KVX_MERGE_PATH, fixture.Path("base")},
                                                    KOLVEX::TEST::TEnvChanges(), std::chrono::milliseconds(30000));
  EXPECT_EQ(usage.nStatus, 2);
}

// The model's edge cases through --script. The fixture merges into chunks
// of 3 (same), 2 (file 2), 4 (same) and 2 (file 1, which has a line more
// than file 2 there) merged lines.
struct TScriptCase
{
  const char* pszName;
  // One call per line. "take" gives a chunk index and its new number of merged lines; "modified",
  // "insert" and "remove" give a merged line and a count; "status" and "map" give a merged line.
  const char* pszScript;
  // The answers in script order, then, in rows that dump it, the model's chunks and the typed
  // ranges as {offset in chunk, count}.
  const char* pszAnswers;
};

const char* const SCRIPT_BASE = "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n";
const char* const SCRIPT_FILE1 = "a\nb\nc\nd\ne\nf\ng\nh\ni\nJ\nK\n";
const char* const SCRIPT_FILE2 = "a\nb\nc\nD\nE\nf\ng\nh\ni\nj\n";

const TScriptCase SCRIPT_CASES[] = {
  {"5 removed from the second line of a 3-line chunk", "modified 3 1\nmodified 0 1\nremove 1 5\nstatus 0\n",
   "status 0 0 modified=1\nmodel\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+1\n1 3 b=3+2 f1=3+2 f2=3+2 m=1+0\n"
   "2 0 b=5+4 f1=5+4 f2=5+4 m=1+3\n3 2 b=9+1 f1=9+2 f2=9+1 m=4+2\nmodified 0 {0,1}\n"},
  {"2 inserted inside a range grow it", "take 2 7\nmodified 8 2\ninsert 9 2\n",
   "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+9\n3 2 b=9+1 f1=9+2 f2=9+1 m=14+2\nmodified 2 {3,4}\n"},
  {"2 inserted past a range leave it", "take 2 7\nmodified 8 2\ninsert 10 2\n",
   "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+9\n3 2 b=9+1 f1=9+2 f2=9+1 m=14+2\nmodified 2 {3,2}\n"},
  {"typing inside a range keeps it", "modified 6 2\nmodified 7 1\n", "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\nmodified 2 {1,2}\n"},
  {"typing on past a range grows it", "modified 6 2\nmodified 7 2\n", "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\nmodified 2 {1,3}\n"},
  {"typing outside the ranges adds one", "modified 8 1\nmodified 7 3\n",
   "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\nmodified 2 {3,1} {2,3}\n"},
  {"a range of no lines marks none", "modified 0 2\nremove 0 2\nstatus 0\nmodified 3 0\nstatus 3\n",
   "status 0 0 modified=0\nstatus 3 0 modified=0\nmodel\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+1\n"
   "1 3 b=3+2 f1=3+2 f2=3+2 m=1+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=3+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=7+2\n"
   "modified 0 {0,0}\n"},
  {"the line after a chunk maps to it; past file 2's part", "map 3\nmap 4\nmap 9\nmap 10\nmap 11\nmap 12\n",
   "map 3 false -1 -1\nmap 4 true 4 4\nmap 9 false -1 -1\nmap 10 true 10 -1\nmap 11 false -1 -1\n"
   "map 12 false -2 -2\n"},
  {"sides back to chunks and merged lines",
   "chunk 9 -1\nchunk -1 4\nchunk -1 -1\nchunk 11 -1\nmline 4 -1\nmline -1 9\nmline 10 -1\n",
   "chunk 9 -1 true 3\nchunk -1 4 true 1\nchunk -1 -1 false -1\nchunk 11 -1 false 3\nmline 4 -1 true 4\n"
   "mline -1 9 true 9\nmline 10 -1 true 10\n"},
  {"edits after the last chunk change nothing", "insert 11 3\nremove 11 2\nmodified 11 1\n", "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\n"},
  {"taking a side moves the later chunks and forgets the typing", "modified 3 1\ntake 1 5\nstatus 3\n",
   "status 3 3 modified=0\nmodel\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+5\n2 0 b=5+4 f1=5+4 f2=5+4 m=8+4\n"
   "3 2 b=9+1 f1=9+2 f2=9+1 m=12+2\n"},
  {"a chunk index out of range", "take 99 1\nstatus 11\n",
   "error Array index (99) out of range\nstatus 11 none\n" "model\n0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\n"},
};

// Printed before the script's answers, so it shows the merge as yet unedited and is the same for
// each row. Chunk 3 has 2 merged lines because file 1's J and K replace "j".
const char* const SCRIPT_HEAD = "0 0 b=0+3 f1=0+3 f2=0+3 m=0+3\n1 3 b=3+2 f1=3+2 f2=3+2 m=3+2\n2 0 b=5+4 f1=5+4 f2=5+4 m=5+4\n3 2 b=9+1 f1=9+2 f2=9+1 m=9+2\nconflict=0 encoding=0 lf=1\n";

class MergeScriptCases : public ::testing::TestWithParam<TScriptCase>
{
};

// Each row starts from a fresh fixture and a fresh run, so edits made by one script cannot reach
// another.
TEST_P(MergeScriptCases, AnswersTheModelCalls)
{
  const TScriptCase& c = GetParam();
  CMergeFixture fixture(SCRIPT_BASE, SCRIPT_FILE1, SCRIPT_FILE2);
  fixture.Write("script", c.pszScript);
  // The expected answers decide whether the model is dumped: a row that contains a "model" line
  // gets --dump-model, while the map and sides rows, which only ask, do without.
  const bool bDump = std::string(c.pszAnswers).find("model\n") != std::string::npos;
  std::vector<std::string> aArgs{"--script", fixture.Path("script")};
  if (bDump)
    aArgs.push_back("--dump-model");
  const TChildResult result = fixture.RunTool(aArgs);
  ASSERT_EQ(result.nStatus, 0) << c.pszName << ": " << result.strStderr;
  EXPECT_EQ(result.strStdout, std::string(SCRIPT_HEAD) + c.pszAnswers) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MergeScriptCases, ::testing::ValuesIn(SCRIPT_CASES));

} // namespace
