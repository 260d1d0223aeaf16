// The language the client starts in, from the system language's
// information.

#include "VWXApplication.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

struct TLanguageCase
{
  const char* pszName;
  int nSystemLanguage;  // wxLANGUAGE_UNKNOWN: no information
  int nExpected;
};

class LanguageChoiceTest : public ::testing::TestWithParam<TLanguageCase>
{
};

TEST_P(LanguageChoiceTest, RightToLeftStartsInEnglishElseTheSystemDefault)
{
  const TLanguageCase& tCase = GetParam();
  const wxLanguageInfo* pInfo =
    tCase.nSystemLanguage == wxLANGUAGE_UNKNOWN ? nullptr : wxLocale::GetLanguageInfo(tCase.nSystemLanguage);
  ASSERT_TRUE(tCase.nSystemLanguage == wxLANGUAGE_UNKNOWN || pInfo != nullptr);
  EXPECT_EQ(VWX::CApplication::ChooseLanguage(pInfo), tCase.nExpected);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, LanguageChoiceTest,
  ::testing::Values(TLanguageCase{"Arabic", wxLANGUAGE_ARABIC, wxLANGUAGE_ENGLISH},
                    TLanguageCase{"Hebrew", wxLANGUAGE_HEBREW, wxLANGUAGE_ENGLISH},
                    TLanguageCase{"German", wxLANGUAGE_GERMAN, wxLANGUAGE_DEFAULT},
                    TLanguageCase{"EnglishUK", wxLANGUAGE_ENGLISH_UK, wxLANGUAGE_DEFAULT},
                    TLanguageCase{"NoInformation", wxLANGUAGE_UNKNOWN, wxLANGUAGE_DEFAULT}),
  [](const ::testing::TestParamInfo<TLanguageCase>& tInfo) { return std::string(tInfo.param.pszName); });

// A language whose direction the toolkit does not know is not right to left.
TEST(LanguageChoiceDirectionTest, UndeclaredDirectionIsTheSystemDefault)
{
  wxLanguageInfo tInfo = *wxLocale::GetLanguageInfo(wxLANGUAGE_ARABIC);
  tInfo.LayoutDirection = wxLayout_Default;
  EXPECT_EQ(VWX::CApplication::ChooseLanguage(&tInfo), wxLANGUAGE_DEFAULT);
}

} // namespace
} // namespace KOLVEX
