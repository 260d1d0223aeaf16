// kvx-preprocess: prepares one file version for display as the text diff
// and the editor do, and prints what would be shown.
//
//   kvx-preprocess [--type MIME[:FLAGS]] [--cmd CMD] [--stream] [--name NAME]
//                  [--temp DIR] [--limit SECONDS] PATH
//
// FLAGS are the file type's letters ("b" binary, "s" symbolic link, "u",
// "U", "i", "A" encodings). PATH is handed over as a path, or with --stream
// as a memory stream of its bytes, with NAME as the path. The prepared text
// goes to standard output as UTF-8; "result=0|1 converted=0|1" and then
// each warning, a line each, to standard error. Generated files go into
// DIR, else into a directory of its own that is removed at the end.

#include "FakeProxy.h"
#include "VCMTempFilePath.h"
#include "VDBMIMERecord.h"
#include "VFHMemReadStream.h"
#include "VFHTextCodec.h"
#include "VRMFileViewPreprocessor.h"
#include "VRMPreprocessCommand.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using namespace KOLVEX;

namespace {

struct TOptions
{
  std::string strType = "text/plain";
  std::string strFlags = "A";
  std::string strCommand;
  bool bStream = false;
  bool bHasName = false;
  std::string strName;
  std::string strTemp;
  double dLimit = 0;
  std::string strPath;
};

int Usage()
{
  std::fputs("usage: kvx-preprocess [--type MIME[:FLAGS]] [--cmd CMD] [--stream] [--name NAME] [--temp DIR] "
             "[--limit SECONDS] PATH\n",
             stderr);
  return 2;
}

bool ParseOptions(int argc, char** argv, TOptions& options)
{
  for (int k = 1; k < argc; ++k)
  {
    const std::string strArg = argv[k];
    const bool bHasValue = k + 1 < argc;
    if (strArg == "--type" && bHasValue)
    {
      const std::string strType = argv[++k];
      const size_t nColon = strType.find(':');
      options.strType = strType.substr(0, nColon);
      if (nColon != std::string::npos)
        options.strFlags = strType.substr(nColon + 1);
    }
    else if (strArg == "--cmd" && bHasValue)
      options.strCommand = argv[++k];
    else if (strArg == "--stream")
      options.bStream = true;
    else if (strArg == "--name" && bHasValue)
    {
      options.strName = argv[++k];
      options.bHasName = true;
    }
    else if (strArg == "--temp" && bHasValue)
      options.strTemp = argv[++k];
    else if (strArg == "--limit" && bHasValue)
      options.dLimit = std::atof(argv[++k]);
    else if (strArg.rfind("--", 0) == 0 || !options.strPath.empty())
      return false;
    else
      options.strPath = strArg;
  }
  return !options.strPath.empty();
}

std::string ReadFile(const std::string& strPath)
{
  std::ifstream file(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The shown text as UTF-8, in whichever form the stream delivers it.
std::string ShownText(VFH::CReadStream& stream)
{
  const bool bUTF8 = stream.DeliverUTF8();
  const bool bWide = !bUTF8 && stream.DeliversWide();
  std::string strBytes;
  char aBlock[4096];
  unsigned int nRead = 0;
  while ((nRead = stream.Read(aBlock, sizeof(aBlock), false)) > 0)
    strBytes.append(aBlock, nRead);
  if (!bWide)
    return strBytes;
  std::string strText;
  VFH::CTextCodec::Encode(reinterpret_cast<const wchar_t*>(strBytes.data()), strBytes.size() / sizeof(wchar_t),
                          VFH::encUTF8, strText);
  return strText;
}

std::unique_ptr<VFH::CReadStream> MakeStream(const TOptions& options, const VDB::TMIMERecord& type)
{
  const std::string strBytes = ReadFile(options.strPath);
  char* pCopy = new char[strBytes.size() + 1];
  std::memcpy(pCopy, strBytes.data(), strBytes.size());
  std::unique_ptr<VFH::CReadStream> pStream(new VFH::CMemReadStream(pCopy, strBytes.size(), true));
  if (!type.IsBinary())
    pStream->SetEncoding(type.GetEncodingType(), VFH::encWide);
  return pStream;
}

int Prepare(const TOptions& options)
{
  VDB::TMIMERecord type;
  type.Type = VCM::CString(wxString::FromUTF8(options.strType));
  type.Flags = VCM::CString(wxString::FromUTF8(options.strFlags));
  std::unique_ptr<VFH::CReadStream> pInput;
  VCM::CString strPath(wxString::FromUTF8(options.strPath));
  if (options.bStream)
  {
    pInput = MakeStream(options, type);
    strPath = VCM::CString(wxString::FromUTF8(options.strName));
  }
  TEST::CFakeProxy proxy;
  VFH::CReadStream* pOutput = nullptr;
  bool bConverted = false;
  const bool bResult = VRM::CFileViewPreprocessor(&proxy).Preprocess(
    pInput.get(), strPath, type, type.IsBinary(), VCM::CString(wxString::FromUTF8(options.strCommand)), pOutput,
    bConverted);
  std::unique_ptr<VFH::CReadStream> pMade(pOutput != pInput.get() ? pOutput : nullptr);
  if (pOutput != nullptr)
  {
    const std::string strText = ShownText(*pOutput);
    std::fwrite(strText.data(), 1, strText.size(), stdout);
  }
  std::fprintf(stderr, "result=%d converted=%d\n", bResult ? 1 : 0, bConverted ? 1 : 0);
  for (const VCM::CString& strWarning : proxy.m_aWarnings)
    std::fprintf(stderr, "%s\n", strWarning.ToUTF8String().c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  TOptions options;
  if (!ParseOptions(argc, argv, options))
    return Usage();
  wxInitializer initializer;
  if (!initializer.IsOk())
    return 3;
  std::string strOwnTemp;
  if (options.strTemp.empty())
  {
    char szTemplate[] = "/tmp/kvx-preprocess-XXXXXX";
    if (::mkdtemp(szTemplate) == nullptr)
      return 3;
    strOwnTemp = options.strTemp = szTemplate;
  }
  VCM::CTempFilePath::SetDefaultDirectory(VCM::CString(wxString::FromUTF8(options.strTemp)));
  if (options.dLimit > 0)
    VRM::CPreprocessCommand::SetTimeLimit(options.dLimit);
  const int nExit = Prepare(options);
  std::fflush(stdout);
  if (!strOwnTemp.empty())
  {
    std::error_code error;
    std::filesystem::remove_all(strOwnTemp, error);
  }
  return nExit;
}
