#pragma once
// The demo's pseudo-random source. std::mt19937's output is fixed by the C++ standard, but the
// standard distributions are not, so every draw goes through the small helpers below: the same
// seed gives the same demo with any compiler and standard library.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <random>
#include <vector>

namespace tcepb::demo::gen {

class Random {
  public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    std::uint32_t raw() { return static_cast<std::uint32_t>(m_engine()); }
    // Uniform in [lo, hi], both included (rejection sampling, no modulo bias).
    std::int64_t between(std::int64_t lo, std::int64_t hi);
    int between(int lo, int hi) { return static_cast<int>(between(std::int64_t{lo}, std::int64_t{hi})); }
    // True with the given chance in percent (0 never, 100 always).
    bool chance(int percent) { return between(0, 99) < percent; }
    // An index in [0, n); n must be positive.
    int index(std::size_t n) {
        return static_cast<int>(between(std::int64_t{0}, static_cast<std::int64_t>(n) - 1));
    }
    const QString& pick(const QStringList& list) {
        return list[index(static_cast<std::size_t>(list.size()))];
    }
    template <class T>
    const T& pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(index(list.size()))];
    }
    // An independent stream for one part of the demo, so that rows added in one part do not
    // shift the draws of another.
    Random fork(std::uint32_t salt);

  private:
    std::mt19937 m_engine;
};

}  // namespace tcepb::demo::gen
