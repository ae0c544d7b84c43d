// velmo-server's command line as its operator meets it: the usage on request, a wrong command line
// named with its reason, and a place list that holds no place.

#include "server/CommandLine.h"
#include "server/PasswordHash.h"
#include "server/ServerDatabase.h"

#include "tests/online/OnlineTestSupport.h"
#include "tests/server/StoredRows.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmo::server;
using velmo::test::StoredPlaces;
using velmo::test::StoredUser;
using velmo::test::TempSettings;

// The outcome of one command run: its exit status, left at -1 until RunCommand fills it, and the
// text written to standard output and standard error.
struct CRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command in this process, with `input` as its standard input and both output streams
// caught in strings, so each test can compare the exact text the operator would see.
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
    // Both the top-level --help and the command's own --help must succeed with status 0, print the
    // same usage on standard output and leave standard error empty.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"set-places", "--help"}})
    {
        const CRun run = RunCommand(args);
        EXPECT_EQ(run.status, 0);
        // rfind with a start position of 0 can only match at the very beginning, so comparing the
        // result with 0 checks that the output starts with the usage line.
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
    // Each row is one wrong command line and the reason it must produce: a bad number, an unknown
    // option or command, a missing value or argument, or a stray word.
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
        // The reason must be the first line of standard error, followed directly by the usage; the
        // rest of the usage is not compared.
        EXPECT_EQ(run.err.rfind(std::string("velmo-server: ") + row.why + "\nusage: velmo-server", 0), 0u) << run.err;
    }
}

// The numeric options at both ends of their ranges: a number taken lets the command go on to
// the database (here one that cannot be opened); one refused is named with its range.
TEST(ServerCommandLine, NumbersAtBothEndsOfTheirRanges)
{
    TempSettings folder;
    // The folder in this path does not exist, so a number that is accepted lets the command get as
    // far as opening the database and fail there with status 1. A number that is refused stops it
    // earlier with status 2, which tells the two outcomes apart without a real database.
    const std::string db = folder.Folder() + "/missing/server.sqlite";
    struct Row
    {
        const char* option;
        const char* value;
        const char* why;  // nullptr: taken
    };
    const Row rows[] = {
        {"--port", "0", nullptr},
        {"--port", "65535", nullptr},
        {"--port", "65536", "not between 0 and 65535"},
        {"--usage-days", "1", nullptr},
        {"--usage-days", "100000", nullptr},
        {"--usage-days", "100001", "not between 1 and 100000"},
    };
    for (const Row& row : rows)
    {
        const CRun run = RunCommand({row.option, row.value, "--db", db});
        const std::string name = std::string(row.option) + " " + row.value;
        // A row without a reason expects the number to be accepted, so the run only fails at the
        // database.
        if (row.why == nullptr)
        {
            EXPECT_EQ(run.status, 1) << name;
            EXPECT_EQ(run.err.rfind("velmo-server: cannot open the database " + db + ": ", 0), 0u) << run.err;
        }
        else
        {
            EXPECT_EQ(run.status, 2) << name;
            // A refused number is named with the option and the value exactly as typed, then its
            // range, as in "--port 65536: not between 0 and 65535".
            EXPECT_EQ(run.err.rfind("velmo-server: " + name + ": " + row.why + "\n", 0), 0u) << run.err;
        }
    }
}

