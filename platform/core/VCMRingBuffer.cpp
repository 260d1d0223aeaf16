#include "VCMRingBuffer.h"

#include "VCMDecodeError.h"
#include "VCMString.h"

#include "kolvex/wire/WIREDecodeError.h"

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

void CRingBuffer::EnableDecompression()
{
  Inflating([this] { WIRE::CRingBuffer::EnableDecompression(); });
}

} // namespace VCM
} // namespace KOLVEX
