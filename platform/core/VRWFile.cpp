/*
 * Answers a listed file's state and makes a new revision object for each valid request.
 */
#include "VRWFile.h"

#include "VRWFileRevision.h"

namespace KOLVEX {
namespace VRW {

CFile::~CFile() {}

unsigned int CFile::GetStatus(VCM::CString* pUsedBy) const
{
  if (pUsedBy != nullptr)
    pUsedBy->clear();
  return m_nState;
}

TObjectInvokeRef<CFileRevision> CFile::GetRevision(uint32_t nRevision, bool /*bFlag*/)
{
  // Revision 0 passes too; without SetLocation there is no workspace and the reference is empty.
  if (m_pWorkspace == nullptr || nRevision > m_nRevision)
    return TObjectInvokeRef<CFileRevision>();
  return TObjectInvokeRef<CFileRevision>(new CFileRevision(*m_pWorkspace, m_tRelative, m_nID, nRevision, m_nRevision));
}

} // namespace VRW
} // namespace KOLVEX
