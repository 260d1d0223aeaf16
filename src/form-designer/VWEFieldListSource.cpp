/*
 * Picks from a held list of field records those whose value type suits a control, and fills such a
 * list from an enumeration by type id.
 */
#include "VWEFieldListSource.h"

#include "VROIssueFieldEnum.h"
#include "VWEFieldTypes.h"

namespace KOLVEX {
namespace VWE {

void CFieldListSource::GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField,
                                 VCM::CArray<VCM::CString>& astrNames, wxArrayInt& anIds, int& nSelected)
{
  for (int i = 0; i < m_atFields.GetCount(); ++i)
  {
    const VRO::TIssueField& tField = m_atFields.GetAt(i);
    if (!GetFieldTypeForCtrl(eKind, tField.eValueType))
      continue;
    astrNames.Add(tField.strName);
    anIds.Add(static_cast<int>(tField.nID));
    // The index counts the caller's own entries too: with one already there, a match on the first
    // suitable field gives 1. Without a match nSelected keeps its value.
    if (tField.strName == strCurrentField)
      nSelected = static_cast<int>(anIds.GetCount()) - 1;
  }
}

bool CFieldListSource::ReadTypeFields(VRO::CIssueFieldEnum* pFields, uint32_t nTypeID,
                                      VCM::CArray<VRO::TIssueField>& atFields)
{
  if (pFields == nullptr)
    return false;
  VRO::TIssueField field;
  unsigned int nPosition = 0;
  for (bool bMore = pFields->GetFirst(field, nPosition); bMore; bMore = pFields->GetNext(field, nPosition))
  {
    if (field.nTypeID == nTypeID)
      atFields.Add(field);
  }
  return true;
}

} // namespace VWE
} // namespace KOLVEX
