#pragma once
// Remote object of type 7: changesets. The server creates it and addresses
// it by its handle. A workspace also fills one without a handle with its
// local changesets (CWorkspace::GetLocalChanges).

#include "VCMArray.h"
#include "VROChange.h"
#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CChangeEnum);

public:
  // The properties a caller may ask of a listed changeset.
  enum : int
  {
    PROPERTY_ITEM_COUNT = 4,
    PROPERTY_MERGE = 5
  };

  CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  void AddChange(const TChange& change) { m_aChanges.Add(change); }
  int GetCount() const { return m_aChanges.GetCount(); }
  // The walk in the order the changesets were listed; false at the end.
  bool GetFirst(TChange& change);
  bool GetNext(TChange& change);
  // The changeset of that number; false when none is listed.
  bool GetChange(uint32_t nID, TChange& change) const;
  // Property 4 is the item count; others are 0.
  uint32_t GetProperty(const TChange& change, int nProperty) const;
  // Property 5 tells a changeset a merge made; others are false.
  bool GetBoolProperty(const TChange& change, int nProperty) const;

private:
  VCM::CArray<TChange> m_aChanges;
  int m_nNext = 0;
};

} // namespace VRO
} // namespace KOLVEX
