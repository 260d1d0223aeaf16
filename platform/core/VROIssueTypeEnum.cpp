/*
 * Carries issue type records through the issue codec and moves a type's form to and from the
 * server in pieces, each piece in a call of its own. Both directions work on the form's wire bytes
 * and count offsets in bytes, not characters. The loops run at least once, so an empty form still
 * makes one call, and the first status other than STATUS_OK ends the transfer.
 */
#include "VROIssueTypeEnum.h"

#include "VROIssueRecordCodec.h"
#include "VRORemoteCall.h"

#include <algorithm>
#include <string>

#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueTypeEnum, VRM::CMsgTarget);

CIssueTypeEnum::CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueType>(pProxy, nHandle) {}

bool CIssueTypeEnum::WriteRec(VCM::CBuffer& buffer, const TIssueType& record)
{
  return CIssueRecordCodec::Add(buffer, record);
}

bool CIssueTypeEnum::ReadRec(TIssueType& record, VCM::CBuffer& buffer)
{
  CIssueRecordCodec::Get(buffer, record);
  return true;
}

namespace {

// What one piece of a form carries: a reply or a call holds it with room
// to spare.
constexpr size_t N_PIECE_BYTES = 60000;

} // namespace

uint8_t CIssueTypeEnum::GetXRC(uint32_t nTypeID, uint32_t nFirst, uint32_t nSecond, VCM::CString& strText)
{
  std::string strForm;
  uint32_t nSize = 0;
  do
  {
    std::vector<uint8_t> aPiece;
    const uint8_t nStatus = CRemoteCall::WireStatus(
      *this, METHOD_GET_XRC,
      [&](WIRE::CWriter& out) {
        out.PutU32(nTypeID);
        out.PutU32(nFirst);
        out.PutU32(nSecond);
        // The bytes held so far are the offset of the next piece: 0 in the first call.
        out.PutU32(static_cast<uint32_t>(strForm.size()));
      },
      [&](WIRE::CReader& in) {
        nSize = in.GetU32();
        aPiece = in.GetBinary();
      });
    if (nStatus != STATUS_OK)
      return nStatus;
    // A server that sends nothing more before the end would keep the
    // client asking for ever.
    if (aPiece.empty() && strForm.size() < nSize)
      return STATUS_NOT_SENT;
    strForm.append(aPiece.begin(), aPiece.end());
  } while (strForm.size() < nSize);
  // Checked on the whole form, since a piece may end inside a multi-byte character. strText is set
  // only after this, so a failure leaves it as it was.
  if (strForm.size() != nSize || !WIRE::CUtf8::IsValid(strForm.data(), strForm.size()))
    return STATUS_NOT_SENT;
  strText = CRecordCodec::Text(strForm);
  return STATUS_OK;
}

uint8_t CIssueTypeEnum::SetXRC(uint32_t nTypeID, const VCM::CString& strText)
{
  const std::string strForm = CRecordCodec::ToWire(strText);
  size_t nOffset = 0;
  do
  {
    // A form of 150000 bytes goes as 60000, 60000 and 30000 bytes at offsets 0, 60000 and 120000.
    const size_t nPiece = std::min(N_PIECE_BYTES, strForm.size() - nOffset);
    const uint8_t nStatus = CRemoteCall::WireStatus(
      *this, METHOD_SET_XRC,
      [&](WIRE::CWriter& out) {
        out.PutU32(nTypeID);
        // Capped so that a size past 32 bits does not wrap to a small one.
        out.PutU32(static_cast<uint32_t>(std::min<size_t>(strForm.size(), 0xFFFFFFFFu)));
        out.PutU32(static_cast<uint32_t>(nOffset));
        out.PutBinary(reinterpret_cast<const uint8_t*>(strForm.data()) + nOffset, nPiece);
      },
      nullptr);
    if (nStatus != STATUS_OK)
      return nStatus;
    nOffset += nPiece;
  } while (nOffset < strForm.size());
  return STATUS_OK;
}

} // namespace VRO
} // namespace KOLVEX
