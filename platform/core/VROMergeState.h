#pragma once
// Remote object of type 31: a merge into a workspace, begun by a
// repository view for the workspace (the destination is its stream). The
// caller names the source, what to take (every change, selected
// changesets or the changesets of issues), the folder pair with the
// description and the options; Start asks the server for the merge and
// writes it into the workspace's database as one pending changeset marked
// as a merge (its local merge changeset, with one item per file the
// changesets touch), or answers false and leaves the workspace as it was.
// The integration of that pending changeset brings the files in
// (CIntegStateMerge); its submit writes the links to the merged changesets.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CMergeState);

public:
  enum : uint16_t
  {
    METHOD_PREPARE = 1,
    METHOD_ADD_REFERENCES = 2,
    METHOD_START = 3,
    METHOD_ITEMS = 4,
    METHOD_DESCRIPTION = 5,
    METHOD_CLEANUP = 6
  };
  // The option bits; only the re-merge changes what the stand-in merges.
  enum : unsigned int
  {
    MERGE_OPTION_REMERGE = 0x08,
    MERGE_OPTION_BASELESS = 0x10,
    MERGE_OPTION_ACCEPT_4WAY_CONFLICTS = 0x20,
    MERGE_OPTION_ALLOW_4WAY = 0x40
  };

  CMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  void SetWorkspace(const VRW::CWorkspacePtr& workspace) { m_tWorkspace = workspace; }
  void SetSourceStream(unsigned int nStreamID) { m_nSourceStreamID = nStreamID; }
  // Every changeset of the source not integrated into the workspace's
  // stream and not excluded on the rule between them.
  void ProcessAllChanges();
  // The changesets AddSelectedChange names, by their ID texts.
  void ProcessSelectedChanges();
  void AddSelectedChange(const VCM::CString& strID);
  // The changesets AddSelectedChange names taken back out of the
  // workspace's stream, their own (a rollback): no links follow.
  void RollbackSelectedChanges();
  // The changesets the issues' histories name that are not integrated
  // into the workspace's stream, each from its own stream (no source
  // stream is needed); none left, and Start finds nothing.
  void ProcessIssues(const VCM::CArray<unsigned int>& aIssueIDs);
  // The source's folder onto the workspace stream's (empty: the streams'
  // roots) and the merge changeset's description; one pair per merge.
  void AddSrcDestPair(const VCM::CFilePath& source, const VCM::CFilePath& dest, const VCM::CString& strDescription);
  void SetOptions(unsigned int nOptions) { m_nOptions = nOptions; }
  // The descriptions of the source's changesets a merge of every change
  // would take, oldest first, each followed by a line feed and a blank
  // line between two; false when the server could not tell.
  bool GetMergeDescription(VCM::CString& strDescription, unsigned int nSourceStreamID);

  // True when the workspace's database holds the merge's pending
  // changeset; false, nothing written, when there is nothing to merge, a
  // changeset is unknown or of another stream, or the server refuses.
  bool Start();
  // Keeps what Start wrote.
  bool Finalise();
  // Drops what a Start not finalised wrote, and the selection.
  void Cleanup();
  // The server's status of the last Start (0 done).
  uint8_t GetStartStatus() const { return m_nStartStatus; }
  // The local merge changeset Start made, 0 before.
  uint32_t GetChangeID() const { return m_nChangeID; }
  void Release();

private:
  enum : uint8_t
  {
    MODE_ALL = 0,
    MODE_SELECTED = 1,
    MODE_ISSUES = 2,
    MODE_ROLLBACK = 3
  };
  struct TServerItem;

  uint8_t Prepare();
  uint8_t SendReferences();
  uint8_t Ask(uint32_t& nMergeID, std::vector<TServerItem>& aItems);
  bool Write(uint32_t nMergeID, const std::vector<TServerItem>& aItems);
  // The workspace's path of a path of its stream; false outside its map.
  bool WorkspacePath(const std::string& strStreamPath, VCM::CString& strPath) const;

  VRW::CWorkspacePtr m_tWorkspace;
  unsigned int m_nSourceStreamID = 0;
  uint8_t m_nMode = MODE_SELECTED;
  unsigned int m_nOptions = 0;
  std::vector<VCM::CString> m_aReferences;
  struct TPair
  {
    VCM::CString strSource;
    VCM::CString strDest;
    VCM::CString strDescription;
  };
  std::vector<TPair> m_aPairs;
  uint8_t m_nStartStatus = 1;
  uint32_t m_nChangeID = 0;
  bool m_bFinalised = false;
};

} // namespace VRO
} // namespace KOLVEX
