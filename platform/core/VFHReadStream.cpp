#include "VFHReadStream.h"

namespace KOLVEX {
namespace VFH {

CReadStream::~CReadStream() {}

unsigned int CReadStream::Read(void* /*pBuffer*/, unsigned int /*nSize*/, bool /*bExact*/)
{
  return 0;
}

size_t CReadStream::GetLengthHint() const
{
  return 0;
}

bool CReadStream::DeliverUTF8()
{
  return false;
}

void CReadStream::Finish() {}

TEncoding CReadStream::GetEncoding() const
{
  return encSystem;
}

bool CReadStream::IsLFOnly() const
{
  return false;
}

} // namespace VFH
} // namespace KOLVEX
