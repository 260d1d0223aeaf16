#pragma once
// The tabbed area of a notebook perspective. It records which detail window
// and node each page shows, decides where a node opens (in place of the
// current tab's node page, or in a new tab of a chosen tab group), keeps the
// perspective's display node and window in step with the selected tab,
// closes tabs while letting each window refuse, and floats a tab's window
// into a frame of its own.

#include "VCMMap.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNodePtr.h"
#include "VWXNotebookBase.h"
#include "VWXPerspectivePtr.h"

#include <wx/aui/framemanager.h>

class wxCloseEvent;
class wxConfigBase;
class wxMenu;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class CNode;
class IWndDetail;

class CNotebook : public CNotebookBase
{
public:
  // What one page shows: its detail window and the node it displays. The
  // page owns neither.
  struct TPageInfo
  {
    TPageInfo() : m_pWndDetail(nullptr) {}
    TPageInfo(IWndDetail* pWndDetail, CNodePtr node) : m_pWndDetail(pWndDetail), m_tNode(node) {}

    IWndDetail* m_pWndDetail;
    CNodePtr m_tNode;
  };

  static const int NOTEBOOK_ID = 5002;
  static const long NOTEBOOK_STYLE;
  // The tab menu's commands.
  static const int ID_CLOSE_TAB = 20107;
  static const int ID_CLOSE_OTHER_TABS = 20109;
  static const int ID_FLOAT_TAB = 20208;
  // AddNewWindow's flags.
  static const unsigned int ADD_SELECT = 0x1;
  static const unsigned int ADD_FLOATING = 0x2;

  CNotebook(wxWindow* pParent, CPerspectivePtr perspective);
  ~CNotebook() override;

  virtual bool AddPage(wxWindow* pPage, const wxString& strCaption, const wxString& strToolTip, bool bSelect,
                       const wxBitmap& tBitmap);
  virtual bool InsertPage(wxWindow* pAfter, wxWindow* pPage, const wxString& strCaption,
                          const wxString& strToolTip, bool bSelect, const wxBitmap& tBitmap);
  using CNotebookBase::AddPage;
  using CNotebookBase::InsertPage;
  void RemoveChild(wxWindowBase* pChild) override;

  // Shows the node in the current tab, replacing its node page when there
  // is one to replace.
  void SetCurrentPage(CNodePtr node, unsigned int nFlags);
  // Shows the node in a new tab; select 1 selects it. Gives the detail
  // window used, or null.
  IWndDetail* AddNewPage(CNodePtr node, unsigned int nSelect, unsigned int nFlags);
  void AddNewWindow(wxWindow* pWindow, const VCM::CString& strCaption, const VCM::CString& strToolTip,
                    EImageId nImage, unsigned int nAddFlags, IWndDetail* pDetail);
  // Every tab but the one at keep (-1 keeps none); true when all agreed.
  bool CloseAllTabs(int nKeep);
  void HandleClose(wxCloseEvent& event);

  bool GetPageInfo(wxWindow* pWindow, TPageInfo& info) const;
  void SetPageInfo(wxWindow* pWindow, const TPageInfo& info);
  void RemovePageInfo(wxWindow* pWindow);
  const VCM::CMap<long, TPageInfo>& GetPageInfos() const { return m_mapPageInfo; }
  // Whether the page agreed to close; the tab stays for the caller.
  bool DoPageClose(int nIndex);
  wxWindow* GetPageForReplacement() const;
  int GetPageForInsert() const;
  wxWindow* FindPageWithDirection(int nDirection) const;
  // wxLEFT, wxRIGHT, wxUP or wxDOWN for a page in a side group; else 0.
  int GetWndDirection(wxWindow* pWindow) const;

  IWndDetail* GetCurrentWndDetail() const;
  // The page's caption, tooltip and bitmap from the node again; nothing
  // for a window that is not a page.
  void RefreshTab(wxWindow* pWindow, CNodePtr node);
  // Whether a page may show the node: its record names it, or a record
  // names no node (its window may show one). A walk over the records
  // alone, by address.
  bool MayShowNode(const CNode* pNode) const;
  void NavigateToNextPage();
  void NavigateToPrevPage();
  void SetWindowTitle(wxWindow* pWindow, const VCM::CString& strTitle);
  // The tab-group layout; offered to a caller that saves it.
  wxString GetPaneInfo(wxWindow* pWindow);
  void GetWindowPaneInfo(wxConfigBase& config, wxWindow* pWindow, const wxString& strName,
                         wxWindowList& aWindows, wxAuiPaneInfoArray& aPanes);
  bool MovePage(wxWindow* pPage, wxWindow* pTarget, bool bSelect);
  void InitialiseLayout(wxConfigBase& config, const wxWindowList& aWindows, const wxArrayString& astrNames);

  // A deleted node leaves every record, found by address alone.
  static void PurgeNodeEverywhere(const CNode* pNode);
  // Asks a window to close with a close event of its own; only an explicit
  // veto of an event that could be vetoed is a refusal.
  static bool AskToClose(wxWindow* pWindow, bool bForce);

  // Every way a tab leaves: the selection that remains, or none, settles at
  // the next idle pass.
  bool RemovePage(size_t nPage) override;

  bool IsClosing() const { return m_bClosing; }
  bool IsSelectionPending() const { return m_bSelectionPending; }
  wxMenu* GetTabMenu() const { return m_pTabMenu; }

protected:
  // Where the tests watch the tab menu open.
  virtual void PopupTabMenu();

private:
  void BuildTabMenu();
  void PurgeNode(const CNode* pNode);
  static bool IsReplaceable(const TPageInfo& info);
  bool IsReplaceablePage(wxWindow* pWindow) const;
  void ShowInTarget(wxWindow* pTarget, IWndDetail* pDetail, CNodePtr node);
  void ShowInNewTab(wxWindow* pTarget, IWndDetail* pDetail, CNodePtr node);
  void UpdateTab(wxWindow* pWindow, CNodePtr node);
  void DropReplacedPage(wxWindow* pTarget);
  wxBitmap GetImageBitmap(EImageId nImage) const;
  void SelectWindow(wxWindow* pWindow);
  void CloseSelectedTab();
  void FloatSelectedTab();
  wxAuiPaneInfo* FindTabGroupPane(wxWindow* pWindow);

  void OnTabMenuClose(wxCommandEvent& event);
  void OnTabMenuCloseAll(wxCommandEvent& event);
  void OnTabMenuFloat(wxCommandEvent& event);
  void OnUpdateTrue(wxUpdateUIEvent& event);
  void OnUpdateTabMenuCloseAll(wxUpdateUIEvent& event);
  void OnPageClose(wxAuiNotebookEvent& event);
  void OnPageChanged(wxAuiNotebookEvent& event);
  void OnTabRightUp(wxAuiNotebookEvent& event);
  void HandleIdle(wxIdleEvent& event);
  // Once a tab has gone, the status text follows the tab shown: its list's
  // count, or none once the last tab has gone.
  void ShowStatusOf(const TPageInfo& info);

  CPerspectivePtr m_tPerspective;
  VCM::CMap<long, TPageInfo> m_mapPageInfo;
  wxMenu* m_pTabMenu;
  bool m_bClosing;
  bool m_bSelectionPending;
  bool m_bPageRemoved = false;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
