#pragma once
// The "Merge Issues Wizard": merges into a workspace the changes that
// belong to issues, every issue the server offers for the workspace's
// stream, the issues ticked in a list, or those of an issue view. Finish
// brings the workspace up to date, has the core merge the issues'
// changesets into it as one pending merge changeset and shows that
// changeset in a window of its own; a failure says what failed and keeps
// the wizard.

#include "VRWWorkspacePtr.h"
#include "VWXWizard.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;
class CMergeIssuesWizIssuesPage;
class CMergeIssuesWizTypePage;
class CMergeIssuesWizViewPage;
class CReposNodeFactory;

class CMergeIssuesWizard : public CWizard
{
public:
  enum TMergeType : int
  {
    MERGE_ALL = 0,
    MERGE_SELECTED = 1,
    MERGE_VIEW = 2
  };

  static const wchar_t PSZ_NOTHING_TO_MERGE_MSG[];
  static const wchar_t PSZ_OFFLINE_MSG[];
  static const wchar_t PSZ_UPDATE_FAILED_MSG[];
  static const wchar_t PSZ_BEGIN_FAILED_MSG[];
  static const wchar_t PSZ_START_FAILED_MSG[];

  CMergeIssuesWizard(wxWindow* pParent, CMappingNodeFactory* pFactory);
  ~CMergeIssuesWizard() override;

  // Makes the pages once and runs from the type page; true when the
  // wizard ended with the merge done.
  virtual bool Run();
  using CWizard::Run;
  bool OnFinished() override;

  int GetMergeType() const;
  // The workspace's stream.
  uint32_t GetStreamID() const;
  // The view page's view, 0 unless the merge type is MERGE_VIEW.
  uint32_t GetIssueViewID() const;

  CMappingNodeFactory* GetMappingFactory() const { return m_pFactory; }
  CReposNodeFactory* GetReposFactory() const;
  CMergeIssuesWizTypePage* GetTypePage() const { return m_pTypePage; }
  CMergeIssuesWizViewPage* GetViewPage() const { return m_pViewPage; }
  CMergeIssuesWizIssuesPage* GetIssuesPage() const { return m_pIssuesPage; }

private:
  // The issue IDs to merge, in list order; false when the server could not
  // say which issues it offers.
  bool CollectIssues(VCM::CArray<unsigned int>& aIssueIDs);
  // The merge between the progress's begin and end; the message of the
  // failure, empty when the workspace holds the merge changeset.
  const wchar_t* Merge(const VCM::CArray<unsigned int>& aIssueIDs);
  void ShowMergeChangeset();
  static void Tell(const wchar_t* pszText);

  CMappingNodeFactory* m_pFactory;
  VRW::CWorkspacePtr m_tWorkspace;
  CMergeIssuesWizTypePage* m_pTypePage;
  CMergeIssuesWizViewPage* m_pViewPage;
  CMergeIssuesWizIssuesPage* m_pIssuesPage;
};

} // namespace VWX
} // namespace KOLVEX
