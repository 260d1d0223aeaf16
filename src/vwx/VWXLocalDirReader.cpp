#include "VWXLocalDirReader.h"

#include <system_error>
#include <utility>

namespace KOLVEX {
namespace VWX {

CLocalDirReader::CLocalDirReader(const VCM::CString& strDirectory)
{
  try
  {
    // The thread reads its own copy of the path into the member only
    // Take reads after it ends.
    m_reading = std::async(std::launch::async,
                           [this, strPath = VCM::CString(strDirectory.wc_str())] { return m_listing.Read(strPath); });
  }
  catch (const std::system_error&)
  {
    m_bRead = m_listing.Read(strDirectory);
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
