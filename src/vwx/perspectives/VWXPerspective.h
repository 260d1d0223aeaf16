#pragma once
// One working context of the client: it shows one node's detail window at a
// time in a container panel of the derived class's window, keeps its own
// navigation history (Back, Forward, Up), lends pooled views to the nodes
// shown in it, knows every detail window made with its handle and answers
// the commands the main window routes to it. It owns no window: the pools
// keep window ids, so a view its parent destroyed is simply not found.

#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMString.h"
#include "VROOptionsConfig.h"
#include "VRWObjectRef.h"
#include "VWXImageFactory.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"
#include "VWXPspType.h"
#include "VWXReposNodePtr.h"
#include "VWXWndDetail.h"
#include "VWXWndLaunchMode.h"

#include "VFHEncoding.h"

#include <bitset>
#include <cstdint>
#include <unordered_map>

class wxCloseEvent;
class wxMenu;
class wxToolBarBase;
class wxUpdateUIEvent;
class wxWindow;

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB

namespace VWX {

class CDiffHeaders;
class CListView;
class CMappingNodeFactory;
class CStreamTypeChartView;
class CStreamTypeListView;
class CTreeListView;

class CPerspective : public IWndDetail
{
public:
  // Option flags: the notebook perspective adds the filter toolbar; the
  // main window builds a Windows menu for the perspective.
  static const unsigned int FILTER_TOOLBAR = 0x4;
  static const unsigned int CREATE_WINDOWS_MENU = 0x10;

  CPerspective(TPspType nType, const VCM::CString& strName, EImageId nImage, unsigned int nOptionFlags);
  ~CPerspective() override;

  // --- the virtual slots, in order ---
  bool OnPreSubmit() override;
  wxWindow* GetWxWnd() override = 0;
  void Populate() override;
  virtual void OnInitialize() {}
  virtual void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags);
  virtual void SelectNode(CNodePtr node);
  virtual void RefreshWnd();
  virtual CReposNodePtr GetReposNode() const = 0;
  virtual void RefreshRepos() {}
  virtual wxWindow* GetContainingWnd();
  virtual void NtfPspChange() {}
  // The built-in editors and the diff window (VWXPerspectiveTools.cpp).
  virtual void OpenEditor(VRM::IConnectionProxyBase* pProxy, const VCM::CString& strTitle,
                          const VCM::CString& strPath, const VDB::TMIMERecord& fileType, bool bEditable,
                          EImageId nImage, VRW::TObjectRef<VRW::CWorkspace> workspace,
                          const VCM::CFilePath& workspacePath, CMappingNodeFactory* pFactory);
  virtual void OpenEditor(const VCM::CString& strTitle, const VCM::CString& strPath, VFH::TEncoding nEncoding,
                          bool bFlag, EImageId nImage);
  virtual void OpenEditor(const VCM::CString& strText, const VCM::CString& strName, const VCM::CString& strTitle);
  virtual void DisplayDiffWindow(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                 const VCM::CString& strName1, VFH::CReadStream* pStream2,
                                 const VCM::CString& strName2, const VDB::TMIMERecord& type1,
                                 const VDB::TMIMERecord& type2, const CDiffHeaders& headers);
  // The pools (VWXPerspectivePools.cpp): the view that holds the current
  // window when that is of the kind, else the last one released, else a
  // new one.
  virtual IWndDetail* GetListView(IWndDetail* pCurrent);
  virtual void ReleaseListView(CListView* pView);
  virtual IWndDetail* GetStreamTypeListView(IWndDetail* pCurrent);
  virtual void ReleaseStreamTypeListView(CStreamTypeListView* pView);
  virtual IWndDetail* GetStreamTypeChartView(IWndDetail* pCurrent);
  virtual void ReleaseStreamTypeChartView(CStreamTypeChartView* pView);
  virtual IWndDetail* GetTreeListView(IWndDetail* pCurrent);
  virtual void ReleaseTreeListView(CTreeListView* pView);
  // Offline views are not pooled.
  virtual IWndDetail* GetOfflineView(IWndDetail* pCurrent);
  // A pooled window taken into use elsewhere leaves the pools.
  virtual void ReuseWindow(wxWindow* pWindow);
  virtual bool CloseWindow(wxWindow* pWindow);
  virtual void FreezeDisplayWindow();
  virtual void ThawDisplayWindow(bool bRepopulate);
  // Whether a list view gives the child a row.
  virtual bool DisplayNodeInList(CNodePtr parent, CNodePtr child);
  virtual void OnSize() {}
  // In place; the container panel must exist (RefreshWnd ran).
  virtual void OpenWndDetail(IWndDetail* pWindow);
  virtual void OpenRawWnd(wxWindow* pWindow);
  // Here, or in a new floating frame when the user floats that kind.
  virtual void OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow,
                             const VCM::CString& strTitle, const VCM::CString& strToolTip, EImageId nImage);
  virtual void OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow, const VCM::CString& strTitle,
                          const VCM::CString& strToolTip, EImageId nImage);
  virtual void PopulateToolbar(wxToolBarBase* pToolBar);
  // Fills the empty menu with commands 20272 to 20278 and names it; leaves
  // it empty when the perspective has none.
  virtual void PopulateWindowsMenu(wxMenu* pMenu, VCM::CString& strTitle);
  virtual void ProcessWindowsMenu(int nCommand);
  virtual void RefreshNodeWindows(CNodePtr node, bool bFlag);
  virtual void SetDisplayNode(CNodePtr node);
  virtual bool HandleCmd(int nCommand);
  virtual void HandleUpdateUI(wxUpdateUIEvent& event);
  virtual void HandleClose(wxCloseEvent& event);
  virtual bool HandleBaseCmd(int nCommand);
  virtual bool HandleBaseUpdateUI(unsigned int nCommand);

  // --- the rest ---
  TPspType GetType() const { return m_nType; }
  const VCM::CString& GetPspName() const { return m_strName; }
  EImageId GetPspImage() const { return m_nImage; }
  unsigned int GetCreationFlags() const { return m_nOptionFlags; }
  unsigned int GetToolBarBtnID() const;
  // Runs OnInitialize the first time only.
  void InitializeIfNecessary();
  bool IsInitialised() const { return m_bInitialised; }
  CNodePtr GetDisplayNode() const { return m_tDisplayNode; }
  IWndDetail* GetDisplayIWnd() const { return m_pDisplayWnd; }
  void SetDisplayIWnd(IWndDetail* pWindow) { m_pDisplayWnd = pWindow; }
  wxWindow* GetContainerPanel() const { return m_pContainerPanel; }
  void DoNavigateAway(wxWindow* pWindow);
  void AddTBTool(wxToolBarBase* pToolBar, int nCommand, ETBImageId nImage, const wchar_t* pszLabel,
                 const wchar_t* pszHelp);

  // The detail windows made with this perspective's handle.
  void RegisterNodeWindow(IWndDetail* pWindow);
  void UnregisterNodeWindow(IWndDetail* pWindow);
  const VCM::CArray<IWndDetail*>& GetWindows() const { return m_aWindows; }

  const VCM::CArray<CNodePtr>& GetHistory() const { return m_aHistory; }
  unsigned int GetHistoryPosition() const { return m_nHistoryPos; }
  const VCM::CArray<long>& GetListViewPool() const { return m_anListViewPool; }
  const VCM::CArray<long>& GetStreamTypeListViewPool() const { return m_anStreamTypeListViewPool; }
  const VCM::CArray<long>& GetStreamTypeChartViewPool() const { return m_anStreamTypeChartViewPool; }
  const VCM::CArray<long>& GetTreeListViewPool() const { return m_anTreeListViewPool; }
  // A node being deleted leaves the history and the display node, found by
  // address alone: the entries are never followed. Every deletion asks
  // every perspective, so a node it never showed is told apart at once.
  void PurgeNode(const CNode* pNode)
  {
    if (pNode == static_cast<const CNode*>(m_tDisplayNode) || m_tHistoryBits[HistoryBit(pNode)])
      PurgeRememberedNode(pNode);
    ForgetNode(pNode);
  }

  // Whether a kind is offered for a repository with that access word; the
  // flag says whether the word carries the Reports and Merging rights.
  static bool IsPSPShown(const TPspType& nType, const unsigned int& nFlags, bool bRightsKnown);
  // The perspectives-toolbar command of a kind; 0 for a kind without one.
  static unsigned int GetToolBarBtnID(TPspType nType);
  // Whether a connection's access words carry the Reports and Merging
  // rights: none, no; offline, yes; online, from server 2009.2 on.
  static bool AreRightsKnown(VRM::IConnectionProxyBase* pProxy);

