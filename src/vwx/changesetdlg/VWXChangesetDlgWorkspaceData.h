#pragma once
// The data behind a changeset window of a workspace: one of its local
// changesets (amended, submitted, shelved) or a changeset it received
// (viewed). The description of a local changeset is saved into the
// workspace database, and the submit sends the checked items to the
// server on a worker of its own (VWXChangesetDlgWorkspaceDataSubmit.cpp);
// shelving, adding items from other local changesets and checking
// consistency run on the GUI thread (VWXChangesetDlgWorkspaceDataShelve.cpp).
// Each file item shows its
// contents: an added file in the editor, an edited one in the diff
// against the revision it started from, a deleted one in the editor with
// what is being deleted, read from the workspace's kept revisions, its
// files or the merge data a merge left.

#include "KVXPlatformTypes.h"
#include "VDBFileRevRecord.h"
#include "VDBMIMERecord.h"
#include "VDBWSStreamRecord.h"
#include "VWXChangesetDlgData.h"

#include <wx/weakref.h>

#include <functional>
#include <memory>

namespace KOLVEX {
namespace VFH {
class CFileReadStream;
class CReadStream;
}
namespace VRM {
class CConnection;
}
namespace VRO {
class CReposView;
}
namespace VRW {
class CGenFileRevParams;
}
namespace VWX {

class CChangesetDlgSubmitGuard;
class CIssueSubmitWizard;
class CMappingNodeFactory;
struct TSubmitParams;

class CChangesetDlgWorkspaceData : public CChangesetDlgData
{
public:
  CChangesetDlgWorkspaceData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                             CMappingNodeFactory* pFactory, const VCM::CArray<unsigned int>& aItemIDs);
  ~CChangesetDlgWorkspaceData() override;

  bool EnableChecks() const override;
  bool SetFocusDescription() const override;
  bool SaveDescription(const VCM::CString& strDescription) override;
  // Neither Save nor Submit while a submit runs.
  bool CanSave() const override;
  bool CanSubmit() const override;
  // Shelve needs the server; both serve the local changesets only.
  bool CanShelve() const override;
  bool CanAddItems() const override;
  bool CanEditDescription() const override;
  void Submit() override;
  void Shelve(const VCM::CString& strDescription) override;
  void AddItems() override;
  void CheckConsistency() override;
  // "View/Modify Issues" over the workspace, modal; its answer is not used.
  void ViewIssues() override;
  bool CanViewIssues() const override;
  // A running submit keeps the window open.
  bool VetoClose() override { return m_bSubmitting; }
  VCM::CString GetDisplayChange() const override;
  VCM::CString GetDisplayStream() const override;
  CNodePtr GetNode(bool& bEnableChecks) override;
  // A long local changeset not yet listed is read on a worker.
  bool ListNodeLater(CNodePtr node, std::function<void()> fnListed) override;
  // A seam of the tests: above how many items a changeset not yet listed
  // is read on a worker (0 restores the default).
  static void SetLaterListingItems(uint32_t nItems);
  bool SetFocusOnDescription() const override;
  // A local changeset (no server reference yet) of a repository that
  // keeps project items: the user's tasks to link it to.
  CNodePtr GetMyTasksNode() override;
  // A changeset the server holds: the tasks it links to it.
  CChangesetLinkedTasksNodePtr GetLinkedTasksNode() override;
  CReposNodeFactory* GetReposFactory() const override;
  VRM::IConnectionProxyBase* GetConnectionProxy() const override;
  void DoInitialise() override;
  bool GetFileOptions(unsigned short& nOptions) const override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  void FormatTitle(VCM::CString& strTitle) const override;

  // The workspace database's record of that file type.
  virtual VDB::TMIMERecord GetMIMERecordFromType(const VCM::CString& strType, VRW::CWorkspacePtr& workspace);
  // Puts file-type details into the parameters of a revision about to be
  // written to a temporary file; nothing here.
  virtual void PopulateMIMEType(VRW::CGenFileRevParams& params, const VDB::TMIMERecord& type);
  // The merge data of the item (first: the left of a diff) as a stream the
  // caller deletes; null without.
  VFH::CReadStream* GetMergeFileStream(const VRO::TChangeItem& item, bool bFirst);
  // The revision of the item's file in the parent stream and that
  // revision's file type; false, reported, when the file or its entry in
  // the stream is unknown. A missing revision record is reported and
  // leaves the type as it was.
  bool GetMappingHeadRevInfo(const VRO::TChangeItem& item, unsigned int& nRevision, VCM::CString& strFileType);

