// The notebook and tree-book sheets on the test display: the fixed page
// above the notebook, the tree book's categories and what each position
// shows, the hooks, help and the OK protocol reaching the page shown, and a
// sheet that gives up its tree book.

#include "PageFixture.h"
#include "VWXAdvancedPropertySheet.h"
#include "VWXNotebookBase.h"
#include "VWXTreeBookPropertySheet.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/treebook.h>

namespace KOLVEX {
namespace {

using TEST::CallsOf;
using TEST::CModalDriver;
using TEST::CountOf;
using TEST::CRecSheetPage;
using TEST::TCalls;

const wchar_t SHEET_HELP[] = L"kolvex-user-guide:ch05.html";

class AdvancedSheetTest : public TEST::CPageFixture
{
};

// The light theme: the client's own notebook under the fixed page.
class ThemedAdvancedSheetTest : public TEST::CPageFixture
{
protected:
  ThemedAdvancedSheetTest() : TEST::CPageFixture(1) {}
};

class TreeBookSheetTest : public TEST::CPageFixture
{
};

class CKitAdvancedSheet : public VWX::CAdvancedPropertySheet
{
public:
  explicit CKitAdvancedSheet(TCalls* pCalls)
    : VWX::CAdvancedPropertySheet(nullptr, L"Kit advanced", SHEET_HELP, L"KitAdvanced", VWX::IMG_APPLICATION,
                                  VWX::CDlgConfig::eSizeSmall),
      m_pCalls(pCalls)
  {
  }
  CRecSheetPage* Add(const std::string& strName, const wxString& strTab)
  {
    CRecSheetPage* pPage = new CRecSheetPage(this, strName, m_pCalls);
    AddPage(pPage, strTab, false);
    return pPage;
  }

private:
  TCalls* m_pCalls;
};

class CKitTreeSheet : public VWX::CTreeBookPropertySheet
{
public:
  CKitTreeSheet(TCalls* pCalls, bool bUseTreeBook = true)
    : VWX::CTreeBookPropertySheet(nullptr, L"Kit tree", SHEET_HELP, L"KitTree", VWX::IMG_APPLICATION,
                                  VWX::CDlgConfig::eSizeSmall),
      m_pCalls(pCalls)
  {
    m_bUseTreeBook = bUseTreeBook;
  }
  bool OnOk() override
  {
    m_pCalls->push_back("Sheet.OnOk");
    return VWX::CTreeBookPropertySheet::OnOk();
  }
  CRecSheetPage* Add(const std::string& strName)
  {
    CRecSheetPage* pPage = new CRecSheetPage(this, strName, m_pCalls);
    m_bLastResult = AddPage(pPage, wxString::FromUTF8(strName), false);
    return pPage;
  }
  CRecSheetPage* AddSub(const std::string& strName)
  {
    CRecSheetPage* pPage = new CRecSheetPage(this, strName, m_pCalls);
    m_bLastResult = AddSubPage(pPage, wxString::FromUTF8(strName), false);
    return pPage;
  }

