#pragma once
// The load of a changeset list that never holds its window: the fetch is
// asked for and the refresh returns; the records that have arrived become
// nodes in slices of bounded time on timer turns, and after each slice
// the list's owner takes the nodes made so far as its children, so rows
// come at the end as they arrive. Dropping the load (its owner's new
// refresh, or the owner gone) drops what is still to come; so does the
// owner's answer, asked before each turn, that nothing needs the list any
// more (the window that showed it is gone).

#include "VCMArray.h"
#include "VRWObjectInvokeRef.h"
#include "VWXNodePtr.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>

namespace KOLVEX {
namespace VRO {
class CChangeEnum;
struct TChange;
} // namespace VRO
namespace VWX {

class CChangesetListLoad : public wxEvtHandler
{
public:
  // The node a record stands for; an empty handle leaves the record out.
  typedef std::function<CNodePtr(const VRO::TChange&)> TMakeNode;
  // Called after a slice made nodes, and once at the end.
  typedef std::function<void()> TSliced;
  // What lives while a slice makes its nodes (a factory's batch); may be
  // empty.
  typedef std::function<std::shared_ptr<void>()> TSliceScope;
  // False ends the load where it stands, without a last call of TSliced;
  // may be empty (always wanted).
  typedef std::function<bool()> TWanted;

  CChangesetListLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes, TMakeNode fnMake, TSliced fnSliced,
                     TSliceScope fnScope = TSliceScope(), TWanted fnWanted = TWanted());
  ~CChangesetListLoad() override;
  CChangesetListLoad(const CChangesetListLoad&) = delete;
  CChangesetListLoad& operator=(const CChangesetListLoad&) = delete;

  // Asks for the records and starts the turns.
  void Start();
  // Makes nodes of the records in since the last slice, at most nMax of
  // them and for about the time given; true while more are to come.
  bool Slice(int nMax, std::chrono::milliseconds budget);

  bool IsDone() const { return m_bDone; }
  // Ended because it was no longer wanted: its nodes are not the list.
  bool IsDropped() const { return m_bDropped; }
  const VCM::CArray<CNodePtr>& GetNodes() const { return m_aNodes; }
  // The records taken so far, left out ones included.
  int GetTaken() const { return m_nTaken; }

  // The time a slice may take on a turn, and the pause between turns.
  static constexpr std::chrono::milliseconds SLICE_BUDGET{20};
  static constexpr int TURN_MS = 5;

private:
  void OnTurn(wxTimerEvent& event);
  void StartTurns();
  void StopTurns();
  void Finish();
  void Drop();
  void ReleaseChanges();

  VRW::TObjectInvokeRef<VRO::CChangeEnum> m_changes;
  TMakeNode m_fnMake;
  TSliced m_fnSliced;
  TSliceScope m_fnScope;
  TWanted m_fnWanted;
  std::unique_ptr<wxTimer> m_pTurns;
  VCM::CArray<CNodePtr> m_aNodes;
  int m_nTaken = 0;
  bool m_bDone = false;
  bool m_bDropped = false;
};

} // namespace VWX
} // namespace KOLVEX
