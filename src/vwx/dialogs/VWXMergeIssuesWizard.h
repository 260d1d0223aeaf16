#pragma once
// The merge issues wizard of a workspace, for the changes of chosen issues.
// This client does not merge into a workspace yet: the wizard says so and
// changes nothing.

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMergeIssuesWizard
{
public:
  CMergeIssuesWizard(wxWindow* pParent, CMappingNodeFactory* pFactory);
  // Tells the user what it offers for the factory's workspace, with OK
  // and Cancel; true for OK. Nothing of the workspace changes.
  bool Run();

private:
  wxWindow* m_pParent;
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
