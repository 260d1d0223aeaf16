// Repository names the core accepts, and names shortened for narrow labels.

#include "VCMFieldName.h"
#include "VCMShortPath.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

TEST(FieldNameTest, RepositoryNamesFollowRuleSevenAndOtherSetsAcceptNothing)
{
  struct TRow
  {
    std::wstring strName;
    bool bValid;
  };
  // Length 64 is the longest accepted. Blanks may stand inside a name but not at its ends, letters
  // beyond ASCII pass, and control characters are refused.
  const TRow aRows[] = {
    {L"demo", true},
    {L"Demo Repository 2", true},
    {L"d\u00e9mo", true},
    {std::wstring(64, L'x'), true},
    {std::wstring(65, L'x'), false},
    {L"", false},
    {L" demo", false},
    {L"demo ", false},
    {L"\tdemo", false},
    {L"de\nmo", false},
    {L"de\x7fmo", false},
    {L"a/b", false},
    {L"a\\b", false},
    {L"a:b", false},
    {L"a*b", false},
    {L"a?b", false},
    {L"a\"b", false},
    {L"a<b", false},
    {L"a>b", false},
    {L"a|b", false},
  };
  for (const TRow& row : aRows)
    EXPECT_EQ(VCM::IsValidFieldName(VCM::CString(row.strName.c_str()), 7), row.bValid)
      << "'" << std::string(row.strName.begin(), row.strName.end()) << "'";
  // The same name passes under set 7, so the refusal comes from the set number alone.
  EXPECT_FALSE(VCM::IsValidFieldName(L"demo", 6));
}

TEST(ShortPathTest, KeepsTheFirstAndAsManyLastPartsAsFit)
{
  struct TRow
  {
    std::wstring strText;
    size_t nMax;
    std::wstring strShort;
  };
  // In the third row "home/.../client/src/module" takes 26 characters, and "projects/" would make
  // it 35, over the limit of 30. A leading slash counts as an empty first part. When the first
  // part does not fit beside the last, it is dropped: ".../" and 25 letters make 29. A last part
  // too long by itself keeps its end, and a limit of 3 leaves no room for the dots.
  const TRow aRows[] = {
    {L"short/name", 30, L"short/name"},
    {L"abcdefghijklmnopqrstuvwxyz0123", 30, L"abcdefghijklmnopqrstuvwxyz0123"},
    {L"home/ann/work/projects/client/src/module", 30, L"home/.../client/src/module"},
    {L"/home/ann/work/projects/client/src/module", 30, L"/.../client/src/module"},
    {L"first/" + std::wstring(40, L'z'), 30, L"..." + std::wstring(27, L'z')},
    {L"first/second/" + std::wstring(25, L'z'), 30, L".../" + std::wstring(25, L'z')},
    {std::wstring(40, L'q'), 30, L"..." + std::wstring(27, L'q')},
    {L"abcdef", 3, L"def"},
  };
  for (const TRow& row : aRows)
  {
    const VCM::CString strShort = VCM::GetShortPath(VCM::CString(row.strText.c_str()), row.nMax, L'/');
    EXPECT_EQ(strShort.ToStdWstring(), row.strShort) << std::string(row.strText.begin(), row.strText.end());
    EXPECT_LE(strShort.length(), row.nMax);
  }
}

} // namespace
} // namespace KOLVEX
