#pragma once
// Remote object of type 37: the operations on held changesets. A
// repository view hands it out (GetChangeItemSyncEnum); the server allows
// each to the changeset's owning user and to a user with its right
// `changesets`, refuses anyone else and an unknown number, and logs every
// operation done and refused (docs/local-server.md).

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeItemSyncEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CChangeItemSyncEnum);

public:
  CChangeItemSyncEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  enum : uint16_t
  {
    METHOD_DELETE_SHELVESET = 1,
    METHOD_REMOVE_SHELVESET_OWNERSHIP = 2,
    METHOD_DELETE_CURRENT_CHANGESET = 3
  };
  // A shelved or review changeset deleted, or its owner taken away (its
  // owning user and workspace become 0): true when the server refused or
  // failed.
  bool DeleteShelveset(uint32_t nChangeID);
  bool RemoveShelvesetOwnership(uint32_t nChangeID);
  // A held current changeset deleted: 0 when done, else the server's
  // status (4 refused, 1 an unknown number).
  uint8_t DeleteCurrentChangeset(uint32_t nChangeID);

private:
  uint8_t Call(uint16_t nMethod, uint32_t nChangeID);
};

} // namespace VRO
} // namespace KOLVEX
