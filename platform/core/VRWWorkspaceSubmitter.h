#pragma once
// Sends a workspace's local changes to the server as one changeset: the
// bytes of every added or edited file first, piece by piece, then the
// items, and, once the server has made the changeset, brings the records
// of the submitted files to their new revisions (added items take their
// server IDs) and lets go of their change items. A move goes as the delete
// of its old path and the add of its new one, marked as one move. A
// refused submit changes nothing here.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VDBFileRecord.h"
#include "VRWMergeItems.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIREFileItemRecord.h"
#include "kolvex/wire/WIREIssueRecords.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace WIRE {
class CWriter;
}
namespace VRM {
class CMsgTarget;
}
namespace VRO {
class CReposView;
}
namespace VRW {

class CWorkspace;

class CWorkspaceSubmitter
{
public:
  enum : uint16_t
  {
    METHOD_PUT_PIECE = 2,
    METHOD_SUBMIT_ITEMS = 3,
    METHOD_SUBMIT_TOKEN = 4
  };
  // The server's status for a name it refuses; the submit gives it without
  // asking the server when a name breaks the rule both keep (CPlainPath).
  static constexpr uint8_t STATUS_INVALID_NAME = 8;
  // The most bytes of one uploaded piece.
  static constexpr size_t PIECE_SIZE = 60000;

  // The issue actions a submit takes with its changeset, all of them or
  // none: each issue's action and new owner (0: it keeps its owner), one
  // description and one text of hours for them all.
  struct TIssueActions
  {
    std::vector<WIRE::TIssueRecord> aIssues;
    std::vector<uint32_t> aActions;
    std::vector<uint32_t> aOwners;
    std::string strDescription;
    std::string strHours;
  };

  // The issue action the server named when it refused the submit for it.
  struct TRefusedAction
  {
    uint32_t nIssueID = 0;
    std::string strRef;
    uint32_t nActionID = 0;
    std::string strAction;
    // Set instead when the stream's issue requirements refused the
    // submit: the issue type it lacks.
    std::string strRequiredType;
  };

  // The refusal of a merge that leaves changesets of an issue it carries
  // behind while the stream asks for fully merged issues; the refused
  // action names that issue.
  static constexpr uint8_t STATUS_NOT_FULLY_MERGED = 28;

  CWorkspaceSubmitter(CWorkspace& workspace, VRM::CMsgTarget& submit) : m_workspace(workspace), m_submit(submit) {}

  // The server's status (0 done); nChangesetID is the new changeset. The
  // items are the identifiers of change items of the local changeset
  // nChangeID (0: of every local changeset); null submits them all. A
  // local changeset other than the default one that the submit empties
  // goes with it. The submit of a named local changeset carries a token
  // (CSubmitAttempts): sent again after a lost answer, it settles the
  // items of the attempt the server made the changeset of.
  // Issue actions, when given, go with the last items call; the server
  // refuses the whole submit for one it refuses (1, 4).
  uint8_t Submit(const VCM::CString& strDescription, uint32_t nChangeID, const VCM::CArray<unsigned int>* pItems,
                 bool bKeepCheckedOut, uint32_t& nChangesetID, const TIssueActions* pIssues = nullptr);
  // After a refused Submit with issue actions: the action the server named;
  // false when it named none (an older server, or another refusal).
  bool GetRefusedAction(TRefusedAction& refused) const
  {
    refused = m_refused;
    return m_bRefusedAction;
  }

  // Sends the local file's bytes piece by piece and puts their digest and
  // size into the record; the server's status (0 done). A shelve uploads
  // the same way.
  uint8_t Upload(const std::string& strLocal, WIRE::TSubmitItemRecord& record);
  // A workspace path as a path from the stream's root.
  std::string StreamPath(const VCM::CString& strPath) const;

private:
  struct TSent
  {
    VDB::TChangeItemRecord item;
    WIRE::TSubmitItemRecord record;
    std::string strLocal;
    // The add of a move, sent right after the delete of its old path.
    bool bMoveTarget = false;
  };
  // A move: the positions of its delete and its add among the submit's
  // records, from 0.
  typedef std::pair<uint32_t, uint32_t> TMove;

  static std::vector<uint32_t> ItemIDs(const std::vector<TSent>& aSent);
  void KeepItem(const TSent& sent, const VDB::TFileRecord& file, const WIRE::TFileItemRecord& now);
  bool Collect(uint32_t nChangeID, const VCM::CArray<unsigned int>* pItems, std::vector<TSent>& aSent);
  // False, with a warning that names the path and what is wrong with it,
  // when an item's path is one the server would refuse.
  static bool NamesArePlain(const std::vector<TSent>& aSent);
  // bRepeated: the server had made the changeset of this token before.
  uint8_t SendItems(const VCM::CString& strDescription, const std::vector<TSent>& aSent, uint32_t& nChangesetID,
                    bool& bRepeated, const TIssueActions* pIssues);
  // The tail's issue block.
  static void PutIssues(WIRE::CWriter& out, const TIssueActions& issues);
  uint8_t SendToken(const std::string& strToken);
  // The merge changeset among the items (the first), whose submit writes
  // the merge's links; false for none.
  bool MergeOf(const std::vector<TSent>& aSent, CMergeItems::TMerge& merge) const;
  // The tail of one call: the moves whose add it carries.
  static void PutMoves(WIRE::CWriter& out, std::vector<TMove>::const_iterator itFirst,
                       std::vector<TMove>::const_iterator itEnd);
  // The records of the submitted files after the new changeset.
  // The attempt of nChangeID (0: none) ends with it, in its transaction.
  bool Settle(const std::vector<TSent>& aSent, uint32_t nChangesetID, bool bKeepCheckedOut, uint32_t nChangeID);
  // Whether the new changeset is the only one the stream took since the
  // workspace's own changeset: then the workspace stays up to date.
  bool OnlyOursSinceSync(VRO::CReposView& view, uint32_t nChangesetID);
  // The local changesets the settled items leave empty go, but for the
  // default one, which stays with no description.
  void DropEmptied(const std::vector<TSent>& aSent);
  void SettleFolders(const std::vector<TSent>& aSent, const std::map<std::string, WIRE::TFileItemRecord>& mapNew);

  CWorkspace& m_workspace;
  VRM::CMsgTarget& m_submit;
  TRefusedAction m_refused;
  bool m_bRefusedAction = false;
  // The digests whose bytes went up: the server keeps a digest's pieces in
  // the order they came, so bytes sent twice would read as one longer file.
  std::set<WIRE::TRaw20> m_setUploaded;
};

} // namespace VRW
} // namespace KOLVEX
