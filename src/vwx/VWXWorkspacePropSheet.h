#pragma once
// The "New '%s' Workspace" sheet that creates a workspace of a repository
// for a stream and a local folder. Its stream, folder and options pages
// come with the workspaces; until then it holds one empty page.

#include "VCMFilePath.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CWorkspacePropSheet : public CPropertySheetBase
{
public:
  // Stream 0: none chosen yet; an empty path: no folder chosen yet.
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                      const VCM::CFilePath& localPath);

  CReposNodeFactory* GetReposFactory() const { return m_pFactory; }
  unsigned int GetStreamID() const { return m_nStreamID; }
  const VCM::CFilePath& GetLocalPath() const { return m_tLocalPath; }

private:
  CReposNodeFactory* m_pFactory;
  unsigned int m_nStreamID;
  VCM::CFilePath m_tLocalPath;
};

} // namespace VWX
} // namespace KOLVEX
