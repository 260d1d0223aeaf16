// The stream selector's selection string, without a window: what each
// choice of stream, folder and changeset becomes, and that a compare side
// reading the string gets the same choice back.

#include "VWCHeaderInfo.h"
#include "VWCStreamSelectorMainPg.h"

#include <gtest/gtest.h>

namespace {

using KOLVEX::VCM::CString;
using KOLVEX::VWC::CStreamSelectorMainPg;
using KOLVEX::VWC::THeaderInfo;

struct TChoice
{
  const wchar_t* pszStream;
  const wchar_t* pszFolder;
  const wchar_t* pszChangeset; // empty: the latest state
  const wchar_t* pszSelection; // empty: no usable choice
};

const TChoice kChoices[] = {
  {L"/demo/compare_left", L"", L"", L"/demo/compare_left"},
  {L"/demo/compare_left", L"dir/sub", L"", L"/demo/compare_left`dir/sub"},
  {L"/demo/compare_left", L"", L"12", L"/demo/compare_left^12"},
  {L"/demo/compare_left", L"dir/sub", L"12", L"/demo/compare_left`dir/sub^12"},
  // The changeset text goes in as typed, with nothing trimmed or turned
  // into a number.
  {L"/demo/compare_left", L"", L"0012", L"/demo/compare_left^0012"},
  {L"/demo/compare_left", L"", L"Changeset 3", L"/demo/compare_left^Changeset 3"},
  // Names outside ASCII stay as they are.
  {L"/demo/gr\u00f6\u00dfe", L"\u00e9t\u00e9/x y", L"", L"/demo/gr\u00f6\u00dfe`\u00e9t\u00e9/x y"},
  // A grave accent inside a folder's name: the side splits at the first
  // one, so the rest is still the folder.
  {L"/demo/x", L"a`b", L"", L"/demo/x`a`b"},
  // Without a stream there is no string, whatever else is chosen.
  {L"", L"dir/sub", L"12", L""},
  {L"", L"", L"", L""},
};

TEST(StreamSelectionString, EachChoiceMakesItsStringAndTheSideReadsTheSameChoiceBack)
{
  for (const TChoice& c : kChoices)
  {
    SCOPED_TRACE(CString(c.pszSelection).ToUTF8String());
    const CString strSelection = CStreamSelectorMainPg::SelectionString(c.pszStream, c.pszFolder, c.pszChangeset);
    EXPECT_EQ(strSelection, CString(c.pszSelection));
    if (strSelection.IsEmpty())
      continue;
    const THeaderInfo info = THeaderInfo::Parse(strSelection);
    EXPECT_EQ(info.strStreamPath, CString(c.pszStream));
    EXPECT_EQ(info.strFolderPath, CString(c.pszFolder));
    EXPECT_EQ(info.strChangeset, CString(c.pszChangeset));
  }
}

} // namespace
