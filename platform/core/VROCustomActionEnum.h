#pragma once
// Remote object of type 40: custom actions. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROCustomAction.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CCustomActionEnum : public CEnumBase<TCustomAction>
{
  wxDECLARE_ABSTRACT_CLASS(CCustomActionEnum);

public:
  // Keys of the fetch's filter set.
  enum : uint16_t
  {
    FILTER_FLAG = 1,
    FILTER_FIRST = 2,
    FILTER_SECOND = 3
  };

  CCustomActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  // What the next fetch asks for: the caller's choice, passed on unread.
  void SetDetails(bool bFlag, uint32_t nFirst, uint32_t nSecond);
  bool GetDetailsFlag() const { return m_bDetailsFlag; }
  uint32_t GetDetailsFirst() const { return m_nDetailsFirst; }
  uint32_t GetDetailsSecond() const { return m_nDetailsSecond; }

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TCustomAction& record) override;
  bool ReadRec(TCustomAction& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TCustomAction& record) override { return record.nID; }
  // Sends the details with the fetch.
  void GetFilterSet(VDB::CFilterSet& filter) override;

private:
  bool m_bDetailsFlag;
  uint32_t m_nDetailsFirst;
  uint32_t m_nDetailsSecond;
};

} // namespace VRO
} // namespace KOLVEX
