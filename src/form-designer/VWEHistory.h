#pragma once
// The designer's undo history: its entries, grouped into actions, the form's
// modified flag and the recording state the canvas obeys.

#include "VCMArray.h"
#include "VWEHistoryNode.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace KOLVEX {
namespace VWE {

class CCtrlBase;
class CDisplayPanel;
class CFrame;
class IControlTree;

class CHistory
{
public:
  enum TActiveState
  {
    stateRecording = 0,
    stateReplaying = 1,
    stateSuspended = 2
  };

  // Beyond this many entries the oldest action goes before a new one.
  static const int MAX_ENTRIES = 20;

  explicit CHistory(CFrame* pFrame)
    : m_pFrame(pFrame), m_nPosition(-1), m_nLastActionId(0), m_nActiveState(stateSuspended), m_bModified(false)
  {
  }

  // Every recorded action marks the form modified.
  int GetNewActionId();
  void ToggleActive() { m_nActiveState = !m_nActiveState; }
  // Whole actions: false, and nothing changed, with nothing to replay or
  // while not recording.
  void TrimList();
  void NewAction(CHistoryNode tEntry);
  // The entries added next with MultiAction form one action.
  void StartMultiAction();
  void MultiAction(CHistoryNode tEntry);
  // A name given after the insert was recorded is the one a redo gives.
  void RenameLastInsert(CCtrlBase* pCtrl);
  bool Undo();
  bool Redo();
  void Reset(bool bModified);

  // For the frame's undo and redo commands.
  bool CanUndo() const { return m_nPosition != 0 && m_atNodes.GetCount() > 0; }
  bool CanRedo() const { return m_nPosition != -1 && m_nPosition < m_atNodes.GetCount(); }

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

private:
  CDisplayPanel* GetCanvas() const;
  IControlTree* GetTree() const;
  CCtrlBase* FindCtrl(int32_t nCtrlId) const;
  // Makes the control the canvas's selection, through its tree item.
  void SelectCtrl(CCtrlBase* pCtrl);
  // Each answers the control it re-created, else null; an entry whose
  // control or parent is gone changes nothing.
  CCtrlBase* UndoEntry(CHistoryNode& tEntry);
  CCtrlBase* RedoEntry(CHistoryNode& tEntry);
  CCtrlBase* Recreate(const CHistoryNode& tEntry);
  void DeleteCtrl(int32_t nCtrlId);
  void CutCtrl(int32_t nCtrlId);
  void PasteCtrl(const CHistoryNode& tEntry, bool bOnlyItsOwn);
  void ApplyProperties(int32_t nCtrlId, CProperties& properties);
  void EndReplay(CCtrlBase* pRecreated);
  // The controls the entries of [nStart, nEnd) delete.
  std::unordered_set<int32_t> DeletedIds(int nStart, int nEnd) const;
  void RemoveAction(int32_t nActionId);

  // The controls the running replay re-created, by id.
  std::unordered_map<int32_t, CCtrlBase*> m_mapRecreated;
};

} // namespace VWE
} // namespace KOLVEX
