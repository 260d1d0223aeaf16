#pragma once
// The attachments of one issue inside its form or sheet: the list of a
// Files node made for the issue, with its commands. Its changes wait in
// the node's pending edit until the surrounding window's OK commits them
// for the issue (an issue created by that OK included); the node goes
// with the control, which drops what was not committed.

#include "VWXTypedNodePtr.h"

#include <wx/panel.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

class CListView;
class CReposNodeFactory;

class CUserIssueFilesCtrl : public wxPanel
{
public:
  static const wchar_t PSZ_RES_ID[];

  CUserIssueFilesCtrl(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nIssueID, bool bReadOnly,
                      const VCM::CString& strOwnerTitle);
  ~CUserIssueFilesCtrl() override;

  // A new Files node, refreshed and shown.
  void PopulateList();
  // False when nothing could be committed (no node, no pending edit, or
  // the server refused, which keeps the edit); true when nothing waits or
  // all was committed, which lets the edit go.
  bool CommitPending(unsigned int nIssueID);

  CListView* GetListView() const { return m_pList; }
  CIssueFilesNodePtr GetFilesNode() const { return m_tFiles; }

private:
  CReposNodeFactory* m_pFactory;
  unsigned int m_nIssueID;
  bool m_bReadOnly;
  VCM::CString m_strOwnerTitle;
  CListView* m_pList;
  CIssueFilesNodePtr m_tFiles;
};

} // namespace VWX
} // namespace KOLVEX
