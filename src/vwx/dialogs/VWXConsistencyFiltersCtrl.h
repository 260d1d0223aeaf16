#pragma once
// One list of consistency filters (include or exclude) of a workspace ID,
// a row of one or more patterns each ("," or ";" between them). Add, Edit,
// Delete and Load change only the rows; Finalise stores them. Save writes
// the rows as a named filter set at once.

#include "VCMArray.h"
#include "VCMFilePath.h"

#include <wx/panel.h>

class wxListBox;

namespace KOLVEX {
namespace VWX {

class CConsistencyFiltersCtrl : public wxPanel
{
public:
  CConsistencyFiltersCtrl(wxWindow* pParent, unsigned int nWorkspaceID, bool bInclude);
  ~CConsistencyFiltersCtrl() override;

  // The stored list shown; the owner calls it once, after construction.
  void Initialise();
  // The rows stored as the list of the workspace ID.
  void Finalise();
  // Every piece of every row that is a path, prepared for matching, in row
  // order; blanks around a piece and empty pieces are left out.
  void GetFilters(VCM::CArray<VCM::CFilePath>& aFilters) const;
  // One row per filter, its text.
  void SetFilters(const VCM::CArray<VCM::CFilePath>& aFilters);

  // Null when the resource could not be loaded.
  wxListBox* GetList() const { return m_pList; }
  bool IsInclude() const { return m_bInclude; }

  static const wchar_t PSZ_RES_ID[];

private:
  void OnNewFilter(wxCommandEvent& event);
  void OnUpdateFilter(wxCommandEvent& event);
  void OnDeleteFilter(wxCommandEvent& event);
  void OnSaveFilter(wxCommandEvent& event);
  void OnLoadFilter(wxCommandEvent& event);
  void OnDblClickFilter(wxCommandEvent& event);
  void OnUpdateUIUpdateFilter(wxUpdateUIEvent& event);
  void OnUpdateUIDeleteFilter(wxUpdateUIEvent& event);
  void BindEvents();
  void EditSelectedRow();
  // The name a set is saved under, or empty when the user gave up.
  wxString AskSetName();

  unsigned int m_nWorkspaceID;
  bool m_bInclude;
  bool m_bResourceLoaded;
  wxListBox* m_pList;
};

} // namespace VWX
} // namespace KOLVEX
