#include "VRWFile.h"

namespace KOLVEX {
namespace VRW {

CFile::~CFile() {}

unsigned int CFile::GetStatus(VCM::CString* pUsedBy) const
{
  if (pUsedBy != nullptr)
    pUsedBy->clear();
  return m_nState;
}

} // namespace VRW
} // namespace KOLVEX
