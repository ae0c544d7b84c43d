// velmo-server's command line as its operator meets it: the usage on request, a wrong command line
// named with its reason, and a place list that holds no place.

#include "server/CommandLine.h"
#include "server/ServerDatabase.h"

#include "tests/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmo::server;
using velmo::test::TempSettings;

struct CRun
{
    int status = -1;
    std::string out;
    std::string err;
};

CRun RunCommand(const std::vector<std::string>& args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CRun run;
    run.status = RunServerCommand(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ServerCommandLine, HelpGoesToStandardOutput)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"set-places", "--help"}})
    {
        const CRun run = RunCommand(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: velmo-server --host HOST --port PORT --db FILE", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(ServerCommandLine, AWrongCommandLineIsNamedWithItsReason)
{
    struct Row
    {
        std::vector<std::string> args;
        const char* why;
    };
    const Row rows[] = {
        {{"--port", "abc", "--db", "x.sqlite"}, "--port abc: not a whole number"},
        {{"--port", "70000", "--db", "x.sqlite"}, "--port 70000: not between 0 and 65535"},
        {{"--port", "-1", "--db", "x.sqlite"}, "--port -1: not between 0 and 65535"},
        {{"--port", "", "--db", "x.sqlite"}, "--port : not a whole number"},
        {{"--usage-days", "0", "--db", "x.sqlite"}, "--usage-days 0: not between 1 and 100000"},
        {{"--frob", "--db", "x.sqlite"}, "unknown option --frob"},
        {{"--db"}, "--db needs a value"},
        {{}, "--db FILE is missing"},
        {{"--db", "x.sqlite", "stray"}, "unexpected argument stray"},
        {{"remove-user", "--db", "x.sqlite"}, "unknown command remove-user"},
        {{"set-places", "--db", "x.sqlite", "a@b.c"}, "set-places needs EMAIL and PLACES"},
        {{"add-user", "--db", "x.sqlite"}, "add-user needs EMAIL"},
    };
    for (const Row& row : rows)
    {
        const CRun run = RunCommand(row.args);
        EXPECT_EQ(run.status, 2) << row.why;
        EXPECT_EQ(run.out, "") << row.why;
        EXPECT_EQ(run.err.rfind(std::string("velmo-server: ") + row.why + "\nusage: velmo-server", 0), 0u) << run.err;
    }
}

TEST(ServerCommandLine, SetPlacesWithoutAPlaceChangesNothing)
{
    TempSettings folder;
    const std::string file = folder.Folder() + "/server.sqlite";
    CServerDatabase db;
    ASSERT_TRUE(db.Open(file)) << db.LastError();
    CServerUser user;
    user.m_strEmail = "ada@example.org";
    user.m_strSecretHash = "unused";
    ASSERT_EQ(db.AddUser(user), ADDUSER_ADDED);
    const auto id = db.FindUser("ada@example.org")->m_nId;
    const std::vector<std::string> args = {"set-places", "--db", file, "Ada@Example.org", "-"};
    ASSERT_EQ(RunCommand(args, "Bern|BE|Switzerland|7.45|46.95|1|100\n").status, 0);
    ASSERT_EQ(db.GetPlaces(id).size(), 1u);

    for (const char* input : {"", "\n\n", "# Bern moved\n\r\n"})
    {
        const CRun run = RunCommand(args, input);
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_EQ(run.err,
                  "velmo-server: no places in the standard input; the places of Ada@Example.org are unchanged\n");
        ASSERT_EQ(db.GetPlaces(id).size(), 1u) << input;
        EXPECT_EQ(db.GetPlaces(id)[0].m_strName, "Bern");
    }
}

}  // namespace
