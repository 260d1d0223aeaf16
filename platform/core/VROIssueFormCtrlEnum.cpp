/*
 * Lists the controls of issue forms and turns each record into buffer fields and back. The two
 * walks narrow the base class's listing to the controls of one form, with the caller holding the
 * position between calls. WriteRec and ReadRec are a pair: nothing in them marks where one field
 * ends and the next begins, so both must keep the same fields, order and widths.
 */
#include "VROIssueFormCtrlEnum.h"

#include "VROIssueTypeWalk.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormCtrlEnum, VRM::CMsgTarget);

namespace {

// All four bytes go out even when nSet is 0, so the layout of a record does not depend on whether
// a colour is set.
void AddColour(VCM::CBuffer& buffer, const TIssueFormCtrl::TColour& colour)
{
  for (uint8_t nByte : {colour.nSet, colour.nRed, colour.nGreen, colour.nBlue})
    buffer.Add(nByte);
}

void GetColour(VCM::CBuffer& buffer, TIssueFormCtrl::TColour& colour)
{
  buffer.Get(colour.nSet);
  buffer.Get(colour.nRed);
  buffer.Get(colour.nGreen);
  buffer.Get(colour.nBlue);
}

} // namespace

CIssueFormCtrlEnum::CIssueFormCtrlEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueFormCtrl>(pProxy, nHandle) {}

bool CIssueFormCtrlEnum::GetFirst(uint32_t nFormID, TIssueFormCtrl& record, unsigned int& nPosition)
{
  // The walk is keyed by whatever the lambda returns: here the form's ID, although the helper is
  // named for types.
  return FirstOfType(*this, nFormID, record, nPosition, [](const TIssueFormCtrl& r) { return r.nFormID; });
}

bool CIssueFormCtrlEnum::GetNext(uint32_t nFormID, TIssueFormCtrl& record, unsigned int& nPosition)
{
  return NextOfType(*this, nFormID, record, nPosition, [](const TIssueFormCtrl& r) { return r.nFormID; });
}

bool CIssueFormCtrlEnum::WriteRec(VCM::CBuffer& buffer, const TIssueFormCtrl& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(static_cast<uint32_t>(record.nFormID));
  buffer.Add(static_cast<uint32_t>(record.nFieldID));
  buffer.Add(record.strLabel);
  // The loop variable's type keeps each value at 16 bits, with the DIALOG_UNITS mark left in
  // place: 10 in dialog units goes out as 0x800A.
  for (uint16_t nValue : {record.nX, record.nY, record.nWidth, record.nHeight})
    buffer.Add(nValue);
  buffer.Add(static_cast<uint32_t>(record.nKind));
  AddColour(buffer, record.text);
  AddColour(buffer, record.background);
  buffer.Add(record.nFontSet);
  buffer.Add(record.nPointSize);
  buffer.Add(record.strFaceName);
  buffer.Add(record.nFontStyle);
  buffer.Add(record.nFontWeight);
  buffer.Add(static_cast<uint32_t>(record.nWindowStyle));
  buffer.Add(record.bTenths);
  return true;
}

bool CIssueFormCtrlEnum::ReadRec(TIssueFormCtrl& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.nFormID);
  buffer.Get(record.nFieldID);
  buffer.Get(record.strLabel);
  buffer.Get(record.nX);
  buffer.Get(record.nY);
  buffer.Get(record.nWidth);
  buffer.Get(record.nHeight);
  buffer.Get(record.nKind);
  GetColour(buffer, record.text);
  GetColour(buffer, record.background);
  buffer.Get(record.nFontSet);
  buffer.Get(record.nPointSize);
  buffer.Get(record.strFaceName);
  buffer.Get(record.nFontStyle);
  buffer.Get(record.nFontWeight);
  buffer.Get(record.nWindowStyle);
  buffer.Get(record.bTenths);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
