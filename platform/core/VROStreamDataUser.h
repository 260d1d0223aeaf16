/*
 * Keeps the rights as bits of one word, which the public setters switch one at a time and HasRight
 * tests.
 */
#pragma once
// The user's rights on project items, built from the user id, the user's
// groups and a permission word.

#include "VCMArray.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStreamDataUser
{
  enum : uint32_t
  {
    RIGHT_PROJECT_USER = 0x1,
    RIGHT_TASK_ADMIN = 0x2,
    RIGHT_PROJECT_ADMIN = 0x4,
    RIGHT_TASK_USER = 0x8,
    RIGHT_TASK_CREATOR = 0x10
  };

  TStreamDataUser() : nUserID(0), aGroupIDs(0), nRights(0) {}
  // A new user starts without rights, whatever the groups; the setters grant them afterwards.
  TStreamDataUser(uint32_t nUser, const VCM::CArray<unsigned int>& aGroups)
    : nUserID(nUser), aGroupIDs(aGroups), nRights(0)
  {
  }

  void SetProjectUser(bool bSet) { SetRight(RIGHT_PROJECT_USER, bSet); }
  void SetTaskAdmin(bool bSet) { SetRight(RIGHT_TASK_ADMIN, bSet); }
  void SetProjectAdmin(bool bSet) { SetRight(RIGHT_PROJECT_ADMIN, bSet); }
  void SetTaskUser(bool bSet) { SetRight(RIGHT_TASK_USER, bSet); }
  void SetTaskCreator(bool bSet) { SetRight(RIGHT_TASK_CREATOR, bSet); }
  // With several bits asked for at once, one match is enough: 0x6 against rights of 0x2 gives
  // true.
  bool HasRight(uint32_t nRight) const { return (nRights & nRight) != 0; }

  uint32_t nUserID;
  VCM::CArray<unsigned int> aGroupIDs;
  uint32_t nRights;

private:
  // Other bits stay as they are: clearing 0x4 in 0x5 leaves 0x1.
  void SetRight(uint32_t nRight, bool bSet) { nRights = bSet ? (nRights | nRight) : (nRights & ~nRight); }
};

} // namespace VRO
} // namespace KOLVEX
