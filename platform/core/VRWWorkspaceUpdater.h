#pragma once
// Brings a workspace without local changes to the stream's head: new and
// changed files are fetched piece by piece, checked against their SHA-1,
// kept in the content store and put in place read-only; files deleted on
// the server leave the disk; the records and the root's sync changeset
// follow. An answer that names an unsafe path, or a folder that leads out
// of the workspace, makes the update write nothing at all.

#include "VCMArray.h"
#include "VCMString.h"
#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposView;
class CWorkspaceCalls;
}

namespace VRW {

class CWorkspace;
class CWSDatabase;

class CWorkspaceUpdater
{
public:
  CWorkspaceUpdater(CWorkspace& workspace, VRO::CReposView& view);

  // True when the workspace now holds the head. Files being changed in the
  // workspace stay as they are; pConflicts receives those the server
  // changed since their change began.
  bool UpdateToLatest(VCM::CArray<VCM::CString>* pConflicts = nullptr);
  // Fetches one revision's bytes into the content store (when missing)
  // and, when strTarget is not empty, writes them there read-only through
  // a temporary file of the same folder; false, with nothing written, when
  // the server refuses or the bytes do not match their SHA-1.
  bool FetchRevision(uint32_t nFileID, uint32_t nRevision, const std::string& strTarget, std::string& strSHA1);

  // Writes bytes of the content store to the target read-only, through a
  // temporary file of its folder.
  static bool WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget);

private:
  // Refuses the answer when one of its paths is unsafe or leads out.
  bool CheckAnswer(const std::vector<WIRE::TFileItemRecord>& aItems);
  void Refuse(const std::string& strPath);
  bool ApplyFolder(const WIRE::TFileItemRecord& item);
  bool ApplyFile(const WIRE::TFileItemRecord& item);
  bool ApplyDeletedFile(const WIRE::TFileItemRecord& item);
  // The local path of a stream path, through the map that holds it, with
  // the map's folder; false when no map holds it.
  // pBelow, when given, receives the items below the map's folder.
  bool LocalPath(const std::string& strStreamPath, std::string& strLocal, std::string& strMapRoot,
                 VCM::CArray<VCM::CString>* pBelow = nullptr) const;

  CWorkspace& m_workspace;
  VRO::CReposView& m_view;
  CWSDatabase* m_pDB;
  std::set<std::string> m_setRefused;
};

} // namespace VRW
} // namespace KOLVEX
