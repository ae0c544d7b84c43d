#include "server/CommandLine.h"

#include "server/HttpServer.h"
#include "server/PasswordHash.h"
#include "server/ServerDatabase.h"
#include "server/ServerRequest.h"
#include "server/VelmoSite.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace velmo::server {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: velmo-server --host HOST --port PORT --db FILE [--usage-days DAYS]\n"
    "       velmo-server add-user --db FILE EMAIL   (password on standard input)\n"
    "       velmo-server set-places --db FILE EMAIL PLACES|-\n"
    "       velmo-server --help\n";

CHttpServer* g_server = nullptr;

void OnSignal(int)
{
    if (g_server)
        g_server->Stop();
}

// One line to the operator, written whole.
void Say(std::ostream& err, const std::string& text)
{
    err << ("velmo-server: " + text + "\n") << std::flush;
}

// A wrong command line: what is wrong, then the usage.
int BadUsage(std::ostream& err, const std::string& why)
{
    Say(err, why);
    err << kUsage << std::flush;
    return kExitUsage;
}

struct Arguments
{
    bool help = false;
    std::string command;
    std::string host = "127.0.0.1";
    int port = 8080;
    int usageDays = 400;
    std::string db;
    std::vector<std::string> rest;
};

// The whole decimal number of `text` within [low, high]; otherwise why not.
bool ReadNumber(const std::string& text, long low, long high, long& value, std::string& why)
{
    char* end = nullptr;
    errno = 0;
    value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
    {
        why = "not a whole number";
        return false;
    }
    if (errno == ERANGE || value < low || value > high)
    {
        why = "not between " + std::to_string(low) + " and " + std::to_string(high);
        return false;
    }
    return true;
}

