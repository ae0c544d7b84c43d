// libFuzzer target for the language-file reader. The first byte chooses the entry point: even
// bytes feed the whole-file reader (sealed with the default pass word), odd bytes the body parser
// alone, which the seal would otherwise keep out of reach.
//
// Build and run (clang):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_FUZZ=ON -DVELMO_BENCH=OFF
//   cmake --build build/fuzz --target la_file_fuzzer velmo_language_file
//   build/fuzz/tests/platform/la/la_file_fuzzer -runs=1000000 CORPUS
// Good seeds: a zero byte followed by build/fuzz/velmorazoraridoz.la, and a one byte followed by
// a plain body.

#include "platform/la/LaFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool bodyOnly = data[0] & 1;
    ++data;
    --size;
    const auto catalogue =
        bodyOnly ? velmo::la::ParseLanguageBody(data, size) : velmo::la::ParseLanguageFile(data, size, "zenith");
    if (catalogue)
    {
        // Whatever parsed must hold the promises the library relies on.
        if (catalogue->languages.empty() || catalogue->languages.size() > velmo::la::kMaxLanguages)
            __builtin_trap();
        for (const auto& lang : catalogue->languages)
            for (const auto& [key, text] : lang.texts)
                if (key.empty() || key.find('\0') != std::string::npos || text.find('\0') != std::string::npos)
                    __builtin_trap();
    }
    return 0;
}
