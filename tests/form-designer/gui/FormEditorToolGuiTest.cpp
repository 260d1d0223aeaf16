// The form editor window of an issue type as the form designer program
// shows it: the client's two tabs over the program's own connection to a
// local server, driven by a script, with what the window holds written
// afterwards.

#include "ServerProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using KOLVEX::TEST::CTempDir;

namespace {

std::string AccountName()
{
  const passwd* pEntry = getpwuid(getuid());
  return pEntry != nullptr ? std::string(pEntry->pw_name) : std::string("nobody");
}

// A demo server with ann holding every right, bob none, and a user named
// as the account running the tests; the program runs with a HOME of its
// own, since the client it starts keeps settings.
class CEditorTool
{
public:
  CEditorTool()
    : m_server({"--data", m_dir.GetPath() + "/data", "--port", "0", "--seed-demo", "--add-user", "ann", "--add-user",
                "bob", "--user-rights", "none", "--add-user", AccountName()},
               m_dir.GetPath() + "/server.txt", "secret\nsecret\nsecret\n")
  {
    std::ofstream(m_dir.GetPath() + "/password") << "secret\n";
    std::system(("mkdir -p '" + m_dir.GetPath() + "/home'").c_str());
  }

  bool Started() const { return m_server.Port() != 0; }

  // The exit code; the state, the written form and the errors are kept.
  // An empty user gives no --user.
  int Run(const std::vector<std::string>& aScript, const std::string& strUser = "ann")
  {
    {
      std::ofstream tScript(m_dir.GetPath() + "/script.txt", std::ios::trunc);
      for (const std::string& strLine : aScript)
        tScript << strLine << "\n";
    }
    const std::string strDir = m_dir.GetPath();
    const std::string strCommand = "HOME='" + strDir + "/home' " + std::string(KVX_FORMDESIGNER_PATH) + " --server " +
                                   std::to_string(m_server.Port()) + " --type 1" +
                                   (strUser.empty() ? std::string() : " --user " + strUser) + " --state '" + strDir +
                                   "/s.txt' --out '" + strDir + "/o.xrc' --script '" + strDir + "/script.txt' < '" +
                                   strDir + "/password' 2>'" + strDir + "/errors.txt'";
    std::remove((strDir + "/s.txt").c_str());
    const int nStatus = std::system(strCommand.c_str());
    EXPECT_EQ(Errors().find("Gtk-"), std::string::npos) << Errors();
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
  }

  std::string State() const { return CTempDir::ReadAll(m_dir.GetPath() + "/s.txt"); }
  std::string Written() const { return CTempDir::ReadAll(m_dir.GetPath() + "/o.xrc"); }
  std::string Errors() const { return CTempDir::ReadAll(m_dir.GetPath() + "/errors.txt"); }

private:
  CTempDir m_dir;
  KOLVEX::SRV::TEST::CServerProcess m_server;
};

bool Holds(const std::string& strState, const std::string& strLine)
{
  return strState.find("\n" + strLine + "\n") != std::string::npos;
}

// The top sizer of the seed form, where a new control goes.
const char* const SELECT_TOP = "select Box Sizer - Vertical";
const char* const ADD_STATIC_TEXT = "menu 20225";

} // namespace

TEST(FormEditorTool, OpensOnTheDesignerWithTheStoredFormAndTheToolbarFollowsTheHistory)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  const std::string strState = tool.State();
  EXPECT_EQ(strState.find("6 id=0 name=\"ID_DIALOG_BUG\"\n"), 0u) << strState;
  EXPECT_NE(strState.find(" name=\"SummaryLabel\""), std::string::npos) << strState;
  for (const char* pszLine :
       {"tab Form Editor", "designer modified 0", "xrc modified 0", "tool 20243 greyed Save|Save Changes",
        "tool 20172 greyed Undo... (Ctrl+Z)|Undo the last change",
        "tool 20173 greyed Redo... (Ctrl+Y)|Redo the last Undone change",
        "tool 20168 enabled Test Form|Allows you to test the issue form"})
    EXPECT_TRUE(Holds(strState, pszLine)) << pszLine << "\n" << strState;

  // Each step of the history, then the state after it: Save, Undo, Redo.
  const struct
  {
    std::vector<std::string> aScript;
    const char* pszSave;
    const char* pszUndo;
    const char* pszRedo;
  } aCases[] = {
    {{SELECT_TOP, ADD_STATIC_TEXT}, "enabled", "enabled", "greyed"},
    {{SELECT_TOP, ADD_STATIC_TEXT, "command 20172"}, "enabled", "greyed", "enabled"},
    {{SELECT_TOP, ADD_STATIC_TEXT, "command 20172", "command 20173"}, "enabled", "enabled", "greyed"},
  };
  for (const auto& tCase : aCases)
  {
    ASSERT_EQ(tool.Run(tCase.aScript), 0) << tool.Errors();
    const std::string strAfter = tool.State();
    EXPECT_TRUE(Holds(strAfter, std::string("tool 20243 ") + tCase.pszSave + " Save|Save Changes")) << strAfter;
    EXPECT_TRUE(Holds(strAfter, std::string("tool 20172 ") + tCase.pszUndo + " Undo... (Ctrl+Z)|Undo the last change"))
      << strAfter;
    EXPECT_TRUE(
      Holds(strAfter, std::string("tool 20173 ") + tCase.pszRedo + " Redo... (Ctrl+Y)|Redo the last Undone change"))
      << strAfter;
  }
}

