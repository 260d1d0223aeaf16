// The find history in the options file: newest first, at most twenty, an
// empty text neither stored nor allowed to hide the texts behind it, and
// fewer texts stored later leave no old key behind.

#include "TempHome.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// Empty strings pass through unchanged, so it is SetFindHistory, not this helper, that has to drop
// them.
VCM::CArray<VCM::CString> Texts(const std::vector<std::string>& aTexts)
{
  VCM::CArray<VCM::CString> arrTexts;
  for (const std::string& strText : aTexts)
    arrTexts.Add(VCM::CString(wxString::FromUTF8(strText)));
  return arrTexts;
}

// Builds a new COptionsConfig for the read, so the result cannot come from a member of the object
// that wrote the history.
std::vector<std::string> Stored()
{
  VCM::CArray<VCM::CString> arrStored;
  VRO::COptionsConfig().GetFindHistory(arrStored);
  std::vector<std::string> aTexts;
  for (int i = 0; i < arrStored.GetCount(); ++i)
    aTexts.push_back(arrStored[i].utf8_string());
  return aTexts;
}

// aWritten is what goes into SetFindHistory and aRead what a later read must give; they differ
// where texts are dropped.
struct TCase
{
  const char* pszName;
  std::vector<std::string> aWritten;
  std::vector<std::string> aRead;
};

} // namespace

TEST(OptionsFindHistory, StoresTheTextsInOrderWithoutEmptyOnesAndAtMostTwenty)
{
  // Runs from "text 0" to "text 20", one more than the limit. The expected list is the first
  // twenty, so "text 20", the last and thus the oldest, is the one lost.
  std::vector<std::string> aTwentyOne;
  for (int i = 0; i < 21; ++i)
    aTwentyOne.push_back("text " + std::to_string(i));
  const std::vector<TCase> aCases = {
    {"nothing", {}, {}},
    {"three", {"Abc", "abc", "x y"}, {"Abc", "abc", "x y"}},
    {"an empty text keeps the ones behind it", {"one", "", "two", ""}, {"one", "two"}},
    {"twenty-one", aTwentyOne, std::vector<std::string>(aTwentyOne.begin(), aTwentyOne.begin() + 20)},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // A home per case: with a shared one the previous case's texts would fail the emptiness check
    // below.
    TEST::CTempHome tHome;
    EXPECT_TRUE(Stored().empty());
    VRO::COptionsConfig().SetFindHistory(Texts(tCase.aWritten));
    EXPECT_EQ(Stored(), tCase.aRead);
  }
}

TEST(OptionsFindHistory, AShorterHistoryLeavesNoOldEntryBehind)
{
  TEST::CTempHome tHome;
  VRO::COptionsConfig().SetFindHistory(Texts({"a", "b", "c", "d"}));
  VRO::COptionsConfig().SetFindHistory(Texts({"e"}));
  EXPECT_EQ(Stored(), std::vector<std::string>({"e"}));
  // A key beyond a missing one is never read either.
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  // Stored() may stop at the first gap and so cannot tell a removed key from an unread one. The
  // file itself is asked: after four texts and then one, Text2 must be gone.
  EXPECT_FALSE(pFile->HasEntry(L"/Find/Text2"));
}

TEST(OptionsFindHistory, TheTwoFindFlagsAreOffUntilSetAndKeptApart)
{
  TEST::CTempHome tHome;
  EXPECT_FALSE(VRO::COptionsConfig().HideOnFind());
  EXPECT_FALSE(VRO::COptionsConfig().FindSelected());
  VRO::COptionsConfig().SetHideOnFind(true);
  EXPECT_TRUE(VRO::COptionsConfig().HideOnFind());
  EXPECT_FALSE(VRO::COptionsConfig().FindSelected());
  VRO::COptionsConfig().SetFindSelected(true);
  // Clears one flag while the other is on, the reverse of the step above, so two flags sharing a
  // key would show up here.
  VRO::COptionsConfig().SetHideOnFind(false);
  EXPECT_FALSE(VRO::COptionsConfig().HideOnFind());
  EXPECT_TRUE(VRO::COptionsConfig().FindSelected());
}
