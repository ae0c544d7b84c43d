#pragma once
// What the server's database holds, read for the tests' checks: a read that fails fails the test
// instead of passing for "none".

#include "server/ServerDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmo::test {

// The user of that address; nullopt when none is signed up.
inline std::optional<server::CServerUser> StoredUser(server::CServerDatabase& db, const std::string& email)
{
    server::CServerUser user;
    const server::ERead found = db.FindUser(email, user);
    EXPECT_NE(found, server::READ_FAILED) << db.LastError();
    return found == server::READ_FOUND ? std::optional(user) : std::nullopt;
}

inline std::vector<server::CPlace> StoredPlaces(server::CServerDatabase& db, std::int64_t userId)
{
    std::vector<server::CPlace> places;
    EXPECT_TRUE(db.GetPlaces(userId, places)) << db.LastError();
    return places;
}

}  // namespace velmo::test
