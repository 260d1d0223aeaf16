#pragma once
// The search of one repository's issues for a text, optionally matching
// letter case and in chosen issue types, with the matches listed in the
// dialog as the repository's issue nodes. The search runs on a thread of
// its own over a clone of the repository's connection, so that the window
// stays live while thousands of matches arrive; Find is off while it runs,
// and a dialog closed before it ends drops what it found.

#include "VCMArray.h"
#include "VROIssue.h"
#include "VWXDialog.h"
#include "VWXNode.h"
#include "VWXResourceFile.h"
#include "VWXTypedNodePtr.h"

#include <memory>
#include <vector>

class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CIssueFindResultNode;
class CListView;
class CReposNodeFactory;

class CIssueSearchDlg : public CDialog
{
public:
  // The name of the dialog resource and of its file.
  static const wchar_t PSZ_RES_ID[];

  CIssueSearchDlg(wxWindow* pParent, CReposNodeFactory* pFactory);
  ~CIssueSearchDlg() override;

  // What every opener does: the dialog with the main frame as parent; a
  // found issue opened from the list opens in the perspective once the
  // dialog has closed, since its window is a page behind it.
  static void Run(CReposNodeFactory* pFactory, CPerspectivePtr perspective);

  CListView* GetListView() const { return m_pListView; }
  CIssueFindResultNodePtr GetResultNode() const { return m_tResultNode; }
  const VCM::CArray<unsigned int>& GetIssueTypeIDs() const { return m_aIssueTypeIDs; }
  // A search is under way.
  bool IsSearching() const { return m_bSearching; }
  // The row the user opened, which closed the dialog; empty otherwise.
  CNodePtr GetOpenedNode() const { return m_tOpened; }

  // What a finished search hands over: the matches become the list's rows
  // (none, and the node offline, when the server could not be asked).
  void ShowFound(std::vector<VRO::TIssue> aFound, bool bOffline);

  void OnFind(wxCommandEvent& event);
  void OnAdvanced(wxCommandEvent& event);

private:
  void CreateResultList();
  void StartSearch();
  void OnClose(wxCommandEvent& event);
  void OnRowActivated(wxListEvent& event);
  void EnableFind(bool bEnable);
  CIssueFindResultNode* ResultNode() const;

  CReposNodeFactory* m_pReposFactory;
  wxString m_strFindText;
  bool m_bMatchCase;
  VCM::CArray<unsigned int> m_aIssueTypeIDs;
  CListView* m_pListView;
  CIssueFindResultNodePtr m_tResultNode;
  CNodePtr m_tOpened;
  bool m_bSearching;
  std::unique_ptr<CResourceFile> m_pResource;
};

} // namespace VWX
} // namespace KOLVEX
