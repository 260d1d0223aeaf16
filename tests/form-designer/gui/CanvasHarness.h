#pragma once
// A designer frame on a real window with the canvas, a control tree that
// records what the canvas asks of it, an issue type's fields, and a check
// that the control model and the wx objects agree.

#include "VWEControlTree.h"
#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFieldListSource.h"
#include "VWEFrame.h"

#include <wx/frame.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CRecordingTree : public VWE::IControlTree
{
public:
  wxTreeItemId InsertCtrl(const wxTreeItemId& tParent, VWE::CCtrlBase* pCtrl, const wxTreeItemId& tPrevious,
                          bool bFirst) override;
  void Delete(const wxTreeItemId& tItem) override;
  void SetSelection(VWE::CCtrlBase* pCtrl) override;
  void SetSelection(const wxTreeItemId&) override { m_astrCalls.push_back("select item"); }
  // Finds nothing: the canvas's own tests replay no history.
  VWE::CCtrlBase* GetCtrlBaseFromId(int32_t) override { return nullptr; }
  void Populate() override { m_astrCalls.push_back("populate"); }

  // "insert <tree text> first|last|behind", "delete", "select <tree text>".
  std::vector<std::string> m_astrCalls;

private:
  wxTreeItemId NewItem(VWE::CCtrlBase* pCtrl);
  intptr_t m_nLastItem = 0;
};

// Title 0, Estimate 1, Done 2, Priority 3, Assignee 5, Due 4, Notes 0.
VCM::CArray<VRO::TIssueField> TestFields();

class CCanvasFixture
{
public:
  // The canvas keeps a tree that records its calls, or, with bRealTree, the
  // designer frame's own control tree.
  explicit CCanvasFixture(bool bShown = false, bool bRealTree = false);
  ~CCanvasFixture();

  VWE::CDisplayPanel& Canvas() { return *m_pDesigner->m_pDisplayPanel; }
  VWE::CCtrlBase* Root() { return Canvas().m_pRootCtrl; }
  VWE::CHistory& History() { return Canvas().m_tHistory; }
  VWE::CDisplayTree& Tree() { return *m_pDesigner->GetControlTree(); }
  // Appends under the parent (null: the root) and fails the test on a refusal.
  VWE::CCtrlBase* Add(VWE::CCtrlBase* pParent, VWE::CCtrlBase::TCtrlType eKind);
  // A vertical sizer in the root.
  VWE::CCtrlBase* AddTopSizer();
  // Lets the toolkit show and paint what changed.
  void Settle();

  VWE::CFieldListSource m_tFields;
  CRecordingTree m_tTree;
  wxFrame* m_pWindow;
  VWE::CFrame* m_pDesigner;
};

// A real left click at the point of the window (its centre by default);
// false when the window is not on screen.
bool ClickOn(wxWindow* pWindow, wxPoint tAt = wxDefaultPosition);
// The window's area of the screen as drawn.
wxImage Grab(wxWindow* pWindow);

// One line a control, depth first: kind, name, field, the sizer item's
// proportion, flags and border, a page's tab text.
std::string DumpModel(VWE::CCtrlBase* pRoot);
// Where the wx objects differ from the model (sizer items, pages, window
// parents, a panel's sizer); empty when they agree.
std::string CheckInStep(VWE::CDisplayPanel& canvas);
// The history's entries, one "action kind ctrl parent sibling #actionid" each.
std::vector<std::string> Entries(const VWE::CHistory& history);
// The tree's items depth first, one line each: indent, text, image.
std::string DumpTree(wxTreeCtrl& tree);
// What the tree should hold for the model, in the same form.
std::string ExpectedTree(VWE::CCtrlBase* pRoot);
// Position, state, modified, then the entries.
std::string DumpHistory(const VWE::CHistory& history);

} // namespace TEST
} // namespace KOLVEX
