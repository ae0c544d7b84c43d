// libFuzzer target for the site's request handler with cookies and forms: the input is the
// bytes of one request as a client sends them. The server's parser reads it; a complete
// request goes to the site, which answers from a database holding one signed-up user with an
// open session. "$S" in a header or the body stands for that session's token and "$F" for its
// form token, so that inputs reach the editing page's save and log-out forms.
//
// Build and run (clang):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_FUZZ=ON -DVELMO_BENCH=OFF
//   cmake --build build/fuzz --target server_site_fuzzer
//   build/fuzz/tests/server/server_site_fuzzer -max_len=4096 tests/fuzz/corpus/server_site_fuzzer

#include "server/ServerDatabase.h"
#include "server/ServerRequest.h"
#include "server/VelmoSite.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using namespace velmo::server;

struct CFuzzSite
{
    CServerDatabase m_db;
    std::unique_ptr<CVelmoSite> m_site;
    std::string m_strSession;
    std::string m_strFormToken;
    std::string m_folder;

    CFuzzSite()
    {
        char folder[] = "/tmp/velmo-site-fuzz-XXXXXX";
        if (!::mkdtemp(folder) || !m_db.Open(std::string(folder) + "/server.sqlite"))
            std::abort();
        m_folder = folder;
        CSiteOptions options;
        options.m_nHashIterations = 1;
        options.m_nMaxAttempts = 1 << 30;  // the limiter would soon shut every path but one
        options.m_clock = [] { return std::time_t(1800000000); };
        m_site = std::make_unique<CVelmoSite>(m_db, options);
        CServerUser user;
        user.m_strEmail = "fuzz@example.org";
        user.m_strSecretHash = HashSecret(PasswordProof("pw"), 1);
        if (m_db.AddUser(user) != ADDUSER_ADDED)
            std::abort();
    }

    ~CFuzzSite()
    {
        m_site.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Opens a session unless the last one is still open.
    void EnsureSession()
    {
        std::int64_t userId = 0;
        std::string formToken;
        if (!m_strSession.empty() && m_db.SessionUser(m_strSession, 1800000000, userId, formToken) == READ_FOUND)
            return;
        CServerUser user;
        if (m_db.FindUser("fuzz@example.org", user) != READ_FOUND ||
            !m_db.CreateSession(user.m_nId, 1800000000, 3600, m_strSession, m_strFormToken))
            std::abort();
    }
};

std::string Substitute(std::string text, const std::string& key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    static CFuzzSite fuzz;
    fuzz.EnsureSession();
    CRequestParser parser;
    if (parser.Feed(std::string_view(reinterpret_cast<const char*>(data), size)) != EParseState::Complete)
        return 0;
    CServerRequest& request = parser.Request();
    request.m_strPeer = "192.0.2.1";
    const auto tokens = [&](const std::string& text) {
        return Substitute(Substitute(text, "$S", fuzz.m_strSession), "$F", fuzz.m_strFormToken);
    };
    for (auto& header : request.m_headers)
        header.second = tokens(header.second);
    request.m_strBody = tokens(request.m_strBody);
    const CServerResponse response = fuzz.m_site->Handle(request);
    const std::string text = response.Serialize();
    if (response.m_nStatus < 200 || response.m_nStatus > 599 || text.find("\r\n\r\n") == std::string::npos)
        __builtin_trap();
    // Nothing the client sent reaches a page unescaped.
    if (response.m_strContentType.rfind("text/html", 0) == 0 && response.m_strBody.find("<fuzz") != std::string::npos)
        __builtin_trap();
    return 0;
}
