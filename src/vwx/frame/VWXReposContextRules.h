#pragma once
// The decisions of the repository context that need no window: which
// perspective a restored context opens, and the main window's title.

#include "VCMString.h"
#include "VWXPspType.h"

namespace KOLVEX {
namespace VWX {

class CReposContextRules
{
public:
  // What a repository's saved state asks for: the saved type (the default
  // when none was saved), whether its saved workspace still exists, the
  // repository's perspective feature word and whether its server is new
  // enough to mark the rights it grants.
  struct TSavedPsp
  {
    long nType;
    bool bSavedWorkspace;
    unsigned int nFeatures;
    bool bNewServer;
  };

  // The perspective type to open: the saved one when the repository offers
  // it (1 only with its workspace), else the first offered of Projects,
  // Workspaces, My Tasks and Administration; -1 when none is offered.
  static long ChooseRestoredPsp(const TSavedPsp& tSaved);
  // "Kolvex", or the text and "Kolvex" with "%s - %s".
  static VCM::CString FormatTitle(const VCM::CString& strText);
};

} // namespace VWX
} // namespace KOLVEX
