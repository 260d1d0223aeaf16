#pragma once
// The data behind the window that resolves a workspace's pending
// changeset: the changes another user submitted to files this user is
// changing too. Each item shows what stands in its way: the three-way
// merge of a text conflict (the merge tool's panel), the page of a
// conflict settled otherwise, or the diff where nothing conflicts. Save
// integrates the items on a worker over a clone of the workspace's
// connection once no conflict is left; without an integration state the
// window only shows.

#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXDiffHeaders.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CIntegState;
}
namespace VWX {

class CChangesetDlgMessagePg;
class CChangesetDlgSubmitGuard;
class IMergePanel;

class CChangesetDlgResolveData : public CChangesetDlgWorkspaceData
{
public:
  // What the user did with an item: not shown yet, shown, settled.
  enum EResolution
  {
    RESOLUTION_UNSEEN = 0,
    RESOLUTION_SEEN = 1,
    RESOLUTION_RESOLVED = 2
  };

  // The state may be null (a read-only window); it is owned from here on.
  CChangesetDlgResolveData(const VRO::TChange& change, CMappingNodeFactory* pFactory, VRO::CIntegState* pState);
  ~CChangesetDlgResolveData() override;

  bool EnableChecks() const override;
  bool SaveDescription(const VCM::CString& strDescription) override;
  bool CanSave() const override;
  // The tool is there with a state, off while the state is busy.
  bool HasSaveTool() const override { return static_cast<bool>(m_pState); }
  bool CanSubmit() const override { return false; }
  bool CanShelve() const override { return false; }
  bool CanAddItems() const override { return false; }
  bool CanEditDescription() const override;
  void Save(const VCM::CString& strDescription) override;
  void ResolveItem(const VRO::TChangeItem& item) override;
  // The item's menu: the server's or the user's whole file taken as the
  // merge; false when that version is not there.
  bool AcceptFile(const VRO::TChangeItem& item, bool bLocal);
  // While a save runs, and after the close question kept the window.
  bool VetoClose() override;
  // The original change of the selected item (its base against the
  // server's version) in a floating frame, from the merge panel's View
  // Original Change tool; the tool again closes it.
  void ViewOriginalChange(const VRO::TChangeItem& item) override;
  void OnViewOriginalChange() override;
  void DoFinalise() override;
  // The original-change frame; null while none is open.
  wxWindow* GetOriginalChangeFrame() const;
  bool ProcessEvent(wxWindow* pBottomWnd, wxEvent& event) override;
  bool GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries) override;
  CNodePtr GetNode(bool& bEnableChecks) override;
  CNodePtr ValidateChildNode(CNodePtr& node) const override;
  void GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight) override;
  void DoInitialise() override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;

  VRO::CIntegState* GetState() const { return m_pState.get(); }
  // While the state is prepared on a worker (the server's versions of the
  // conflicts fetched): the items show no conflict yet, no item's window
  // asks the state and nothing is saved.
  bool IsPreparing() const { return m_pPreparation != nullptr; }
  IMergePanel* GetMergePanel() const { return m_pMergePanel; }
  // The item's conflict type as the state says; 0 without a state.
  int GetItemConflictType(const VRO::TChangeItem& item) const;
  EResolution GetResolution(const VRO::TChangeItem& item) const;
  // How many times an item was settled: what an item knew of its
  // conflict before holds while this is unchanged.
  unsigned int GetResolvedCount() const { return m_nResolved; }
  // Whether the item still keeps the integration back.
  bool IsUnresolved(const VRO::TChangeItem& item) const;
  // The message that lists the paths still in conflict.
  static VCM::CString UnresolvedText(const VCM::CArray<VCM::CString>& aPaths);
  // "Server Version : <stream path><item path>" and "Local Version : <file>".
  VCM::CString GetServerHeader(const VRO::TChangeItem& item) const;
  VCM::CString GetLocalHeader(const VRO::TChangeItem& item) const;
  // The labels of the merge window's two sides: the server's version and
  // the user's here.
  virtual VCM::CString GetMergeLeftTitle(const VRO::TChangeItem& item) const { return GetServerHeader(item); }
  virtual VCM::CString GetMergeRightTitle(const VRO::TChangeItem& item) const { return GetLocalHeader(item); }
  // The stream whose changesets the save changes; 0 for none but the
  // workspace's.
  virtual unsigned int GetDstStreamID() const { return 0; }
  // Whether the workspace the window resolves in is removed with it: the
  // pending changeset's node must then not list that workspace again.
  virtual bool WorkspaceGoesWithWindow() const { return false; }
  // Whether the state may be prepared on a worker, over a server session
  // of its own; else on the GUI thread as the window opens.
  virtual bool PreparesOnWorker() const { return true; }
  // The original change's headers: its base against the new version.
  virtual CDiffHeaders GetDiffHeaders(const VRO::TChangeItem& item) const;
  // A resolve that ends in a submit: the tool and the close question say
  // so.
  bool IsSubmitMode() const;
  void AddSaveTBButton(wxToolBar* pToolbar) override;

