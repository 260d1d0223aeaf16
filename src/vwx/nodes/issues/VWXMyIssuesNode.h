#pragma once
// The issues the server gives the user in one repository, as a list of
// rows (one per issue of the user's local table), with one "New <type>"
// command and toolbar button per issue type the user may create. The
// repository node factory makes and owns it.

#include "VCMMap.h"
#include "VROUserIssueType.h"
#include "VWXImageFactory.h"
#include "VWXKeyedSort.h"
#include "VWXNode.h"

#include <memory>

class wxToolBarBase;

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
}
namespace VWX {

class CReposNodeFactory;
class CUserIssueActionMgr;

// A warning in the main window's log pane; nothing without a main window.
void LogToPane(const wxString& strText);

class CMyIssuesNode : public CNode, public IKeyedSort
{
public:
  // The New commands take the ids from the first up to the last one;
  // types past it are left out.
  static constexpr unsigned int N_FIRST_NEW_CMD = 20001;
  static constexpr unsigned int N_LAST_NEW_CMD = 20098;
  static constexpr unsigned int N_CMD_SHOW_GROUP_ISSUES = 20267;
  static constexpr unsigned int N_CMD_FIND = 20303;

  explicit CMyIssuesNode(CReposNodeFactory* pFactory);
  ~CMyIssuesNode() override;

  // "My Issues (n)" and bold while the user has issues.
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  // The count of each issue type, in ascending type ID, else "n Items".
  VCM::CString GetStatusText() const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // "Reference" orders by type, then by issue number.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  // Reference: the type in the high half, the number in the low.
  bool GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const override;
  void ConstructFilterObject(CPerspectivePtr perspective) override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

  // Which types the user may create now, under their command ids.
  void UpdateCreationTypes();
  // One "New <type>" button per creatable type.
  void AddToolbarBtns(wxToolBarBase* pToolBar);

  const VCM::CMap<unsigned int, VRO::TUserIssueType>& GetCreationTypes() const { return m_mapTypes; }
  int GetIssueCount() const { return m_nIssueCount; }

private:
  CReposNodeFactory* GetReposFactory() const;
  void BuildStatusText(const VCM::CMap<unsigned int, int>& mapCounts);
  void NewIssue(unsigned int nCommand, CPerspectivePtr perspective);
  // A server before 2006.2 describes its forms as records: the issue is
  // made in the property sheet built from them.
  void NewIssueOnOldServer(const VRO::TUserIssueType& userType, VRM::CConnectionProxy* pProxy);
  void ToggleGroupIssues();

  VCM::CMap<unsigned int, VRO::TUserIssueType> m_mapTypes;
  VCM::CMap<unsigned int, EImageId> m_mapImages;
  std::unique_ptr<CUserIssueActionMgr> m_pActionMgr;
  int m_nIssueCount = 0;
  bool m_bWarnedOfTypes = false;
  VCM::CString m_strStatus;
};

} // namespace VWX
} // namespace KOLVEX
