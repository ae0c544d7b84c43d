#pragma once
// The operator's commands of velmo-server:
//
//   velmo-server --host 127.0.0.1 --port 8080 --db FILE [--usage-days N]
//       serves the program's requests and pages until interrupted; usage records older than
//       N days (default 400) are deleted
//   velmo-server add-user --db FILE EMAIL
//       signs a user up; the password is read from the first line of standard input
//   velmo-server set-places --db FILE EMAIL PLACES
//       replaces the user's places with those of the file PLACES ("-": standard input), one per
//       line: name|region|country|longitude east|latitude north|time zone|DLS id
//   velmo-server --help
//       prints the usage on standard output
//
// A wrong command line names the argument at fault and why, then the usage, on standard error,
// and ends with status 2; other failures end with status 1.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmo::server {

// Runs the command of `args` (the arguments after the program name); returns the exit status.
int RunServerCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmo::server
