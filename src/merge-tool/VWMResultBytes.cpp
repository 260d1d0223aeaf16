/*
 * Holds bytes either in its own string or through a shared pointer; while that pointer is set,
 * readers see the shared bytes.
 */
#include "VWMResultBytes.h"

#include <utility>

namespace KOLVEX {
namespace VWM {

const char* CResultBytes::GetData() const
{
  return m_pShared ? m_pShared.get() : m_strOwn.data();
}

size_t CResultBytes::GetSize() const
{
  return m_pShared ? m_nShared : m_strOwn.size();
}

std::string& CResultBytes::Own()
{
  m_pShared.reset();
  m_nShared = 0;
  return m_strOwn;
}

void CResultBytes::Share(std::shared_ptr<const char> pBytes, size_t nBytes)
{
  m_strOwn.clear();
  m_strOwn.shrink_to_fit();
  m_pShared = std::move(pBytes);
  // A null pointer counts as empty, whatever size is passed.
  m_nShared = m_pShared ? nBytes : 0;
}

} // namespace VWM
} // namespace KOLVEX