  bool m_bLastResult = false;

private:
  TCalls* m_pCalls;
};

// The fixed page A, then B and C on the notebook's tabs.
struct TAbc
{
  explicit TAbc(TCalls* pCalls) : tSheet(pCalls)
  {
    pA = tSheet.Add("A", "Alpha");
    pB = tSheet.Add("B", "Bravo");
    pC = tSheet.Add("C", "Charlie");
  }
  CKitAdvancedSheet tSheet;
  CRecSheetPage* pA;
  CRecSheetPage* pB;
  CRecSheetPage* pC;
};

// The advanced sheet's layout and start, whatever notebook the theme makes.
void CheckAdvancedSheet(TEST::CModalDriver& tDriver, bool bThemedNotebook)
{
  TCalls aCalls;
  TAbc tAbc(&aCalls);
  CKitAdvancedSheet& tSheet = tAbc.tSheet;
  CRecSheetPage* pA = tAbc.pA;
  CRecSheetPage* pB = tAbc.pB;
  CRecSheetPage* pC = tAbc.pC;
  wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
  ASSERT_NE(pBook, nullptr);
  EXPECT_EQ(dynamic_cast<VWX::CNotebookBase*>(pBook) != nullptr, bThemedNotebook);
  EXPECT_EQ(pA->GetParent(), &tSheet);
  EXPECT_EQ(pB->GetParent(), pBook);
  ASSERT_EQ(pBook->GetPageCount(), 2u);
  EXPECT_EQ(pBook->GetPage(0), pB);
  EXPECT_EQ(pBook->GetPage(1), pC);
  for (size_t i = 0; i < pBook->GetPageCount(); ++i)
    EXPECT_NE(pBook->GetPageText(i), "Alpha");
  EXPECT_EQ(tSheet.GetNotebookPg(0), pB);
  EXPECT_EQ(tSheet.GetNotebookPg(1), pC);
  EXPECT_EQ(tSheet.GetNotebookPg(2), nullptr);
  EXPECT_EQ(tSheet.GetNotebookPg(-1), nullptr);

  tDriver.Script({[&](wxDialog&) { pBook->SetSelection(1); }, CModalDriver::PressId(wxID_CANCEL)});
  tSheet.RunPropertySheet();
  wxSizer* pDisplay = pA->GetContainingSizer();
  ASSERT_NE(pDisplay, nullptr);
  ASSERT_EQ(pDisplay->GetItemCount(), 2u);
  EXPECT_EQ(pDisplay->GetItem(size_t(0))->GetProportion(), 0);
  EXPECT_EQ(pDisplay->GetItem(1)->GetWindow(), pBook);
  EXPECT_EQ(pDisplay->GetItem(1)->GetProportion(), 1);
  EXPECT_EQ(pDisplay->GetItem(1)->GetBorder(), 6);
  const TCalls aSelections = {"OnSelectPage", "OnInitialPageSelection"};
  EXPECT_EQ(CallsOf(aCalls, "A"), (TCalls{"OnCreateControls(sizer)", "TransferDataToWindow"}))
    << "the fixed page gets no selection hook";
  TCalls aOfB = CallsOf(aCalls, "B");
  EXPECT_EQ(TCalls(aOfB.begin() + 2, aOfB.end()), aSelections);
  TCalls aOfC = CallsOf(aCalls, "C");
  EXPECT_EQ(TCalls(aOfC.begin() + 2, aOfC.end()), aSelections) << "the tab change reached C";
}

TEST_F(AdvancedSheetTest, FixedPageSitsAboveTheNotebookOfTheOthers)
{
  CheckAdvancedSheet(*m_pDriver, false);
}

TEST_F(ThemedAdvancedSheetTest, FixedPageSitsAboveTheClientsNotebook)
{
  if (Frame().GetGUITheme() != 1)
    GTEST_SKIP() << "the frame of this process was made for another theme";
  CheckAdvancedSheet(*m_pDriver, true);
}

TEST_F(AdvancedSheetTest, SinglePageShowsAboveAnEmptyNotebook)
{
  TCalls aCalls;
  CKitAdvancedSheet tSheet(&aCalls);
  CRecSheetPage* pA = tSheet.Add("A", "Alpha");
  ASSERT_NE(tSheet.GetBookCtrl(), nullptr);
  EXPECT_EQ(tSheet.GetBookCtrl()->GetPageCount(), 0u);
  m_pDriver->Script({CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  ASSERT_NE(pA->GetContainingSizer(), nullptr);
  EXPECT_EQ(pA->GetContainingSizer()->GetItem(1)->GetWindow(), tSheet.GetBookCtrl());
  EXPECT_EQ(CountOf(aCalls, "A.OnSelectPage"), 0);
}

TEST_F(AdvancedSheetTest, RefusalOnTheFixedPageSelectsTheFirstTab)
{
  for (int nRefusing : {0, 2})
  {
    SCOPED_TRACE("list index " + std::to_string(nRefusing));
    TCalls aCalls;
    TAbc tAbc(&aCalls);
    CKitAdvancedSheet& tSheet = tAbc.tSheet;
    CRecSheetPage* aPages[] = {tAbc.pA, tAbc.pB, tAbc.pC};
    aPages[nRefusing]->m_tAnswers.bOk = false;
    int nSelection = -1;
    m_pDriver->Script({[&](wxDialog&) { tSheet.GetBookCtrl()->SetSelection(nRefusing == 0 ? 1 : 0); },
                       CModalDriver::PressId(wxID_OK),
                       [&](wxDialog&) { nSelection = tSheet.GetBookCtrl()->GetSelection(); },
                       CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(nSelection, nRefusing == 0 ? 0 : 1);
  }
}

TEST_F(AdvancedSheetTest, FixedPageCannotBeRemovedInPlaceOfATab)
{
  TCalls aCalls;
  TAbc tAbc(&aCalls);
  CKitAdvancedSheet& tSheet = tAbc.tSheet;
  wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
  EXPECT_FALSE(tSheet.RemovePage(0)) << "the fixed page has no tab of its own";
  ASSERT_EQ(pBook->GetPageCount(), 2u);
  EXPECT_EQ(pBook->GetPage(0), tAbc.pB);
  ASSERT_EQ(tSheet.GetPages().GetCount(), 3);
  EXPECT_EQ(tSheet.GetPages()[0], tAbc.pA);

  EXPECT_TRUE(tSheet.RemovePage(2));
  ASSERT_EQ(pBook->GetPageCount(), 1u);
  EXPECT_EQ(pBook->GetPage(0), tAbc.pB);
  EXPECT_EQ(tSheet.GetPages().GetCount(), 2);
  EXPECT_EQ(tSheet.GetNotebookPg(0), tAbc.pB);
  EXPECT_EQ(tSheet.GetNotebookPg(1), nullptr);
  tAbc.pC->Destroy();
}

// P1, P2, category "Cat" with S1 and S2, then P3: positions 0 to 5.
struct TTree
{
  explicit TTree(TCalls* pCalls) : tSheet(pCalls)
  {
    pP1 = tSheet.Add("P1");
    pP2 = tSheet.Add("P2");
    bCategory = tSheet.StartCategory(L"Cat");
    pS1 = tSheet.AddSub("S1");
    pS2 = tSheet.AddSub("S2");
    bSubPage = tSheet.m_bLastResult;
    pP3 = tSheet.Add("P3");
  }
  CKitTreeSheet tSheet;
  CRecSheetPage* pP1;
  CRecSheetPage* pP2;
  CRecSheetPage* pS1;
  CRecSheetPage* pS2;
  CRecSheetPage* pP3;
  bool bCategory;
  bool bSubPage;
};

TEST_F(TreeBookSheetTest, EachPositionGivesTheHooksToThePageShownThere)
{
  TCalls aCalls;
  TTree tTree(&aCalls);
  EXPECT_TRUE(tTree.bCategory);
  EXPECT_TRUE(tTree.bSubPage);
  wxTreebook* pBook = dynamic_cast<wxTreebook*>(tTree.tSheet.GetBookCtrl());
  ASSERT_NE(pBook, nullptr);
  ASSERT_EQ(pBook->GetPageCount(), 6u);
  EXPECT_EQ(pBook->GetPageParent(3), 2);
  const CRecSheetPage* aShown[] = {tTree.pP1, tTree.pP2, tTree.pS1, tTree.pS1, tTree.pS2, tTree.pP3};
  for (int nPos = 0; nPos < 6; ++nPos)
    EXPECT_EQ(tTree.tSheet.GetNotebookPg(nPos), aShown[nPos]) << "position " << nPos;
  EXPECT_EQ(tTree.tSheet.GetNotebookPg(6), nullptr);
  EXPECT_EQ(tTree.tSheet.GetNotebookPg(-1), nullptr);
  const int aPositions[] = {0, 1, 3, 4, 5};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(tTree.tSheet.GetNotebookPosForPg(i), aPositions[i]) << "list index " << i;
  EXPECT_EQ(tTree.tSheet.GetPages().GetCount(), 5);

  m_pDriver->Script({[&](wxDialog&) {
                       for (int nPos = 1; nPos < 6; ++nPos)
                         pBook->SetSelection(nPos);
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  tTree.tSheet.RunPropertySheet();
  for (const char* pszPage : {"P1", "P2", "S1", "S2", "P3"})
  {
    SCOPED_TRACE(pszPage);
    const TCalls aOwn = CallsOf(aCalls, pszPage);
    EXPECT_EQ(CountOf(aOwn, "OnInitialPageSelection"), 1);
    EXPECT_GE(CountOf(aOwn, "OnSelectPage"), 1);
  }
  EXPECT_EQ(CountOf(CallsOf(aCalls, "S1"), "OnSelectPage"), 2) << "through the category and itself";
}

TEST_F(TreeBookSheetTest, RefusedOkSelectsThePagesTreePosition)
{
  TCalls aCalls;
  TTree tTree(&aCalls);
  tTree.pS2->m_tAnswers.bOk = false;
  int nSelection = -1;
  bool bStillModal = false;
  m_pDriver->Script({CModalDriver::PressId(wxID_OK),
                     [&](wxDialog& tDialog) {
                       nSelection = tTree.tSheet.GetBookCtrl()->GetSelection();
                       bStillModal = tDialog.IsModal();
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tTree.tSheet.RunPropertySheet(), wxID_CANCEL);
  EXPECT_EQ(nSelection, 4);
  EXPECT_TRUE(bStillModal);
  EXPECT_EQ(CountOf(aCalls, "P3.OnOk"), 0);
  EXPECT_EQ(CountOf(aCalls, "Sheet.OnOk"), 0);
  EXPECT_EQ(CountOf(aCalls, "S1.OnOk"), 1);
}

TEST_F(TreeBookSheetTest, HelpOnTheCategoryAsksItsFirstPage)
{
  TCalls aCalls;
  TTree tTree(&aCalls);
  tTree.pS1->m_tAnswers.strHelp = L"kolvex-user-guide:ch10s10.html";
  for (int nPos : {2, 3})
  {
    SCOPED_TRACE("position " + std::to_string(nPos));
    Frame().LaunchHelp(VCM::CString());
    m_pDriver->Script({[&](wxDialog&) { tTree.tSheet.GetBookCtrl()->SetSelection(nPos); },
                       CModalDriver::PressId(wxID_HELP), CModalDriver::PressId(wxID_CANCEL)});
    tTree.tSheet.RunPropertySheet();
    EXPECT_EQ(Frame().GetLastHelpLocation().ToUTF8String(), "kolvex-user-guide:ch10s10.html");
  }
  EXPECT_EQ(CountOf(aCalls, "S1.GetHelpLocation"), 2);
  EXPECT_EQ(CountOf(aCalls, "P2.GetHelpLocation"), 0);
}

TEST_F(TreeBookSheetTest, WithoutTheTreeBookTheOnePageSitsInTheDialog)
{
  TCalls aCalls;
  CKitTreeSheet tSheet(&aCalls, false);
  CRecSheetPage* pPage = tSheet.Add("P1");
  EXPECT_TRUE(tSheet.m_bLastResult);
  EXPECT_EQ(tSheet.GetBookCtrl(), nullptr);
  EXPECT_EQ(pPage->GetParent(), &tSheet);
  EXPECT_FALSE(tSheet.StartCategory(L"Cat"));
  tSheet.AddSub("S1");
  EXPECT_FALSE(tSheet.m_bLastResult);
  EXPECT_EQ(tSheet.GetPages().GetCount(), 2) << "the sub-page joins the list all the same";
}

TEST_F(TreeBookSheetTest, CategoryBeforeAnyPageFindsNoTreeBook)
{
  TCalls aCalls;
  CKitTreeSheet tSheet(&aCalls);
  EXPECT_FALSE(tSheet.StartCategory(L"Cat"));
  EXPECT_EQ(tSheet.GetBookCtrl(), nullptr);
  tSheet.Add("P1");
  EXPECT_NE(dynamic_cast<wxTreebook*>(tSheet.GetBookCtrl()), nullptr) << "made with the first page";
  EXPECT_TRUE(tSheet.StartCategory(L"Cat"));
}

TEST_F(TreeBookSheetTest, SubPageBeforeAnyEntryStaysOutOfTheBook)
{
  TCalls aCalls;
  CKitTreeSheet tSheet(&aCalls);
  CRecSheetPage* pStray = tSheet.AddSub("S0");
  EXPECT_FALSE(tSheet.m_bLastResult);
  tSheet.Add("P1");
  EXPECT_EQ(tSheet.GetBookCtrl()->GetPageCount(), 1u);
  EXPECT_EQ(tSheet.GetNotebookPosForPg(0), wxNOT_FOUND);
  EXPECT_FALSE(tSheet.SetSelectedPage(pStray));
  EXPECT_FALSE(tSheet.RemovePage(0));
  // Refusing OK, it keeps the sheet open with the selection where it was.
  pStray->m_tAnswers.bOk = false;
  int nSelection = -1;
  m_pDriver->Script({CModalDriver::PressId(wxID_OK),
                     [&](wxDialog&) { nSelection = tSheet.GetBookCtrl()->GetSelection(); },
                     CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  EXPECT_EQ(nSelection, 0);
  EXPECT_EQ(CountOf(aCalls, "P1.OnOk"), 0);
}

} // namespace
} // namespace KOLVEX
