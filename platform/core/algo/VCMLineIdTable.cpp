/*
 * Lines are found by linear probing: FindSlot stops at an equal class or at a free slot, which
 * Intern fills with the next id. An id is an index into m_aClasses, so growing rebuilds only the
 * slots and no id changes. Slot counts stay powers of two, which m_nMask relies on.
 */
#include "VCMLineIdTable.h"

#include "VCMLargePages.h"

#include <cstring>

namespace KOLVEX {
namespace VCM {

namespace {

size_t SlotsFor(size_t nLines)
{
  // Doubling from 64 keeps a power of two: 100 lines ask for 200 slots and get 256.
  size_t nSlots = 64;
  while (nSlots < nLines * 2)
    nSlots *= 2;
  return nSlots;
}

} // namespace

CLineIdTable::CLineIdTable(size_t nExpectedLines) : m_nMask(0)
{
  m_aClasses.reserve(nExpectedLines);
  Rehash(SlotsFor(nExpectedLines));
}

void CLineIdTable::Rehash(size_t nSlots)
{
  CLargePageVector<int32_t> aSlots(nSlots, -1);
  m_aSlots.swap(aSlots);
  m_nMask = nSlots - 1;
  // The stored classes are distinct, so the first free slot will do and no text is compared.
  for (size_t nId = 0; nId < m_aClasses.size(); ++nId)
  {
    size_t nSlot = Spread(m_aClasses[nId].nHash) & m_nMask;
    while (m_aSlots[nSlot] >= 0)
      nSlot = (nSlot + 1) & m_nMask;
    m_aSlots[nSlot] = static_cast<int32_t>(nId);
  }
}

// The slot holding the class of this text, or the free slot where it belongs.
size_t CLineIdTable::FindSlot(uint64_t nHash, const char* pText, size_t nLength, TEqual pfnEqual) const
{
  size_t nSlot = Spread(nHash) & m_nMask;
  // Ends because a free slot is always left.
  for (;;)
  {
    int32_t nId = m_aSlots[nSlot];
    if (nId < 0)
      return nSlot;
    const TClass& cls = m_aClasses[static_cast<size_t>(nId)];
    if (cls.nHash == nHash)
    {
      if (pfnEqual != nullptr ? pfnEqual(cls.pText, cls.nLength, pText, nLength)
                              : cls.nLength == nLength &&
                                  (nLength == 0 || std::memcmp(cls.pText, pText, nLength) == 0))
        return nSlot;
    }
    nSlot = (nSlot + 1) & m_nMask;
  }
}

int32_t CLineIdTable::Intern(uint64_t nHash, const char* pText, size_t nLength, TEqual pfnEqual)
{
  size_t nSlot = FindSlot(nHash, pText, nLength, pfnEqual);
  if (m_aSlots[nSlot] >= 0)
    return m_aSlots[nSlot];
  int32_t nId = static_cast<int32_t>(m_aClasses.size());
  m_aClasses.push_back(TClass{nHash, pText, nLength});
  m_aSlots[nSlot] = nId;
  // Keep at least half the slots free so probes stay short.
  if (m_aClasses.size() * 2 > m_aSlots.size())
    Rehash(m_aSlots.size() * 2);
  // A 33rd class in 64 slots doubles them, after which nSlot is stale but nId still holds.
  return nId;
}

} // namespace VCM
} // namespace KOLVEX
