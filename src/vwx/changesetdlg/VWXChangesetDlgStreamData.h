#pragma once
// The data behind a changeset window of a changeset that lies on the
// server: one submitted to a stream. Its items and their contents come
// from the server, each revision fetched into the window's temporary
// directory: an added file shows its new revision, a deleted one the
// revision it deleted, an edited one the two revisions compared. Nothing
// of it is submitted, shelved or given items here. Its description is
// editable where the repository allows changeset administration, and the
// server decides whether the user may replace it. In its window the items
// are fetched on a thread of their own: the window opens at once, empty,
// with the fetch's progress, and lists them when the fetch ends: their
// nodes are made a slice in each idle turn, the list filling as they come
// (VWXChangesetDlgStreamDataSlices.cpp).

#include "VDBMIMERecord.h"
#include "VRWObjectInvokeRef.h"
#include "VWXChangesetDlgData.h"
#include "VWXChangesetItemsFetch.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CDiffHeaders;
class CStreamNodeFactory;

class CChangesetDlgStreamData : public CChangesetDlgData
{
public:
  // The changeset of the stream whose factory is given; the factory is
  // the one of the stream node that opened the window.
  CChangesetDlgStreamData(const TChangesetDlgAction& nAction, const VRO::TChange& change,
                          CStreamNodeFactory* pStreamFactory);
  ~CChangesetDlgStreamData() override;

  // The server replaces the description; true once it did, and the record
  // and the changeset's cached node hold the new text. Every refusal, and
  // a lost connection, is told to the user and answers false, so that the
  // edit stays marked.
  bool SaveDescription(const VCM::CString& strDescription) override;
  bool CanSubmit() const override { return false; }
  bool CanShelve() const override { return false; }
  bool CanAddItems() const override { return false; }
  // Viewed, only when the repository's flags allow changeset
  // administration; in every other use.
  bool CanEditDescription() const override;
  VCM::CString GetDisplayChange() const override;
  // The stream's path as the server names it; "Unknown" offline.
  VCM::CString GetDisplayStream() const override;
  // The submitted changeset's node, refreshed at once: empty while the
  // window's fetch runs or after it failed, then with the fetched items'
  // nodes made so far.
  CNodePtr GetNode(bool& bEnableChecks) override;
  // In a window, starts the fetch of the items, whose completion is
  // dropped when the window is gone by then; a fetch that fails is
  // reported and leaves the window empty. Without a window, or offline,
  // the node asks for its items itself.
  void DoInitialise() override;
  // The tasks the server links to the changeset: by its server reference,
  // or its reference where it has none.
  CChangesetLinkedTasksNodePtr GetLinkedTasksNode() override;
  CReposNodeFactory* GetReposFactory() const override;
  VRM::IConnectionProxyBase* GetConnectionProxy() const override;
  bool GetFileOptions(unsigned short& nOptions) const override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  void FormatTitle(VCM::CString& strTitle) const override;

  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }
  bool IsFetchingItems() const { return m_bFetchingItems; }
  bool HasItemsFetchFailed() const { return m_bItemsFetchFailed; }
  // The fetched items' nodes are still being made: the list holds those
  // made so far, and the first item is selected once all are in.
  bool IsMakingItems() const { return static_cast<bool>(m_pMaking); }
  // A seam of the tests: the items whose nodes one idle turn makes (0: the
  // client's own count).
  static void SetSliceItems(size_t nItems);

  // One revision of the item's file written into the window's temporary
  // directory (in text mode or not): its path and file type. False, with
  // nothing shown, offline or when the server or the core refused it (a
  // path whose last item is no safe file name among them).
  bool FetchRevision(const VRO::TChangeItem& item, uint32_t nRevision, bool bTextMode, VCM::CString& strFile,
                     VDB::TMIMERecord& type);

protected:
  // What the fetch's thread asks of the server for the items; a test seam.
  virtual CChangesetItemsFetch::TEnumerate MakeItemsEnumerate() const;
  // The changeset's node as the fetch stands, refreshed at once.
  CNodePtr ListNode(CNodePtr node);
  // The online view of the repository; empty offline.
  VRW::TObjectInvokeRef<VRO::CReposView> GetOnlineView() const;
  uint32_t GetStreamID() const;
  // The editor showing a file of the temporary directory, read-only.
  wxWindow* ShowFile(const VRO::TChangeItem& item, const VCM::CString& strFile, const VDB::TMIMERecord& type);
  // The diff of two files of the temporary directory.
  wxWindow* ShowDiff(const VCM::CString& strLeft, const VDB::TMIMERecord& leftType, const VCM::CString& strRight,
                     const VDB::TMIMERecord& rightType, const CDiffHeaders& headers);
  // The window fnMake answers, or the empty one for none or a core fault
  // (reported with the format, the fault's text for its %s).
  wxWindow* Reported(const wchar_t* pszFormat, const std::function<wxWindow*()>& fnMake);

private:
  // "Unable to update change '<ID>' description." and the reason, in a
  // message box.
  void ReportSaveFailure(const wchar_t* pszReason) const;
  // The items asked for on a thread of their own, over the repository's
  // loader session.
  void StartItemsFetch();
  // On the GUI thread: the fetched items listed, or the failure reported.
  void OnItemsFetched(CChangesetItemsFetch& tFetch);
  struct TMaking;
  // The node given the fetched items: its first slice made at once, the
  // rest in the idle turns after, dropped once the window is gone or going
  // or a new fetch has started.
  void StartMaking(CNode* pNode, std::vector<VRO::TChangeItem>& aItems, bool bOffline);
  bool MakeNextSlice();
  // The list takes in the nodes the node's refresh made its children.
  void ListMade();
  // All are in: the list shows them whole and selects the first.
  void EndListing();

  CStreamNodeFactory* m_pStreamFactory;
  bool m_bFetchingItems = false;
  bool m_bItemsFetchFailed = false;
  // The completion's items, while it lists them.
  CChangesetItemsFetch* m_pFetched = nullptr;
  std::shared_ptr<TMaking> m_pMaking;
};

} // namespace VWX
} // namespace KOLVEX
