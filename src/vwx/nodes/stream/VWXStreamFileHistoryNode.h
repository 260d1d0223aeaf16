#pragma once
// The history of one file of a stream, kept under the file's ID; it shows
// the image it was made with. Its rows are the entries the server lists
// for the file, newest first, each its stream factory's node.

#include "VCMFilePath.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamFileHistoryNode : public CNode
{
public:
  enum : int
  {
    N_COL_CHANGESET = 0,
    N_COL_REV = 1,
    N_COL_USER = 2,
    N_COL_DATE = 3,
    N_COL_PATH = 4,
    N_COL_FILETYPE = 5
  };

  CStreamFileHistoryNode(CStreamNodeFactory* pFactory, const VCM::CFilePath& path, unsigned int nFileID,
                         EImageId nImage);

  // A new history window at each call.
  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // Offline: the node is marked so and lists nothing.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // Two revisions at once: the first selected (right) against the second
  // (left), in the default diff application or one the user picks.
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aSelection) override;
  // Its two items and the separator, shared with a workspace file's history.
  static void AppendCompareRevisions(CCommonMenu& menu);
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aSelection,
                      CPerspectivePtr perspective) override;

  const VCM::CFilePath& GetPath() const { return m_tPath; }
  unsigned int GetFileID() const { return m_nFileID; }
  // 2 adds the entries of parent streams, 4 those of child streams.
  unsigned int GetDisplayOptions() const { return m_nDisplayOptions; }
  void SetDisplayOptions(unsigned int nOptions) { m_nDisplayOptions = nOptions; }

private:
  VCM::CFilePath m_tPath;
  unsigned int m_nFileID;
  unsigned int m_nDisplayOptions;
};

} // namespace VWX
} // namespace KOLVEX
