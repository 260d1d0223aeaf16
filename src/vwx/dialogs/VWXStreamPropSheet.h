#pragma once
// The properties of one stream or stream folder: its general settings
// (path, parent, creation changeset, description, lock holder), who may do
// what with its files and with the stream, and a folder's merge rules when
// the repository merges. OK checks every changed page first and only then
// writes the groups that changed, in order, each after the one before it
// succeeded; a refusal keeps the sheet open with the user's edits.

#include "VCMArray.h"
#include "VROStream.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
}
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CPermissionsCtrl;
class CStreamPropSheetGenPg;
class CStreamPropSheetSecurityPg;
class CStreamPropSheetStreamSecurityPg;
class CStreamPropSheetMergePathsPg;
class CStreamPropSheetIssuePg;

class CStreamPropSheet : public CTreeBookPropertySheet
{
public:
  // The repository's feature bit that shows the Merge Rules page on a
  // stream folder.
  static const unsigned int FEATURE_MERGING = 0x80000;
  static const int PERMISSION_PAGE_WIDTH = 500;
  static const int PERMISSION_PAGE_HEIGHT = 300;

  CStreamPropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream);
  ~CStreamPropSheet() override;

  bool OnOk() override;

  VRO::CReposViewProxy* GetReposProxy() const { return m_pRepos; }
  // The repository's connection, for the user lists; null without one.
  VRM::CConnectionProxy* GetConnectionProxy() const;
  unsigned int GetReposFlags() const;
  const VRO::TStream& GetStream() const { return m_tStream; }
  // Whether the server grants the current user the permissions right on
  // the stream's list of its files (bFiles) or of the stream; false when
  // it cannot be asked.
  bool MayChangePermissions(bool bFiles) const;

  CStreamPropSheetGenPg* GetGeneralPage() const { return m_pGeneral; }
  CStreamPropSheetSecurityPg* GetFileSecurityPage() const { return m_pFileSecurity; }
  CStreamPropSheetStreamSecurityPg* GetStreamSecurityPage() const { return m_pStreamSecurity; }
  CStreamPropSheetMergePathsPg* GetMergePathsPage() const { return m_pMergePaths; }
  // Null on a stream folder.
  CStreamPropSheetIssuePg* GetIssuePage() const { return m_pIssues; }

private:
  // A permission page's rows, once they passed their check.
  struct TPermissionList
  {
    bool bChanged = false;
    VCM::CArray<unsigned int> aIDs;
    VCM::CArray<unsigned int> aRights;
  };
  // A changed page's rows; false, having said why, when they cannot be
  // saved.
  static bool ReadPage(CPermissionsCtrl& page, TPermissionList& list);
  // The groups that changed, in order; false at the first that failed.
  bool WriteChanges(const TPermissionList& files, const TPermissionList& streams);

  VRO::CReposViewProxy* m_pRepos;
  CStreamPropSheetGenPg* m_pGeneral;
  CStreamPropSheetSecurityPg* m_pFileSecurity;
  CStreamPropSheetStreamSecurityPg* m_pStreamSecurity;
  CStreamPropSheetMergePathsPg* m_pMergePaths;
  CStreamPropSheetIssuePg* m_pIssues;
  VRO::TStream m_tStream;
};

} // namespace VWX
} // namespace KOLVEX
