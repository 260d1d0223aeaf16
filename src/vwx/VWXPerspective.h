#pragma once
// One working context of the main window. A perspective registers with the
// main frame when made and unregisters when destroyed; the detail windows
// made inside it register with it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRWObjectRef.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXPspType.h"
#include "VWXReposNodePtr.h"
#include "VWXWndDetail.h"
#include "VWXWndLaunchMode.h"

class wxCloseEvent;
class wxMenu;
class wxUpdateUIEvent;
class wxWindow;

namespace KOLVEX {

namespace VCM {
class CFilePath;
} // namespace VCM
namespace VDB {
class TMIMERecord;
} // namespace VDB
namespace VFH {
class CReadStream;
} // namespace VFH
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VRW {
class CWorkspace;
} // namespace VRW

namespace VWX {

class CDiffHeaders;
class CMappingNodeFactory;
class CTreeListView;
enum EImageId : int32_t;

class CPerspective : public IWndDetail
{
public:
  // The perspective adds a menu of its own to the menu bar.
  static const unsigned int CREATE_WINDOWS_MENU = 0x10;

  // The toolbar command is 0 when the perspective has no button.
  CPerspective(TPspType nType, unsigned int nCreationFlags, unsigned int nToolBarBtnID);
  ~CPerspective() override;

  TPspType GetType() const { return m_nType; }
  unsigned int GetCreationFlags() const { return m_nCreationFlags; }
  unsigned int GetToolBarBtnID() const { return m_nToolBarBtnID; }
  // Populates the perspective the first time only.
  void InitializeIfNecessary();
  CNodePtr GetSelectedNode() const { return m_tSelected; }

  CNodePtr GetNode() const override { return CNodePtr(); }
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  virtual void SelectNode(CNodePtr node) { m_tSelected = node; }
  virtual void RefreshWnd() {}
  virtual CReposNodePtr GetReposNode() const { return CReposNodePtr(); }
  // The list view to show a node in (the previous window when it is one)
  // and the page shown while a node's server is offline; null when the
  // perspective has none.
  virtual IWndDetail* GetListView(IWndDetail* /*pPrevious*/) { return nullptr; }
  virtual IWndDetail* GetOfflineView(IWndDetail* /*pPrevious*/) { return nullptr; }
  // Opens the node's window where the launch mode says; the kinds of
  // perspective that show windows open them, this one opens nothing.
  virtual void OpenWindow(CNodePtr /*node*/, TWndLaunchMode /*nMode*/, unsigned int /*nFlags*/) {}
  // Takes a tree-list view back into the pool, by its window id; the view
  // keeps its node.
  virtual void ReleaseTreeListView(CTreeListView* pView);
  virtual void RefreshRepos() {}
  virtual void NtfPspChange() {}
  virtual void FreezeDisplayWindow();
  virtual void ThawDisplayWindow(bool bRepopulate);
  virtual void OnSize() {}
  // Fills the empty menu with commands 20272 to 20278 and names it; leaves
  // it empty when the perspective has none.
  virtual void PopulateWindowsMenu(wxMenu* pMenu, VCM::CString& strTitle);
  virtual void ProcessWindowsMenu(int nCommand);
  virtual void RefreshNodeWindows(CNodePtr node, bool bFlag);
  virtual bool HandleCmd(int nCommand);
  virtual void HandleUpdateUI(wxUpdateUIEvent& event);
  virtual void HandleClose(wxCloseEvent& event);
  // The built-in editor and diff window of a file (VWXPerspectiveTools.cpp).
  virtual void OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                          const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable,
                          EImageId nImage, VRW::TObjectRef<VRW::CWorkspace> workspace,
                          const VCM::CFilePath& workspacePath, CMappingNodeFactory* pFactory);
  virtual void DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                 const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                 const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                                 const VDB::TMIMERecord& type2, const CDiffHeaders& headers);

  // The detail windows inside it.
  void RegisterNodeWindow(IWndDetail* pWindow);
  void UnregisterNodeWindow(IWndDetail* pWindow);
  const VCM::CArray<IWndDetail*>& GetWindows() const { return m_aWindows; }
  const VCM::CArray<long>& GetTreeListViewPool() const { return m_anTreeListViewPool; }

  // Whether a kind is offered for a repository with that flag word, on a
  // server of 2009.2 or later or an older one.
  static bool IsPSPShown(const TPspType& nType, const unsigned int& nFlags, bool bRecentServer);

private:
  TPspType m_nType;
  unsigned int m_nCreationFlags;
  unsigned int m_nToolBarBtnID;
  bool m_bInitialised;
  CNodePtr m_tSelected;
  VCM::CArray<IWndDetail*> m_aWindows;
  VCM::CArray<long> m_anTreeListViewPool;
};

} // namespace VWX
} // namespace KOLVEX
