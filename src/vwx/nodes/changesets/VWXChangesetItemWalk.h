#pragma once
// One walk over a local changeset's items, whole or a slice at a time:
// the display limit's warning and a large changeset's progress are begun
// once when the walk starts, each item is visited once, and the progress
// ends with the walk, however far it got.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VRWChangeItemEnum.h"
#include "VRWObjectInvokeRef.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
class IConnectionProxyBase;
} // namespace VRM
namespace VWX {

class CMappingNodeFactory;

class CChangesetItemWalk
{
public:
  // nFetch is the client's limit on the items shown (0: none); the factory
  // gives the workspace and the connections the progress is shown on. The
  // items already read (off the GUI thread) are walked when given, else the
  // workspace's are read.
  CChangesetItemWalk(CMappingNodeFactory* pFactory, const VRO::TChange& change, uint32_t nFetch,
                     VRW::TObjectInvokeRef<VRW::CChangeItemEnum> read = VRW::TObjectInvokeRef<VRW::CChangeItemEnum>());
  ~CChangesetItemWalk();
  CChangesetItemWalk(const CChangesetItemWalk&) = delete;
  CChangesetItemWalk& operator=(const CChangesetItemWalk&) = delete;

  // Whether a walk over the changeset shows its progress: more items than a
  // list takes at once, without a lower limit.
  static bool ShowsProgress(const VRO::TChange& change, uint32_t nFetch);
  // The limit a walk over the changeset meets: the client's limit when the
  // changeset holds more items, else none (0).
  static uint32_t DisplayLimit(const VRO::TChange& change, uint32_t nFetch)
  {
    return nFetch < change.nItemCount ? nFetch : 0;
  }
  // False without a workspace: there is nothing to walk then.
  bool HasWorkspace() const { return m_bWorkspace; }
  // The limit the changeset met (0: none).
  uint32_t GetDisplayLimit() const { return m_nDisplayLimit; }
  // Hands fnItem up to nMax further items; true while some are left.
  bool Visit(size_t nMax, const std::function<void(const VRO::TChangeItem&)>& fnItem);
  bool IsDone() const { return !m_bMore; }

private:
  void Begin(const VRO::TChange& change, uint32_t nFetch);
  void End();

  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> m_items;
  VRM::IConnectionProxyBase* m_pWsConnection = nullptr;
  VRM::CConnectionProxy* m_pConnection = nullptr;
  bool m_bWorkspace = false;
  bool m_bPreparing = false;
  bool m_bProgress = false;
  bool m_bMore = false;
  int m_nVisited = 0;
  uint32_t m_nDisplayLimit = 0;
};

} // namespace VWX
} // namespace KOLVEX
