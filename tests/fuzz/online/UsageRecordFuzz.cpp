// libFuzzer target for the usage record decoder: any stored text decodes without fault, and a
// decoded record encodes to a text of the alphabet.
//
// Build as HttpReadFuzz.cpp says, target online_usage_fuzzer.

#include "codec/UsageRecord.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CUsageRecord codec;
    const CString text(std::string(reinterpret_cast<const char*>(data), size));
    CUsageData record;
    codec.Decode(text, record);
    codec.DigitsToNumber(text);
    codec.CheckDigits(text);
    if (record.m_bValid)
    {
        codec.Encode(record);
        if (!CUsageRecord::IsUsageText(record.m_strText))
            __builtin_trap();
    }
    return 0;
}
