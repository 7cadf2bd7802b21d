// The save blob's reader on any text, with the round trip: what it read, written and read
// again, must read without a problem, equal, and write the same text.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/saves/save_blob.h"

namespace {

bool same(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
template <class T> bool same(const T& a, const T& b) {
    return a == b;
}
template <class T> bool same(const Tesk::OrderedMap<T>& a, const Tesk::OrderedMap<T>& b) {
    if (a.size() != b.size()) return false;
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const Tesk::SaveBlob first = Tesk::ReadSaveBlob({reinterpret_cast<const char*>(data), size}, problems);
    const std::string written = Tesk::WriteSaveBlob(first);
    problems.clear();
    const Tesk::SaveBlob again = Tesk::ReadSaveBlob(written, problems);
    if (!problems.empty()) std::abort(); // the writer wrote what its reader refuses
    if (!same(first.Int, again.Int) || !same(first.Float, again.Float) || !same(first.String, again.String) ||
        !same(first.Bool, again.Bool))
        std::abort(); // it read back something else
    if (Tesk::WriteSaveBlob(again) != written) std::abort();
    return 0;
}
