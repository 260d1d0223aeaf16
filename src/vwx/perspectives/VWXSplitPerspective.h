#pragma once
// A perspective whose window is split by a vertical splitter: the
// repository toolbar above the left side, the filter toolbar above the
// right. It makes the three pieces when its subclass lays itself out,
// restores the sash once at the first usable size and saves it when it
// goes, and answers the connection and repository-selection commands for
// its repository. The windows belong to their wx parents; the perspective
// keeps weak references, so a window destroyed first is simply gone.

#include "VCMString.h"
#include "VWXPerspective.h"
#include "VWXTypedNodePtr.h"

#include <wx/weakref.h>

class wxSizer;

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CPspReposTB;
class CSplitPspSplitter;
class CSplitPspTB;

class CSplitPerspective : public CPerspective
{
public:
  // A stored sash position outside these bounds restores as the default.
  static const long MIN_STORED_SASH = 100;
  static const long MAX_STORED_SASH = 1000;
  static const long DEFAULT_SASH = 300;
  // Narrower windows are not laid out yet.
  static const int MIN_RESTORE_WIDTH = 51;

  CSplitPerspective(TPspType nType, const VCM::CString& strName, EImageId nImage, unsigned int nOptionFlags);
  // Saves the sash position when there is a splitter.
  ~CSplitPerspective() override;

  // --- the base's slots ---
  void RefreshRepos() override;
  void NtfPspChange() override;
  void OnSize() override;
  void SetDisplayNode(CNodePtr node) override;
  bool HandleBaseCmd(int nCommand) override;
  bool HandleBaseUpdateUI(unsigned int nCommand) override;

  // --- appended slots ---
  virtual void NtfSplitterPosChanged(int nPos);
  virtual CReposNodePtr GetTBReposNode() const { return GetReposNode(); }
  virtual CMappingFolderNodePtr GetWorkspaceNode() const { return CMappingFolderNodePtr(); }

  // --- the pieces ---
  void CreateSplitter(wxWindow* pParent);
  // Nothing once the frame's idle timer runs (the client is hosted).
  void CreateReposTB(wxWindow* pParent, wxSizer* pSizer);
  void CreateFilterTB(wxWindow* pParent, wxSizer* pSizer);
  // The filter toolbar again with the perspective's own tools; the filter
  // bar comes back with the next node on display.
  void RefreshToolbar();

  CSplitPspSplitter* GetSplitter() const { return m_pSplitter; }
  CPspReposTB* GetReposTB() const { return m_pReposTB; }
  CSplitPspTB* GetFilterTB() const { return m_pFilterTB; }
  bool IsFirstLayoutPending() const { return m_bFirstLayoutPending; }
  // Where the sash position is kept: "Main" in the full client, "UIMain"
  // hosted or as the workspace monitor, under "<name> Splitter Pos".
  static VCM::CString GetSashGroup();
  VCM::CString GetSashKey() const;

protected:
  // The connection of a repository through its factory; null when a link
  // is missing.
  static VRM::CConnectionProxy* GetReposConnection(CReposNodePtr repository);

private:
  void RestoreSash();
  long ReadStoredSash() const;

  wxWeakRef<CSplitPspSplitter> m_pSplitter;
  wxWeakRef<CPspReposTB> m_pReposTB;
  wxWeakRef<CSplitPspTB> m_pFilterTB;
  bool m_bFirstLayoutPending;
};

} // namespace VWX
} // namespace KOLVEX
