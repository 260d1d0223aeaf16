#pragma once
// What the changeset window's tests share: a top-level window hosting the
// changeset window through a perspective of its own, the workspace data of
// A's changesets, a small data variant whose answers, item windows and
// faults the test sets, and readings of the items list.

#include "BarePerspective.h"
#include "KVXBaseException.h"
#include "TwoUsersFixture.h"
#include "VWXChangesetDlgData.h"

#include <wx/frame.h>
#include <wx/weakref.h>

#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CChangesetDlg;
class CChangesetDlgWorkspaceData;
class CListView;
class CWsPsp;
} // namespace VWX
namespace TEST {

class ETestFault : public EBaseException
{
public:
  explicit ETestFault(const wchar_t* pszText) : m_strText(pszText) {}
  VCM::CString GetErrorMessage() const override { return m_strText; }

private:
  VCM::CString m_strText;
};

// A perspective whose windows live in a frame of the test's own.
class CHostPerspective : public CBarePerspective
{
public:
  explicit CHostPerspective(wxWindow* pHost) : m_pHost(pHost) {}
  wxWindow* GetContainingWnd() override { return m_pHost; }

private:
  wxWindow* m_pHost;
};

class CDlgHost
{
public:
  CDlgHost();
  ~CDlgHost();
  CDlgHost(const CDlgHost&) = delete;
  CDlgHost& operator=(const CDlgHost&) = delete;

  // The window over the data, shown and laid out in the host frame.
  VWX::CChangesetDlg* Open(VWX::CChangesetDlgData* pData);
  // Null once the window is gone.
  VWX::CChangesetDlg* Dlg() const;
  wxFrame& Frame() { return *m_pFrame; }
  CHostPerspective& Perspective() { return *m_pPerspective; }

private:
  wxFrame* m_pFrame;
  CHostPerspective* m_pPerspective;
  wxWeakRef<wxWindow> m_tDlg;
};

// The data variant of the tests: the description, the node it lists, the
// windows of its items and where it throws are the test's.
class CTestData : public VWX::CChangesetDlgData
{
public:
  explicit CTestData(VWX::TChangesetDlgAction nAction, VRM::IConnectionProxyBase* pProxy = nullptr,
                     VWX::CNodePtr node = VWX::CNodePtr(), const wchar_t* pszDescription = L"");
  ~CTestData() override;

  bool SaveDescription(const VCM::CString& strDescription) override;
  bool CanSubmit() const override { return false; }
  bool CanShelve() const override { return false; }
  bool CanAddItems() const override { return false; }
  bool CanEditDescription() const override { return bEditable; }
  bool VetoClose() override { return bVeto; }
  VCM::CString GetDisplayChange() const override;
  VCM::CString GetDisplayStream() const override { return L"/test"; }
  VWX::CNodePtr GetNode(bool& bEnableChecks) override;
  VWX::CReposNodeFactory* GetReposFactory() const override { return nullptr; }
  VRM::IConnectionProxyBase* GetConnectionProxy() const override { return m_pProxy; }
  void DoInitialise() override;
  bool GetFileOptions(unsigned short& nOptions) const override;
  wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) override;
  void FormatTitle(VCM::CString& strTitle) const override { strTitle = L"[" + strTitle + L"]"; }
  // An item window has one key of its own (F5, command 20300).
  bool GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries) override;
  // Notes the event's identifier; answers bProcessAnswer. Command 20201
  // asks the window's update of 20200 while it is handed here.
  bool ProcessEvent(wxWindow* pBottomWnd, wxEvent& event) override;

  // The window of a file item, made once per item number.
  wxWindow* ItemWindow(const VRO::TChangeItem& item);

  bool bEditable = true;
  bool bVeto = false;
  bool bFileOptions = true;
  bool bSaveAnswer = true;
  // Where a fault is thrown: "initialise", "node", "general", "item".
  std::string strThrowIn;
  std::vector<std::string> aSaved;
  // Item windows asked for, and made (once per item).
  int nItemWindowRequests = 0;
  int nItemWindowsMade = 0;
  bool bProcessAnswer = false;
  std::vector<int> aProcessed;
  // The update of 20200 asked from within command 20201: made, enabled.
  bool bInnerUpdateMade = false;
  bool bInnerUpdateEnabled = true;
  // Counts the variants gone, for the tests of what the window deletes.
  static int s_nDeleted;

private:
  VRM::IConnectionProxyBase* m_pProxy;
  VWX::CNodePtr m_tNode;
  std::map<unsigned int, wxWindow*> m_mapWindows;
};

// A's workspace data of the default local changeset, or of the local
// changeset of that ID text.
VWX::CChangesetDlgWorkspaceData* WorkspaceData(TTwoUsers& t, VWX::TChangesetDlgAction nAction,
                                               const VCM::CArray<unsigned int>& aIDs = VCM::CArray<unsigned int>(),
                                               const wchar_t* pszChangeset = nullptr);
// The record of A's local changeset of that ID text (null: the default).
VRO::TChange LocalChange(TTwoUsers& t, const wchar_t* pszChangeset = nullptr);
// A new folder of A's workspace added into the default changeset.
bool AddFolder(TTwoUsers& t, const wchar_t* pszPath);

// The workspace perspective of A's root in the main frame, made when
// missing, once it is shown; null when none could be made.
VWX::CWsPsp* OpenWsPsp(TTwoUsers& t);
// The changeset window the perspective's notebook shows; null while it
// shows another.
VWX::CChangesetDlg* ShownDlg(VWX::CWsPsp& tPsp);
// A's default local changeset opened for amending from its node in the
// perspective, once it shows; null when it did not.
VWX::CChangesetDlg* AmendDefault(TTwoUsers& t, VWX::CWsPsp& tPsp);
// Whether the window lists that many rows with nothing left to merge in,
// and a resolve window's state is prepared (its rows then sort again with
// their conflicts known).
bool ItemsListed(VWX::CChangesetDlg& tDlg, int nItems);

// The first column of the rows whose item is ticked, in row order.
std::vector<std::string> Ticked(VWX::CListView& tItems);
// The first column of the selected row; empty without one.
std::string SelectedRow(VWX::CListView& tItems);
bool SelectRow(VWX::CListView& tItems, const std::string& strText);

} // namespace TEST
} // namespace KOLVEX
