#pragma once
// The merge wizard of a workspace, for changes of a source stream. This
// client does not merge into a workspace yet: the wizard says so and
// changes nothing.

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMergeWizard
{
public:
  CMergeWizard(wxWindow* pParent, CMappingNodeFactory* pFactory);
  // Tells the user what it offers for the factory's workspace, with OK
  // and Cancel; true for OK. Nothing of the workspace changes.
  bool Run();

private:
  wxWindow* m_pParent;
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
