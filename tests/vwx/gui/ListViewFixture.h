#pragma once
// What the list view's window tests share: a node that records how the
// view routes to it and answers as the test says, a perspective that pools
// list views and records the windows it is asked to open, and a view whose
// popup menu and drop source are seams.

#include "BarePerspective.h"
#include "TestNode.h"
#include "VWXCommonMenu.h"
#include "VWXListView.h"
#include "VWXApplication.h"
#include "VWXPerspective.h"
#include "TestNode.h"
#include "GuiHarness.h"

#include <wx/frame.h>

#include <map>
#include <memory>
#include <set>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CListNode : public CTestNode
{
public:
  explicit CListNode(const wchar_t* pszName, unsigned int nStyle = 0, TNodeType nType = DEFAULT_TYPE)
    : CTestNode(pszName, nStyle, nType)
  {
  }

  bool OnChildListCmd(unsigned int nCommand, CPerspectivePtr perspective, CNodePtr child) override;
  bool OnListCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  bool OnChildListUpdateUI(unsigned int nCommand, CNodePtr child) override;
  bool OnListUpdateUI(unsigned int nCommand) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  bool CanCheck(CNodePtr) override { return bCanCheck; }
  void SetChecked(bool bState, bool bUnused) override;
  void OnChildChecked(CNodePtr child, bool bState) override;
  VCM::CString GetToolTip() override { return strToolTip; }
  VCM::CString GetFileDnDSource() override { return strFile; }
  bool CanDrag() const override { return bCanDrag; }
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool IsBold() override { return bBold; }
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  void SetMultiSelectFlag(bool bFlag) { SetMultiSelect(bFlag); }

  bool bCanCheck = true;
  bool bRefuseCheck = false;
  bool bCanDrag = true;
  bool bActivates = false;
  bool bBold = false;
  // Every list command and query answers this; a non-empty text throws.
  bool bHandles = false;
  VCM::CString strThrow;
  VCM::CString strToolTip;
  VCM::CString strFile;
  // Reversed order for the sort, to see the node's own Sort used.
  bool bOwnSortReversed = false;
};

class CPoolPerspective : public CBarePerspective
{
public:

  void ReleaseListView(VWX::CListView* pView) override { aReleased.push_back(pView); }
  void OpenWindow(CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags) override;
  bool DisplayNodeInList(CNodePtr, CNodePtr child) override { return aHidden.count(child->GetName()) == 0; }

  std::vector<VWX::IWndDetail*> aReleased;
  std::vector<std::string> aOpened;
  std::set<VCM::CString> aHidden;
};

class CSeamListView : public VWX::CListView
{
public:
  CSeamListView(wxWindow* pParent, VWX::CPerspectivePtr perspective, unsigned int nOptions)
    : VWX::CListView(pParent, perspective, WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT, nOptions)
  {
  }

  wxDragResult RunDropSource(wxDataObject& data, int nFlags) override;
  bool RunPopupMenu(VWX::CCommonMenu& menu) override;
  int GetImageSizeMode() const override { return nSizeMode >= 0 ? nSizeMode : VWX::CListView::GetImageSizeMode(); }
  int MeasureText(wxDC& dc, const wxString& strText) const override
  {
    ++mapMeasured[strText.utf8_string()];
    return VWX::CListView::MeasureText(dc, strText);
  }

  // How often each text was laid out to fit the columns.
  mutable std::map<std::string, int> mapMeasured;

  // The size mode to answer; the screen's while negative.
  int nSizeMode = -1;
  // The last drag: "files a b" or "nodes", with its flags; empty for none.
  std::string strDrag;
  int nDragFlags = -1;
  bool bClipboardEmptyDuringDrag = false;
  // The entries of the last menu shown, "-" for a separator; "none" while
  // no menu was shown.
  std::vector<std::string> aMenu{"none"};
  // Run while the menu is up, as the user's choice would be.
  std::function<void()> fnWhileMenuOpen;
};

typedef std::vector<std::string> TNames;

