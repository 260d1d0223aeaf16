#pragma once
// The annotated text of a file: one row per line of its newest text with
// the change that brought the line in (its name, who made it and when) and
// the line itself. It owns the annotate model it shows.

#include "VWXWndDetail.h"

#include <wx/listctrl.h>

#include <memory>

namespace KOLVEX {
namespace VWA {
class CFileData;
} // namespace VWA
namespace VWX {

class CAnnotateView : public wxListCtrl, public IWndDetail
{
public:
  enum : long
  {
    COL_LINE = 0,
    COL_CHANGE = 1,
    COL_USER = 2,
    COL_DATE = 3,
    COL_TEXT = 4
  };

  CAnnotateView(wxWindow* pParent, CPerspectivePtr perspective, const VWA::CFileData* pFileData);
  ~CAnnotateView() override;

  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
  const VWA::CFileData& GetFileData() const { return *m_pFileData; }

private:
  std::unique_ptr<const VWA::CFileData> m_pFileData;
};

} // namespace VWX
} // namespace KOLVEX