private:
  // The items the save takes: the checked ones with check boxes, else all.
  std::vector<VRO::TChangeItem> ItemsToSave() const;
  wxWindow* MergeWindow(const VRO::TChangeItem& item, int nItem);
  wxWindow* MessageWindow(int nMessage);
  wxWindow* ShowAsBinary(const VRO::TChangeItem& item, const VCM::CString& strReason);
  // The shown merge's result written before another item is shown.
  void SaveShownMerge();
  void RefreshDestination();
  void OnSaveWorkerComplete(const std::shared_ptr<CChangesetDlgSubmitGuard>& guard, bool bDone);
  // The preparation ended with the window there: the items learn their
  // conflicts, and the first one left is selected.
  void OnPrepared(const VCM::CString& strError);
  // What the preparation's worker and its completion share.
  struct TPreparation;
  // GUI thread: the preparation's end, for its window or, gone meanwhile,
  // in its place.
  static void EndPreparation(TPreparation& tPreparation);
  // Whether the state may be prepared on a worker now.
  bool MayPrepareOnWorker() const;
  // GUI thread, at the loop's turn after DoInitialise: the worker
  // started, or the preparation made here when it may no longer run there.
  static void StartPreparation(const std::shared_ptr<TPreparation>& pPreparation);
  // Worker: the preparation over the lease's session.
  static void Prepare(TPreparation& tPreparation, const VRW::CWorkspacePtr& workspace, uint32_t nChangeID);
  static void CleanUpAbandoned(TPreparation& tPreparation);
  // The window goes: a preparation still running reports to it no more.
  // Whether its worker holds the state (else the window cleans it up).
  bool LeavePreparation();
  void PrepareHere();
  // A window that goes with the main frame (the client ending) finds the
  // node factories already freed and the state's workspace to be left as
  // it is.
  static bool IsClientEnding();
  // Whether the worker or the state's own user may touch the state: not
  // while it is prepared or integrated.
  bool IsStateBusy() const { return IsPreparing() || IsSubmitting(); }
  // Runs fn on a worker over a clone of the workspace's connection, the
  // window held as a submit holds it; done follows on the GUI thread while
  // the window is there.
  void RunOnClone(std::function<void()> fnWork,
                  std::function<void(const std::shared_ptr<CChangesetDlgSubmitGuard>&)> fnDone);
  void ForgetNodes();
  // Shows the selected item's window again.
  void ReshowSelected();

  std::shared_ptr<VRO::CIntegState> m_pState;
  IMergePanel* m_pMergePanel;
  CChangesetDlgMessagePg* m_pMessagePg;
  // The resolution record, by file.
  std::map<unsigned int, EResolution> m_mapResolutions;
  unsigned int m_nResolved = 0;
  // Refills the original-change frame, when open, for the item.
  void FollowOriginalChange(const VRO::TChangeItem& item);
  // The frame's window identifier, 0 while none is open.
  int m_nOrigFrameId = 0;
  // The integration is done: the window closes without a question.
  bool m_bIntegrated = false;
  // Held while the state is prepared on its worker.
  std::shared_ptr<TPreparation> m_pPreparation;
};

} // namespace VWX
} // namespace KOLVEX
