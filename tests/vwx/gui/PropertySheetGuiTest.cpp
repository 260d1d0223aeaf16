// The property sheet base on the test display: its button row, the OK
// protocol over the pages, "New on OK" and what it stores, the selection
// hooks, help, how pages are laid out, and sheets whose page resource is
// missing.

#include "PageFixture.h"
#include "VWXPropertySheetBase.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace KOLVEX {
namespace {

using TEST::CallsOf;
using TEST::CModalDriver;
using TEST::CountOf;
using TEST::CRecSheetPage;
using TEST::TCalls;
using VWX::CPropertySheetBase;

const wchar_t SHEET_HELP[] = L"kolvex-user-guide:ch05.html";

class PropertySheetTest : public TEST::CPageFixture
{
};

// A sheet recording its own hooks into the pages' call list.
class CKitSheet : public CPropertySheetBase
{
public:
  CKitSheet(TCalls* pCalls, const wchar_t* pszConfig = L"KitSheet", bool bNavButtons = false, bool bNewOnOk = false)
    : CPropertySheetBase(nullptr, L"Kit sheet", SHEET_HELP, pszConfig, VWX::IMG_APPLICATION,
                         VWX::CDlgConfig::eSizeSmall),
      m_pCalls(pCalls)
  {
    m_bNavButtons = bNavButtons;
    m_bNewOnOk = bNewOnOk;
  }

  bool OnOk() override
  {
    m_pCalls->push_back("Sheet.OnOk");
    return m_bAccept && CPropertySheetBase::OnOk();
  }
  bool CanNavBackward() override
  {
    m_pCalls->push_back("Sheet.CanNavBackward");
    return false;
  }
  bool CanNavForward() override
  {
    m_pCalls->push_back("Sheet.CanNavForward");
    return true;
  }
  void OnNavBackward() override { m_pCalls->push_back("Sheet.OnNavBackward"); }
  void OnNavForward() override { m_pCalls->push_back("Sheet.OnNavForward"); }

  CRecSheetPage* Add(const std::string& strName)
  {
    CRecSheetPage* pPage = new CRecSheetPage(this, strName, m_pCalls);
    AddPage(pPage, wxString::FromUTF8(strName), false);
    return pPage;
  }

