#pragma once
// A changeset being worked on in a workspace: a local changeset. Its
// texts come from its record (description and item count), its status
// line sums its items by kind, its children are its items, and its menu
// makes it the default changeset, checks the workspace's consistency into
// it or deletes it.

#include "VCMArray.h"
#include "VROChangeItem.h"
#include "VRWChangeItemEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXChangeRecordNode.h"
#include "VWXChildListing.h"
#include "VWXListingWaiters.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRM {
class CProgressBarAuto;
class IConnectionProxyBase;
} // namespace VRM
namespace VRO {
class COptionsConfig;
}
namespace VRW {
class CWorkspace;
}

namespace VWX {

class CChangeItemsReadTask;
class CMappingNodeFactory;

class CCurrentChangesetNode : public CChangeRecordNode, public IChildListing
{
public:
  // The columns of the pending changesets' list.
  static const int N_REFNO_COL = 0;
  static const int N_DESC_COL = 1;
  // Above this many items a population without a lower limit shows its
  // progress.
  static const uint32_t LARGE_CHANGESET = 10000;

  CCurrentChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change);
  CCurrentChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName, const VCM::CString& strDescription);
  ~CCurrentChangesetNode() override;

  // The factory met the changeset again: the fresher record is kept and
  // redrawn only when it differs; the image is worked out again.
  void UpdateChange(const VRO::TChange& change);

  VCM::CString GetTitle() const override;
  VCM::CString GetTreeTxt() const override;
  VCM::CString GetStatusText() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  int GetTreeSortCol() const override;
  bool IsBold() override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColWidth(int nColumn) const override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // A changeset of more items than one slice has their nodes made a slice
  // in each idle turn for the list about to show them
  // (VWXCurrentChangesetNodeSlices.cpp); a smaller one is walked as always.
  bool ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                             std::function<bool()> fnWanted) override;
  bool WouldListOffThread() override;
  bool IsMakingInSlices() const { return static_cast<bool>(m_pMaking); }

  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;

  // Whether the client's limit on the items shown applies here; the node
  // is emptied so that its next population follows the new rule.
  void SetUseFetchCount(bool bUse);
  // The limit the last population met (0: none).
  uint32_t GetDisplayLimit() const { return m_nDisplayLimit; }
  // The limit the next population will meet, as the options and the
  // changeset's item count stand now (0: none).
  uint32_t GetNextDisplayLimit() const;
  // Items read elsewhere (off the GUI thread) that the next population
  // makes its children from instead of reading them itself; once.
  void UseReadItems(const VRW::TObjectInvokeRef<VRW::CChangeItemEnum>& items) { m_readItems = items; }
  // Whether the changeset is the one of a task the user works on, as the
  // last look said.
  bool IsTask() const { return m_bIsTask; }
  // Asks the client's task list afresh; false without the repository's
  // connection, whose tasks these are.
  bool LoadIsTask();

  // Opens the changeset window for submitting the items of the IDs (all
  // when empty), unless a window of the perspective, asked first, holds
  // the submit back (unsaved changes it could not save); false then.
  bool SubmitChanges(CPerspectivePtr perspective, const VCM::CArray<unsigned int>& aItemIDs, bool bCheck);
  bool SubmitChanges(CPerspectivePtr perspective);
  // Opens the changeset window for shelving, and with bRevert for
  // reverting what was shelved; the same stop as a submit's.
  bool ShelveChanges(CPerspectivePtr perspective, bool bRevert);
  // Reverts every file of the changeset that holds no change, unasked, on
  // a worker of the perspective's window; the workspace is refreshed when
  // it is done.
  void RevertUnchangedFiles(CPerspectivePtr perspective);

private:
  CMappingNodeFactory* GetMappingFactory() const;
  // What the options ask of a submit before the window opens.
  void RunSubmitChecks();
  // True when the check found something to correct (and corrected it).
  bool AutoCheckConsistency(const VRO::COptionsConfig& options);
  void OfferRevertUnchanged();
  bool HasUsableConnection() const;
  void OnRevertUnchangedWorker(void* pData);
  void OnRevertUnchangedComplete(void* pData);
  static void EndRevertProgress(VRM::CProgressBarAuto& progress, VRM::IConnectionProxyBase* pReverting,
                                VRM::IConnectionProxyBase* pWsConnection);
  uint32_t FetchCount() const;
  // The read items handed in, taken out (none when none were): the walk
  // reads the workspace's afresh without them.
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> TakeReadItems();
  // The image follows the default mark and the task state.
  void UpdateIcon();
  void ResetCounters();
  // The node of one item, counted by its kind; none for a kind no node
  // stands for.
  CNodePtr ItemNode(const VRO::TChangeItem& item);
  struct TMaking;
  bool StartMaking();
  // Once the worker has read the items: the walk over them begins and
  // the slices are started, unless the making has no use any more.
  void BeginMaking(const std::shared_ptr<TMaking>& pMaking, CChangeItemsReadTask& read);
  bool MakeNextSlice();
  // The nodes made in slices, once all are made; a walk that comes before
  // ends the making's own, whose next slice then finds the node listed.
  bool TakeMade(VCM::CArray<CNodePtr>& aChildren);
  void DropMaking();
  // The making, should anything still hold it, no longer reaches the node.
  void LetGoOfMaking();

  void SetAsDefault();
  void OpenProperties(CPerspectivePtr perspective);
  void CheckConsistency();
  // Moves items of the other local changesets into this one.
  void AddChangeItems();
  void DeleteChangeset();

  uint32_t m_nDisplayLimit;
  bool m_bUseFetchCount;
  uint32_t m_nFileAdds;
  uint32_t m_nFileEdits;
  uint32_t m_nFileDeletes;
  uint32_t m_nFolderAdds;
  uint32_t m_nFolderDeletes;
  bool m_bIsTask;
  // The items' nodes being made in slices, and the windows waiting for them.
  std::shared_ptr<TMaking> m_pMaking;
  CListingWaiters m_tWaiters;
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> m_readItems;
};

} // namespace VWX
} // namespace KOLVEX