TEST(ServerCommandLine, SetPlacesWithoutAPlaceChangesNothing)
{
    TempSettings folder;
    const std::string file = folder.Folder() + "/server.sqlite";
    // The user is stored directly through the database with a placeholder hash, because set-places
    // only looks the user up and does not check the secret.
    CServerDatabase db;
    ASSERT_TRUE(db.Open(file)) << db.LastError();
    CServerUser user;
    user.m_strEmail = "ada@example.org";
    user.m_strSecretHash = "unused";
    ASSERT_EQ(db.AddUser(user), ADDUSER_ADDED);
    const auto id = StoredUser(db, "ada@example.org")->m_nId;
    // The address is given with capitals to the stored lower-case user, and "-" makes the command
    // read its places from standard input.
    const std::vector<std::string> args = {"set-places", "--db", file, "Ada@Example.org", "-"};
    // One place is one line of seven fields separated by '|'. The first run must store exactly one
    // place, which gives the later runs something to leave unchanged.
    ASSERT_EQ(RunCommand(args, "Bern|BE|Switzerland|7.45|46.95|1|100\n").status, 0);
    ASSERT_EQ(StoredPlaces(db, id).size(), 1u);

    // Input with no place in it: empty, only blank lines, or a comment and a blank line ending in
    // CR LF. Each must fail with status 1, echo the address as typed, and keep Bern as the only
    // place.
    for (const char* input : {"", "\n\n", "# Bern moved\n\r\n"})
    {
        const CRun run = RunCommand(args, input);
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_EQ(run.err,
                  "velmo-server: no places in the standard input; the places of Ada@Example.org are unchanged\n");
        ASSERT_EQ(StoredPlaces(db, id).size(), 1u) << input;
        EXPECT_EQ(StoredPlaces(db, id)[0].m_strName, "Bern");
    }
}

// Every database that cannot be opened is named with the reason.
TEST(ServerCommandLine, ADatabaseThatCannotBeOpenedIsNamedWithTheReason)
{
    TempSettings folder;
    const std::string text = folder.Folder() + "/notes.txt";
    std::ofstream(text) << "These are no tables, only a note that is long enough to fill a page header of the file.\n";
    struct Row
    {
        const char* name;
        std::string path;
        const char* reason;
    };
    // Three ways the open can fail. The reason from SQLite or from the system must follow the path
    // unchanged.
    const Row rows[] = {
        {"a text file", text, "file is not a database"},
        {"a folder", folder.Folder(), "unable to open database file"},
        {"a missing folder", folder.Folder() + "/missing/server.sqlite", "No such file or directory"},
    };
    for (const Row& row : rows)
    {
        // add-user reads the secret from standard input, but the database is opened first, so the
        // open fails whatever the input holds.
        const CRun run = RunCommand({"add-user", "--db", row.path, "ada@example.org"}, "s3cret\n");
        EXPECT_EQ(run.status, 1) << row.name;
        EXPECT_EQ(run.err, "velmo-server: cannot open the database " + row.path + ": " + row.reason + "\n") << row.name;
    }
}

// The place list takes as many places as the program has online slots, and a list of one more
// changes nothing; a user added with capitals is found by the lower-case address.
TEST(ServerCommandLine, SetPlacesUpToTheSlotsAndAUserFoundInLowerCase)
{
    TempSettings folder;
    const std::string file = folder.Folder() + "/server.sqlite";
    ASSERT_EQ(RunCommand({"add-user", "--db", file, "User@Example.COM"}, "s3cret\n").status, 0);
    CServerDatabase db;
    ASSERT_TRUE(db.Open(file)) << db.LastError();
    const auto user = StoredUser(db, "user@example.com");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->m_strEmail, "user@example.com");
    // The stored hash verifies against PasswordProof of the secret, not against the secret as
    // typed.
    EXPECT_TRUE(VerifySecret(PasswordProof("s3cret"), user->m_strSecretHash));

    // Builds `count` place lines named name0, name1 and so on, each with an empty second field.
    const auto places = [](int count, const char* name) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += std::string(name) + std::to_string(i) + "||Switzerland|7.45|46.95|1|100\n";
        return lines;
    };
    const std::vector<std::string> args = {"set-places", "--db", file, "user@example.com", "-"};
    ASSERT_EQ(RunCommand(args, places(kMaxPlaces, "Bern")).status, 0);
    ASSERT_EQ(StoredPlaces(db, user->m_nId).size(), static_cast<std::size_t>(kMaxPlaces));

    // One place over the limit must fail with status 1 and keep the earlier list. The first and
    // last names show that the old Bern places were neither replaced nor added to.
    const CRun more = RunCommand(args, places(kMaxPlaces + 1, "Genf"));
    EXPECT_EQ(more.status, 1);
    EXPECT_EQ(more.err, "velmo-server: at most " + std::to_string(kMaxPlaces) + " places\n");
    const std::vector<CPlace> kept = StoredPlaces(db, user->m_nId);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kMaxPlaces));
    EXPECT_EQ(kept.front().m_strName, "Bern0");
    EXPECT_EQ(kept.back().m_strName, "Bern" + std::to_string(kMaxPlaces - 1));
}

