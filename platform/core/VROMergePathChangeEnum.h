#pragma once
// Remote object of type 48: the changesets of one merge rule's source in
// one state on the rule, newest first, as CReposView::EnumMergePathChanges
// asked for them; their records are the changeset enumeration's. Add,
// Remove and Update move one changeset between the states and answer the
// server's status: 0 done, 1 refused (a record that is there already, or
// not there, a state other than 1, 2 and 4, a changeset of another
// stream), 4 without the permissions. The list is not changed by a move:
// a new enumeration shows it.

#include "VROChangeEnum.h"
#include "VROMergePathChange.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMergePathChangeEnum : public CChangeEnum
{
  wxDECLARE_ABSTRACT_CLASS(CMergePathChangeEnum);

public:
  enum : uint16_t
  {
    METHOD_ADD_STATE = 10,
    METHOD_REMOVE_STATE = 11,
    METHOD_UPDATE_STATE = 12
  };

  enum : uint8_t
  {
    // The flag after the state that asks for the rows with the answer.
    ROWS_WITH_ANSWER = 1,
    // After the handle of a list too long for the answer: the server drops
    // its object once fetched, so it is not released.
    DROPPED_AFTER_FETCH = 1
  };

  CMergePathChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The rows the server sent with its answer (a u32 count, then the
  // records), as the complete list; false, with none kept, when they do
  // not decode.
  bool TakeRows(VCM::CBuffer& reply);
  // The same from a reply that goes on after them (one rule's part of the
  // answer for several rules); what follows is left unread.
  bool ReadRows(VCM::CBuffer& reply);

  using CChangeEnum::Add;
  using CChangeEnum::Update;
  unsigned char Add(const TMergePathChange& change) { return Move(METHOD_ADD_STATE, change); }
  unsigned char Remove(const TMergePathChange& change) { return Move(METHOD_REMOVE_STATE, change); }
  unsigned char Update(const TMergePathChange& change) { return Move(METHOD_UPDATE_STATE, change); }

private:
  unsigned char Move(uint16_t nMethod, const TMergePathChange& change);
};

} // namespace VRO
} // namespace KOLVEX
