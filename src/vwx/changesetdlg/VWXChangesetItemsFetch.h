#pragma once
// The fetch of a server changeset's items for its window, made on the GUI
// thread and run on a thread of its own: it asks the repository's online
// view (the connection serialises its calls, and brings itself up on the
// fetch's thread when it must), shows its step on the connection's
// progress, and keeps only plain records, which the window's completion
// turns into nodes.

#include "KVXBaseException.h"
#include "VCMString.h"
#include "VROChangeItem.h"
#include "VRWObjectInvokeRef.h"

#include <functional>
#include <vector>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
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

  CChangesetItemsFetch(VRO::CReposViewProxy* pView, VRM::IConnectionProxyBase* pProgress, TEnumerate fnEnumerate);
  CChangesetItemsFetch(const CChangesetItemsFetch&) = delete;
  CChangesetItemsFetch& operator=(const CChangesetItemsFetch&) = delete;

  // On any thread: the items walked into the record; a core fault is kept
  // as the fetch's failure.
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
  VRO::CReposViewProxy* m_pView;
  std::vector<VRO::TChangeItem> m_aItems;
  bool m_bOffline = false;
  bool m_bFailed = false;
  VCM::CString m_strFailure;
};

} // namespace VWX
} // namespace KOLVEX
