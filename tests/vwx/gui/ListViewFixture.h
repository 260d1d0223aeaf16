#pragma once
// What the list view's window tests share: a node that records how the
// view routes to it and answers as the test says, a perspective that pools
// list views and records the windows it is asked to open, and a view whose
// popup menu and drop source are seams.

#include "BarePerspective.h"
#include "TestNode.h"
#include "VWXCommonMenu.h"
#include "VWXListView.h"
#include "VWXPerspective.h"

#include <wx/frame.h>

#include <set>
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

  // The last drag: "files a b" or "nodes", with its flags; empty for none.
  std::string strDrag;
  int nDragFlags = -1;
  bool bClipboardEmptyDuringDrag = false;
  // The entries of the last menu shown, "-" for a separator; "none" while
  // no menu was shown.
  std::vector<std::string> aMenu{"none"};
};

} // namespace TEST
} // namespace KOLVEX
