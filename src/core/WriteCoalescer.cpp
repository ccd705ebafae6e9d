#include "WriteCoalescer.h"

WriteCoalescer::WriteCoalescer(std::function<bool()> write, int intervalMs)
    : m_write(std::move(write))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_write(); });
}

void WriteCoalescer::schedule()
{
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

bool WriteCoalescer::writeNow()
{
    m_timer.stop();
    return m_write();
}

bool WriteCoalescer::flush()
{
    return isPending() ? writeNow() : true;
}
