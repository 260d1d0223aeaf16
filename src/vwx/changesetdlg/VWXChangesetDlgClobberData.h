#pragma once
// The data behind the changeset window of a feature merge: every
// difference between the feature's stream (the source) and the stream it
// merges into (the destination) is one item, and Save submits the whole
// difference to the destination as one changeset, overwriting its folder
// with the source's. The changeset does not exist yet; only its
// description is edited. Its items come from the two streams' file-hash
// lists, loaded once on a thread of their own while the window is made: the
// window opens empty, with the load's progress, and lists the items when
// both lists are in. The load talks over the repository's loader session;
// the item windows over the GUI thread's connection. An item's window shows the destination's file on the
// left and the source's on the right.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXClobberChangesetNode.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {
class CReposViewProxy;
}
namespace VWC {
class CAppStreamData;
}
namespace VWX {

class CChangesetDlgClobberData : public CChangesetDlgStreamData
{
public:
  // The record names the destination stream (nStreamID), the description,
  // time and client; the factory is the source stream's.
  CChangesetDlgClobberData(CStreamNodeFactory* pFactory, const VRO::TChange& change, const VCM::CString& strSourcePath,
                           const VCM::CString& strDestinationPath);
  ~CChangesetDlgClobberData() override;

  VCM::CString GetTitle() const override;
  bool EnableChecks() const override { return false; }
  bool SaveDescription(const VCM::CString&) override { return true; }
  // Not while the sides load or a merge runs, nor when the two sides could
  // not be loaded.
  bool CanSave() const override;
  // The Submit tool is always there; it is greyed while Save is not
  // possible.
  bool HasSaveTool() const override { return true; }
  bool CanSubmit() const override { return false; }
  bool CanShelve() const override { return false; }
  bool CanAddItems() const override { return false; }
  bool CanEditDescription() const override { return true; }
  // Starts the merge on a thread of its own; a second Save while one runs
  // does nothing.
  void Save(const VCM::CString& strDescription) override;
  // Closing waits for a running merge.
  bool VetoClose() override { return m_bMerging; }
  VCM::CString GetDisplayChange() const override { return VCM::CString(L"Default"); }
  VCM::CString GetDisplayStream() const override { return m_strDestinationPath; }
  CChangesetLinkedTasksNodePtr GetLinkedTasksNode() override;
  CNodePtr GetNode(bool& bEnableChecks) override;
  // Both sides' lists, loaded once: in the window on a thread of their own,
  // whose completion is dropped when the window is gone by then; without a
  // window at once. A side that fails or throws leaves the window empty,
  // with the fault reported and Save off.
  void DoInitialise() override;
  void DoFinalise() override;
  bool GetFileOptions(unsigned short& nOptions) const override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  void FormatTitle(VCM::CString&) const override {}
  void AddSaveTBButton(wxToolBar* pToolbar) override;

  // The merge's steps: the first on the task's thread, the second on the
  // GUI thread. The result codes are the merge call's; 1 when it was never
  // made.
  uint8_t OnSaveWorker(const VCM::CString& strDescription);
  void OnSaveWorkerComplete(uint8_t nResult);

  // What a project item links the new changeset to; empty by default.
  void SetLinkedIDs(const VCM::CArray<unsigned int>& aIDs) { m_arrLinkedIDs = aIDs; }
  unsigned int GetSubmittedNumber() const { return m_nSubmitted; }
  bool IsMerging() const { return m_bMerging; }
  bool HasLoadFailed() const { return m_bLoadFailed; }
  bool IsLoading() const { return m_bLoading; }
  const VCM::CString& GetSourcePath() const { return m_strSourcePath; }
  const VCM::CString& GetDestinationPath() const { return m_strDestinationPath; }

protected:
  // A new compare side over the repository; a test seam.
  virtual VWC::CAppStreamData* MakeSide(VRO::CReposViewProxy* pProxy);

private:
  struct TSidesLoad;
  // Over a clone of the connection for a load on a thread of its own.
  std::shared_ptr<TSidesLoad> MakeSides(bool bOwnConnection);
  // Touches only the load and the connection's thread-safe progress, so
  // it may run on any thread. The lists are paired there too, for the
  // feature-merge node of the number.
  static void LoadSides(TSidesLoad& tLoad, VRM::IConnectionProxyBase* pProxy, uint32_t nNumber);
  void StartLoad(const std::shared_ptr<TSidesLoad>& pLoad);
  // On the GUI thread: takes the loaded sides over and lists the items.
  void OnLoadComplete(TSidesLoad& tLoad);
  void ReportLoadFailure(const VCM::CString& strReason);
  // One side's file at a list index into the temporary folder.
  bool SideFile(VWC::CAppStreamData* pSide, uint32_t nIndex, const VRO::TChangeItem& item, VCM::CString& strFile,
                VDB::TMIMERecord& type, VCM::CString& strTitle);

  VWC::CAppStreamData* m_pSource;
  VWC::CAppStreamData* m_pDestination;
  VCM::CString m_strSourcePath;
  VCM::CString m_strDestinationPath;
  unsigned int m_nSubmitted;
  VCM::CArray<unsigned int> m_arrLinkedIDs;
  bool m_bMerging;
  bool m_bLoadFailed;
  bool m_bLoading;
  // The items of the loaded sides, paired with them.
  CClobberChangesetNode::TItems m_aPaired;
};

} // namespace VWX
} // namespace KOLVEX