// The value of option `name` as a number within [low, high]; otherwise why not, value untouched.
bool ReadOption(const std::string& name, const std::string& text, long low, long high, int& value, std::string& why)
{
    long number = 0;
    std::string fault;
    if (!ReadNumber(text, low, high, number, fault))
    {
        why = name + " " + text + ": " + fault;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// Reads the command line; false with the reason when it cannot be run.
bool Parse(const std::vector<std::string>& argv, Arguments& args, std::string& why)
{
    std::size_t i = 0;
    if (i < argv.size() && !argv[i].empty() && argv[i][0] != '-')
        args.command = argv[i++];
    for (; i < argv.size(); ++i)
    {
        const std::string& arg = argv[i];
        if (arg == "--help")
        {
            args.help = true;
            return true;
        }
        const bool takesValue = arg == "--host" || arg == "--port" || arg == "--usage-days" || arg == "--db";
        if (takesValue && i + 1 == argv.size())
        {
            why = arg + " needs a value";
            return false;
        }
        if (arg == "--host")
        {
            args.host = argv[++i];
        }
        else if (arg == "--port")
        {
            if (!ReadOption(arg, argv[++i], 0, 65535, args.port, why))
                return false;
        }
        else if (arg == "--usage-days")
        {
            if (!ReadOption(arg, argv[++i], 1, 100000, args.usageDays, why))
                return false;
        }
        else if (arg == "--db")
        {
            args.db = argv[++i];
        }
        else if (!arg.empty() && arg[0] == '-' && arg != "-")
        {
            why = "unknown option " + arg;
            return false;
        }
        else
        {
            args.rest.push_back(arg);
        }
    }
    if (!args.command.empty() && args.command != "add-user" && args.command != "set-places")
    {
        why = "unknown command " + args.command;
        return false;
    }
    const std::size_t operands = args.command == "add-user" ? 1 : args.command == "set-places" ? 2 : 0;
    if (args.rest.size() > operands)
    {
        why = "unexpected argument " + args.rest[operands];
        return false;
    }
    if (args.rest.size() < operands)
    {
        why = args.command + " needs " + (operands == 1 ? "EMAIL" : "EMAIL and PLACES");
        return false;
    }
    if (args.db.empty())
    {
        why = "--db FILE is missing";
        return false;
    }
    return true;
}

int Serve(const Arguments& args, CServerDatabase& db, std::ostream& err)
{
    CSiteOptions options;
    options.m_nUsageDaysKept = args.usageDays;
    std::mutex logMutex;
    options.m_log = [&err, &logMutex](const std::string& line) {
        std::lock_guard lock(logMutex);
        Say(err, line);
    };
    CVelmoSite site(db, options);
    CHttpServer server(site);
    std::string error;
    if (!server.Listen(args.host, static_cast<unsigned short>(args.port), error))
    {
        Say(err, "cannot listen on " + args.host + ":" + std::to_string(args.port) + ": " + error);
        return kExitFailed;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    Say(err, "listening on " + args.host + ":" + std::to_string(server.Port()));
    server.Run();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_server = nullptr;
    // Every usage record acknowledged is stored before the end.
    site.FlushUsage();
    Say(err, "stopped");
    return 0;
}

int AddUser(const Arguments& args, CServerDatabase& db, std::istream& in, std::ostream& err)
{
    CServerUser user;
    user.m_strEmail = LowerAscii(args.rest[0]);
    if (user.m_strEmail.find('@') == std::string::npos)
    {
        Say(err, "the user name is an e-mail address");
        return kExitFailed;
    }
    std::string password;
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.empty())
    {
        Say(err, "no password on standard input");
        return kExitFailed;
    }
    user.m_strSecretHash = HashSecret(PasswordProof(password));
    switch (user.m_strSecretHash.empty() ? ADDUSER_FAILED : db.AddUser(user))
    {
    case ADDUSER_ADDED: return 0;
    case ADDUSER_EXISTS: Say(err, user.m_strEmail + " is already signed up"); return kExitFailed;
    default: Say(err, "cannot add the user: " + db.LastError()); return kExitFailed;
    }
}

int SetPlaces(const Arguments& args, CServerDatabase& db, std::istream& in, std::ostream& err)
{
    const std::string& email = args.rest[0];
    const std::string& source = args.rest[1];
    CServerUser user;
    switch (db.FindUser(LowerAscii(email), user))
    {
    case READ_FOUND: break;
    case READ_NONE: Say(err, "no user " + email); return kExitFailed;
    case READ_FAILED: Say(err, "cannot read the user " + email + ": " + db.LastError()); return kExitFailed;
    }
    std::ifstream file;
    if (source != "-")
    {
        file.open(source);
        if (!file)
        {
            Say(err, "cannot read " + source + ": " + std::strerror(errno));
            return kExitFailed;
        }
    }
    std::istream& lines = source == "-" ? in : file;
    std::vector<CPlace> places;
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        CPlace place;
        std::string error;
        if (!ParsePlaceLine(line, place, error))
        {
            Say(err, "line " + std::to_string(number) + ": " + error);
            return kExitFailed;
        }
        if (places.size() == kMaxPlaces)
        {
            Say(err, "at most " + std::to_string(kMaxPlaces) + " places");
            return kExitFailed;
        }
        places.push_back(place);
    }
    // An empty input is far likelier a mistake than a wish to delete every place.
    if (places.empty())
    {
        Say(err, "no places in " + (source == "-" ? std::string("the standard input") : source) + "; the places of " +
                     email + " are unchanged");
        return kExitFailed;
    }
    if (!db.SetPlaces(user.m_nId, places))
    {
        Say(err, "cannot store the places: " + db.LastError());
        return kExitFailed;
    }
    // All are stored, as on the editing page, which tells the same.
    int taken = 0;
    BuildListText(places, &taken);
    if (taken < static_cast<int>(places.size()))
        Say(err, "only the first " + std::to_string(taken) + " of " + std::to_string(places.size()) +
                     " places fit into the program's download");
    return 0;
}

}  // namespace

int RunServerCommand(const std::vector<std::string>& argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    Arguments args;
    std::string why;
    if (!Parse(argv, args, why))
        return BadUsage(err, why);
    if (args.help)
    {
        out << kUsage << std::flush;
        return 0;
    }
    CServerDatabase db;
    if (!db.Open(args.db))
    {
        Say(err, "cannot open the database " + db.LastError());
        return kExitFailed;
    }
    if (args.command == "add-user")
        return AddUser(args, db, in, err);
    if (args.command == "set-places")
        return SetPlaces(args, db, in, err);
    return Serve(args, db, err);
}

}  // namespace velmo::server
