#pragma once
// The pages of a tabbed picker and what the picker does with them: every
// question goes to the page in front, "select this" is offered to the pages
// in turn, Initialise reaches them all. The book that shows the pages
// says which one is in front and brings one forward; the rules here need
// no window, so they are tested without one.

#include "VWXStreamSelectionInterface.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

class CStreamSelectionPageSet : public CStreamSelectionInterface
{
public:
  enum TPageKind
  {
    ePageProjects,
    ePageMyTasks,
    ePageStreams,
    ePageOther
  };

  CStreamSelectionPageSet(CReposNodeFactory* pFactory, uint32_t nFlags);

  bool Initialise() override;
  bool SetSelection(const VCM::CFilePath& streamPath, const VCM::CFilePath& folder) override;
  bool SetSelection(const unsigned int& nStreamID, const VCM::CFilePath& folder) override;
  bool SetSelection(const VRO::TStreamData& item, const VCM::CFilePath& folder) override;
  bool GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder, bool bReport,
                    VCM::CString& strSolution, bool bIgnoreSolution) override;
  VCM::CString GetSelectedDisplayName() override;
  unsigned int GetSelectedStreamID() override;
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID, unsigned int& nFolderID,
                         VCM::CFilePath& folder) override;
  bool IsValidParent(const VRO::TStreamData& item, bool bReport) override;
  bool GetSelectedData(VRO::TStreamData& item, bool bReport) override;
  bool RefreshSelectedNode(int nMode) override;

  // Without the folder.
  bool GetSelectedStream(unsigned int& nStreamID, unsigned int& nItemID);
  // The repository path of the selected stream, or of the selected item's
  // linked stream; empty without a selection or offline.
  virtual VCM::CString GetSelectedStreamPath();

  // The page's interface at the next index; the index is its book position.
  void AppendPage(CStreamSelectionInterface* pPage, TPageKind nKind);
  int GetPickerPageCount() const { return static_cast<int>(m_aPages.size()); }
  CStreamSelectionInterface* GetPickerPage(int nIndex) const { return m_aPages[static_cast<size_t>(nIndex)]; }
  int GetKindIndex(TPageKind nKind) const;

protected:
  // The book position in front; -1 without pages.
  virtual int GetActiveIndex() const = 0;
  virtual void Activate(int nIndex) = 0;

private:
  CStreamSelectionInterface* Active() const;
  void ActivateKind(TPageKind nKind);

  std::vector<CStreamSelectionInterface*> m_aPages;
  signed char m_nMyTasksPage;
  signed char m_nProjectsPage;
  signed char m_nStreamsPage;
};

} // namespace VWX
} // namespace KOLVEX
