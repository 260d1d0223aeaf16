#pragma once
// The one page of the issue action sheet: what is done to which issue, who
// owns the issue afterwards (users first, then groups, from the action's
// list of end users), a description and the hours, and a button that opens
// the issue's own window.

#include "VCMString.h"
#include "VWXPropertySheetPageBase.h"

#include <cstdint>
#include <vector>

class wxComboBox;

namespace KOLVEX {
namespace VRM {
class CConnection;
} // namespace VRM
namespace VWX {

class CUserIssueActionPropSheet;

class CUserIssueActionGenPage : public CPropertySheetPageBase
{
public:
  static const wchar_t PSZ_RES_ID[];

  explicit CUserIssueActionGenPage(CUserIssueActionPropSheet* pSheet);
  ~CUserIssueActionGenPage() override;

  void OnCreateControls() override;
  bool OnOk() override;

  // Whether there is anything to ask: an owner to choose, a description
  // or the hours.
  bool NeedsShowing() const;
  // The user or group ID of the chosen owner; 0 when none is chosen.
  unsigned int GetEndUserGroup() const;
  // Fills the owner box from the action's end users.
  void PopulateEndUsers();
  // "%a" the action's name, "%i" the issue's reference, "%t" the type's.
  void ParseText(VCM::CString& strText) const;
  // The issue's window in a floating frame of its own.
  void EditIssue();

  const VCM::CString GetDescription() const { return VCM::CString(m_strDescription); }
  const VCM::CString GetTime() const { return VCM::CString(m_strTime); }
  wxComboBox* GetUserBox() const { return m_pUserBox; }

private:
  struct TEntry
  {
    uint32_t nID;
    wxString strName;
  };

  // The rows the action's end users give, users without repeats.
  void CollectEndUsers(VRM::CConnection& connection, std::vector<TEntry>& aUsers, std::vector<TEntry>& aGroups) const;
  void ParseLabel(const wchar_t* pszName);
  void Tell(const wxString& strText) const;
  void OnEditIssue(wxCommandEvent& event);

  CUserIssueActionPropSheet* m_pSheet;
  wxComboBox* m_pUserBox;
  wxString m_strDescription;
  wxString m_strTime;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
