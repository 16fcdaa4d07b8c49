#pragma once

#include "platform/DesktopControl.h"
#include "platform/KeySynth.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace velmo {

// A scripted desktop for tests and screenshots: an in-memory screen with windows by title and an
// outside map program of its own, which it also types into (it is the KeySynth as well).
//
// The map program appears when its command line is started (after `pollsUntilWindow` searches
// for its window). It reads key macros one send() at a time: the import-start macro opens its
// import (and the import window when it has a title), the characters typed next are the file
// name, the OK macro reads that PCX5 track file and draws its points as a line in the track
// colour, with the view centred on the track at its own scale. Every other send() is kept only.
// The import window closes on the close request. Anything painted onto the screen stays until
// the windows are drawn again (a move, a raise, a close, an import), as on a real desktop.
class FakeDesktop : public DesktopControl, public KeySynth
{
public:
    struct MapProgram
    {
        QString commandLine = QStringLiteral("mapa.exe");
        QString mainTitle = QStringLiteral("Mapa");
        QString importTitle;               // empty: the program has no import window
        std::vector<KeyEvent> importStart; // the key events of the import-start macro
        std::vector<KeyEvent> importOk;    // and of the confirmation
        QRgb trackColour = qRgb(128, 0, 128);
        double pixelsPerDegreeLon = 4000; // the program's own map scale
        double pixelsPerDegreeLat = 6000;
        int pollsUntilWindow = 0; // searches after the start before the window is there
        bool starts = true;       // false: the start succeeds but no window ever comes
        QRect initialFrame{0, 0, 800, 600};
    };

    FakeDesktop();
    FakeDesktop(QSize screen, MapProgram program);

    // DesktopControl
    bool available() const override { return true; }
    Window findWindow(const QString &title) override;
    QRect windowRect(Window w) override;
    bool moveWindow(Window w, const QRect &frame) override;
    bool raiseWindow(Window w) override;
    bool closeWindow(Window w) override;
    bool startProgram(const QString &commandLine) override;
    QImage capture(const QRect &area) override;
    bool paint(const QImage &image, const QPoint &topLeft) override;
    std::optional<QRgb> pixelUnderCursor() override;

    // KeySynth
    void send(const std::vector<KeyEvent> &events) override;

    // --- for the tests ---
    const QImage &screen() const { return m_screen; }
    MapProgram &program() { return m_program; }
    // A plain window of some other program (raised on top).
    Window addWindow(const QString &title, const QRect &frame);
    void setCursor(QPoint p) { m_cursor = p; }
    // The points of the last imported track (latitude, longitude) and how many imports there were.
    const std::vector<QPointF> &importedTrack() const { return m_track; }
    int imports() const { return m_imports; }
    int starts() const { return m_starts; }
    int captures() const { return m_captures; }
    QString typedFileName() const { return m_typed; }
    const std::vector<std::vector<KeyEvent>> &sends() const { return m_sends; }
    // The screen point where the map program draws a position (only while its window is open).
    QPoint mapPoint(double lat, double lon) const;
    // The map's content rectangle (the window without its title bar).
    QRect mapArea() const;

private:
    struct Win
    {
        Window id = 0;
        QString title;
        QRect frame;
        enum Kind { Plain, Map, Import } kind = Plain;
    };
    Win *find(Window w);
    void redraw();
    void drawMap(const Win &w);
    bool readTrack(const QString &file);

    QImage m_screen;
    MapProgram m_program;
    std::vector<Win> m_windows; // bottom to top
    Window m_next = 1;
    QPoint m_cursor;
    bool m_started = false;
    int m_pollsLeft = 0;
    bool m_importing = false;
    QString m_typed;
    bool m_shift = false;
    std::vector<QPointF> m_track; // x latitude, y longitude
    double m_centreLat = 52.0, m_centreLon = 19.0;
    int m_imports = 0;
    int m_starts = 0;
    int m_captures = 0;
    std::vector<std::vector<KeyEvent>> m_sends;
};

} // namespace velmo
