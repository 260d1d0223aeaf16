#pragma once
// The layout of the client's main working contexts: a controller (as a
// rule a tree) on the left of the splitter, a notebook of node windows on
// the right, for one repository and perhaps one workspace. A concrete
// perspective derives from a window class and from this, and supplies its
// controller through CreateCtrler. Opening a node follows the launch mode
// into the current tab, a new tab or a floating frame; commands go to the
// perspective's own handling, then to the focused window, then to the
// base, with one routing guard for every notebook perspective.

#include "VWXReposNodePtr.h"
#include "VWXSplitPerspective.h"
#include "VWXTypedNodePtr.h"

#include <wx/weakref.h>

class wxPanel;

namespace KOLVEX {
namespace VWX {

class CNotebook;
class CPspCtrler;

class CNotebookPsp : public CSplitPerspective
{
public:
  CNotebookPsp(TPspType nType, const VCM::CString& strName, EImageId nImage, CReposNodePtr repository,
               CMappingFolderNodePtr workspace, unsigned int nOptionFlags);
  ~CNotebookPsp() override;

  // --- the base's slots ---
  void Populate() override;
  void OnInitialize() override;
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags) override;
  void RefreshWnd() override;
  wxWindow* GetContainingWnd() override;
  bool CloseWindow(wxWindow* pWindow) override;
  using CPerspective::OpenRawWnd;
  using CPerspective::OpenWndDetail;
  void OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow, const VCM::CString& strTitle,
                     const VCM::CString& strToolTip, EImageId nImage) override;
  void OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow, const VCM::CString& strTitle,
                  const VCM::CString& strToolTip, EImageId nImage) override;
  void RefreshNodeWindows(CNodePtr node, bool bFlag) override;
  void SetDisplayNode(CNodePtr node) override;
  bool HandleCmd(int nCommand) override;
  void HandleUpdateUI(wxUpdateUIEvent& event) override;
  void HandleClose(wxCloseEvent& event) override;
  CReposNodePtr GetTBReposNode() const override { return m_tRepository; }
  CMappingFolderNodePtr GetWorkspaceNode() const override { return m_tWorkspace; }

  // --- appended slot ---
  // The concrete perspective's controller in the panel; none here.
  virtual CPspCtrler* CreateCtrler(wxWindow* pParent);

  // True when every tab agreed to close.
  bool CloseAllTabs();

  CNotebook* GetNotebook() const { return m_pNotebook; }

protected:
  // What closing the perspective does once every tab agreed; the base's
  // close here.
  virtual void CloseAfterTabs(wxCloseEvent& event);

public:
  // Null until the window is built, or once its window is gone.
  CPspCtrler* GetCtrler() const;
  wxPanel* GetRightPanel() const { return m_pRightPanel; }
  wxPanel* GetCtrlerPanel() const { return m_pCtrlerPanel; }
  CReposNodePtr GetRepository() const { return m_tRepository; }
  // Set while any notebook perspective routes a command or an update.
  static bool IsProcessingEvents() { return s_bProcessingEvents; }

protected:
  void ForgetNode(const CNode* pNode) override;
  // With no tab left, the controller's selection shown again.
  void ShowSelectionWhenEmpty();

private:
  void BuildNotebook();
  void BuildCtrler();
  // The node that stands for the own node, or the node itself.
  CNodePtr GetNodeToRefresh(CNodePtr node, bool bFlag) const;

  CPspCtrler* m_pCtrler;
  wxWeakRef<CNotebook> m_pNotebook;
  wxWeakRef<wxPanel> m_pRightPanel;
  wxWeakRef<wxPanel> m_pCtrlerPanel;
  CReposNodePtr m_tRepository;
  CMappingFolderNodePtr m_tWorkspace;

  static bool s_bProcessingEvents;
};

} // namespace VWX
} // namespace KOLVEX