TEST(FormEditorTool, SavingStoresTheDesignersTextOrSaysWhyNot)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  const std::string strStored = tool.Written();

  // A user without the right is refused and the form stays modified.
  ASSERT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, "answer ok", "command 20243"}, "bob"), 0) << tool.Errors();
  std::string strState = tool.State();
  EXPECT_NE(strState.find("box Unable to save the issue form (access denied).|"), std::string::npos) << strState;
  EXPECT_TRUE(Holds(strState, "designer modified 1")) << strState;
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  EXPECT_EQ(tool.Written(), strStored) << "nothing stored";

  // With the server gone nothing is sent, also on leaving with Yes: the
  // message comes before the window is left, and the form stays modified.
  ASSERT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, "offline", "command 20243", "answer yes", "leave"}), 0)
    << tool.Errors();
  strState = tool.State();
  const std::string strNotSaved = "box The form was not saved: the server is not connected.|ok ||ok\n";
  const size_t nFirst = strState.find(strNotSaved);
  ASSERT_NE(nFirst, std::string::npos) << strState;
  EXPECT_NE(strState.find("box Do you want to save your changes?|yes no ||yes\n" + strNotSaved, nFirst),
            std::string::npos)
    << strState;
  EXPECT_TRUE(Holds(strState, "designer modified 1")) << strState;
  EXPECT_TRUE(Holds(strState, "tool 20243 enabled Save|Save Changes")) << strState;
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  EXPECT_EQ(tool.Written(), strStored) << "nothing stored";

  // Saved: the server holds the designer's text byte for byte.
  ASSERT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, "command 20243"}), 0) << tool.Errors();
  strState = tool.State();
  const std::string strSaved = tool.Written();
  EXPECT_TRUE(Holds(strState, "designer modified 0")) << strState;
  EXPECT_TRUE(Holds(strState, "tool 20243 greyed Save|Save Changes")) << strState;
  EXPECT_TRUE(Holds(strState, "tool 20172 greyed Undo... (Ctrl+Z)|Undo the last change")) << strState;
  EXPECT_NE(strSaved, strStored);
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  EXPECT_EQ(tool.Written(), strSaved);
}

