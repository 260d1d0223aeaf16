#include "VWXLocalDirReader.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

CLocalDirReader::CLocalDirReader(VCM::CWorkerPool* pPool, const VCM::CString& strDirectory,
                                 CLocalDirListing::ELooks nLooks)
  : m_strDirectory(strDirectory), m_nLooks(nLooks)
{
  // The thread reads the reader's own copy of the path; the listing it
  // fills is read by Take only once the job is done.
  if (pPool != nullptr)
    m_pJob = pPool->Start([this] { Read(); });
}

CLocalDirReader::~CLocalDirReader()
{
  if (m_pJob)
    m_pJob->Drop();
}

bool CLocalDirReader::Take(CLocalDirListing& listing)
{
  if (m_pJob)
    m_pJob->Finish();
  else
    Read();
  m_pJob.reset();
  listing = std::move(m_listing);
  return m_bRead;
}

void CLocalDirReader::Read()
{
  m_bRead = m_listing.Read(m_strDirectory, m_nLooks);
}

} // namespace VWX
} // namespace KOLVEX
