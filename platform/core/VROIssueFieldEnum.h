#pragma once
// Remote object of type 18: issue fields. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueField.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFieldEnum : public CEnumBase<TIssueField>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFieldEnum);

public:
  CIssueFieldEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TIssueField>::GetFirst;
  using CEnumBase<TIssueField>::GetNext;
  // The records of one issue type, in the server's order (field-ID order).
  bool GetFirst(uint32_t nTypeID, TIssueField& record, unsigned int& nPosition);
  bool GetNext(uint32_t nTypeID, TIssueField& record, unsigned int& nPosition);
  // Changes the field (its ID and type as they are). 0 done, 1 an unknown
  // field, 4 unless the connection access word has 0x1000 and the user
  // holds the issues right.
  uint8_t UpdateIssueField(const TIssueField& field);
  // The field's conditions as listed (empty: always); 0 done, 1 an
  // unknown field.
  uint8_t GetVisibilityCondition(uint32_t nFieldID, VCM::CString& strCondition);
  uint8_t GetModifyCondition(uint32_t nFieldID, VCM::CString& strCondition);
  enum : uint16_t
  {
    METHOD_UPDATE_FIELD = 10
  };

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueField& record) override;
  bool ReadRec(TIssueField& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueField& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