protected:
  // A subclass that keeps a handle of its own (its repository) lets go of
  // it here when that node is deleted: handles do not own their nodes.
  virtual void ForgetNode(const CNode* /*pNode*/) {}
  // For a subclass that makes the panel its windows open in itself.
  void SetContainerPanel(wxWindow* pPanel) { m_pContainerPanel = pPanel; }
  // For a perspective named after something that can be renamed.
  void SetPspName(const VCM::CString& strName) { m_strName = strName; }

private:
  void Navigate(unsigned int nTarget);
  void NavigateUp();
  void AddHistoryEntry(CNodePtr node);
  void PurgeRememberedNode(const CNode* pNode);
  void RemoveHistoryEntries(const CNode* pNode);
  static size_t HistoryBit(const CNode* pNode)
  {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(pNode) * 0x9E3779B97F4A7C15ull) >> 48);
  }
  wxWindow* TakePooled(VCM::CArray<long>& anPool);
  static void PoolId(VCM::CArray<long>& anPool, long nId);

  VCM::CArray<IWndDetail*> m_aWindows;
  TPspType m_nType;
  VCM::CString m_strName;
  EImageId m_nImage;
  wxWindow* m_pContainerPanel;
  CNodePtr m_tDisplayNode;
  IWndDetail* m_pDisplayWnd;
  VCM::CArray<long> m_anListViewPool;
  VCM::CArray<long> m_anStreamTypeListViewPool;
  VCM::CArray<long> m_anStreamTypeChartViewPool;
  VCM::CArray<long> m_anTreeListViewPool;
  VCM::CArray<CNodePtr> m_aHistory;
  unsigned int m_nHistoryPos;
  unsigned int m_nOptionFlags;
  bool m_bInitialised;
  bool m_bNavigating;
  // How often each node stands in the history; and a bit for each node in
  // it, by address, shared by others (a set bit only sends to the count).
  std::unordered_map<const CNode*, unsigned int> m_mapHistoryCounts;
  std::bitset<65536> m_tHistoryBits;
};

} // namespace VWX
} // namespace KOLVEX
