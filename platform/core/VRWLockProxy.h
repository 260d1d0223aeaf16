#pragma once
// Answers who locks or changes a workspace's files: the local changesets
// for this workspace, the server's last word for everyone else. Held
// through TObjectInvokeRef.

#include "VCMIdentity.h"
#include "VCMString.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CLockProxy : public CRefCounted
{
public:
  explicit CLockProxy(CWorkspace* pWorkspace);
  ~CLockProxy() override;

  // Whether the file is in one of this workspace's local changesets;
  // pChangeID receives that changeset's ID, pUsedBy the other users the
  // server last named, pCheckedOut whether the file is checked out. The
  // identity is the caller's: the default one means this workspace.
  bool IsFileBeingChanged(uint32_t nFileID, const VCM::CIdentity& identity, VCM::CString* pUsedBy,
                          uint32_t* pChangeID, bool* pCheckedOut);
  // Whether this workspace has the file checked out.
  bool IsFileCheckedOut(uint32_t nFileID);
  // Whether the server last said that someone else locks the file, and who.
  bool IsFileLockedByOther(uint32_t nFileID, VCM::CString* pUser);

private:
  TObjectRef<CWorkspace> m_tWorkspace;
};

} // namespace VRW
} // namespace KOLVEX
