#pragma once
// The row of perspective buttons of the main window: one toggle button per
// perspective kind the current repository offers its user, the active one
// shown pressed.

#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXReposNodePtr.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CPerspectivesTB : public wxToolBar
{
public:
  // The commands of the buttons, 20287 to 20294.
  static const int FIRST_COMMAND = 20287;
  static const int LAST_COMMAND = 20294;

  // Empty until the first SetRepos.
  explicit CPerspectivesTB(wxWindow* pParent);

  // Rebuilds the buttons for what the repository's user may see; the
  // pressed button stays pressed while it is still offered.
  void SetRepos(CReposNodePtr repository);
  CReposNodePtr GetRepos() const { return m_tRepos; }
  void AddPspTool(int nId, VCM::CString const& strLabel, ETBImageId nImage, VCM::CString const& strShortHelp,
                  VCM::CString const& strLongHelp);

  // Shows that command's button pressed and every other released.
  void ToggleTools(unsigned int nCommand);
  void ToggleTool(int nId, bool bPressed) override;
  // Draws the buttons with the small (16 pixel) or the large (32 pixel)
  // pictures of the main frame's strips, now and at later rebuilds.
  void ShowImages(bool bSmall);

  // The workspace selector beside the row does the workspace work.
  bool CreateWSCombo() { return false; }
  void RefreshWorkspaces() {}
  void AddWorkspace(CMappingFolderNodePtr) {}
  void SetWorkspace(CMappingFolderNodePtr) {}
  CMappingFolderNodePtr GetWorkspace() const { return CMappingFolderNodePtr(); }
  void OnSize() {}

private:
  struct TImages
  {
    wxBitmap tNormal;
    wxBitmap tDisabled;
  };

  TImages ImagesOf(ETBImageId nImage) const;
  // The first pressed button of the row, or 0.
  int PressedTool() const;
  void AddOfferedTools();

  CReposNodePtr m_tRepos;
  bool m_bSmall;
};

} // namespace VWX
} // namespace KOLVEX
