#pragma once
// The fields of one issue type from a list of records, in the list's order.

#include "VROIssueField.h"
#include "VWEFieldSource.h"

namespace KOLVEX {
namespace VWE {

class CFieldListSource : public IFieldSource
{
public:
  explicit CFieldListSource(const VCM::CArray<VRO::TIssueField>& atFields) : m_atFields(atFields) {}

  void GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField, VCM::CArray<VCM::CString>& astrNames,
                 wxArrayInt& anIds, int& nSelected) override;

private:
  VCM::CArray<VRO::TIssueField> m_atFields;
};

} // namespace VWE
} // namespace KOLVEX
