#pragma once
// A workspace's local or pending changesets (CWorkspace::GetLocalChanges,
// GetPendingChanges): a list complete when it is handed out, walked either
// way with a position it keeps. Each record carries a property set:
// property 4 its item count (u32); on a pending changeset property 5
// whether it still needs its integration (bool). Held through
// TObjectInvokeRef.

#include "VCMProperties.h"
#include "VROChange.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VDB {
class CTransaction;
} // namespace VDB
namespace VRW {

class CChangeItemEnum;
class CWorkspace;

class CChangeEnum : public CRefCounted
{
public:
  enum : uint16_t
  {
    PROPERTY_ITEM_COUNT = 4,
    PROPERTY_NEEDS_INTEGRATION = 5
  };
  // Where a record's items come from: the local changeset's own, or those
  // an update left in conflict with the submitted changeset.
  enum EItems
  {
    ITEMS_LOCAL,
    ITEMS_PENDING
  };

  CChangeEnum(CWorkspace* pWorkspace, EItems eItems);
  ~CChangeEnum() override;

  void Add(const VRO::TChange& change, const VCM::CProperties& properties);

  // Each answers whether there is a current record afterwards; GetNext and
  // GetPrevious move only from a current record.
  bool GetFirst();
  bool GetNext();
  bool GetLast();
  bool GetPrevious();
  // Makes the changeset of that number current; false, leaving none
  // current, when the list holds none.
  bool Find(uint32_t nID);
  int GetCount() const { return static_cast<int>(m_aEntries.size()); }

  // The current record and its properties; empty ones when none is current.
  const VRO::TChange& GetChange() const;
  const VCM::CProperties& GetProperties() const;
  // The current record's items, read from the workspace database now, on
  // the calling thread's connection (inside the transaction it holds);
  // empty when no record is current or the workspace is gone.
  TObjectInvokeRef<CChangeItemEnum> GetItems(VDB::CTransaction* pTransaction);

private:
  struct TEntry
  {
    VRO::TChange change;
    VCM::CProperties properties;
  };

  bool IsCurrent() const { return m_nAt >= 0 && m_nAt < GetCount(); }

  TObjectRef<CWorkspace> m_tWorkspace;
  EItems m_eItems;
  std::vector<TEntry> m_aEntries;
  int m_nAt = -1;
  TEntry m_none;
};

} // namespace VRW
} // namespace KOLVEX
