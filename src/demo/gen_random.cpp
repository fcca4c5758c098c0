#include "demo/gen_random.h"

namespace tcepb::demo::gen {

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span <= 0xFFFFFFFFull) {
        const std::uint64_t limit = (0x100000000ull / span) * span;
        for (;;) {
            const std::uint64_t r = raw();
            if (r < limit) return lo + static_cast<std::int64_t>(r % span);
        }
    }
    // Wide spans: two draws make 64 bits; the high one is drawn first.
    const std::uint64_t limit = span == 0 ? 0 : (~0ull / span) * span;
    for (;;) {
        const std::uint64_t high = raw();
        const std::uint64_t r = (high << 32) | raw();
        if (r < limit) return lo + static_cast<std::int64_t>(r % span);
    }
}

Random Random::fork(std::uint32_t salt) {
    const std::uint32_t a = raw();
    return Random(a ^ (salt * 0x9E3779B9u));
}

}  // namespace tcepb::demo::gen
