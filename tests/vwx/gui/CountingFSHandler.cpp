/*
 * Each open under the counting protocol is tallied by name, then refused, answered from memory or
 * passed on to the fallback location, in that order.
 */
#include "CountingFSHandler.h"

#include <wx/mstream.h>

namespace KOLVEX {
namespace TEST {

const wchar_t CCountingFSHandler::PSZ_ROOT[] = L"counting:";

CCountingFSHandler::CCountingFSHandler(const wxString& strFallback) : m_strFallback(strFallback)
{
  wxFileSystem::AddHandler(this);
}

CCountingFSHandler::~CCountingFSHandler()
{
  // wxFileSystem deletes handlers still registered at its cleanup, so this one must leave the list
  // first.
  wxFileSystem::RemoveHandler(this);
}

bool CCountingFSHandler::CanOpen(const wxString& strLocation)
{
  return GetProtocol(strLocation) == "counting";
}

wxFSFile* CCountingFSHandler::OpenFile(wxFileSystem&, const wxString& strLocation)
{
  const std::string strName = GetRightLocation(strLocation).utf8_string();
  // Counted before the failure check, so refused opens count too: with two failures set, a third,
  // successful open makes the tally 3.
  ++m_mapOpens[strName];
  auto itFailing = m_mapFailing.find(strName);
  if (itFailing != m_mapFailing.end() && itFailing->second > 0)
  {
    --itFailing->second;
    return nullptr;
  }
  auto itServed = m_mapServed.find(strName);
  // The stream reads the map's bytes in place, so the entry must stay unchanged while the file is
  // open.
  if (itServed != m_mapServed.end())
    return new wxFSFile(new wxMemoryInputStream(itServed->second.data(), itServed->second.size()), strLocation,
                        wxEmptyString, wxEmptyString, wxDateTime());
  wxFileSystem tFallback;
  return tFallback.OpenFile(m_strFallback + wxString::FromUTF8(strName));
}

} // namespace TEST
} // namespace KOLVEX
