#include "common/cancellation.h"

#include <atomic>
#include <map>
#include <mutex>

namespace tcepb::cancellation {
namespace {

std::atomic<int> g_signal{0};
std::atomic<bool> g_requested{false};

struct Hooks {
    std::mutex mutex;
    std::map<int, std::function<void()>> items;
    int next = 0;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace

void request(int signal) {
    g_signal.store(signal);
    g_requested.store(true);
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    for (auto& [id, interrupt] : h.items) interrupt();
}

bool requested() {
    return g_requested.load();
}

int signal() {
    return g_requested.load() ? g_signal.load() : 0;
}

void reset() {
    g_requested.store(false);
    g_signal.store(0);
}

void throwIfRequested() {
    if (requested()) throw Cancelled();
}

Hook::Hook(std::function<void()> interrupt) {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    m_id = h.next++;
    if (g_requested.load()) interrupt();
    h.items.emplace(m_id, std::move(interrupt));
}

Hook::~Hook() {
    Hooks& h = hooks();
    std::lock_guard lock(h.mutex);
    h.items.erase(m_id);
}

}  // namespace tcepb::cancellation
