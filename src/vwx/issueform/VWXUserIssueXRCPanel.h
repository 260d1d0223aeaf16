#pragma once
// One issue, existing or new, in the form its type's administrator
// designed. The panel fetches the type's form from the server, builds
// itself from it through the safe form loader (a form that breaks a rule
// leaves the panel empty, with one error), binds the form's controls to the
// type's fields by window name (the part up to the first ':' dropped, so
// "btn:Summary" belongs to Summary), fills them from the issue and reads
// them back. Every value written into a control is also written into the
// panel's issue record.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VROIssue.h"
#include "VROIssueFieldConditionManager.h"
#include "VROIssueState.h"
#include "VRWObjectInvokeRef.h"
#include "VWXPerspectivePtr.h"

#include <wx/panel.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDatePickerCtrl;
class wxHyperlinkEvent;
class wxListCtrl;
class wxListEvent;
class wxBookCtrlEvent;
class wxCalendarEvent;
class wxDateEvent;
class wxTextCtrl;

namespace KOLVEX {
namespace VRM {
class CConnection;
class CConnectionProxy;
} // namespace VRM
namespace VRO {
struct TIssueField;
class CIssueEnum;
} // namespace VRO
namespace VWX {

class CIssueDlgFunctor;
class CReposNodeFactory;
class CRichTextCtrl;
class CUserIssueFilesCtrl;

class CUserIssueXRCPanel : public wxPanel
{
public:
  // The value a button of a field holds gets this name, so it belongs to no
  // field from then on.
  static const wchar_t UNBOUND_BUTTON_NAME[];

  // Loads the issue (nIssueID 0: a new one of the type) and its form; the
  // panel takes the functor over.
  CUserIssueXRCPanel(wxWindow* pParent, CPerspectivePtr perspective, const wxString& strTitle,
                     CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nUserID,
                     unsigned int nIssueID, bool bReadOnly, unsigned int nParentIssueID, CIssueDlgFunctor* pFunctor);
  ~CUserIssueXRCPanel() override;

  bool IsFormLoaded() const { return m_bFormLoaded; }
  bool IsReadOnly() const { return m_bReadOnly; }
  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  const VCM::CArray<VCM::CString>& GetMandatoryFieldNames() const { return m_astrMandatory; }
  CUserIssueFilesCtrl* GetFilesCtrl() const { return m_pFilesCtrl; }
  bool IsListLocked(int nWindowID) const;

  // The controls of the field under pParent, depth first in child order.
  void GetWindowsForField(wxWindow* pParent, const VCM::CString& strFieldName, VCM::CArray<wxWindow*>& aWindows);
  // Writes one value into one control and into the issue record.
  bool SetFieldValue(wxWindow* pCtrl, VRO::TIssueField& field, const VCM::CString& strValue);
  // Reads one control; false, after a message, when the value is invalid.
  // A control that gives no value leaves strValue as it was and reads true.
  bool GetFieldValue(wxWindow* pCtrl, const VRO::TIssueField& field, VCM::CString& strValue);
  // Red while the control is an empty one of a mandatory field, else the
  // window-text colour, on the static text just before it.
  void UpdateControlLabel(wxWindow* pCtrl);
  // Focuses the first enabled text, check, choice or combo control (or
  // the set radio button) of the notebook's current page.
  void SelectNotebookPage(int nNotebookID);
  static wxWindow* GetPrevChild(wxWindow* pWindow);
  // A list row's value: its text up to a " [" after the first character.
  static VCM::CString GetRowValue(const wxString& strRow);

  // The form's values, field by field in the server's order, from the
  // first control of each; false, after the control's message, when one
  // holds an invalid value. A field whose control gives no value is left
  // out.
  bool GetFieldValues(VCM::CProperties& values);
  // Saves the form: an existing issue gets the fields the user changed, a
  // new one is created through its type's creation action (and made a
  // child of the parent issue). True when the server took it; a refusal
  // has been told and leaves every entry as it was.
  bool SaveIssue();
  // The conditions' flags applied to the bound controls; a control the
  // form locked stays disabled.
  bool HandleFieldCondition();
  const VRO::CIssueFieldConditionManager& GetConditionManager() const { return m_tConditions; }

  // Test seam: told of every change request before it is sent.
  typedef std::function<void(const VRO::TIssue&)> TModifyObserver;
  static void SetModifyObserver(TModifyObserver fnObserver);

private:
  typedef VRW::TObjectInvokeRef<VRM::CConnection> TConnection;

  VRM::CConnectionProxy* GetConnectionProxy() const;
  void ReportError(const VCM::CString& strText) const;
  // A reading message: a box of its own, no parent, no caption.
  void ShowReadMessage(const VCM::CString& strText) const;

