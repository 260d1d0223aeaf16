#pragma once
// "Get Shelved Changeset" of a workspace. This client does not download
// shelved changesets yet: the dialog says so and changes nothing.

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CUnshelveDlg
{
public:
  CUnshelveDlg(wxWindow* pParent, CMappingNodeFactory* pFactory);
  // Tells the user what it offers for the factory's workspace, with OK
  // and Cancel; true for OK. Nothing of the workspace changes.
  bool RunDialog();

private:
  wxWindow* m_pParent;
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
