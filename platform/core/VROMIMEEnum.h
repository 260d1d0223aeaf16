#pragma once
// Remote object of type 28: the server's file types. The server creates it on
// request and addresses it by its handle; the records are listed in
// docs/wire-format.md.

#include "VDBMIMERecord.h"
#include "VROEnumBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMIMEEnum : public CEnumBase<VDB::TMIMERecord>
{
  wxDECLARE_ABSTRACT_CLASS(CMIMEEnum);

public:
  CMIMEEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // A file type has no number of its own: its MIME type names it, and the
  // ID is the CRC-32 of that name's UTF-8 bytes.
  static unsigned int IDOf(const VCM::CString& strType);
  // The server's record of the type of that name, exactly as written;
  // false when the server lists none (the record then unchanged).
  bool GetByType(const VCM::CString& strType, VDB::TMIMERecord& record);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const VDB::TMIMERecord& record) override;
  bool ReadRec(VDB::TMIMERecord& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const VDB::TMIMERecord& record) override { return IDOf(record.Type); }
};

} // namespace VRO
} // namespace KOLVEX
