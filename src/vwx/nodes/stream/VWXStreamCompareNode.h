#pragma once
// A comparison of two streams, each given by the text that names it (a
// stream's path, with a changeset or a time when one is meant); it floats
// or docks as the stream compare windows do.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamCompareNode : public CNode
{
public:
  CStreamCompareNode(CReposNodeFactory* pFactory, const VCM::CString& strFirst, const VCM::CString& strSecond);

  const VCM::CString& GetFirst() const { return m_strFirst; }
  const VCM::CString& GetSecond() const { return m_strSecond; }

  // "Compare With" of a stream or a stream folder: a new node whose left
  // side is the stream's path (with a grave accent and the folder's path
  // for a folder) and whose right side is empty, opened in the
  // perspective. Nothing while the repository is offline.
  static void OpenCompareWith(CReposNodeFactory* pFactory, CPerspectivePtr perspective, unsigned int nStreamID,
                              const VCM::CFilePath& folder);

  // A side's header reads what follows its first caret as the changeset,
  // so a folder whose path holds one cannot be named there: true, after a
  // box saying so, for such a folder.
  static bool RefusesFolder(const VCM::CString& strFolder, wxWindow* pParent);

  int32_t GetDisplayWndType() override;
  // The compare panel of the two texts; null without a perspective or an
  // installed compare tool (never a list of the node's absent children).
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

private:
  CReposNodeFactory* m_pReposFactory;
  VCM::CString m_strFirst;
  VCM::CString m_strSecond;
};

} // namespace VWX
} // namespace KOLVEX
