// libFuzzer target for the reader of "locdata.dat". The first byte chooses the input: even
// bytes give a file image to decipher and split, odd ones a plain text to split (deciphering
// random bytes seldom yields records, so the splitter is fed directly too).
//
// Build as HttpReadFuzz.cpp says, target online_locdata_fuzzer.

#include "codec/LocDataFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const std::string key = "Qv7#L\xE9p2!Rk\xA7Z";
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool image = data[0] % 2 == 0;
    const std::string text = image ? DecipherLocData(input, key) : input;
    if (image && text.size() > LOCDATA_SIZE)
        __builtin_trap();  // the text never runs past the block
    for (const CLocDataRecord& record : ParseLocDataRecords(text))
        for (const std::string& field : record)
            if (field.size() > text.size())
                __builtin_trap();
    return 0;
}
