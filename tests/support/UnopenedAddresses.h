#pragma once
// For tests of the commands that open web pages and mail links: while it lives, no program
// opens any address, and the message boxes that name one are recorded instead of shown, with
// the thread each was shown on.

#include <string>
#include <thread>
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/ui/Wnd.h"

namespace velmo::test {

class UnopenedAddresses
{
public:
    UnopenedAddresses()
    {
        SetUrlOpener([](const CString&) { return false; });
        AfxSetMessageBoxAnswerer([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(text.Str());
            m_threads.push_back(std::this_thread::get_id());
            return IDOK;
        });
    }
    ~UnopenedAddresses()
    {
        SetUrlOpener({});
        AfxSetMessageBoxAnswerer({});
    }
    UnopenedAddresses(const UnopenedAddresses&) = delete;
    UnopenedAddresses& operator=(const UnopenedAddresses&) = delete;

    // The text of the box that names `address` when no program took it.
    static std::string Told(const std::string& address)
    {
        return "No program could open this address. You may copy it and open it yourself:\n\n" + address;
    }

    std::vector<std::string> m_boxes;
    std::vector<std::thread::id> m_threads;
};

}  // namespace velmo::test
