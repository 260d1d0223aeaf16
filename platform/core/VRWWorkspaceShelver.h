#pragma once
// Sends change items of a workspace to the server as one shelved
// changeset over a submit object: the bytes of every added or edited file
// first, piece by piece as a submit sends them, then the items, each with
// its kind, paths, base revision and file type. The server keeps the
// revision each item is based on beside the shelved bytes; nothing of the
// workspace changes here.

#include "VCMString.h"
#include "VDBChangeItemRecord.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRM {
class CMsgTarget;
}
namespace VRW {

class CWorkspace;

class CWorkspaceShelver
{
public:
  enum : uint16_t
  {
    METHOD_SHELVE_ITEMS = 5
  };

  CWorkspaceShelver(CWorkspace& workspace, VRM::CMsgTarget& submit) : m_workspace(workspace), m_submit(submit) {}

  // The server's status (0 done); nNumber is the new shelved changeset.
  uint8_t Shelve(const VCM::CString& strDescription, const std::vector<VDB::TChangeItemRecord>& aItems,
                 uint32_t& nNumber);

private:
  // The file type the workspace keeps for the item's file; empty for none.
  VCM::CString FileTypeOf(const VDB::TChangeItemRecord& item);

  CWorkspace& m_workspace;
  VRM::CMsgTarget& m_submit;
};

} // namespace VRW
} // namespace KOLVEX