TEST(FormEditorTool, TheXrcTabCarriesTheTextBothWaysAndKeepsOneTheDesignerCannotRead)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  // A control added in the designer is in the text; a label typed there
  // with CR LF line ends reaches the canvas, modified, with LF only.
  ASSERT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, "tab xrc", "replace Summary:|Headline:", "replace \\n|\\r\\n",
                      "tab designer"}),
            0)
    << tool.Errors();
  std::string strState = tool.State();
  EXPECT_NE(strState.find("Label=Headline:"), std::string::npos) << strState;
  EXPECT_TRUE(Holds(strState, "tab Form Editor")) << strState;
  EXPECT_TRUE(Holds(strState, "designer modified 1")) << strState;
  EXPECT_TRUE(Holds(strState, "tool 20172 greyed Undo... (Ctrl+Z)|Undo the last change"))
    << "the history starts afresh\n"
    << strState;
  EXPECT_EQ(tool.Written().find('\r'), std::string::npos);
  EXPECT_NE(tool.Written().find("Headline:"), std::string::npos);

  // A text the reader refuses keeps the "XRC" tab and says where it broke;
  // saving it sends nothing and leaves it modified.
  ASSERT_EQ(tool.Run({"tab xrc", "replace </resource>|", "answer ok", "tab designer", "answer ok", "command 20105"}), 0)
    << tool.Errors();
  strState = tool.State();
  EXPECT_TRUE(Holds(strState, "tab XRC")) << strState;
  EXPECT_TRUE(Holds(strState, "xrc modified 1")) << strState;
  EXPECT_NE(strState.find("box line "), std::string::npos) << strState;
  EXPECT_NE(strState.find("Label=Summary:"), std::string::npos) << "the designer kept its form\n" << strState;

  // Leaving with an edited text asks under its own caption; No stores
  // nothing, and a ticked answer is given again without asking.
  ASSERT_EQ(tool.Run({"tab xrc", "replace Summary:|Headline:", "answer no tick", "leave", "leave"}), 0)
    << tool.Errors();
  strState = tool.State();
  const std::string strAsked = "box Do you want to save changes?|Yes No |Save Changes|no tick\n";
  const size_t nAsked = strState.find(strAsked);
  EXPECT_NE(nAsked, std::string::npos) << strState;
  EXPECT_EQ(strState.find("box ", nAsked + 1), std::string::npos) << "asked once\n" << strState;
  ASSERT_EQ(tool.Run({}), 0) << tool.Errors();
  EXPECT_EQ(tool.Written().find("Headline:"), std::string::npos) << "No stores nothing";
}

TEST(FormEditorTool, LeavingAModifiedFormAsksAndTestShowsTheForm)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  ASSERT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, "answer no", "leave", "answer no", "leave", "command 20168"}), 0)
    << tool.Errors();
  const std::string strState = tool.State();
  const std::string strQuestion = "box Do you want to save your changes?|yes no ||no";
  const size_t nFirst = strState.find(strQuestion);
  ASSERT_NE(nFirst, std::string::npos) << strState;
  EXPECT_NE(strState.find(strQuestion, nFirst + 1), std::string::npos) << "leaving again asks again\n" << strState;
  EXPECT_TRUE(Holds(strState, "designer modified 1")) << strState;
  // The form's live controls, made by the loader under the form's names.
  EXPECT_NE(strState.find("dialog Test|windows ID_DIALOG_BUG SummaryLabel Summary SeverityLabel Severity"),
            std::string::npos)
    << strState;

  // A root panel of another type's name gives an empty dialog with the
  // loader's reason; corrected in the text, Test shows the form again.
  ASSERT_EQ(tool.Run({"tab xrc", "replace ID_DIALOG_BUG|ID_DIALOG_TASK", "tab designer", "command 20168", "tab xrc",
                      "replace ID_DIALOG_TASK|ID_DIALOG_BUG", "tab designer", "command 20168"}),
            0)
    << tool.Errors();
  const std::string strTests = tool.State();
  const size_t nError = strTests.find("dialog Test|error ");
  EXPECT_NE(nError, std::string::npos) << strTests;
  EXPECT_EQ(strTests.find("dialog Test|windows", 0), strTests.find("dialog Test|windows", nError))
    << "the first test shows no form\n"
    << strTests;
  EXPECT_NE(strTests.find("dialog Test|windows ID_DIALOG_BUG ", nError), std::string::npos) << strTests;
}

// Without --user the account running it logs in, as a login prompt offers.
TEST(FormEditorTool, WithoutAUserTheAccountRunningItLogsIn)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  ASSERT_EQ(tool.Run({}, std::string()), 0) << tool.Errors();
  EXPECT_EQ(tool.State().find("6 id=0 name=\"ID_DIALOG_BUG\"\n"), 0u) << tool.State();
}

TEST(FormEditorTool, AScriptLineItCannotRunIsNamed)
{
  CEditorTool tool;
  ASSERT_TRUE(tool.Started());
  // The form is still written: the steps before the bad one ran.
  for (const char* pszLine : {"tab nowhere", "answer maybe", "answer no twice", "select No Such Control",
                              "replace Summary:|Headline:", "command save"})
  {
    EXPECT_EQ(tool.Run({SELECT_TOP, ADD_STATIC_TEXT, pszLine}), 2) << pszLine;
    EXPECT_NE(tool.Errors().find(std::string("cannot run the step '") + pszLine + "'"), std::string::npos)
      << tool.Errors();
    EXPECT_TRUE(Holds(tool.State(), "designer modified 1")) << pszLine;
  }
}
