#include "VWEFieldTypes.h"

namespace KOLVEX {
namespace VWE {

// A multi-line edit control is made with the single-line kind, so kind 5
// never asks.
bool GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType)
{
  switch (eKind)
  {
  case CCtrlBase::ctrlTextCtrl:
    return eType == VDB::issueValueString || eType == VDB::issueValueInteger || eType == VDB::issueValueEnumeration ||
           eType == VDB::issueValueUsers;
  case CCtrlBase::ctrlCheckBox:
    return eType == VDB::issueValueBool;
  case CCtrlBase::ctrlComboBox:
  case CCtrlBase::ctrlListCtrl:
  case CCtrlBase::ctrlButton:
    return eType == VDB::issueValueEnumeration || eType == VDB::issueValueUsers;
  case CCtrlBase::ctrlDatePicker:
    return eType == VDB::issueValueDate;
  case CCtrlBase::ctrlRichTextCtrl:
  case CCtrlBase::ctrlHyperLink:
    return eType == VDB::issueValueString;
  default:
    return false;
  }
}

} // namespace VWE
} // namespace KOLVEX
