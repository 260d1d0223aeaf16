#pragma once
// What every picker of "where" answers: a stream, a folder inside it or a
// project item of a repository. The tabbed picker and each of its pages
// implement it; a window that asks the user for a stream talks to it only.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROStreamData.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamSelectionInterface
{
public:
  // The flag words of the pickers that embed the interface.
  enum : uint32_t
  {
    SHOW_ROOT = 0x0001,
    SHOW_STREAM_FOLDERS = 0x0002,
    SELECT_STREAMS = 0x0004,
    SELECT_FOLDERS = 0x0008,
    SELECT_PROJECTS = 0x0010,
    SELECT_VERSIONS = 0x0020,
    SELECT_FEATURES = 0x0040,
    SELECT_FEATURE_FOLDERS = 0x0080,
    SELECT_RELEASES = 0x0100,
    MY_TASKS = 0x0200,
    SOLUTIONS = 0x0800,
    INPUT_LOCKED = 0x2000,
    PROJECTS_FIRST = 0x8000,
    SELECT_PROJECT_FOLDERS = 0x10000,
    ANY_PROJECT_ITEM = SELECT_PROJECTS | SELECT_VERSIONS | SELECT_FEATURES | SELECT_FEATURE_FOLDERS | SELECT_RELEASES |
                       SELECT_PROJECT_FOLDERS,
    ANY_STREAM = SHOW_STREAM_FOLDERS | SELECT_STREAMS | SELECT_FOLDERS
  };

  CStreamSelectionInterface(CReposNodeFactory* pFactory, uint32_t nFlags) : m_pFactory(pFactory), m_nFlags(nFlags) {}
  virtual ~CStreamSelectionInterface() = default;

  // Fills the picker once, before it is shown; true when it is ready.
  virtual bool Initialise() = 0;
  // The stream of that repository path, and the folder inside it: the
  // stream is looked up and the ID form asked.
  virtual bool SetSelection(const VCM::CFilePath& streamPath, const VCM::CFilePath& folder);
  virtual bool SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder) = 0;
  virtual bool SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder) = 0;
  // The proposed local folder of a workspace of the selection, the
  // stream's or item's name and the folder inside the stream; with
  // bReport a refusal is explained in a box.
  virtual bool GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder,
                            bool bReport, VCM::CString& strSolution, bool bIgnoreSolution) = 0;
  virtual VCM::CString GetSelectedDisplayName() = 0;
  // 0 when no stream is selected.
  virtual unsigned int GetSelectedStreamID() = 0;
  // A page without project items leaves the item ID as it was.
  virtual bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID, unsigned int& nFolderID,
                                 VCM::CFilePath& folder) = 0;
  virtual bool IsValidParent(const VRO::TStreamData& /*item*/, bool /*bReport*/) { return false; }
  virtual bool GetSelectedData(VRO::TStreamData& /*item*/, bool /*bReport*/) { return false; }
  virtual bool RefreshSelectedNode(int nMode) = 0;

  CReposNodeFactory* GetFactory() const { return m_pFactory; }
  uint32_t GetFlags() const { return m_nFlags; }

private:
  CReposNodeFactory* m_pFactory;
  uint32_t m_nFlags;
};

} // namespace VWX
} // namespace KOLVEX
