#pragma once
// The panel that shows the differences between two versions of a file
// wherever a diff sits inside another window. Each fill decides whether the
// versions are images or text and hosts exactly one inner window for them;
// a fill of the same kind refills that window in place. It is also a
// detail window of its own kind, without a perspective.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXDlgConfig.h"
#include "VWXWndDetail.h"

#include <wx/accel.h>
#include <wx/panel.h>

class wxBoxSizer;
class wxImage;

namespace KOLVEX {
namespace VDB {
class TMIMERecord;
}
namespace VFH {
class CReadStream;
}
namespace VRM {
class IConnectionProxyBase;
}
namespace VWX {

class CDiffHeaderCtrl;
class CDiffHeaders;
class CImageDiffWnd;
class CTextDiffWnd;

class CDiff : public wxPanel, public IWndDetail
{
public:
  // Empty until filled. bLargeToolbar: 24-pixel tools in every inner
  // window.
  CDiff(wxWindow* pParent, bool bLargeToolbar);
  CDiff(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
        VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
        const VDB::TMIMERecord& type2, const CDiffHeaders& headers, bool bLargeToolbar, unsigned int nTopLine);
  ~CDiff() override;

  // A version comes from its stream, or from its path when the stream is
  // null. nTopLine is the first row shown; 0 opens on the first change.
  void Populate(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
                VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                const VDB::TMIMERecord& type2, const CDiffHeaders& headers, unsigned int nTopLine);

  bool Show(bool bShow = true) override;
  void EnsureLinesVisible(unsigned int nLine1, unsigned int nLine2);
  // 0 without a text diff.
  unsigned int GetTopLine() const;
  // Empty without a text diff.
  VCM::CArray<wxAcceleratorEntry> GetAcceleratorEntries() const;

  wxWindow* GetWxWnd() override { return this; }
  // Filled through the nine-argument Populate only.
  void Populate() override {}

  // A panel that sits inside another window's pane has no tab or frame
  // caption to carry the headers' title: with this on, a title bar above
  // the comparison shows it, refilled at every fill. Off by default.
  void ShowTitle(bool bShow);
  // Null while the title bar is off.
  CDiffHeaderCtrl* GetTitleCtrl() const { return m_pTitle; }

  CTextDiffWnd* GetTextDiffWnd() const { return m_pTextDiffWnd; }
  CImageDiffWnd* GetImageDiffWnd() const { return m_pImageDiffWnd; }
  const CDlgConfig& GetSettings() const { return m_dlgConfig; }

private:
  // Whether the versions are shown as images; the two pictures when so.
  bool ImageCheck(VFH::CReadStream* pStream1, const VCM::CString& strPath1, VFH::CReadStream* pStream2,
                  const VCM::CString& strPath2, wxImage& image1, wxImage& image2);
  // A copy of the stream's stored bytes in a new temporary file; the path
  // alone for a null stream, an empty one when the copy failed.
  void CreateTempFile(VFH::CReadStream* pStream, VCM::CString& strPath);
  void PopulateImage(wxImage& image1, wxImage& image2, const CDiffHeaders& headers);
  void PopulateText(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1, const VCM::CString& strPath1,
                    VFH::CReadStream* pStream2, const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                    const VDB::TMIMERecord& type2, const CDiffHeaders& headers, unsigned int nTopLine);
  void OnShowPrevChanges(wxCommandEvent& event);
  void OnShowNextChanges(wxCommandEvent& event);

  CTextDiffWnd* m_pTextDiffWnd;
  CImageDiffWnd* m_pImageDiffWnd;
  CDiffHeaderCtrl* m_pTitle;
  CDlgConfig m_dlgConfig;
  wxBoxSizer* m_pSizer;
  bool m_bLargeToolbar;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
