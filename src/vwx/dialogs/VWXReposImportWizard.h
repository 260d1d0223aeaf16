#pragma once
// The wizard that imports an external repository into a repository of the
// server. Its pages come with the repository administration; until then a
// run only records which repository it was asked for and imports nothing.

#include "VCMString.h"

#include <string>
#include <vector>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReposImportWizard
{
public:
  CReposImportWizard(wxWindow* pParent, CReposNodeFactory* pFactory);

  // False: nothing was imported.
  bool Run();
  // The repositories runs were asked for, in order.
  static const std::vector<std::string>& GetRuns();

private:
  CReposNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
