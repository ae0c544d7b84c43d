// velmo-server: the maker's web server of the program, for running on this machine.
//
//   velmo-server --host 127.0.0.1 --port 8080 --db FILE [--usage-days N]
//       serves the program's requests and pages until interrupted; usage records older than
//       N days (default 400) are deleted
//   velmo-server add-user --db FILE EMAIL
//       signs a user up; the password is read from the first line of standard input
//   velmo-server set-places --db FILE EMAIL PLACES
//       replaces the user's places with those of the file PLACES ("-": standard input), one per
//       line: name|region|country|longitude east|latitude north|time zone|DLS id

#include "server/HttpServer.h"
#include "server/PasswordHash.h"
#include "server/ServerDatabase.h"
#include "server/VelmoSite.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace velmo::server;

CHttpServer* g_server = nullptr;

void OnSignal(int)
{
    if (g_server)
        g_server->Stop();
}

// One line to the operator, written whole.
void Say(const std::string& text)
{
    std::cerr << ("velmo-server: " + text + "\n") << std::flush;
}

int Usage()
{
    std::cerr << "usage: velmo-server --host HOST --port PORT --db FILE [--usage-days DAYS]\n"
                 "       velmo-server add-user --db FILE EMAIL   (password on standard input)\n"
                 "       velmo-server set-places --db FILE EMAIL PLACES|-\n";
    return 2;
}

struct Arguments
{
    std::string command;
    std::string host = "127.0.0.1";
    int port = 8080;
    int usageDays = 400;
    std::string db;
    std::vector<std::string> rest;
};

bool Parse(int argc, char** argv, Arguments& args)
{
    int i = 1;
    if (i < argc && argv[i][0] != '-')
        args.command = argv[i++];
    for (; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue)
        {
            args.host = argv[++i];
        }
        else if (arg == "--port" && hasValue)
        {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return false;
            args.port = static_cast<int>(port);
        }
        else if (arg == "--usage-days" && hasValue)
        {
            char* end = nullptr;
            const long days = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || days < 1 || days > 100000)
                return false;
            args.usageDays = static_cast<int>(days);
        }
        else if (arg == "--db" && hasValue)
        {
            args.db = argv[++i];
        }
        else if (!arg.empty() && arg[0] == '-' && arg != "-")
        {
            return false;
        }
        else
        {
            args.rest.push_back(arg);
        }
    }
    return !args.db.empty();
}

std::string Lower(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch + 32);
    return text;
}

int Serve(const Arguments& args, CServerDatabase& db)
{
    if (!args.rest.empty())
        return Usage();
    CSiteOptions options;
    options.m_nUsageDaysKept = args.usageDays;
    CVelmoSite site(db, options);
    CHttpServer server(site);
    std::string error;
    if (!server.Listen(args.host, static_cast<unsigned short>(args.port), error))
    {
        Say("cannot listen on " + args.host + ":" + std::to_string(args.port) + ": " + error);
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    Say("listening on " + args.host + ":" + std::to_string(server.Port()));
    server.Run();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_server = nullptr;
    // Every usage record acknowledged is stored before the end.
    site.FlushUsage();
    Say("stopped");
    return 0;
}

int AddUser(const Arguments& args, CServerDatabase& db)
{
    if (args.rest.size() != 1)
        return Usage();
    CServerUser user;
    user.m_strEmail = Lower(args.rest[0]);
    if (user.m_strEmail.find('@') == std::string::npos)
    {
        Say("the user name is an e-mail address");
        return 1;
    }
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.empty())
    {
        Say("no password on standard input");
        return 1;
    }
    user.m_strSecretHash = HashSecret(PasswordProof(password));
    switch (user.m_strSecretHash.empty() ? ADDUSER_FAILED : db.AddUser(user))
    {
    case ADDUSER_ADDED: return 0;
    case ADDUSER_EXISTS: Say(user.m_strEmail + " is already signed up"); return 1;
    default: Say("cannot add the user: " + db.LastError()); return 1;
    }
}

int SetPlaces(const Arguments& args, CServerDatabase& db)
{
    if (args.rest.size() != 2)
        return Usage();
    const auto user = db.FindUser(Lower(args.rest[0]));
    if (!user)
    {
        Say("no user " + args.rest[0]);
        return 1;
    }
    std::ifstream file;
    if (args.rest[1] != "-")
    {
        file.open(args.rest[1]);
        if (!file)
        {
            Say("cannot read " + args.rest[1] + ": " + std::strerror(errno));
            return 1;
        }
    }
    std::istream& in = args.rest[1] == "-" ? std::cin : file;
    std::vector<CPlace> places;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        CPlace place;
        std::string error;
        if (!ParsePlaceLine(line, place, error))
        {
            Say("line " + std::to_string(number) + ": " + error);
            return 1;
        }
        if (places.size() == kMaxPlaces)
        {
            Say("at most " + std::to_string(kMaxPlaces) + " places");
            return 1;
        }
        places.push_back(place);
    }
    if (!db.SetPlaces(user->m_nId, places))
    {
        Say("cannot store the places: " + db.LastError());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments args;
    if (!Parse(argc, argv, args))
        return Usage();
    CServerDatabase db;
    if (!db.Open(args.db))
    {
        Say("cannot open the database " + db.LastError());
        return 1;
    }
    if (args.command.empty())
        return Serve(args, db);
    if (args.command == "add-user")
        return AddUser(args, db);
    if (args.command == "set-places")
        return SetPlaces(args, db);
    return Usage();
}