  bool m_bAccept = true;

private:
  TCalls* m_pCalls;
};

// The base with a plain notebook as its book control, as a derived sheet
// makes one.
class CKitBookSheet : public CKitSheet
{
public:
  using CKitSheet::CKitSheet;
  void CreateNotebook() override
  {
    if (m_pBookCtrl == nullptr)
      m_pBookCtrl = new wxNotebook(this, wxID_ANY);
  }
};

TCalls OkCalls(const TCalls& aCalls)
{
  TCalls aOk;
  for (const std::string& strCall : aCalls)
    if (strCall.find("Ok") != std::string::npos || strCall.find("TransferDataFromWindow") != std::string::npos)
      aOk.push_back(strCall);
  return aOk;
}

// The labels of the button row, a stretch spacer as "|".
std::vector<std::string> RowLabels(wxDialog& tDialog)
{
  std::vector<std::string> aLabels;
  wxSizer* pRow = tDialog.FindWindow(wxID_OK)->GetContainingSizer();
  for (wxSizerItem* pItem : pRow->GetChildren())
  {
    if (pItem->IsSpacer())
      aLabels.push_back(pItem->GetProportion() == 1 ? "|" : "spacer");
    else if (pItem->IsWindow())
      aLabels.push_back(pItem->GetWindow()->GetLabel().utf8_string());
  }
  return aLabels;
}

TEST_F(PropertySheetTest, ButtonRowReadsLeftToRightAndIsBuiltOnce)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls, L"KitNavSheet", true, true);
  tSheet.Add("P1");
  std::vector<std::string> aLabels;
  wxWindow* pDefault = nullptr;
  bool bBackEnabled = true;
  bool bForwardEnabled = false;
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       aLabels = RowLabels(tDialog);
                       pDefault = tDialog.GetDefaultItem();
                       bBackEnabled = tDialog.FindWindow(wxID_BACKWARD)->IsEnabled();
                       bForwardEnabled = tDialog.FindWindow(wxID_FORWARD)->IsEnabled();
                     },
                     CModalDriver::PressId(wxID_FORWARD), CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  const std::vector<std::string> aExpected = {"<", ">", "New on OK", "|", "OK", "Cancel", "Help"};
  EXPECT_EQ(aLabels, aExpected);
  EXPECT_EQ(pDefault, tSheet.FindWindow(wxID_OK));
  EXPECT_FALSE(bBackEnabled);
  EXPECT_TRUE(bForwardEnabled);
  EXPECT_EQ(CountOf(aCalls, "Sheet.OnNavForward"), 1);
  EXPECT_TRUE(tSheet.FindWindow(wxID_BACKWARD)->HasFlag(wxBU_EXACTFIT));
  EXPECT_EQ(tSheet.FindWindow(CPropertySheetBase::ID_NEW_ON_OK)->GetLabel(), "New on OK");

  const size_t nChildren = tSheet.GetChildren().GetCount();
  m_pDriver->Script({CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  EXPECT_EQ(tSheet.GetChildren().GetCount(), nChildren) << "the second run builds nothing";
  EXPECT_EQ(CountOf(aCalls, "Sheet.CanNavForward"), 2) << "the buttons are set on every run";
}

TEST_F(PropertySheetTest, SheetWithoutNavigationButtonsHasNoneToEnable)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls);
  tSheet.Add("P1");
  std::vector<std::string> aLabels;
  m_pDriver->Script({[&](wxDialog& tDialog) { aLabels = RowLabels(tDialog); }, CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  const std::vector<std::string> aExpected = {"|", "OK", "Cancel", "Help"};
  EXPECT_EQ(aLabels, aExpected);
  tSheet.EnableNavButtons();
  EXPECT_EQ(CountOf(aCalls, "Sheet.CanNavBackward") + CountOf(aCalls, "Sheet.CanNavForward"), 0);
  EXPECT_EQ(tSheet.GetTitle(), "Kit sheet");
  EXPECT_TRUE(tSheet.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(tSheet.GetName(), "dialogBox");
}

TEST_F(PropertySheetTest, OkAsksEveryPageThenTheSheetThenCommitsEveryPage)
{
  TCalls aCalls;
  CKitBookSheet tSheet(&aCalls);
  tSheet.Add("P1");
  tSheet.Add("P2");
  tSheet.Add("P3");
  m_pDriver->Script({CModalDriver::PressId(wxID_OK)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
  const TCalls aExpected = {"P1.TransferDataFromWindow", "P1.OnOk", "P2.TransferDataFromWindow", "P2.OnOk",
                            "P3.TransferDataFromWindow", "P3.OnOk", "Sheet.OnOk",
                            "P1.DoOk", "P2.DoOk", "P3.DoOk"};
  EXPECT_EQ(OkCalls(aCalls), aExpected);
}

struct TRefusal
{
  const char* pszName;
  int nPage;          // the refusing page's list index, -1 for the sheet
  bool bByValidator;  // else by OnOk
  TCalls aAsked;
};

TEST_F(PropertySheetTest, RefusedOkSelectsTheRefusingPageAndKeepsTheSheetOpen)
{
  const TRefusal aCases[] = {
    {"second page's validator", 1, true,
     {"P1.TransferDataFromWindow", "P1.OnOk", "P2.TransferDataFromWindow"}},
    {"second page's OnOk", 1, false,
     {"P1.TransferDataFromWindow", "P1.OnOk", "P2.TransferDataFromWindow", "P2.OnOk"}},
    {"third page's OnOk", 2, false,
     {"P1.TransferDataFromWindow", "P1.OnOk", "P2.TransferDataFromWindow", "P2.OnOk", "P3.TransferDataFromWindow",
      "P3.OnOk"}},
    {"the sheet's OnOk", -1, false,
     {"P1.TransferDataFromWindow", "P1.OnOk", "P2.TransferDataFromWindow", "P2.OnOk", "P3.TransferDataFromWindow",
      "P3.OnOk", "Sheet.OnOk"}},
  };
  for (const TRefusal& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    TCalls aCalls;
    CKitBookSheet tSheet(&aCalls);
    CRecSheetPage* aPages[] = {tSheet.Add("P1"), tSheet.Add("P2"), tSheet.Add("P3")};
    if (tCase.nPage < 0)
      tSheet.m_bAccept = false;
    else if (tCase.bByValidator)
      aPages[tCase.nPage]->m_tAnswers.bTransferOut = false;
    else
      aPages[tCase.nPage]->m_tAnswers.bOk = false;
    bool bStillModal = false;
    int nSelection = -1;
    m_pDriver->Script({CModalDriver::PressId(wxID_OK),
                       [&](wxDialog& tDialog) {
                         bStillModal = tDialog.IsModal();
                         nSelection = tSheet.GetBookCtrl()->GetSelection();
                       },
                       CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_TRUE(bStillModal);
    EXPECT_EQ(nSelection, tCase.nPage < 0 ? 0 : tCase.nPage);
    EXPECT_EQ(OkCalls(aCalls), tCase.aAsked);
  }
}

TEST_F(PropertySheetTest, NewOnOkIsStoredAndOfferedToTheNextSheet)
{
  TCalls aCalls;
  {
    CKitSheet tSheet(&aCalls, L"KitNewSheet", false, true);
    tSheet.Add("P1");
    bool bStartsTicked = true;
    m_pDriver->Script({[&](wxDialog& tDialog) {
                         bStartsTicked =
                           dynamic_cast<wxCheckBox*>(tDialog.FindWindow(CPropertySheetBase::ID_NEW_ON_OK))->GetValue();
                       },
                       CModalDriver::Tick(CPropertySheetBase::ID_NEW_ON_OK), CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    EXPECT_FALSE(bStartsTicked);
    EXPECT_TRUE(tSheet.Reopen());
  }
  std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/KitNewSheet]")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "Reopen=1")) << strText;

  CKitSheet tNext(&aCalls, L"KitNewSheet", false, true);
  tNext.Add("P1");
  bool bNextTicked = false;
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       bNextTicked =
                         dynamic_cast<wxCheckBox*>(tDialog.FindWindow(CPropertySheetBase::ID_NEW_ON_OK))->GetValue();
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tNext.RunPropertySheet(), wxID_CANCEL);
  EXPECT_TRUE(bNextTicked);
  strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "Reopen=0")) << strText;
  EXPECT_FALSE(TEST::HasLine(strText, "Reopen=1")) << strText;
}

TEST_F(PropertySheetTest, CancelWithoutTheBoxStoresNoReopen)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls, L"KitPlainSheet");
  tSheet.Add("P1");
  m_pDriver->Script({CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/KitPlainSheet]")) << "the geometry is kept: " << strText;
  EXPECT_EQ(strText.find("Reopen"), std::string::npos) << strText;
  EXPECT_FALSE(tSheet.Reopen()) << "no box reads as unticked";
}

TEST_F(PropertySheetTest, FirstPageIsSelectedOncePerRunEvenWhenItSkips)
{
  for (bool bSkip : {false, true})
  {
    SCOPED_TRACE(bSkip ? "skipping" : "not skipping");
    TCalls aCalls;
    CKitSheet tSheet(&aCalls);
    CRecSheetPage* pPage = tSheet.Add("P1");
    if (bSkip)
      pPage->SkipInitialSelection();
    // What the page heard by the time the dialog is up: its layout, then
    // the two hooks, and no second filling of its controls.
    TCalls aAtStart;
    m_pDriver->Script({[&](wxDialog&) { aAtStart = CallsOf(aCalls, "P1"); }, CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    const TCalls aExpectedAtStart = {"OnCreateControls(sizer)", "TransferDataToWindow", "OnSelectPage",
                                     "OnInitialPageSelection"};
    EXPECT_EQ(aAtStart, aExpectedAtStart);
    EXPECT_EQ(CallsOf(aCalls, "P1"), aExpectedAtStart) << "nothing more in the run";
    TCalls aSecondStart;
    m_pDriver->Script({[&](wxDialog&) { aSecondStart = CallsOf(aCalls, "P1"); }, CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_EQ(CountOf(aSecondStart, "OnInitialPageSelection"), 2) << "once in each run, at its start";
    EXPECT_EQ(CountOf(CallsOf(aCalls, "P1"), "OnInitialPageSelection"), 2);
  }
}

TEST_F(PropertySheetTest, LaterPageGetsItsInitialSelectionOnceAndNotWhenItSkipped)
{
  TCalls aCalls;
  CKitBookSheet tSheet(&aCalls);
  tSheet.Add("P1");
  tSheet.Add("P2")->SkipInitialSelection();
  tSheet.Add("P3");
  m_pDriver->Script({[&](wxDialog&) {
                       for (int nPos : {2, 1, 0, 2, 1, 5})
                         tSheet.OnPageChanged(nPos);
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  tSheet.RunPropertySheet();
  EXPECT_EQ(CountOf(CallsOf(aCalls, "P1"), "OnInitialPageSelection"), 1);
  EXPECT_EQ(CountOf(CallsOf(aCalls, "P2"), "OnSelectPage"), 2);
  EXPECT_EQ(CountOf(CallsOf(aCalls, "P2"), "OnInitialPageSelection"), 0);
  EXPECT_EQ(CountOf(CallsOf(aCalls, "P3"), "OnSelectPage"), 2);
  EXPECT_EQ(CountOf(CallsOf(aCalls, "P3"), "OnInitialPageSelection"), 1);
}

TEST_F(PropertySheetTest, HelpLaunchesTheCurrentPagesLocationOrTheSheets)
{
  struct TCase
  {
    const wchar_t* pszPageHelp;
    int nSelected;
    std::string strExpected;
  };
  const TCase aCases[] = {{L"kolvex-admin-guide:ch14s03.html", 1, "kolvex-admin-guide:ch14s03.html"},
                          {L"", 1, "kolvex-user-guide:ch05.html"},
                          {L"kolvex-admin-guide:ch14s03.html", 0, "kolvex-user-guide:ch05.html"}};
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.strExpected);
    TCalls aCalls;
    CKitBookSheet tSheet(&aCalls);
    tSheet.Add("P1");
    tSheet.Add("P2")->m_tAnswers.strHelp = tCase.pszPageHelp;
    Frame().LaunchHelp(VCM::CString());
    m_pDriver->Script({[&](wxDialog&) { tSheet.GetBookCtrl()->SetSelection(tCase.nSelected); },
                       CModalDriver::PressId(wxID_HELP), CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_EQ(Frame().GetLastHelpLocation().ToUTF8String(), tCase.strExpected);
    EXPECT_EQ(CountOf(aCalls, tCase.nSelected == 1 ? "P2.GetHelpLocation" : "P1.GetHelpLocation"), 1);
  }
}

TEST_F(PropertySheetTest, OnePageSheetAsksItsPageForHelp)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls);
  tSheet.Add("P1")->m_tAnswers.strHelp = L"kolvex-user-guide:ch09.html";
  m_pDriver->Script({CModalDriver::PressId(wxID_HELP), CModalDriver::PressId(wxID_CANCEL)});
  tSheet.RunPropertySheet();
  EXPECT_EQ(Frame().GetLastHelpLocation().ToUTF8String(), "kolvex-user-guide:ch09.html");
}

TEST_F(PropertySheetTest, CodeBuiltPageIsLaidOutOnceInsideItsBorder)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls);
  CRecSheetPage* pPage = tSheet.Add("P1");
  EXPECT_TRUE(pPage->UseSizer());
  EXPECT_EQ(pPage->GetParent(), &tSheet);
  const TCalls aExpected = {"OnCreateControls(sizer)", "TransferDataToWindow"};
  EXPECT_EQ(CallsOf(aCalls, "P1"), aExpected);
  wxSizer* pOuter = pPage->GetSizer();
  ASSERT_NE(pOuter, nullptr);
  ASSERT_EQ(pOuter->GetItemCount(), 1u);
  wxSizerItem* pInner = pOuter->GetItem(size_t(0));
  EXPECT_EQ(pInner->GetSizer(), pPage->m_pSizerSeen);
  EXPECT_EQ(pInner->GetBorder(), 10);
  EXPECT_EQ(pInner->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
  EXPECT_EQ(pInner->GetProportion(), 1);
  pPage->DoLayout();
  EXPECT_EQ(CallsOf(aCalls, "P1"), aExpected) << "a second layout does nothing";
}

TEST_F(PropertySheetTest, ResourcePageIsFinishedAndFilledOnce)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls);
  CRecSheetPage* pPage = new CRecSheetPage(&tSheet, L"KitTestPg", "R", &aCalls);
  EXPECT_FALSE(pPage->UseSizer());
  EXPECT_NE(pPage->FindWindow(XRCID("txtName")), nullptr);
  tSheet.AddPage(pPage, "R", true);
  pPage->DoLayout();
  const TCalls aExpected = {"OnCreateControls()", "TransferDataToWindow"};
  EXPECT_EQ(CallsOf(aCalls, "R"), aExpected);
}

TEST_F(PropertySheetTest, PagesAreSelectedAndRemovedThroughTheBook)
{
  TCalls aCalls;
  CKitBookSheet tSheet(&aCalls);
  CRecSheetPage* pFirst = tSheet.Add("P1");
  CRecSheetPage* pSecond = tSheet.Add("P2");
  CRecSheetPage* pThird = tSheet.Add("P3");
  EXPECT_EQ(pSecond->GetParent(), tSheet.GetBookCtrl());
  EXPECT_TRUE(tSheet.SetSelectedPage(pThird));
  EXPECT_EQ(tSheet.GetBookCtrl()->GetSelection(), 2);
  EXPECT_FALSE(tSheet.SetSelectedPage(nullptr));
  EXPECT_EQ(tSheet.GetNotebookPg(3), nullptr);
  EXPECT_EQ(tSheet.GetNotebookPg(-1), nullptr);
  EXPECT_TRUE(tSheet.RemovePage(1));
  EXPECT_EQ(tSheet.GetPages().GetCount(), 2);
  EXPECT_EQ(tSheet.GetBookCtrl()->GetPageCount(), 2u);
  EXPECT_EQ(tSheet.GetNotebookPg(1), pThird);
  EXPECT_FALSE(tSheet.SetSelectedPage(pSecond)) << "no longer in the list";
  EXPECT_FALSE(tSheet.RemovePage(5));
  EXPECT_EQ(tSheet.GetNotebookPg(0), pFirst);
  pSecond->Destroy();
}

TEST_F(PropertySheetTest, SheetWithoutABookSelectsOnlyItsPage)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls);
  CRecSheetPage* pPage = tSheet.Add("P1");
  EXPECT_EQ(tSheet.GetBookCtrl(), nullptr);
  EXPECT_TRUE(tSheet.SetSelectedPage(pPage));
  EXPECT_FALSE(tSheet.SetSelectedPage(nullptr));
  CKitSheet tOther(&aCalls, L"KitOther");
  EXPECT_FALSE(tSheet.SetSelectedPage(tOther.Add("Q1")));
  EXPECT_EQ(tSheet.GetNotebookPg(0), pPage);
  EXPECT_EQ(tSheet.GetNotebookPg(1), nullptr);
}

TEST_F(PropertySheetTest, SheetWithAMissingPageResourceIsNeverShown)
{
  TCalls aCalls;
  CKitSheet tSheet(&aCalls, L"KitMissingSheet");
  CRecSheetPage* pPage = new CRecSheetPage(&tSheet, L"KitNoSuchPg", "M", &aCalls);
  EXPECT_TRUE(pPage->IsResourceMissing());
  tSheet.AddPage(pPage, "M", true);
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
  EXPECT_FALSE(tSheet.IsShown());
  EXPECT_EQ(Frame().HaveModalDialogs(), 0);
  EXPECT_FALSE(SettingsExist()) << "no geometry stored";
  EXPECT_FALSE(m_pLog->GetErrors().empty());
}

} // namespace
} // namespace KOLVEX
