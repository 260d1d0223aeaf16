#pragma once
// One undo/redo entry of the form designer. Controls are named by id, never
// by pointer, so an entry stays meaningful after its control is gone.

#include "VCMString.h"
#include "VWEProperties.h"

#include <cstdint>

namespace KOLVEX {
namespace VWE {

class CHistoryNode
{
public:
  enum TActionType
  {
    actionInsert,
    actionDelete,
    actionCut,
    actionPaste,
    actionProperties
  };

  // Spare slots of the history hold such entries.
  CHistoryNode()
    : m_nCtrlId(0), m_nParentId(0), m_nSiblingId(0), m_eActionType(actionInsert), m_nActionId(0),
      m_eCtrlType(DEFAULT_CTRL_TYPE)
  {
  }

  // A structural change; the history gives the action id when it is added.
  CHistoryNode(int32_t nCtrlId, int32_t nParentId, int32_t nSiblingId, TActionType eActionType, int32_t eCtrlType,
               const VCM::CString& strName)
    : m_nCtrlId(nCtrlId), m_nParentId(nParentId), m_nSiblingId(nSiblingId), m_eActionType(eActionType),
      m_nActionId(0), m_eCtrlType(eCtrlType), m_strName(strName)
  {
  }

  // A property change, recorded after the dialog applied it.
  CHistoryNode(int32_t nCtrlId, const CProperties& tPropertiesBefore, const CProperties& tPropertiesAfter)
    : m_nCtrlId(nCtrlId), m_nParentId(-1), m_nSiblingId(-1), m_eActionType(actionProperties), m_nActionId(0),
      m_eCtrlType(0), m_tPropertiesBefore(tPropertiesBefore), m_tPropertiesAfter(tPropertiesAfter)
  {
  }

  int32_t m_nCtrlId;
  int32_t m_nParentId;
  // The sibling the control stood behind; -1 when it was first.
  int32_t m_nSiblingId;
  TActionType m_eActionType;
  // Shared by all entries of one user action.
  int32_t m_nActionId;
  // The control's kind as the control reports it.
  int32_t m_eCtrlType;
  CProperties m_tPropertiesBefore;
  // For a deletion, the deleted control's properties.
  CProperties m_tPropertiesAfter;
  VCM::CString m_strName;

private:
  enum { DEFAULT_CTRL_TYPE = 6 };
};

} // namespace VWE
} // namespace KOLVEX
