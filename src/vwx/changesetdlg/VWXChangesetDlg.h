#pragma once
// The window in which the client shows one changeset: a toolbar with the
// filter bar at its right end, the top pane (pages and item list) and the
// bottom pane with the selected item's window, in one of three views. The
// data object behind it (owned) decides what differs between its uses.

#include <functional>
#include "KVXBaseException.h"
#include "VCMString.h"
#include "VRWWorkspacePtr.h"
#include "VWXChangesetDlgAction.h"
#include "VWXDlgConfig.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXWndDetail.h"

#include <wx/accel.h>
#include <wx/panel.h>

#include <vector>

class wxSplitterWindow;
class wxToolBar;

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {
struct TChange;
struct TChangeItem;
} // namespace VRO
namespace VWX {

class CChangesetDlgData;
class CChangesetDlgFunctor;
class CChangesetDlgTopPane;
class CFilterCtrl;

class CChangesetDlg : public wxPanel, public IWndDetail
{
public:
  enum TView : int32_t
  {
    eViewDetails = 1,
    eViewItems = 2,
    eViewContents = 3
  };

  // The panel is made inside the perspective's containing window; the
  // parent is not used. The window owns the data.
  CChangesetDlg(wxWindow* pParent, CPerspectivePtr perspective, CChangesetDlgData* pData);
  ~CChangesetDlg() override;

  // The caption of a changeset window of the action, as the nodes that
  // open one show it.
  static VCM::CString GetChangesetDlgTitle(TChangesetDlgAction nAction, const VRO::TChange& change,
                                           VRW::CWorkspacePtr workspace);

  // Only white space counts as no description: actions that need one
  // would otherwise store an empty one.
  static bool IsBlankDescription(const VCM::CString& strText);

  void SetSaveFunctor(CChangesetDlgFunctor* pFunctor);
  bool GetDescription(VCM::CString& strOut);
  bool IsDescriptionDirty() const;
  void SetDescriptionDirty(bool bDirty);
  bool SaveDescription();
  // False keeps the window open.
  bool DoClose(bool bCanVeto);
  bool CanSave();
  bool CanSubmit();
  // The item list shows its node: the filter bar filters it.
  void OnItemsShown();
  bool IsListingItems() const;
  bool CanShelve();
  bool CanAddItems();
  bool CanCheckConsistency();
  bool CanEditDescription();
  void ResolveItem(const VRO::TChangeItem& item);
  int GetItemConflictType(const VRO::TChangeItem& item, bool& bFlag) const;
  void ViewOriginalChange();
  wxWindow* CreateWindowFromNode(CNodePtr node);
  void SetBottomPaneWnd(wxWindow* pWnd);
  void OnItemsSelected();
  void OnSingleItemSelected(CNodePtr node, bool bForce);
  void ChangeView(TView nView);
  void InitialiseFocus();
  void SaveWindowPositions();
  bool PerspectiveClose();
  VRM::IConnectionProxyBase* GetConnectionProxy() const;
  void ShowDlg();
  void SetDescription(const wchar_t* pszText);

  // --- IWndDetail ---
  void OnNavigateAway(bool bFlag) override;
  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }

  // Runs one construction step of a page or of the data; a core error is
  // reported through the data's connection and the step's result is the
  // empty one, so the window is built whole all the same.
  template <class TStep>
  auto GuardConstruction(TStep fnStep) -> decltype(fnStep())
  {
    try
    {
      return fnStep();
    }
    catch (const EBaseException& e)
    {
      ReportConstructionFault(e);
    }
    return decltype(fnStep())();
  }

  CChangesetDlgData* GetData() const { return m_pData; }
  CChangesetDlgTopPane* GetTopPane() const { return m_pTopPane; }
  wxToolBar* GetToolbar() const { return m_pToolbar; }
  CFilterCtrl* GetFilterCtrl() const { return m_pFilterCtrl; }
  TView GetView() const { return m_eView; }
  const VCM::CString& GetTitle() const { return m_strTitle; }
  CNodePtr GetSelectedNode() const { return m_oSelectedNode; }
  const CDlgConfig& GetConfig() const { return m_oConfig; }
  wxWindow* GetBottomWnd() const { return m_pBottomWnd; }
  bool IsInDataEvent() const { return m_bInDataEvent; }
  // The accelerators SetBottomPaneWnd installed last, in order.
  const std::vector<wxAcceleratorEntry>& GetAccelEntries() const { return m_aAccelEntries; }

  // Read by the data: the parent of the item windows, the window shown
  // below.
  wxSplitterWindow* m_pSplitter;
  wxWindow* m_pBottomWnd;

private:
  void ReportConstructionFault(const EBaseException& e);
  void ChangeBottomPane(TView nView);
  bool ChangeTopPane(TView nView);
  void ShowInBottomPane(wxWindow* pWnd);

  void OnSave(wxCommandEvent& event);
  // False when the editor below offered to save its edits and the save
  // failed.
  bool SaveBottomEditor();
  void OnSubmit(wxCommandEvent& event);
  void OnShelve(wxCommandEvent& event);
  void RunReported(const std::function<void()>& fnOperation);
  void OnAddItems(wxCommandEvent& event);
  void OnCheckConsistency(wxCommandEvent& event);
  void OnViewDetails(wxCommandEvent& event);
  void OnViewItems(wxCommandEvent& event);
  void OnViewContents(wxCommandEvent& event);
  void OnViewOriginalChange(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnViewIssues(wxCommandEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnUpdateViewIssues(wxUpdateUIEvent& event);
  void OnUpdateSave(wxUpdateUIEvent& event);
  void OnUpdateSubmit(wxUpdateUIEvent& event);
  void OnUpdateShelve(wxUpdateUIEvent& event);
  void OnUpdateAddItems(wxUpdateUIEvent& event);
  void OnUpdateCheckConsistency(wxUpdateUIEvent& event);
  void OnUpdateViewOriginalChange(wxUpdateUIEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);

  CChangesetDlgData* m_pData;
  TView m_eView;
  CChangesetDlgTopPane* m_pTopPane;
  wxToolBar* m_pToolbar;
  CFilterCtrl* m_pFilterCtrl;
  CDlgConfig m_oConfig;
  CNodePtr m_oSelectedNode;
  VCM::CString m_strTitle;
  bool m_bInDataEvent;
  bool m_bLayoutPending;
  std::vector<wxAcceleratorEntry> m_aAccelEntries;

  wxDECLARE_ABSTRACT_CLASS(CChangesetDlg);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
