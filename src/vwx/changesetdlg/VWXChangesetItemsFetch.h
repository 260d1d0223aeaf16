#pragma once
// The fetch of a server changeset's items for its window, made on the GUI
// thread and run on a thread of its own: it calls through the repository's
// loader session (or one of its own while another load holds that), since
// the window's making and its item windows talk over the GUI thread's
// connection meanwhile and one connection carries one call at a time; it
// shows its step on the main connection's
// progress and keeps only plain records, which the window's completion
// turns into nodes.

#include "KVXBaseException.h"
#include "VCMString.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeItem.h"
#include "VWXLoaderLease.h"
#include "VRWObjectInvokeRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CChangeItemEnum;
class CReposView;
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CChangesetItemsFetch
{
public:
  // The enumeration of the changeset's items, asked of the clone's online
  // view; called on the fetch's thread, so it may touch only what it holds.
  typedef std::function<VRW::TObjectInvokeRef<VRO::CChangeItemEnum>(VRO::CReposView&)> TEnumerate;

  CChangesetItemsFetch(std::shared_ptr<CLoaderLease> pLease, VRM::IConnectionProxyBase* pProgress,
                       TEnumerate fnEnumerate);
  CChangesetItemsFetch(const CChangesetItemsFetch&) = delete;
  CChangesetItemsFetch& operator=(const CChangesetItemsFetch&) = delete;

  // On any thread: the items walked into the record; a core fault is kept
  // as the fetch's failure. The lease ends with the walk.
  void Run();

  std::vector<VRO::TChangeItem>& GetItems() { return m_aItems; }
  // No connection, or none that came up.
  bool IsOffline() const { return m_bOffline; }
  bool HasFailed() const { return m_bFailed; }
  const VCM::CString& GetFailure() const { return m_strFailure; }

private:
  void Walk();

  TEnumerate m_fnEnumerate;
  VRM::IConnectionProxyBase* m_pProgress;
  std::shared_ptr<CLoaderLease> m_pLease;
  std::vector<VRO::TChangeItem> m_aItems;
  bool m_bOffline = false;
  bool m_bFailed = false;
  VCM::CString m_strFailure;
};

} // namespace VWX
} // namespace KOLVEX
