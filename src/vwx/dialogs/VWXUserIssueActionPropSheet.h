#pragma once
// The sheet an issue action asks its questions in: who owns the issue
// afterwards, a description and the hours, as the action wants them. A new
// issue with nothing to ask skips it; OK is refused while no owner is
// chosen or the issue lacks a field the action needs, and the issue's own
// window then opens for the user to fill it in.

#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROIssueType.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CUserIssueActionGenPage;
class CUserIssueActionMgr;

class CUserIssueActionPropSheet : public CPropertySheetBase
{
public:
  // What RunPropertySheet answers when a new issue lacks a field the
  // action needs: the sheet was never shown.
  static constexpr int ID_REFUSED_BEFORE_SHOWN = 5115;

  CUserIssueActionPropSheet(wxWindow* pParent, CUserIssueActionMgr* pManager, unsigned int nCurrentUserID,
                            const VRO::TIssueType& type, const VRO::TIssue& issue, const VRO::TIssueAction& action);
  ~CUserIssueActionPropSheet() override;

  // wxID_OK when ended with OK or not needed; ID_REFUSED_BEFORE_SHOWN.
  int RunPropertySheet() override;
  bool OnOk() override;
  // The page's tab.
  void CreateNotebook() override;

  const VRO::TIssueType& GetType() const { return m_tType; }
  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  const VRO::TIssueAction& GetAction() const { return m_tAction; }
  unsigned int GetCurrUserID() const { return m_nCurrentUserID; }
  unsigned int GetEndUserID() const;
  VCM::CString GetDescription() const;
  VCM::CString GetTime() const;
  CReposNodeFactory* GetReposFactory() const;
  CUserIssueActionMgr* GetManager() const { return m_pManager; }
  CUserIssueActionGenPage* GetGeneralPage() const { return m_pGeneralPage; }
  void SetIssue(const VRO::TIssue& issue) { m_tIssue = issue; }

  // Opens the issue's own window in a floating frame of its own, when its
  // node has one; false when not.
  static bool OpenIssueWindow(CReposNodeFactory* pFactory, const VRO::TIssue& issue);
  // Whether the issue's node shows a window of its own.
  static bool HasIssueWindow(CReposNodeFactory* pFactory, const VRO::TIssue& issue);

private:
  // The issue as the server holds it now, handed to its node too.
  void ReadIssueAgain();

  unsigned int m_nCurrentUserID;
  VRO::TIssueType m_tType;
  VRO::TIssue m_tIssue;
  VRO::TIssueAction m_tAction;
  CUserIssueActionMgr* m_pManager;
  CUserIssueActionGenPage* m_pGeneralPage;
};

} // namespace VWX
} // namespace KOLVEX
