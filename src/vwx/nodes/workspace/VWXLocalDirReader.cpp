#include "VWXLocalDirReader.h"

#include <system_error>
#include <utility>

namespace KOLVEX {
namespace VWX {

CLocalDirReader::CLocalDirReader(const VCM::CString& strDirectory, CLocalDirListing::ELooks nLooks)
{
  try
  {
    // The thread works on its own copy of the path; the listing it fills
    // is read by Take only once the thread is done.
    m_reading = std::async(std::launch::async,
                           [this, strPath = strDirectory, nLooks] { return m_listing.Read(strPath, nLooks); });
  }
  catch (const std::system_error&)
  {
    m_bRead = m_listing.Read(strDirectory, nLooks);
  }
}

CLocalDirReader::~CLocalDirReader()
{
  if (m_reading.valid())
    m_reading.wait();
}

bool CLocalDirReader::Take(CLocalDirListing& listing)
{
  if (m_reading.valid())
    m_bRead = m_reading.get();
  listing = std::move(m_listing);
  return m_bRead;
}

} // namespace VWX
} // namespace KOLVEX
