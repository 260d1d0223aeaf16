#pragma once
// Builds a workspace's database again from its stream on the server, its
// own or another one, and brings its files to that stream's head: the
// files the workspace held and did not change leave the disk, those of
// the stream are written. With the local changesets kept, their items on
// files the stream holds at the same path follow those files (on another
// stream, based on its revision), added files stay added, and their bytes
// stay on disk; changes of folders and of paths the stream lacks are
// dropped, their files left on disk. Without them every local change is
// forgotten and the stream's bytes replace the files.

#include "VCMString.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VRW {

class CWorkspace;

class CWorkspaceRebuild
{
public:
  CWorkspaceRebuild(CWorkspace& workspace, VRO::CReposView& view) : m_workspace(workspace), m_view(view) {}

  // The stream's items at its head; false when the server does not tell.
  bool Fetch(uint32_t nStreamID);
  // Rebuilds on the fetched items; true when the files are the stream's.
  bool Run(uint32_t nStreamID, const VCM::CString& strStreamPath, bool bKeepChanges);

private:
  // Takes the files and records the workspace held off the disk and out
  // of the database, keeping what the changes carry.
  void ClearDatabase(bool bKeepChanges, bool bSwitch, std::vector<std::string>& aRemove);

  CWorkspace& m_workspace;
  VRO::CReposView& m_view;
  std::vector<WIRE::TFileItemRecord> m_aItems;
  uint32_t m_nHead = 0;
};

} // namespace VRW
} // namespace KOLVEX
