#pragma once
// A question to the user that can carry check boxes and remember its answer
// under a message name in the dialog settings file. Boxes are local objects:
// built, shown, read and destroyed in one function. Without a name, a
// confirmation text and check boxes the toolkit's own message dialog is
// used; otherwise the client's dialog from the resource "MessageBox".

#include "VCMString.h"

#include <cstdint>

class wxMessageDialog;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMessageBoxDialog;

class CMessageBoxBase
{
public:
  enum
  {
    // "Don't show this dialog again".
    ID_DONT_SHOW_AGAIN = 1000,
    // The box that must be ticked before Yes or OK can be pressed.
    ID_CONFIRM = 20134
  };

  CMessageBoxBase(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                  unsigned int nStyle, const VCM::CString& strName, const VCM::CString& strConfirm,
                  const VCM::CString& strExtra);
  // Not virtual: boxes are destroyed as the class they were built as.
  ~CMessageBoxBase();
  CMessageBoxBase(const CMessageBoxBase&) = delete;
  CMessageBoxBase& operator=(const CMessageBoxBase&) = delete;

  // The answer from Initialise without showing, or the dialog's answer
  // passed to Finalise.
  virtual int ShowModal();
  // True with the answer in nResult when the box need not be shown.
  virtual bool Initialise(int& nResult);
  virtual void Finalise(int nResult);
  virtual void CheckboxClicked(const int& nId, bool bChecked);
  // False keeps the box open after Yes or OK.
  virtual bool ValidateOK();

  // A box on the stock dialog moves to the client's dialog with the same
  // parent, title, message and extended message; when that dialog cannot
  // be made the box stays stock and the check box is not added.
  void AddCheckbox(const int& nId, const VCM::CString& strLabel, bool bValue);
  // The same move without a check box: the toolkit's message dialog shows
  // no icon on GTK 3, the client's dialog shows the style's. False when the
  // box has no client's dialog afterwards.
  bool MoveToOwnDialog();
  bool GetCheckboxValue(const int& nId) const;
  void SetCheckboxValue(const int& nId, bool bValue);
  void EnableCheckbox(const int& nId, bool bEnable);
  void HighlightMsg();
  void UpdateCancelBtnText(const VCM::CString& strText);

  // "Checkbox<id>".
  VCM::CString GetConfigLabel(const int& nId) const;
  // Nothing is read or written without a message name.
  bool LoadValue(const int& nId, bool bDefault) const;
  void SaveValue(const int& nId, bool bValue) const;

  const VCM::CString& GetName() const { return m_strName; }
  unsigned int GetStyle() const { return m_nStyle; }
  CMessageBoxDialog* GetDialog() const { return m_pDialog; }
  wxMessageDialog* GetStockDialog() const { return m_pStockDialog; }

private:
  void CreateStockDialog(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                         const VCM::CString& strExtra);
  // The client's dialog, or null when its resource could not be loaded.
  CMessageBoxDialog* CreateDialog(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                                  const VCM::CString& strExtra);

  VCM::CString m_strName;
  uint32_t m_nStyle;
  VCM::CString m_strConfirm;
  CMessageBoxDialog* m_pDialog;
  wxMessageDialog* m_pStockDialog;
};

} // namespace VWX
} // namespace KOLVEX
