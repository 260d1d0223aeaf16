#pragma once
// The node of one stream or stream folder, made by the stream's factory. A
// folder lists the streams and folders it holds; a stream its changeset
// lists, then its root folder's folders and files, whose columns, order
// and status text it takes. It remembers whether its custom actions were
// loaded, so that a reset has them loaded again.

#include "VCMArray.h"
#include "VROCustomAction.h"
#include "VROStream.h"
#include "VWXChildListing.h"
#include "VWXImageFactory.h"
#include "VWXListingWaiters.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

#include <memory>
#include <set>

namespace KOLVEX {
namespace VRO {
class CStreamEnum;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamNode : public CNode, public IChildListing
{
public:
  CStreamNode(CStreamNodeFactory* pFactory, CReposNodeFactory* pReposFactory);
  ~CStreamNode() override;

  VCM::CString GetStatusText() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetFirstListChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextListChildItem(CNodePtr& child, unsigned int& nCursor) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // A folder holding more entries than one slice makes their nodes a slice
  // in each idle turn for the window about to show them
  // (VWXStreamNodeSlices.cpp); any other node is walked as always.
  bool ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                             std::function<bool()> fnWanted) override;
  bool IsListedForTrees() const override { return true; }
  bool WouldListOffThread() override;
  bool IsMakingInSlices() const { return static_cast<bool>(m_pMaking); }
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // A folder's list deletes several streams at once; a stream's list is
  // the node base's.
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective) override;
  // The stream's custom actions offered on streams, fetched once while the
  // server stays connected; emptied of meaning (not loaded) while it is not.
  void GetCustomActions();
  const VCM::CArray<VRO::TCustomAction>& GetCachedCustomActions() const { return m_aCustomActions; }
  // Deletes this stream on the server once the user confirmed it; the
  // parents list the repository's streams again after a success.
  void DoStreamDelete();
  // Moves or renames the stream or folder in the Move/Rename dialog; after
  // the move the Streams node lists the repository's entries again.
  void MoveStream();
  // The stream a stream merges into as a feature: the one it was made
  // from, as its record holds it; 0 for a root stream or a folder.
  unsigned int GetMergeParentID() const;
  // Opens the feature-merge changeset window: every difference between
  // this stream and the one it was made from, submitted to that one as one
  // changeset on Submit.
  void MergeIntoParent(CPerspectivePtr perspective);

  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }
  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  bool IsFolder() const { return m_bFolder; }
  CNodePtr GetRootFolderNode() const { return m_rootFolder; }

  bool IncludeChildInTree(TNodeType nType) const;
  bool IncludeChildInList(TNodeType nType) const;
  // The streams below a folder at every level (folders not counted); 0
  // for a stream.
  int GetChildStreamsCount();
  // The node of that stream below this folder, or an empty handle.
  CStreamNodePtr FindStreamNode(unsigned int nStreamID);
  // The same search below any node whose children are stream nodes. Each
  // stream node is visited once per search, so a folder listed inside
  // itself ends it; nodes populated once are not asked again.
  static CStreamNodePtr FindStreamNodeBelow(CNode* pNode, unsigned int nStreamID, std::set<const CNode*>& seen);
  // The search from pTop: a node the factory made already is taken when its
  // parents lead up to pTop, without a walk; else the walk above.
  static CStreamNodePtr FindStreamNodeFrom(CNode* pTop, CReposNodeFactory* pFactory, unsigned int nStreamID);

  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }
  // Set once the user confirmed removing another user's lock in the stream.
  bool IsLockRemovalConfirmed() const { return m_bLockRemovalConfirmed; }
  void SetLockRemovalConfirmed(bool bConfirmed) { m_bLockRemovalConfirmed = bConfirmed; }
  // Asks whether a lock of the stream's files is to be removed, unless the
  // user said Yes already while this node lives (or remembered the answer);
  // true for Yes.
  bool ConfirmLockRemoval();

private:
  // The stream's property sheet; after OK the record as the server now
  // has it.
  void OnEditProperties();
  bool IsCommandEnabled(unsigned int nCommand);
  // The record as the server lists it now, for the node and its parents.
  void ReloadRecord(VRO::CStreamEnum& streams);
  bool RunCommand(unsigned int nCommand, CPerspectivePtr perspective);
  void CreateWorkspace(CPerspectivePtr perspective);
  void LaunchCustomActions();
  void LockStream(bool bLock);
  void DeleteFolder();
  // The streams of the list's selection, or false after the row that says
  // why none may go.
  bool CollectStreams(const VCM::CArray<CNodePtr>& aNodes, VCM::CArray<VRO::TStream>& aStreams) const;
  void DeleteStreams(const VCM::CArray<VRO::TStream>& aStreams);
  // The error row of a refused delete: 4 the permissions, else the log.
  static void ReportDeleteFailure(const wchar_t* pszWhat, const VCM::CString& strName, uint8_t nStatus);
  static bool StandsBelow(CNode* pNode, const CNode* pTop);
  int CountStreamsBelow(std::set<const CNode*>& seen);
  void RefreshFolder(VCM::CArray<CNodePtr>& aChildren);
  void RefreshStream(VCM::CArray<CNodePtr>& aChildren);
  bool StepFiltered(CNodePtr& child, unsigned int& nCursor, bool bFirst, bool bTree);
  struct TMaking;
  bool StartMaking();
  VRO::CStreamEnum* FetchedStreams();
  bool MakeNextSlice();
  bool TakeMade(VCM::CArray<CNodePtr>& aChildren);
  void DropMaking();

  CNodePtr m_rootFolder;
  CStreamNodeFactory* m_pStreamFactory;
  CReposNodeFactory* m_pReposFactory;
  bool m_bFolder;
  bool m_bCustomActionsLoaded = false;
  bool m_bLockRemovalConfirmed = false;
  VCM::CArray<VRO::TCustomAction> m_aCustomActions;
  // The folder's entries being made in slices, and who waits for them.
  std::shared_ptr<TMaking> m_pMaking;
  CListingWaiters m_tWaiters;
};

} // namespace VWX
} // namespace KOLVEX
