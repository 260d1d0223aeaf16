#pragma once
// Remote object of type 15: issue types. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueTypeEnum : public CEnumBase<TIssueType>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueTypeEnum);

public:
  enum : uint16_t
  {
    METHOD_GET_XRC = 10,
    METHOD_SET_XRC = 11
  };

  CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The type's form, read piece by piece; the two numbers are passed on.
  // 0 done; 1 an unknown type (or a reply that does not decode).
  uint8_t GetXRC(uint32_t nTypeID, uint32_t nFirst, uint32_t nSecond, VCM::CString& strText);
  // Stores the form, sent piece by piece. 0 done; 1 an unknown type or a
  // text over 1 MiB; 4 without the issues right.
  uint8_t SetXRC(uint32_t nTypeID, const VCM::CString& strText);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueType& record) override;
  bool ReadRec(TIssueType& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueType& record) override { return record.nId; }
};

} // namespace VRO
} // namespace KOLVEX
