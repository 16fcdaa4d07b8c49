#include "platform/FakeDesktop.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

constexpr int kTitleBar = 22;
const QRgb kDesktop = qRgb(58, 110, 165);

// "N52.40640" / "E016.92514": the hemisphere letter gives the sign.
std::optional<double> coordinate(const QByteArray &t)
{
    if (t.size() < 2)
        return std::nullopt;
    bool ok = false;
    const double v = t.mid(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    switch (t.at(0)) {
    case 'N':
    case 'E':
        return v;
    case 'S':
    case 'W':
        return -v;
    default:
        return std::nullopt;
    }
}

} // namespace

FakeDesktop::FakeDesktop()
    : FakeDesktop(QSize(1280, 1024), MapProgram{})
{}

FakeDesktop::FakeDesktop(QSize screen, MapProgram program)
    : m_screen(screen, QImage::Format_RGB32)
    , m_program(std::move(program))
{
    redraw();
}

FakeDesktop::Win *FakeDesktop::find(Window w)
{
    for (Win &x : m_windows)
        if (x.id == w)
            return &x;
    return nullptr;
}

DesktopControl::Window FakeDesktop::findWindow(const QString &title)
{
    if (m_started && m_pollsLeft > 0 && --m_pollsLeft == 0 && m_program.starts) {
        m_windows.push_back({m_next++, m_program.mainTitle, m_program.initialFrame, Win::Map});
        redraw();
    }
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (it->title == title)
            return it->id;
    return 0;
}

QRect FakeDesktop::windowRect(Window w)
{
    const Win *x = find(w);
    return x ? x->frame : QRect();
}

bool FakeDesktop::moveWindow(Window w, const QRect &frame)
{
    Win *x = find(w);
    if (!x)
        return false;
    x->frame = frame;
    redraw();
    return true;
}

bool FakeDesktop::raiseWindow(Window w)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [w](const Win &x) { return x.id == w; });
    if (it == m_windows.end())
        return false;
    std::rotate(it, it + 1, m_windows.end());
    redraw();
    return true;
}

bool FakeDesktop::closeWindow(Window w)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [w](const Win &x) { return x.id == w; });
    if (it == m_windows.end())
        return false;
    if (it->kind == Win::Map) {
        // the whole program ends with its main window
        m_started = false;
        m_importing = false;
        std::erase_if(m_windows, [](const Win &x) { return x.kind != Win::Plain; });
    } else {
        m_windows.erase(it);
    }
    redraw();
    return true;
}

bool FakeDesktop::startProgram(const QString &commandLine)
{
    if (commandLine != m_program.commandLine)
        return false;
    ++m_starts;
    if (m_started)
        return true;
    m_started = true;
    m_pollsLeft = m_program.pollsUntilWindow + 1;
    if (m_program.pollsUntilWindow == 0) {
        m_pollsLeft = 0;
        if (m_program.starts) {
            m_windows.push_back({m_next++, m_program.mainTitle, m_program.initialFrame, Win::Map});
            redraw();
        }
    }
    return true;
}

QImage FakeDesktop::capture(const QRect &area)
{
    ++m_captures;
    // QImage::copy fills what lies outside the image with black (0)
    return m_screen.copy(area).convertToFormat(QImage::Format_RGB888);
}

bool FakeDesktop::paint(const QImage &image, const QPoint &topLeft)
{
    QPainter p(&m_screen);
    p.drawImage(topLeft, image);
    return true;
}

std::optional<QRgb> FakeDesktop::pixelUnderCursor()
{
    if (!m_screen.rect().contains(m_cursor))
        return std::nullopt;
    return m_screen.pixel(m_cursor) | 0xff000000u;
}

DesktopControl::Window FakeDesktop::addWindow(const QString &title, const QRect &frame)
{
    m_windows.push_back({m_next++, title, frame, Win::Plain});
    redraw();
    return m_windows.back().id;
}

void FakeDesktop::send(const std::vector<KeyEvent> &events)
{
    m_sends.push_back(events);
    const bool mapOpen = std::any_of(m_windows.begin(), m_windows.end(),
                                     [](const Win &x) { return x.kind == Win::Map; });
    if (!mapOpen)
        return;
    if (!m_program.importStart.empty() && events == m_program.importStart) {
        m_importing = true;
        m_typed.clear();
        if (!m_program.importTitle.isEmpty()) {
            const QRect m = mapArea();
            m_windows.push_back({m_next++, m_program.importTitle,
                                 QRect(m.center() - QPoint(150, 60), QSize(300, 120)),
                                 Win::Import});
            redraw();
        }
        return;
    }
    if (m_importing && !m_program.importOk.empty() && events == m_program.importOk) {
        m_importing = false;
        if (readTrack(m_typed)) {
            ++m_imports;
            redraw();
        }
        return;
    }
    if (!m_importing)
        return;
    for (const KeyEvent &e : events) {
        if (e.key == SynthKey::Shift)
            m_shift = e.kind == KeyEvent::Kind::Press;
        else if (e.kind == KeyEvent::Kind::Press && e.key == SynthKey::Character)
            m_typed += (m_shift && e.character == u';') ? QChar(u':') : QChar(e.character);
    }
}

