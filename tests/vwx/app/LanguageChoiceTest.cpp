// The language the client starts in, from the system language's
// information.

#include "VWXApplication.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace KOLVEX {
namespace {

struct TLanguageCase
{
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and may hold only letters and digits.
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
  // Stops the case if wxWidgets does not know the language. Otherwise the null pointer would pass
  // for "no information", and a row could succeed for the wrong reason.
  ASSERT_TRUE(tCase.nSystemLanguage == wxLANGUAGE_UNKNOWN || pInfo != nullptr);
  EXPECT_EQ(VWX::CApplication::ChooseLanguage(pInfo), tCase.nExpected);
}

// Arabic and Hebrew are written right to left and give English. The others, and a missing
// information record, give wxLANGUAGE_DEFAULT and not the language itself.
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
  // Works on a copy, since GetLanguageInfo points at the toolkit's own record. The copy is still
  // Arabic in everything but its direction, so the result shows that the choice rests on the
  // direction and not on the language.
  wxLanguageInfo tInfo = *wxLocale::GetLanguageInfo(wxLANGUAGE_ARABIC);
  tInfo.LayoutDirection = wxLayout_Default;
  EXPECT_EQ(VWX::CApplication::ChooseLanguage(&tInfo), wxLANGUAGE_DEFAULT);
}

// Which locales the machine has, for the installed-language choice.
std::set<int> s_setInstalled;

// Answers from the set above in place of the machine's locales. It is passed as a plain function,
// which cannot carry state of its own, hence the variable at namespace scope.
bool IsInstalled(int nLanguage)
{
  return s_setInstalled.count(nLanguage) != 0;
}

struct TInstalledCase
{
  const char* pszName;
  int nSystemLanguage;  // wxLANGUAGE_UNKNOWN: no information
  // wxLANGUAGE_DEFAULT in this set means that the user's own locale is installed, whichever
  // language that is.
  std::set<int> setInstalled;
  int nExpected;  // wxLANGUAGE_UNKNOWN: the C.UTF-8 fallback
};

class InstalledLanguageTest : public ::testing::TestWithParam<TInstalledCase>
{
};

TEST_P(InstalledLanguageTest, TheChoiceFallsBackToEnglishThenToNone)
{
  const TInstalledCase& tCase = GetParam();
  // Replaces the whole set for each case, so no locale carries over from the one before.
  s_setInstalled = tCase.setInstalled;
  const wxLanguageInfo* pInfo =
    tCase.nSystemLanguage == wxLANGUAGE_UNKNOWN ? nullptr : wxLocale::GetLanguageInfo(tCase.nSystemLanguage);
  EXPECT_EQ(VWX::CApplication::ChooseInstalledLanguage(pInfo, &IsInstalled), tCase.nExpected);
}

// The order of preference shows in the rows. German takes its own locale, then English, then US
// English, and otherwise wxLANGUAGE_UNKNOWN. Hebrew takes English although the default is
// installed too, and without system information the default is used if it is there.
INSTANTIATE_TEST_SUITE_P(
  Cases, InstalledLanguageTest,
  ::testing::Values(
    TInstalledCase{"OwnLocaleInstalled", wxLANGUAGE_GERMAN, {wxLANGUAGE_DEFAULT}, wxLANGUAGE_DEFAULT},
    TInstalledCase{"OwnMissingEnglishThere", wxLANGUAGE_GERMAN, {wxLANGUAGE_ENGLISH}, wxLANGUAGE_ENGLISH},
    TInstalledCase{"OwnMissingOnlyUSEnglish", wxLANGUAGE_GERMAN, {wxLANGUAGE_ENGLISH_US}, wxLANGUAGE_ENGLISH_US},
    TInstalledCase{"NothingInstalled", wxLANGUAGE_GERMAN, {}, wxLANGUAGE_UNKNOWN},
    TInstalledCase{"RightToLeftWithEnglish", wxLANGUAGE_HEBREW, {wxLANGUAGE_DEFAULT, wxLANGUAGE_ENGLISH},
                   wxLANGUAGE_ENGLISH},
    // The user's own locale does not serve a language the client shows
    // only left to right.
    TInstalledCase{"RightToLeftWithoutEnglish", wxLANGUAGE_ARABIC, {wxLANGUAGE_DEFAULT}, wxLANGUAGE_UNKNOWN},
    TInstalledCase{"NoInformationEnvironmentLocale", wxLANGUAGE_UNKNOWN, {wxLANGUAGE_DEFAULT}, wxLANGUAGE_DEFAULT},
    TInstalledCase{"NoInformationNothingInstalled", wxLANGUAGE_UNKNOWN, {}, wxLANGUAGE_UNKNOWN}),
  [](const ::testing::TestParamInfo<TInstalledCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