// Places that are stored but do not all fit the program's download are counted on standard
// error, as the editing page counts them; the command still succeeds.
TEST(ServerCommandLine, SetPlacesSaysHowManyFitTheDownload)
{
    TempSettings folder;
    const std::string file = folder.Folder() + "/server.sqlite";
    ASSERT_EQ(RunCommand({"add-user", "--db", file, "ada@example.org"}, "s3cret\n").status, 0);
    const std::string n60(60, 'n');
    // Three 60-character fields make each record long, so only a few records fill the program's
    // download.
    const std::string longPlace = n60 + "|" + n60 + "|" + n60 + "|7.45|46.95|1|100\n";
    struct Row
    {
        const char* name;
        int count;
        const char* err;
    };
    // Seven records of 276 bytes fill 1932 of the 2047 bytes; an eighth does not fit.
    const Row rows[] = {
        {"seven long places", 7, ""},
        {"eight long places", 8, "velmo-server: only the first 7 of 8 places fit into the program's download\n"},
        {"twenty long places", 20, "velmo-server: only the first 7 of 20 places fit into the program's download\n"},
    };
    for (const Row& row : rows)
    {
        std::string lines;
        for (int i = 0; i < row.count; ++i)
            lines += longPlace;
        const CRun run = RunCommand({"set-places", "--db", file, "ada@example.org", "-"}, lines);
        // The command succeeds even when places do not fit. Standard error stays empty when all of
        // them fit and names both counts when some do not.
        EXPECT_EQ(run.status, 0) << row.name;
        EXPECT_EQ(run.err, row.err) << row.name;
    }
}

// A user that cannot be read, on a page of the users table overwritten on the disk, is named as
// such: not as a user who is not there.
TEST(ServerCommandLine, SetPlacesTellsAUserThatCannotBeRead)
{
    TempSettings folder;
    const std::string file = folder.Folder() + "/server.sqlite";
    ASSERT_EQ(RunCommand({"add-user", "--db", file, "ada@example.org"}, "s3cret\n").status, 0);
    int page = 0;
    int pageSize = 0;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    // Reads the root page of the users table and the page size, so the test can overwrite that one
    // page of the file.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                                 "WHERE name = 'users'",
                                 -1, &select, nullptr),
              SQLITE_OK);
    if (sqlite3_step(select) == SQLITE_ROW)
    {
        page = sqlite3_column_int(select, 0);
        pageSize = sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema. Requiring a later page keeps the database
    // openable, so the failure comes only when the user is read.
    ASSERT_GT(page, 1);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages are numbered from 1, so page p starts at byte (p - 1) × pageSize; for example page 3
    // with 4096-byte pages starts at byte 8192.
    bytes.seekp(std::streamoff(page - 1) * pageSize);
    // Fills the whole page with one repeated byte, which destroys its content.
    bytes << std::string(std::size_t(pageSize), '\xA5');
    bytes.close();

    // The database opens normally and the lookup of the user hits the broken page. The message
    // must name the user and SQLite's "malformed" reason, not say that the user does not exist.
    const CRun run = RunCommand({"set-places", "--db", file, "ada@example.org", "-"}, "Bern||CH|7.45|46.95|1|100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmo-server: cannot read the user ada@example.org: database disk image is malformed\n");
}

}  // namespace
