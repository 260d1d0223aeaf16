#pragma once
// What a resolve window runs once its changeset is integrated: the
// workspace's other pending changesets are integrated and the workspace
// brought to the latest revisions on a worker, and when conflicts are left
// the next pending changeset opens, where the saved one was shown (a
// floating frame of its own when that one floated).

#include "VWXChangesetDlgFunctor.h"
#include "VWXPerspectivePtr.h"

// The toolkit's weak reference header needs the window's (the standard type
// traits it brings) before it.
#include <wx/window.h>
#include <wx/weakref.h>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CPendingConflictFunctor : public CChangesetDlgFunctor
{
public:
  // nIntegType 2 merges what can be merged without the user, 1 does not.
  CPendingConflictFunctor(CPerspectivePtr perspective, CMappingNodeFactory* pFactory, int nIntegType);

  // The window it follows, to tell whether that one floated.
  void SetDlg(wxWindow* pDlg) { m_pDlg = pDlg; }
  void Implement() override;

private:
  // The next pending changeset, in the perspective or a floating frame.
  void OpenNext(bool bFloating);

  CPerspectivePtr m_perspective;
  CMappingNodeFactory* m_pFactory;
  int m_nIntegType;
  wxWeakRef<wxWindow> m_pDlg;
};

} // namespace VWX
} // namespace KOLVEX