// A shown frame with one list view on it, a pooling perspective and a
// shown node with columns.
struct TScene
{
  explicit TScene(unsigned int nOptions = 0, bool bCheckBoxes = false, bool bWithPerspective = true)
  {
    pHost = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 400));
    if (bWithPerspective)
      pPerspective.reset(new CPoolPerspective());
    pView = MakeView(nOptions, bCheckBoxes);
    pHost->Show();
    parent.SetColumns({L"Name"});
    parent.ShareLog(&tLog);
  }
  // The view lets its nodes go before the test's nodes are gone.
  ~TScene()
  {
    pView->OnNavigateAway(true);
    VWX::CApplication::GetInstance()->RemoveDeferredRefresh(pView);
    pHost->Destroy();
    wxTheApp->ProcessPendingEvents();
  }

  CSeamListView* MakeView(unsigned int nOptions, bool bCheckBoxes)
  {
    CSeamListView* pNew = new CSeamListView(pHost, VWX::CPerspectivePtr(pPerspective.get()), nOptions);
    pNew->SetSize(0, 0, 480, 300);
    pNew->m_bCheckBoxes = bCheckBoxes;
    pNew->Initialise();
    return pNew;
  }

  // Gives the parent these children and shows it.
  void Show(const std::vector<CNode*>& aChildren)
  {
    parent.Populate(aChildren);
    for (CNode* pChild : aChildren)
      if (CListNode* pList = dynamic_cast<CListNode*>(pChild))
        pList->ShareLog(&tLog);
    pView->SetNode(CNodePtr(&parent));
    pView->PopulateIfNecessary(false);
  }

  // New children without a report reaching the view.
  void Quietly(const std::vector<CNode*>& aChildren)
  {
    pView->FreezeWnd();
    parent.Populate(aChildren);
    pView->ThawWnd(false);
  }

  TNames Rows() const
  {
    TNames aRows;
    for (long i = 0; i < pView->GetItemCount(); ++i)
      aRows.push_back(pView->GetItemNode(i)->GetName().utf8_string());
    return aRows;
  }
  TNames Selected() const
  {
    VCM::CArray<CNodePtr> aNodes;
    pView->GetSelectedNodes(aNodes);
    return TEST::NodeNames(aNodes);
  }
  std::string Focused() const
  {
    CNodePtr node = pView->GetItemNode(pView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
    return node ? node->GetName().utf8_string() : "";
  }
  // A point on the row in the coordinates of the control's rows window,
  // where its mouse events happen.
  wxPoint RowPoint(long nRow, int x) const
  {
    for (int y = 0; y < 300; ++y)
    {
      int nFlags = 0;
      if (pView->HitTest(wxPoint(x, y), nFlags) == nRow)
        return wxPoint(x, y + 2);
    }
    return wxPoint(x, -1);
  }
  // The calls of the log that start with one of the prefixes.
  TNames Calls(std::initializer_list<const char*> aPrefixes) const
  {
    TNames aCalls;
    for (const std::string& strCall : tLog.aCalls)
      for (const char* pszPrefix : aPrefixes)
        if (strCall.rfind(pszPrefix, 0) == 0)
          aCalls.push_back(strCall);
    return aCalls;
  }
  // The context menu asked for over the row, as a right click there asks
  // for it; a negative row asks with no position, as the menu key does.
  void ContextMenuAt(long nRow)
  {
    const wxPoint tAt = nRow >= 0 ? pView->GetRowsWindow()->ClientToScreen(RowPoint(nRow, 40)) : wxDefaultPosition;
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, pView->GetId(), tAt);
    event.SetEventObject(pView);
    pView->GetEventHandler()->ProcessEvent(event);
  }
  void Select(std::initializer_list<long> aRows)
  {
    for (long nRow : aRows)
      pView->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  void ClickHeader(int nColumn)
  {
    wxListEvent event(wxEVT_LIST_COL_CLICK, pView->GetId());
    event.m_col = nColumn;
    event.SetEventObject(pView);
    pView->GetEventHandler()->ProcessEvent(event);
  }
  bool Command(int nId)
  {
    wxCommandEvent event(wxEVT_MENU, nId);
    event.SetEventObject(pView);
    return pView->ProcessEvent(event);
  }
  // Handled and enabled.
  std::pair<bool, bool> UpdateUI(int nId)
  {
    wxUpdateUIEvent event(nId);
    event.SetEventObject(pView);
    const bool bHandled = pView->ProcessEvent(event);
    return {bHandled, event.GetSetEnabled() && event.GetEnabled()};
  }

  TCallLog tLog;
  wxFrame* pHost = nullptr;
  std::unique_ptr<CPoolPerspective> pPerspective;
  CSeamListView* pView = nullptr;
  CListNode parent{L"P"};
};

// One idle pass of the main frame and the application: deferred refreshes
// and deletions.
void RunPass();
// Idle turns of the view until its work ends; the number of turns (a
// guard stops at 100000).
int RunTurns(VWX::CListView& view);

} // namespace TEST
} // namespace KOLVEX
