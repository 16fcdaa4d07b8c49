#pragma once

#include "core/StartupSequence.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>

// "KonfPoz.bic" beside the program: one 156-byte record with the screen place of two tracking
// windows (entry 0 the group view beside the outside map program, entry 1 the vector-map
// tracking window), each top, left, height, width as int32 little-endian, then 124 bytes kept as
// read. A top of 5000 means no place stored; a height of 5000 no size stored yet, 5001 a size
// that is neither restored nor stored.
struct TRekKonfPoz
{
    static constexpr int kRozmiar = 156;
    static constexpr std::int32_t kBrak = 5000;
    static constexpr std::int32_t kBezRozmiaru = 5001;
    QByteArray bajty = QByteArray(kRozmiar, '\0');

    std::int32_t pole(int wpis, int i) const;
    void ustaw(int wpis, int i, std::int32_t v);
    std::int32_t Gora(int w) const { return pole(w, 0); }
    std::int32_t Lewo(int w) const { return pole(w, 1); }
    std::int32_t Wysokosc(int w) const { return pole(w, 2); }
    std::int32_t Szerokosc(int w) const { return pole(w, 3); }
    // both entries without a stored place or size
    static TRekKonfPoz Domyslny();
};

// Keeps the place of the two tracking windows across runs. One instance, `OTerminalPomoce`.
class TOTerminalPomoce : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOTerminalPomoce(QObject *parent = nullptr);
    ~TOTerminalPomoce() override;

    void creationHandler() override { DataModuleCreate(); }
    // Reads the record; a missing or short file leaves both entries without a place.
    void DataModuleCreate();

    // The geometry (frame rectangle) a window of the given designed geometry takes from an entry
    // on a screen of the given whole size. A stored top too close to the bottom is moved up in
    // the entry.
    QRect UstawOkno(const QRect &okno, int wpis, const QSize &ekran);
    // Stores a window's place into an entry and writes the file when the record changed; false
    // when a needed write failed (it beeps, is logged and is tried again at the next store).
    bool ZapiszOkno(const QRect &okno, int wpis, const QSize &ekran);

    const TRekKonfPoz &Rekord() const { return m_rekord; }
    // The file's path (tests); the beep of a failed write (the user-interface service's).
    static QString SciezkaPliku();
    std::function<void()> Sygnal;

private:
    TRekKonfPoz m_rekord;
    TRekKonfPoz m_zapisany; // as last read or successfully written
};

extern TOTerminalPomoce *OTerminalPomoce;
