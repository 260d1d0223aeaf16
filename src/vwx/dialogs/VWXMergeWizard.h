#pragma once
// The "Merge Wizard": merges changesets of a source stream into a
// destination. Into another stream, it hands the chosen changesets to the
// repository's merge, which asks how to merge and works on a worker; into
// a workspace, it brings the workspace up to date, has the core merge the
// changes into it as one pending merge changeset and integrates that on
// the workspace's worker. The pages shown follow what the opener knew:
// the destination, the source, the merge type (workspaces only) and the
// changesets.

#include "VCMString.h"
#include "VROStreamData.h"
#include "VWXWizard.h"

namespace KOLVEX {
namespace VRO {
struct TChange;
}
namespace VWX {

class CMappingNodeFactory;
class CMergeWizChangesPage;
class CMergeWizDstStreamPage;
class CMergeWizStreamPage;
class CMergeWizTypePage;
class CReposNodeFactory;

class CMergeWizard : public CWizard
{
public:
  // The merge types the type page offers.
  enum TMergeType : int
  {
    MERGE_ALL = 0,
    MERGE_SELECTED = 1,
    MERGE_REMERGE = 2
  };

  static const wchar_t PSZ_MULTI_MERGE_MSG[];
  static const wchar_t PSZ_MULTI_MERGE_NAME[];

  // Into a stream: 0 for either stream lets a page ask for it.
  CMergeWizard(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nDstStreamID, unsigned int nSrcStreamID);
  // Into the factory's workspace, from a source its page asks for.
  CMergeWizard(wxWindow* pParent, CMappingNodeFactory* pFactory);
  // Into the project item's stream.
  CMergeWizard(wxWindow* pParent, CReposNodeFactory* pFactory, const VRO::TStreamData& item,
               unsigned int nSrcStreamID);
  ~CMergeWizard() override;

  // Makes the pages still missing, chains them and runs from the first;
  // true when the wizard ended with its merge done or started.
  virtual bool Run();
  using CWizard::Run;
  bool OnFinished() override;

  // The source and destination stream: the page's selection where there
  // is a page (kept as the wizard's own), else the preset.
  unsigned int GetSrcStreamID();
  unsigned int GetDstStreamID();
  // MERGE_SELECTED without a type page.
  int GetMergeType() const;
  // The selected source's full path; empty without a source page.
  VCM::CString GetStreamPath() const;
  // Asks whether to merge more than one changeset at once; false when the
  // user cancelled.
  static bool ConfirmMultipleMerge();

  CMappingNodeFactory* GetMappingFactory() const { return m_pMappingFactory; }
  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  const VRO::TStreamData& GetStreamData() const { return m_tStreamData; }
  CMergeWizDstStreamPage* GetDstStreamPage() const { return m_pDstStreamPage; }
  CMergeWizStreamPage* GetSrcStreamPage() const { return m_pSrcStreamPage; }
  CMergeWizTypePage* GetTypePage() const { return m_pTypePage; }
  CMergeWizChangesPage* GetChangesPage() const { return m_pChangesPage; }

private:
  bool DoWorkspaceMerge();
  bool DoStreamMerge();
  // The merge of DoWorkspaceMerge between the progress's begin and end;
  // true when the workspace holds the merge's pending changeset.
  bool MergeIntoWorkspace();
  void IntegrateMergeChangeset();
  unsigned int MergeOptions() const;

  CMappingNodeFactory* m_pMappingFactory;
  CReposNodeFactory* m_pReposFactory;
  VRO::TStreamData m_tStreamData;
  unsigned int m_nSrcStreamID;
  CMergeWizDstStreamPage* m_pDstStreamPage;
  CMergeWizStreamPage* m_pSrcStreamPage;
  CMergeWizTypePage* m_pTypePage;
  CMergeWizChangesPage* m_pChangesPage;
};

} // namespace VWX
} // namespace KOLVEX
