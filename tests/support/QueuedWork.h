#pragma once

#include "io/Ports.h"

#include <deque>
#include <functional>
#include <utility>

namespace quirel {

// Work "beside the window" on the test's own thread: done at once, or, while queued, kept until
// the test lets it run (work, then its done), so a test can act between the pieces.
class QueuedWork final : public BackgroundWork {
public:
    void Run(std::function<void()> work, std::function<void()> done) override
    {
        if (!queued) {
            work();
            done();
            return;
        }
        m_pieces.push_back({ std::move(work), std::move(done) });
    }
    // Runs the first piece kept; false when none is.
    bool RunNext()
    {
        if (m_pieces.empty()) return false;
        auto piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        piece.first();
        piece.second();
        return true;
    }
    void RunAll()
    {
        while (RunNext()) { }
    }
    std::size_t Waiting() const { return m_pieces.size(); }

    bool queued = false;

private:
    std::deque<std::pair<std::function<void()>, std::function<void()>>> m_pieces;
};

} // namespace quirel
