/*
 * Runs queued work in order on one worker thread that the first Run starts, then posts each
 * piece's done through m_receiver as a queued call; the queue and the ending flag are shared under
 * m_mutex and m_wake.
 */
#include "platform/QtBackgroundWork.h"

#include <QMetaObject>

namespace quirel {

QtBackgroundWork::~QtBackgroundWork()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        m_pieces.clear();
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void QtBackgroundWork::Run(std::function<void()> work, std::function<void()> done)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.emplace_back(std::move(work), std::move(done));
        // Made under the lock, so two Runs cannot both start a thread.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Loop(); });
    }
    m_wake.notify_one();
}

void QtBackgroundWork::Loop()
{
    for (;;) {
        std::pair<std::function<void()>, std::function<void()>> piece;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_ending || !m_pieces.empty(); });
            // Ending wins over queued pieces, which are then not run.
            if (m_ending) return;
            piece = std::move(m_pieces.front());
            m_pieces.pop_front();
        }
        piece.first();
        // Posted to the receiver's thread (the window's); dropped if the receiver is gone by then.
        QMetaObject::invokeMethod(&m_receiver, std::move(piece.second), Qt::QueuedConnection);
    }
}

} // namespace quirel
