#pragma once
// The fields of one issue type from a list of records, in the list's order.

#include "VROIssueField.h"
#include "VWEFieldSource.h"

namespace KOLVEX {
namespace VRO {
class CIssueFieldEnum;
}
namespace VWE {

class CFieldListSource : public IFieldSource
{
public:
  explicit CFieldListSource(const VCM::CArray<VRO::TIssueField>& atFields) : m_atFields(atFields) {}

  void GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField, VCM::CArray<VCM::CString>& astrNames,
                 wxArrayInt& anIds, int& nSelected) override;
  // Appends the type's fields of a server's list, in the server's order;
  // false without a list.
  static bool ReadTypeFields(VRO::CIssueFieldEnum* pFields, uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields);

private:
  VCM::CArray<VRO::TIssueField> m_atFields;
};

} // namespace VWE
} // namespace KOLVEX
