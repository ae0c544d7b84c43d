// libFuzzer target for the readings of replies and request parts: the location-list and
// sign-up replies, the version-check keys and decision, and the server's path, request line,
// form fields and Referer.
//
// Build as HttpReadFuzz.cpp says, target online_reply_fuzzer.

#include "online/OnlineRequests.h"
#include "online/VersionCheck.h"
#include "server/ServerRequest.h"
#include "server/VelmoSite.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString reply(text);

    CString payload;
    ParseLocationListReply(reply, payload);
    if (payload.GetLength() > reply.GetLength())
        __builtin_trap();
    CString status;
    SignUpReplyStatus(reply, "a@b.c", status);
    ParseVersionReply(reply);
    IsVersionCheckDue(reply, reply, 220, 0, 1800000000);

    std::string path;
    velmo::server::NormalizeRequestPath(text, path);
    if (!path.empty() && (path.find("/../") != std::string::npos || path.find('\\') != std::string::npos))
        __builtin_trap();
    velmo::server::CServerRequest request;
    velmo::server::ParseRequestLine(text, request);
    velmo::server::ParseFormFields(text);
    velmo::server::CVelmoSite::UsageTextOfReferer(text);
    velmo::server::HtmlEscape(text);
    return 0;
}