bool FakeDesktop::readTrack(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::vector<QPointF> track;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.startsWith("T "))
            continue;
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() < 3)
            continue;
        const auto lat = coordinate(w[1]), lon = coordinate(w[2]);
        if (lat && lon)
            track.emplace_back(*lat, *lon);
    }
    if (track.empty())
        return false;
    m_track = std::move(track);
    // a map program shows an imported track in the middle of its view
    double minLat = m_track[0].x(), maxLat = minLat, minLon = m_track[0].y(), maxLon = minLon;
    for (const QPointF &p : m_track) {
        minLat = std::min(minLat, p.x());
        maxLat = std::max(maxLat, p.x());
        minLon = std::min(minLon, p.y());
        maxLon = std::max(maxLon, p.y());
    }
    m_centreLat = (minLat + maxLat) / 2;
    m_centreLon = (minLon + maxLon) / 2;
    return true;
}

QRect FakeDesktop::mapArea() const
{
    for (const Win &w : m_windows)
        if (w.kind == Win::Map)
            return w.frame.adjusted(0, kTitleBar, 0, 0);
    return {};
}

QPoint FakeDesktop::mapPoint(double lat, double lon) const
{
    const QRect a = mapArea();
    const QPointF c = QRectF(a).center();
    return QPoint(int(std::lround(c.x() + (lon - m_centreLon) * m_program.pixelsPerDegreeLon)),
                  int(std::lround(c.y() - (lat - m_centreLat) * m_program.pixelsPerDegreeLat)));
}

void FakeDesktop::redraw()
{
    m_screen.fill(kDesktop);
    for (const Win &w : m_windows) {
        QPainter p(&m_screen);
        p.fillRect(w.frame, QColor(212, 208, 200));
        p.fillRect(QRect(w.frame.topLeft(), QSize(w.frame.width(), kTitleBar)),
                   QColor(10, 36, 106));
        // titles need fonts, which only a GUI application has (headless tests run without)
        p.setPen(Qt::white);
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            p.drawText(w.frame.adjusted(6, 0, 0, 0).topLeft() + QPoint(0, 15), w.title);
        p.setPen(QColor(64, 64, 64));
        p.drawRect(w.frame.adjusted(0, 0, -1, -1));
        p.end();
        if (w.kind == Win::Map)
            drawMap(w);
    }
}

void FakeDesktop::drawMap(const Win &w)
{
    const QRect a = w.frame.adjusted(1, kTitleBar, -1, -1);
    QPainter p(&m_screen);
    p.setClipRect(a);
    p.fillRect(a, QColor(242, 239, 233));
    // a road grid fixed to the ground, so that the view visibly follows the imports
    const double step = 0.02;
    const double lon0 = m_centreLon - a.width() / 2.0 / m_program.pixelsPerDegreeLon;
    const double lat0 = m_centreLat - a.height() / 2.0 / m_program.pixelsPerDegreeLat;
    p.setPen(QPen(QColor(255, 255, 255), 5));
    for (double lon = std::floor(lon0 / step) * step; mapPoint(m_centreLat, lon).x() <= a.right();
         lon += step)
        p.drawLine(mapPoint(0, lon).x(), a.top(), mapPoint(0, lon).x(), a.bottom());
    for (double lat = std::floor(lat0 / step) * step; mapPoint(lat, m_centreLon).y() >= a.top();
         lat += step)
        p.drawLine(a.left(), mapPoint(lat, 0).y(), a.right(), mapPoint(lat, 0).y());
    p.setPen(QPen(QColor(250, 214, 120), 7));
    p.drawLine(a.topLeft() + QPoint(0, a.height() / 3),
               a.bottomRight() - QPoint(0, a.height() / 4));
    // the imported track: a plain one-pixel line in its colour
    p.setPen(QPen(QColor::fromRgb(m_program.trackColour), 1));
    for (std::size_t i = 1; i < m_track.size(); ++i)
        p.drawLine(mapPoint(m_track[i - 1].x(), m_track[i - 1].y()),
                   mapPoint(m_track[i].x(), m_track[i].y()));
}

} // namespace velmo
