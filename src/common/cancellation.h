#pragma once
// One request to stop, for every command and window: Ctrl-C, SIGTERM (and the console's close
// event on Windows) reach request() on the signal thread; the work asks requested() at its safe
// points (between files, annexes, pages, records) and throws Cancelled there, which every command
// answers with exit 4 and nothing half-written. Work that blocks where it cannot ask (a statement
// waiting on a row another workstation holds) registers a Hook that interrupts it.
#include <exception>
#include <functional>

namespace tcepb::cancellation {

// Raises the flag and runs every registered hook (on the calling thread). Safe from any thread.
void request(int signal = 2);
// True once a stop was asked for.
bool requested();
// The signal that asked for it (2 for Ctrl-C, 15 for SIGTERM), 0 when none did.
int signal();
// Lowers the flag again: a test that asked for a stop, or a window that handled it.
void reset();

// Thrown at a safe point once a stop was asked for.
class Cancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "cancelled by the user"; }
};

// Throws Cancelled when a stop was asked for.
void throwIfRequested();

// Runs `interrupt` on each request while it lives (on the requesting thread, so it must be safe to
// call from another thread than the one it interrupts). Registered after a request, it runs at
// once. The destructor waits for a running call to end.
class Hook {
  public:
    explicit Hook(std::function<void()> interrupt);
    ~Hook();
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

  private:
    int m_id;
};

}  // namespace tcepb::cancellation
