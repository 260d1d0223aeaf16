// A side's header: how it splits into stream, folder and changeset, when it
// makes the side dirty, and the title without a stream.

#include "VWCAppStreamData.h"

#include <gtest/gtest.h>

using KOLVEX::VCM::CString;
using KOLVEX::VWC::CAppStreamData;
using KOLVEX::VWC::CStreamData;
using KOLVEX::VWC::THeaderInfo;

namespace {

// One header and the three parts it must split into; an empty expected part means the separator
// for it is missing or nothing follows it.
struct THeaderCase
{
  const wchar_t* pszHeader;
  const wchar_t* pszStream;
  const wchar_t* pszFolder;
  const wchar_t* pszChangeset;
};

// In the second row the caret is cut first, so the stream is "a" and everything behind the caret,
// grave accent included, is the changeset "b`c". Cutting at the grave accent first would give
// folder "c" and changeset "b" instead. A second separator of the same kind stays as text, as in
// "1^2" and "a`b".
const THeaderCase kHeaders[] = {
  {L"/demo/compare_left`dir/sub^3", L"/demo/compare_left", L"dir/sub", L"3"},
  {L"a^b`c", L"a", L"", L"b`c"},
  {L"/demo/compare_left", L"/demo/compare_left", L"", L""},
  {L"/demo/x`a`b", L"/demo/x", L"a`b", L""},
  {L"/demo/x^1^2", L"/demo/x", L"", L"1^2"},
  {L"`dir^", L"", L"dir", L""},
  {L"", L"", L"", L""},
};

} // namespace

TEST(SideHeader, SplitsAtTheFirstCaretThenAtTheFirstGraveAccent)
{
  for (const THeaderCase& c : kHeaders)
  {
    CStreamData side(nullptr);
    side.SetHeaderString(c.pszHeader);
    const THeaderInfo& info = side.GetHeaderInfo();
    EXPECT_EQ(info.strHeader, CString(c.pszHeader));
    EXPECT_EQ(info.strStreamPath, CString(c.pszStream)) << c.pszHeader;
    EXPECT_EQ(info.strFolderPath, CString(c.pszFolder)) << c.pszHeader;
    EXPECT_EQ(info.strChangeset, CString(c.pszChangeset)) << c.pszHeader;
    EXPECT_EQ(side.GetHeaderString(), CString(c.pszHeader));
  }
}

TEST(SideHeader, AnEmptyHeaderCannotRefreshAndIsTitledNoStreamSelected)
{
  CAppStreamData side(nullptr);
  EXPECT_FALSE(side.CanRefresh());
  EXPECT_FALSE(side.CanBrowse());
  EXPECT_FALSE(side.OnBrowse(nullptr));
  EXPECT_EQ(side.GetTitle(), CString(L"No Stream Selected"));
  side.SetHeaderString(L"/demo/compare_left");
  EXPECT_TRUE(side.CanRefresh());
  EXPECT_EQ(side.GetTitle(), CString(L"/demo/compare_left"));
  // The title leaves the folder out but keeps the changeset, so "src" vanishes and "^13" stays.
  side.SetHeaderString(L"/demo/compare_left`src^13");
  EXPECT_EQ(side.GetTitle(), CString(L"/demo/compare_left^13"));
}

TEST(SideHeader, WithoutAViewARefreshFailsAndTheSideStaysDirty)
{
  CStreamData side(nullptr);
  side.SetHeaderString(L"/demo/compare_left");
  EXPECT_TRUE(side.IsDirty());
  // The side was built with a null view, so there is nothing to load. It has to stay dirty after
  // the failure, or a later refresh could take the empty data for current.
  EXPECT_FALSE(side.OnRefresh());
  EXPECT_TRUE(side.IsDirty());
  EXPECT_EQ(side.GetData().GetSize(), 0);
  KOLVEX::VCM::CFilePath path;
  CString strFile, strTitle;
  KOLVEX::VDB::TMIMERecord mime;
  EXPECT_FALSE(side.GetFileInfo(0, path, strFile, mime, strTitle)) << "a plain side hands out no file";
}
