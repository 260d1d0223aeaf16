#include "VCMRingBuffer.h"

#include "VCMDecodeError.h"
#include "VCMString.h"

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRELongMessage.h"

namespace KOLVEX {
namespace VCM {

namespace {

template <class TFunction>
void Inflating(TFunction function)
{
  try
  {
    function();
  }
  catch (const WIRE::EDecodeError& error)
  {
    throw EDecodeError(CString(wxString::FromUTF8(error.what())));
  }
}

} // namespace

void CRingBuffer::FinaliseWrite(std::size_t nSize)
{
  Inflating([this, nSize] { WIRE::CRingBuffer::FinaliseWrite(nSize); });
}

void CRingBuffer::WriteAnyMsg(const void* pMessage, std::size_t nSize)
{
  if (!WIRE::CLongMessage::IsLong(nSize))
  {
    WriteMsg(pMessage, nSize);
    return;
  }
  WIRE::CLongMessage::Split(static_cast<const uint8_t*>(pMessage), nSize,
                            [this](const uint8_t* pPiece, std::size_t nPiece) { WriteMsg(pPiece, nPiece); });
}

void CRingBuffer::EnableDecompression()
{
  Inflating([this] { WIRE::CRingBuffer::EnableDecompression(); });
}

} // namespace VCM
} // namespace KOLVEX
