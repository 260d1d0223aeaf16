#pragma once
// The items of one of a workspace's changesets (CChangeEnum::GetItems): a
// list complete when it is handed out, walked with a position it keeps.
// Held through TObjectInvokeRef.

#include "VROChangeItem.h"
#include "VRWRefCounted.h"

#include <vector>

namespace KOLVEX {
namespace VRW {

class CChangeItemEnum : public CRefCounted
{
public:
  explicit CChangeItemEnum(std::vector<VRO::TChangeItem> aItems);
  ~CChangeItemEnum() override;

  // Each answers whether there is a current item afterwards.
  bool GetFirst();
  bool GetNext();
  // The current item; an empty record when there is none.
  const VRO::TChangeItem& GetItem() const;
  int GetCount() const { return static_cast<int>(m_aItems.size()); }

private:
  std::vector<VRO::TChangeItem> m_aItems;
  size_t m_nAt = 0;
  VRO::TChangeItem m_none;
};

} // namespace VRW
} // namespace KOLVEX
