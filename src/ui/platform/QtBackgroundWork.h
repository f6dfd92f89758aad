#pragma once

#include "io/Ports.h"

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace quirel {

// Work beside the window on one thread of its own, made at the first piece; each piece's done is
// posted to the window's event loop. The end waits for the piece under way and drops the rest.
class QtBackgroundWork final : public BackgroundWork {
public:
    QtBackgroundWork() = default;
    ~QtBackgroundWork() override;
    QtBackgroundWork(const QtBackgroundWork&) = delete;
    QtBackgroundWork& operator=(const QtBackgroundWork&) = delete;

    void Run(std::function<void()> work, std::function<void()> done) override;

private:
    void Loop();

    QObject m_receiver; // done runs through it, so nothing runs once it is gone
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> m_pieces;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace quirel
