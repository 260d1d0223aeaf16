// The server's lines against the client's diff: for pairs of texts whose
// line ends, final lines, white space and case differ, the runs of the
// byte-level keys are the runs the client's engine finds on the decoded
// text, under each comparison setting.

#include "AnnotateHistory.h"
#include "VCMLineKeys.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

std::vector<VCM::TLCSSequence> KeyRuns(const std::string& strNewer, const std::string& strOlder, bool bWhitespace,
                                       bool bCase)
{
  const VCM::CLineKeys newer(strNewer, false, bWhitespace, bCase);
  const VCM::CLineKeys older(strOlder, false, bWhitespace, bCase);
  std::vector<VCM::TLCSSequence> aRuns;
  for (const VCM::TMatchRun& run : VCM::CLineKeys::Diff(newer, older))
    aRuns.emplace_back(run.nStart1, run.nStart2, run.nLength);
  return aRuns;
}

TEST(LineKeysTest, RunsAreTheClientEnginesUnderEverySetting)
{
  const std::pair<const char*, const char*> aPairs[] = {
    {"a\nb\nc\n", "a\nc\n"},
    {"a\r\nb\r\nc", "a\nb\nc\n"},           // CR LF against LF, a last line without an end
    {"a\rb\nc\n", "a\nb\nc\n"},             // a lone CR stays in its line
    {"  x = 1;\n\ty\n", "x=1;\ny\n"},       // white space only
    {"Title\nBody\n", "title\nbody\n"},     // case only
    {"\xC3\xA9t\xC3\xA9\nz\n", "ete\nz\n"}, // beyond ASCII
    {"", "a\n"},
    {"a\n", ""},
    {"\n\n\n", "\n"},                 // empty lines
    {"a\nb\na\nb\na\n", "b\na\nb\n"}, // many equally long alignments
  };
  for (const auto& pair : aPairs)
    for (bool bWhitespace : {false, true})
      for (bool bCase : {false, true})
        EXPECT_EQ(KeyRuns(pair.first, pair.second, bWhitespace, bCase),
                  TEST::EngineTextRuns(pair.first, pair.second, bWhitespace, bCase))
          << "'" << pair.first << "' against '" << pair.second << "', white space " << bWhitespace << ", case "
          << bCase;
}

TEST(LineKeysTest, ByteOrderMarkAndEncodings)
{
  // A UTF-8 byte-order mark is no text: the first lines match.
  const VCM::CLineKeys marked("\xEF\xBB\xBF"
                              "a\nb\n",
                              false, false, false);
  const VCM::CLineKeys plain("a\nb\n", false, false, false);
  ASSERT_EQ(marked.GetCount(), 2);
  EXPECT_EQ(marked.GetKey(0), plain.GetKey(0));
  // Latin-1 has no mark; its bytes are its text.
  const VCM::CLineKeys latin("\xEF\xBB\xBF"
                             "a\n",
                             true, false, false);
  EXPECT_EQ(latin.GetKey(0), std::string_view("\xEF\xBB\xBF"
                                              "a"));
  // Folding touches a to z only, in either encoding.
  const VCM::CLineKeys folded("ab\xE9\n", true, false, true);
  EXPECT_EQ(folded.GetKey(0), std::string_view("AB\xE9"));
  // White space dropped, the other characters keep their bytes.
  const VCM::CLineKeys spaced(" \xC3\xA9 t\t\n", false, true, false);
  EXPECT_EQ(spaced.GetKey(0), std::string_view("\xC3\xA9t"));
}

} // namespace
} // namespace KOLVEX
