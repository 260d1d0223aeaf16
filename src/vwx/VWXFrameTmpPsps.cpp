// TEMPORARY until the perspectives land.
#include "VWXFrame.h"
#include "VWXReposNode.h"
namespace KOLVEX {
namespace VWX {
namespace {
// A null node gives an empty name, so the entry built from it ends in the space after its keyword.
std::string NameOf(CReposNodePtr repos)
{
  CReposNode* p = repos.operator->();
  return p != nullptr ? p->GetName().ToUTF8String() : std::string();
}
}
// Creates no window: it appends a keyword and the repository name, so "main" is recorded as
// "workspaces main". Entries stay in call order, and repeated calls add duplicates.
void CFrame::CreateMyWorkspacesPerspective(CReposNodePtr repos) { m_aCreatedPerspectives.push_back("workspaces " + NameOf(repos)); }
void CFrame::CreateIssuesPerspective(CReposNodePtr repos) { m_aCreatedPerspectives.push_back("issues " + NameOf(repos)); }
void CFrame::CreateReportsPerspective(CReposNodePtr repos) { m_aCreatedPerspectives.push_back("reports " + NameOf(repos)); }
void CFrame::CreateMergeManagerPerspective(CReposNodePtr repos) { m_aCreatedPerspectives.push_back("merging " + NameOf(repos)); }
void CFrame::CreateMyWorkPerspective(CReposNodePtr repos) { m_aCreatedPerspectives.push_back("mywork " + NameOf(repos)); }
// Takes no repository, so the entry is the bare keyword.
void CFrame::CreateAdminPerspective() { m_aCreatedPerspectives.push_back("admin"); }
}
}
