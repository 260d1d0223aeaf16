#pragma once
// Every issue workflow step of the client goes through one of these: it
// tells whether a user may perform an action (and remembers the answer for
// its own life), checks that an issue holds the fields an action needs,
// asks the user in the action sheet for the new owner, a description and
// the hours, and sends the action to the server. A command makes one on the
// stack for one action; an object that asks many permission questions keeps
// one, so that its cache serves them all.

#include "VCMMap.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VRMConnection.h"
#include "VROIssue.h"
#include "VRWObjectInvokeRef.h"

class wxWindow;

namespace KOLVEX {
namespace VRO {
class CIssueEnum;
class CReposView;
struct TIssueAction;
struct TIssueType;
} // namespace VRO
namespace VWX {

class CReposNodeFactory;

class CUserIssueActionMgr
{
public:
  // Where DoAction runs: an action performed on its own refuses the
  // actions that need a changeset; a review takes the new owner of a
  // rejecting action from the issue's last history entry.
  enum TActionType
  {
    ACTION_ALONE = 0,
    ACTION_SUBMIT = 1,
    ACTION_REVIEW = 2
  };

  CUserIssueActionMgr(wxWindow* pParent, CReposNodeFactory* pFactory);
  ~CUserIssueActionMgr();
  CUserIssueActionMgr(const CUserIssueActionMgr&) = delete;
  CUserIssueActionMgr& operator=(const CUserIssueActionMgr&) = delete;

  // True when one of the action's operators grants it to the user:
  // Everyone, the issue's owner when bIsOwner, the user or one of the
  // user's groups. An answer once given is kept; none is kept while the
  // server, the action or the user cannot be found.
  bool CanDoAction(unsigned int nUserID, unsigned int nActionID, bool bIsOwner) const;
  // False, after saying which, when a field the action needs has no value
  // in the issue (the first in the server's order); false without a word
  // when the fields cannot be read.
  bool CheckMandatoryFields(const VRO::TIssueAction& action, const VRO::TIssue& issue) const;
  // Performs the action on the issue nIssueID (0 creates one of the type),
  // with the field values given over the issue's. True when the server
  // took it; nIssueID then names the issue acted on.
  bool DoAction(unsigned int nUserID, unsigned int nIssueTypeID, unsigned int nActionID, unsigned int& nIssueID,
                TActionType nType, const VCM::CProperties* pFieldValues);

  // The issue the last DoAction acted on, as the server holds it after a
  // successful action.
  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  wxWindow* GetParentWindow() const { return m_pParent; }
  CReposNodeFactory* GetReposFactory() const { return m_pFactory; }
  // The live connection of the repository's server; empty while offline.
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnection() const;
  const VCM::CMap<VCM::CString, bool>& GetAnswers() const { return m_mapAnswers; }

private:
  VRW::TObjectInvokeRef<VRO::CReposView> GetReposView() const;
  void Tell(const wxString& strText) const;
  // The user of the issue's last history entry; nUserID when it has none.
  unsigned int LastHistoryUser(VRO::CReposView& view, unsigned int nIssueID, unsigned int nUserID) const;
  // The working issue as stored after a successful action, when it can be
  // read; as sent (with its new ID) otherwise.
  void ReadBack(VRO::CReposView& view);
  void UpdateMyIssues(VRO::CReposView& view) const;
  // The steps from the changeset check to the server's answer, on the
  // working issue.
  bool Perform(VRO::CReposView& view, VRW::TObjectInvokeRef<VRO::CIssueEnum>& issues, unsigned int nSheetUserID,
               const VRO::TIssueType& type, const VRO::TIssueAction& action, TActionType nType,
               const VCM::CProperties* pFieldValues);

  mutable VCM::CMap<VCM::CString, bool> m_mapAnswers;
  wxWindow* m_pParent;
  CReposNodeFactory* m_pFactory;
  VRO::TIssue m_tIssue;
};

} // namespace VWX
} // namespace KOLVEX
