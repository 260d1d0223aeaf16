/*
 * Converts file revisions to and from the wire's file item record, where the revision number
 * serves as the ID. The SHA-1 is hex text in TFileRevn but raw bytes on the wire, so WriteRec()
 * parses it and refuses a malformed one before anything is added to the buffer.
 */
#include "VROFileRevnEnum.h"

#include "VCMSHA1Digest.h"
#include "VRORecordCodec.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdlib>
#include <string>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileRevnEnum, VRM::CMsgTarget);

CFileRevnEnum::CFileRevnEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TFileRevn>(pProxy, nHandle)
{
}

// A revision travels as a file item whose revision is the record's.
bool CFileRevnEnum::WriteRec(VCM::CBuffer& buffer, const TFileRevn& record)
{
  WIRE::TFileItemRecord wire;
  wire.kind = WIRE::TFileItemRecord::kFile;
  wire.revision = record.nID;
  wire.name = record.strName.ToUTF8String();
  wire.changesetId = record.nChangesetID;
  wire.size = record.nSize;
  wire.mimeType = record.strMIMEType.ToUTF8String();
  const std::string strHex = record.strSHA1.ToUTF8String();
  // Empty text passes and leaves wire.sha1 as constructed; otherwise each of the 20 bytes needs
  // its two digits.
  if (!strHex.empty() && strHex.size() != 2 * wire.sha1.size())
    return false;
  for (size_t i = 0; i < strHex.size(); i += 2)
  {
    char* pEnd = nullptr;
    const std::string strByte = strHex.substr(i, 2);
    const unsigned long nByte = strtoul(strByte.c_str(), &pEnd, 16);
    // strtoul stops at the first character it cannot use: "a7" is read whole and gives 167, while
    // "3g" ends after one character and fails the record.
    if (pEnd != strByte.c_str() + 2)
      return false;
    wire.sha1[i / 2] = static_cast<uint8_t>(nByte);
  }
  return CRecordCodec::Add(buffer, wire);
}

bool CFileRevnEnum::ReadRec(TFileRevn& record, VCM::CBuffer& buffer)
{
  WIRE::TFileItemRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.revision;
  record.strName = CRecordCodec::Text(wire.name);
  record.nChangesetID = wire.changesetId;
  record.nSize = wire.size;
  VCM::CSHA1Digest::TDigest digest;
  std::copy(wire.sha1.begin(), wire.sha1.end(), digest.begin());
  record.strSHA1 = VCM::CSHA1Digest::ToHex(digest);
  record.strMIMEType = CRecordCodec::Text(wire.mimeType);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
