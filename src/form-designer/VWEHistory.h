#pragma once
// The designer's undo history: its entries, grouped into actions, the form's
// modified flag and the recording state the canvas obeys.

#include "VCMArray.h"
#include "VWEHistoryNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWE {

class CFrame;

class CHistory
{
public:
  enum TActiveState
  {
    stateRecording = 0,
    stateReplaying = 1,
    stateSuspended = 2
  };

  // Entries are kept behind the newest this many, one trimmed per action.
  static const int MAX_ENTRIES = 20;

  explicit CHistory(CFrame* pFrame)
    : m_pFrame(pFrame), m_nPosition(-1), m_nLastActionId(0), m_nActiveState(stateSuspended), m_bModified(false)
  {
  }

  // Every recorded action marks the form modified.
  int GetNewActionId();
  void ToggleActive() { m_nActiveState = !m_nActiveState; }
  void TrimList();
  void NewAction(CHistoryNode tEntry);
  // The entries added next with MultiAction form one action.
  void StartMultiAction();
  void MultiAction(CHistoryNode tEntry);
  void Reset(bool bModified);

  bool IsRecording() const { return m_nActiveState == stateRecording; }
  bool IsReplaying() const { return m_nActiveState == stateReplaying; }
  bool IsSuspended() const { return m_nActiveState == stateSuspended; }

  CFrame* m_pFrame;
  VCM::CArray<CHistoryNode> m_atNodes;
  // -1: nothing to redo; else the first entry a redo would replay.
  int32_t m_nPosition;
  int32_t m_nLastActionId;
  int32_t m_nActiveState;
  bool m_bModified;
};

} // namespace VWE
} // namespace KOLVEX