  void GetIssueInformation(TConnection connection);
  void PopulateMandatoryFields(TConnection connection);
  void AddMandatoryFields(TConnection connection, unsigned int nActionID);
  void CreateIssueForms(TConnection connection, wxWindow* pParent);
  void CreateEmptyPanel(wxWindow* pParent);
  void CreateRichTextCtrls(wxWindow* pWindow);
  void CreateHistoryPg();
  void CreateFilesPg();
  void BuildFieldMap();
  void UnbindWindow(wxWindow* pWindow);
  void ApplyRememberedPage();

  void PopulateIssueFields(TConnection connection);
  bool IsFieldLocked(const VRO::TIssueField& field) const;
  void Lock(const VRO::TIssueField& field, wxWindow* pCtrl);
  void PopulateTextField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue);
  void PopulateBoolField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue);
  void PopulateDateField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue);
  void PopulateCustomField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue);
  void PopulateUsersField(VRO::TIssueField field, wxWindow* pCtrl, VCM::CString strValue);
  void BindValueButton(const VRO::TIssueField& field, wxButton* pButton, const VCM::CString& strValue);
  void PrepareValueList(wxListCtrl* pList);
  void SelectRows(wxListCtrl* pList, const VCM::CString& strValue);

  bool GetTextValue(wxTextCtrl* pText, const VRO::TIssueField& field, VCM::CString& strValue);
  bool GetRichTextValue(CRichTextCtrl* pText, const VRO::TIssueField& field, VCM::CString& strValue);
  bool GetComboValue(wxComboBox* pCombo, const VRO::TIssueField& field, VCM::CString& strValue);
  bool GetListValue(wxListCtrl* pList, const VRO::TIssueField& field, VCM::CString& strValue);
  bool InvalidControl(const VRO::TIssueField& field);
  // Whether reading the control gives a value at all.
  bool GivesValue(wxWindow* pCtrl) const;
  bool IsFieldIDLocked(unsigned int nFieldID) const;
  // The values on screen over those filled, without a message for a
  // control that does not read (it keeps its filled value).
  VCM::CProperties GetScreenValues();

  bool SaveExisting(TConnection connection, const VCM::CProperties& values);
  bool SaveNew(TConnection connection, const VCM::CProperties& values);
  void LinkToParent(VRO::CIssueEnum& issues);

  void InitConditions(TConnection connection);
  // After a change: the conditions evaluated on the screen's values and
  // applied when both lists come back.
  void ApplyConditions();
  // The labels of the first mandatory field whose control has this ID.
  void UpdateMandatoryLabels(int nWindowID);
  void RefillField(const VRO::TIssueField& field, const VCM::CString& strValue);

  void OnText(wxCommandEvent& event);
  void OnComboChanged(wxCommandEvent& event);
  void OnDatePickerChanged(wxDateEvent& event);
  void OnCalendarChanged(wxCalendarEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnListItemSelected(wxListEvent& event);
  void OnHyperlink(wxHyperlinkEvent& event);

  CPerspectivePtr m_tPerspective;
  CReposNodeFactory* m_pFactory;
  unsigned int m_nIssueTypeID;
  unsigned int m_nUserID;
  unsigned int m_nIssueID;
  unsigned int m_nParentIssueID;
  bool m_bReadOnly;
  VRO::TIssue m_tIssue;
  VRO::TIssueState m_tIssueState;
  CUserIssueFilesCtrl* m_pFilesCtrl;
  VCM::CArray<unsigned int> m_anBoundFieldIDs;
  VCM::CArray<VCM::CString> m_astrBoundFieldNames;
  VCM::CArray<VCM::CString> m_astrMandatory;
  VCM::CMap<int, unsigned int> m_mapButtonFields;
  VCM::CMap<int, VCM::CString> m_mapButtonValues;
  int m_nNotebookID;
  wxString m_strTitle;
  bool m_bPopulating;
  bool m_bSelectionGuard;
  VCM::CMap<int, bool> m_mapLockedLists;
  CIssueDlgFunctor* m_pFunctor;
  bool m_bFormLoaded;
  // While set, reading a control tells nothing of a value that does not read.
  bool m_bQuiet;
  // The values as filled (or last saved): what an existing issue's save
  // compares against.
  VCM::CProperties m_propFilled;
  VRO::CIssueFieldConditionManager m_tConditions;
  VCM::CArray<bool> m_abModifiable;
  VCM::CArray<bool> m_abVisible;
  // Field name -> its controls in walk order, made by one walk after the
  // form was built.
  std::map<std::wstring, std::vector<wxWindow*>> m_mapFieldWindows;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
