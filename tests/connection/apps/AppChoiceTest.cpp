// Choosing the diff, merge or editor application: the kind's message when
// there is nothing to choose, the default mode, and the list offered to
// the client side's chooser in the settings' order with the pick taken.

#include "LaunchFixture.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Checks the application choice without opening a window. The fake client side answers the chooser
// with an index scripted beforehand and keeps the caption, prompt and entries it was offered. A
// test sets up applications, scripts the pick, calls Choose and compares both the returned record
// and the recorded offers. Each row of this type holds one kind with its texts, and the
// instantiation at the end runs the whole suite for each row.
struct TKindCase
{
  const char* pszName;
  VRO::CMIMEAppConfig::TAppKind nKind;
  const wchar_t* pszCaption;
  const wchar_t* pszPrompt;
  const wchar_t* pszMissing;
};

class AppChoiceTest : public CLaunchFixture, public ::testing::WithParamInterface<TKindCase>
{
protected:
  // Hides which of the three getters is called, so the tests read the same for each kind.
  // APP_EDITOR goes through the default branch.
  bool Choose(bool bUseDefault, VRO::TMIMEApp& app, const wchar_t* pszType = L"text/plain")
  {
    switch (GetParam().nKind)
    {
    case VRO::CMIMEAppConfig::APP_DIFF:
      return m_tProxy.GetDiffApp(pszType, L"/w/file.txt", bUseDefault, app);
    case VRO::CMIMEAppConfig::APP_MERGE:
      return m_tProxy.GetMergeApp(pszType, L"/w/file.txt", bUseDefault, app);
    default:
      return m_tProxy.GetEditorApp(pszType, L"/w/file.txt", bUseDefault, app);
    }
  }

  // Only the name is changed, so two records from here are equal exactly when their names are, and
  // a comparison shows which one was picked.
  VRO::TMIMEApp Named(const wchar_t* pszName)
  {
    VRO::TMIMEApp app = RecorderApp(L"%1");
    app.strName = pszName;
    return app;
  }
};

TEST_P(AppChoiceTest, WithoutAKeyOrAnApplicationTheKindsMessageAndFalse)
{
  VRO::TMIMEApp app;
  // This type has no filter at all, while the next call finds a filter without an application;
  // both have to end in the same message.
  EXPECT_FALSE(Choose(false, app, L"image/x-none"));
  // A key without applications of the kind says the same.
  VRO::CMIMEAppConfig().AddMIMEFilter(TextFilter());
  EXPECT_FALSE(Choose(false, app));
  const std::vector<TEST::CFakeClientSide::TMessageBox> aBoxes = m_tApp.GetMessageBoxes();
  // One box for each of the two calls, so neither fails silently.
  ASSERT_EQ(aBoxes.size(), 2u);
  for (const TEST::CFakeClientSide::TMessageBox& box : aBoxes)
  {
    EXPECT_EQ(box.strMessage, GetParam().pszMissing);
    EXPECT_EQ(box.nStyle, wxOK | wxICON_WARNING);
    EXPECT_TRUE(box.strCaption.empty());
    EXPECT_TRUE(box.strConfigName.empty());
  }
}

TEST_P(AppChoiceTest, OneApplicationIsStillOfferedAndItsPickTakesIt)
{
  Configure(GetParam().nKind, TextFilter(), Named(L"Only"), false);
  // Set before the call, because the chooser is answered while Choose is still running.
  m_tApp.ScriptChoice(0);
  VRO::TMIMEApp app;
  ASSERT_TRUE(Choose(false, app));
  const std::vector<CFakeClientSide::TChoice> aChoices = m_tApp.GetChoices();
  // A single application is not taken without asking: the chooser is called even though there is
  // just one entry.
  ASSERT_EQ(aChoices.size(), 1u);
  EXPECT_EQ(aChoices[0].strCaption, GetParam().pszCaption);
  EXPECT_EQ(aChoices[0].strPrompt, GetParam().pszPrompt);
  EXPECT_EQ(aChoices[0].aEntries, (std::vector<VCM::CString>{L"Only"}));
  EXPECT_EQ(app, Named(L"Only"));
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

// Cancel, and a pick the list does not hold, leave the record as it was.
TEST_P(AppChoiceTest, EntriesInSettingsOrderThePickAnswersAndCancelIsFalse)
{
  // Added against the alphabet, so that a sorted list would be noticed. Pick 1 is then Alpha.
  Configure(GetParam().nKind, TextFilter(), Named(L"Zulu"), false);
  Configure(GetParam().nKind, TextFilter(), Named(L"Alpha"), false);
  m_tApp.ScriptChoice(1);
  VRO::TMIMEApp app;
  ASSERT_TRUE(Choose(false, app));
  EXPECT_EQ(app, Named(L"Alpha"));
  // With two entries the valid picks are 0 and 1, so -1 stands for cancel and 2 is the first index
  // past the end.
  for (const int nPick : {-1, 2})
  {
    m_tApp.ScriptChoice(nPick);
    // A new record in each round, filled so that any write to it would be seen.
    VRO::TMIMEApp untouched = Named(L"untouched");
    EXPECT_FALSE(Choose(false, untouched)) << nPick;
    EXPECT_EQ(untouched, Named(L"untouched")) << nPick;
  }
  const std::vector<CFakeClientSide::TChoice> aChoices = m_tApp.GetChoices();
  // One accepted pick and two refused ones. The chooser was asked each time and, as the loop
  // checks, with the same list in the same order.
  ASSERT_EQ(aChoices.size(), 3u);
  for (const CFakeClientSide::TChoice& choice : aChoices)
    EXPECT_EQ(choice.aEntries, (std::vector<VCM::CString>{L"Zulu", L"Alpha"}));
}

TEST_P(AppChoiceTest, DefaultModeAnswersTheDefaultOrAnEmptyRecord)
{
  Configure(GetParam().nKind, TextFilter(), Named(L"Other"), false);
  // Filled on purpose: without a default the call still answers true, but has to replace this
  // content with an empty record.
  VRO::TMIMEApp app = Named(L"stale");
  EXPECT_TRUE(Choose(true, app));
  EXPECT_EQ(app, VRO::TMIMEApp());
  // Added second but marked as default, so its place in the list cannot be what selects it.
  Configure(GetParam().nKind, TextFilter(), Named(L"Chosen"), true);
  EXPECT_TRUE(Choose(true, app));
  EXPECT_EQ(app, Named(L"Chosen"));
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
  // Default mode never asks, neither when a default is set nor when it is missing.
  EXPECT_TRUE(m_tApp.GetChoices().empty());
}

// The texts are compared in full, and the editor's wording differs from the other two by more than
// the name of the kind. The last argument turns pszName into the name of the run, so the names
// have to be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(
  Kinds, AppChoiceTest,
  ::testing::Values(TKindCase{"diff", VRO::CMIMEAppConfig::APP_DIFF, L"Diff Application Selection Dialog",
                              L"Please select the diff application you would like to use.",
                              L"You must specify a file type in 'Options' to use external diff applications"},
                    TKindCase{"merge", VRO::CMIMEAppConfig::APP_MERGE, L"Merge Application Selection Dialog",
                              L"Please select the merge application you would like to use.",
                              L"You must specify a file type in 'Options' to use external merge applications"},
                    TKindCase{"editor", VRO::CMIMEAppConfig::APP_EDITOR, L"Editor Selection Dialog",
                              L"Please select the editor you would like to use to edit the file.",
                              L"You must specify a file type in 'Options' to use external editors"}),
  [](const ::testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
