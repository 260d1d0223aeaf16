#pragma once
// The toolbar on the left of a split perspective: which server and
// repository the perspective works on, whether the server is connected and,
// when there is one, which workspace; with the connect-or-disconnect and
// select-repository buttons, whose commands the perspective answers. The
// connection button shows the state pressing it leads to.

#include "VWXReposNodePtr.h"
#include "VWXTypedNodePtr.h"

#include <wx/toolbar.h>

class wxStaticBitmap;
class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CPspReposTB : public wxToolBar
{
public:
  // Its width before the first repository is shown.
  static const wchar_t LABEL_PLACEHOLDER[];

  // Not realized: its maker populates it at once.
  explicit CPspReposTB(wxWindow* pParent);

  // Shows the repository and workspace, or hides image and label while the
  // repository has no factory, connection or view; the buttons stay.
  void Populate(CReposNodePtr repository, CMappingFolderNodePtr workspace);

  wxStaticBitmap* GetStateImage() const { return m_pStateImage; }
  wxStaticText* GetReposLabel() const { return m_pReposLabel; }
  CReposNodePtr GetRepository() const { return m_tRepository; }
  CMappingFolderNodePtr GetWorkspace() const { return m_tWorkspace; }

private:
  void ShowConnected(bool bConnected);
  VCM::CString BuildToolTip(const VCM::CString& strServer, bool bConnected, const VCM::CString& strUser,
                            const VCM::CString& strRepos) const;

  CReposNodePtr m_tRepository;
  CMappingFolderNodePtr m_tWorkspace;
  wxStaticBitmap* m_pStateImage;
  wxStaticText* m_pReposLabel;
};

} // namespace VWX
} // namespace KOLVEX
