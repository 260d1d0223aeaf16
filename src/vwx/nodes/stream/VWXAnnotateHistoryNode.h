#pragma once
// The annotated history of a file, over an annotate model built for it.
// The node holds the model until its window takes it over (the first
// display), and frees a model it still holds when it goes.

#include "VCMFilePath.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CReposNodeFactory;

class CAnnotateHistoryNode : public CNode
{
public:
  CAnnotateHistoryNode(CReposNodeFactory* pFactory, const VCM::CFilePath& path, const VWA::CFileData* pFileData);
  ~CAnnotateHistoryNode() override;

  int32_t GetDisplayWndType() override;
  // The annotate window the first time, then null: the window owns the
  // model from then on.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  // The log pane's line of a file whose annotation could not be made.
  static void ReportFailure(const VCM::CFilePath& path);
  const VWA::CFileData* GetFileData() const { return m_pFileData; }

private:
  VCM::CFilePath m_tPath;
  const VWA::CFileData* m_pFileData;
  // The owning factory, handed to the window for the changeset it opens.
  CReposNodeFactory* m_pRepos;
};

} // namespace VWX
} // namespace KOLVEX