  CMappingNodeFactory* GetFactory() const { return m_pFactory; }
  bool IsSubmitting() const { return m_bSubmitting; }
  // The submit's record is gone or restored: the window is free again.
  void EndSubmitting() { m_bSubmitting = false; }
  const VDB::TWSStreamRecord& GetChangeStream() const { return m_tChangeStream; }
  const VDB::TWSStreamRecord& GetParentStream() const { return m_tParentStream; }

protected:
  // The repository's connection is up or may be brought up on demand.
  bool IsConnectionUsable() const;
  // Submit, shelve and shelve-and-revert: the actions that make a new
  // changeset of the workspace's local changes.
  bool IsNewChangeset() const;
  // Amend, submit, shelve and shelve-and-revert: a local changeset whose
  // items may be regrouped.
  bool IsRegroupAction() const;
  // Through the data's connection proxy.
  void ReportError(const wchar_t* pszText) const;
  // A variant's own save on a worker holds the window as a submit does.
  void BeginSubmitting() { m_bSubmitting = true; }
  // Opens the local side of an edit's diff in that mode (0 for a binary
  // type).
  virtual bool OpenLocalFile(VFH::CFileReadStream& stream, const VCM::CString& strLocal, unsigned int nMode);

private:
  // The submit's steps: the worker's (any thread, the record only) and the
  // completion's (GUI thread, while the window is there).
  static void OnSubmitWorker(TSubmitParams& params);
  void OnSubmitWorkerCompleted(const std::shared_ptr<CChangesetDlgSubmitGuard>& guard);
  // Submit() after the description's check: the record, the wizard, the
  // clone and the worker; false when the wizard was cancelled.
  bool StartSubmit(const VCM::CString& strDescription);
  static void SubmitToServer(TSubmitParams& params, VRO::CReposView& view);
  static void RefreshIssueTables(TSubmitParams& params, VRO::CReposView& view, VRM::CConnection& connection);
  // The update before the submit; false stops the submit.
  static bool PreSubmitUpdate(CMappingNodeFactory* pFactory);
  // The window's message: style 0x104, no parent, no caption, no name.
  static void Tell(const wxString& strText);
  void UpdateChangesetNode(const VCM::CString& strDescription);
  VRW::CWorkspacePtr GetWorkspace() const;
  // A local changeset too long to list while the window is built, and not
  // yet listed: its items are read on a worker from the start.
  void StartLaterListing();
  // The node is the one that read is for, still not listed.
  bool IsListedLater(CNodePtr node) const;
  // The window fnMake answers; on a core fault, reported with the format
  // (the fault's text for its %s), the empty window.
  wxWindow* Reported(const wchar_t* pszFormat, const std::function<wxWindow*()>& fnMake);
  // The three item windows without their fault report.
  wxWindow* AddItemWindow(const VRO::TChangeItem& item);
  wxWindow* EditItemWindow(VRO::TChangeItem item, unsigned short nOptions);
  wxWindow* DeleteItemWindow(const VRO::TChangeItem& item);
  // The edit's two sides for the actions that make or amend a changeset:
  // the head revision against the file on disk.
  wxWindow* LocalEditWindow(const VRO::TChangeItem& item, unsigned int nHead, const VDB::TMIMERecord& headType,
                            const VDB::TMIMERecord& itemType, unsigned short nOptions);
  // A viewed edit: the merge data's two sides, else the change stream's
  // revision pair.
  wxWindow* MergeEditWindow(const VRO::TChangeItem& item, const VDB::TMIMERecord& headType,
                            const VDB::TMIMERecord& itemType);
  wxWindow* ViewEditWindow(const VRO::TChangeItem& item, const VDB::TMIMERecord& itemType);
  // The deleted contents in a temporary file; false without.
  bool DeletedContentsFile(const VRO::TChangeItem& item, VCM::CFilePath& file);
  // The editor over a file of the workspace or the window's folder, the
  // file's path as all three texts.
  wxWindow* FillEditorFromFile(const VCM::CString& strFile, const VDB::TMIMERecord& type, bool bEditable);
  // The server revision's record of the file (the key its revisions are
  // kept under); false without.
  bool GetRevisionRecord(uint32_t nFileID, unsigned int nRevision, VDB::TFileRevRecord& record);
  // The local file of the item: its rename path when it has one.
  bool GetItemLocalFile(const VRO::TChangeItem& item, VCM::CString& strLocal, bool& bEditable);
  // Whether a file the workspace database named lies in the window's
  // temporary folder.
  bool IsInTempDir(const VCM::CFilePath& file) const;
  // The revision pair of the change stream: local for key 2, else server.
  void GetRevisionPair(const VRO::TChangeItem& item, unsigned int& nLeft, unsigned int& nRight) const;

  CMappingNodeFactory* m_pFactory;
  VDB::TWSStreamRecord m_tChangeStream;
  VDB::TWSStreamRecord m_tParentStream;
  bool m_bSubmitting = false;
  // GetNode left the current changeset's listing to ListNodeLater.
  bool m_bListLater = false;
  struct TLaterListing;
  std::shared_ptr<TLaterListing> m_pLaterListing;
  // The last submit's wizard, a child of the window; the next submit makes
  // its own.
  wxWeakRef<CIssueSubmitWizard> m_tWizard;
};

} // namespace VWX
} // namespace KOLVEX
