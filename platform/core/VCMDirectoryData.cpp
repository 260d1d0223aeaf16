/*
 * Keeps the entries in a vector, walks and searches them in order, and converts them to and from a
 * flat run of 32-bit values. A walk position is an entry's index in pointer form, never an
 * address, so AddItem during a walk does not invalidate it.
 */
#include "VCMDirectoryData.h"

namespace KOLVEX {
namespace VCM {

namespace {

// Positions are one above the entry's index, so that the first is not null.
__POSITION* ToPosition(size_t nIndex)
{
  return reinterpret_cast<__POSITION*>(static_cast<uintptr_t>(nIndex + 1));
}

size_t ToIndex(__POSITION* pPosition)
{
  return static_cast<size_t>(reinterpret_cast<uintptr_t>(pPosition)) - 1;
}

} // namespace

void CDirectoryData::AddItem(const CString& strName, uint32_t nID)
{
  m_aItems.emplace_back(strName, nID);
}

__POSITION* CDirectoryData::GetStartPosition() const
{
  return m_aItems.empty() ? nullptr : ToPosition(0);
}

void CDirectoryData::GetNextItem(__POSITION*& pPosition, CString& strName, uint32_t& nID) const
{
  // A null position is given the index past the end, so it takes the same exit as a stale one.
  const size_t nIndex = pPosition == nullptr ? m_aItems.size() : ToIndex(pPosition);
  if (nIndex >= m_aItems.size())
  {
    pPosition = nullptr;
    return;
  }
  strName = m_aItems[nIndex].first;
  nID = m_aItems[nIndex].second;
  pPosition = nIndex + 1 < m_aItems.size() ? ToPosition(nIndex + 1) : nullptr;
}

bool CDirectoryData::FindItem(const CString& strName, uint32_t& nID) const
{
  // Names may repeat, as AddItem does not check; the first entry added wins.
  for (const auto& item : m_aItems)
  {
    if (item.first == strName)
    {
      nID = item.second;
      return true;
    }
  }
  return false;
}

void CDirectoryData::ToValues(CArray<unsigned int>& aValues) const
{
  aValues.RemoveAll(false);
  for (const auto& item : m_aItems)
  {
    // An entry named ab with ID 7 becomes 7, 2, 97, 98.
    aValues.Add(item.second);
    const std::wstring strName = item.first.ToStdWstring();
    aValues.Add(static_cast<unsigned int>(strName.size()));
    for (wchar_t c : strName)
      aValues.Add(static_cast<unsigned int>(c));
  }
}

bool CDirectoryData::FromValues(const CArray<unsigned int>& aValues)
{
  m_aItems.clear();
  const size_t nCount = static_cast<size_t>(aValues.GetCount());
  size_t i = 0;
  while (i < nCount)
  {
    // The first test keeps nCount - i - 2 from wrapping below zero. For 7, 3, 97, 98 the length 3
    // exceeds the 2 values left, and the list is refused.
    if (nCount - i < 2 || aValues[static_cast<int>(i + 1)] > nCount - i - 2)
    {
      m_aItems.clear();
      return false;
    }
    const uint32_t nID = aValues[static_cast<int>(i)];
    const size_t nLength = aValues[static_cast<int>(i + 1)];
    std::wstring strName;
    for (size_t k = 0; k < nLength; ++k)
    {
      const unsigned int c = aValues[static_cast<int>(i + 2 + k)];
      if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      {
        m_aItems.clear();
        return false;
      }
      strName += static_cast<wchar_t>(c);
    }
    m_aItems.emplace_back(CString(strName), nID);
    i += 2 + nLength;
  }
  return true;
}

} // namespace VCM
} // namespace KOLVEX
