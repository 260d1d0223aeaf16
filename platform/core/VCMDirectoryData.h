#pragma once
// A folder revision's list of child folders or files: each entry a name and
// the child's ID, in the order they were added. An entry of the arrays names
// a child by a text reference into a listing (TItemData); a reference to no
// text counts as the empty name.

#include "KVXPosition.h"
#include "VCMArray.h"
#include "VCMString.h"
#include "VCMStringRef.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CDirectoryData
{
public:
  struct TItemData
  {
    TItemData() : nID(0) {}

    CStringRef oName;
    uint32_t nID;

    // Member by member in order, stopping at the first difference; arrays
    // compare through its negation.
    bool operator==(const TItemData& other) const { return oName == other.oName && nID == other.nID; }
  };

  void AddItem(const CString& strName, uint32_t nID);
  void RemoveAll() { m_aItems.clear(); }
  int GetCount() const { return static_cast<int>(m_aItems.size()); }
  bool IsEmpty() const { return m_aItems.empty(); }
  // The walk: null when there is no entry; GetNextItem hands out the entry
  // at the position and moves on, to null after the last.
  __POSITION* GetStartPosition() const;
  void GetNextItem(__POSITION*& pPosition, CString& strName, uint32_t& nID) const;
  // The ID of the entry of exactly that name; false when there is none.
  bool FindItem(const CString& strName, uint32_t& nID) const;

  // The list as 32-bit values, the way a table stores it: per entry its ID,
  // the name's length and its characters. FromValues takes a list back;
  // false, leaving the list empty, for values that do not make one.
  void ToValues(CArray<unsigned int>& aValues) const;
  bool FromValues(const CArray<unsigned int>& aValues);

  bool operator==(const CDirectoryData& other) const { return m_aItems == other.m_aItems; }
  bool operator!=(const CDirectoryData& other) const { return !(*this == other); }

private:
  std::vector<std::pair<CString, uint32_t>> m_aItems;
};

} // namespace VCM
} // namespace KOLVEX
