#pragma once
// The revision list of a file history window: the rows of its history
// node, several selectable. A single selected revision fills the page the
// window shows; anything else leaves the pages disabled and empty. The
// revisions fetched for the Differences page lie in the temporary folder
// only while they are on show.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"
#include "VWXListView.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CFileHistoryDlg;

class CFileHistoryGenericList : public CListView
{
public:
  // The history of a stream file or of a workspace file.
  CFileHistoryGenericList(wxWindow* pParent, CFileHistoryDlg* pDlg, CNodePtr node);
  ~CFileHistoryGenericList() override;

  // The history node asks the server again with these options (2 parent
  // streams, 4 child streams); any other shown node is left alone.
  void SetOptions(unsigned int nOptions);
  void DoRevSelectChanged();
  void UpdateFileHistoryCtrls() { DoRevSelectChanged(); }
  // The first call fills the list and selects its first revision.
  void SetFocus() override;

  // The files of the comparison on show.
  const VCM::CArray<VCM::CString>& GetShownFiles() const { return m_astrShown; }

private:
  void OnRevSelectChanged(wxListEvent& event);
  void ShowIntegrations(CNodePtr row);
  void ShowDiffs(CNodePtr row);
  // An own revision beside the one before it (revision 1 beside nothing).
  void ShowOwnDiffs(CNodePtr row);
  bool FetchOwnRevision(CNodePtr row, unsigned int nRevision, VCM::CString& strLocal, VDB::TMIMERecord& type);
  // Fetches a revision into a folder of its own under the temporary
  // folder; an empty file stands for revision 0.
  bool FetchRevision(CNodePtr row, unsigned int nRevision, VCM::CString& strLocal, VDB::TMIMERecord& type);
  void DeleteFiles(VCM::CArray<VCM::CString>& astrFiles);
  // On the Differences page, a selection it cannot show a change for
  // empties it, so that no other revision's change stands under it.
  void ClearDiffs();
  void SelectFirstRevision();

  CFileHistoryDlg* m_pDlg;
  VRO::CReposViewProxy* m_pReposView;
  bool m_bFocused;
  VCM::CArray<VCM::CString> m_astrShown;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
