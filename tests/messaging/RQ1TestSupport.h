#pragma once
// Helpers of the RQ1 terminal tests: frames laid out byte by byte with their CRC, menus from rows,
// and the two simulated devices driven on one clock of 30 ms steps.
#include "events/PomoceEVSumyKontrolne.h"
#include "messaging/RQ1Menu.h"
#include "messaging/RQ1Symulator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace rq1test {

inline constexpr TDateTime kTeraz = 46384.5; // 2026-12-28 12:00:00
inline const char *const kTerazTekst = "2026-12-28 12:00:00";

// The bytes with their CRC-16/MODBUS appended, low byte first.
inline QByteArray zCrc(QByteArray b)
{
    const std::uint16_t crc = PomoceEV::CRC16(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(b.constData()),
                                          std::size_t(b.size())),
            0, int(b.size()) - 1);
    b.append(char(crc & 0xFF));
    b.append(char(crc >> 8));
    return b;
}

inline QByteArray bajty(std::initializer_list<int> b)
{
    QByteArray out;
    for (int x : b)
        out.append(char(x));
    return out;
}

inline QString hex(const QByteArray &b)
{
    QString s;
    for (char c : b)
        s += QStringLiteral("%1 ").arg(std::uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

inline TRekWierszMenuRQ1 wiersz(std::uint16_t id, std::uint8_t typ, QByteArray tekst = {},
                                std::int32_t akcja = 0, std::uint16_t rodzic = 0)
{
    TRekWierszMenuRQ1 w;
    w.ID = id;
    w.Typ = typ;
    w.Tekst = tekst;
    w.Akcja = akcja;
    w.Rodzic = rodzic;
    return w;
}

inline QByteArray obraz(std::vector<TRekWierszMenuRQ1> wiersze)
{
    TMenuRQ1 m;
    m.Wiersze = std::move(wiersze);
    return m.ObrazWPamieci();
}

// The simulator's two devices on one clock: the terminal ticks every 30 ms, the central unit on
// every fifth step (150 ms), before the terminal's tick of that step.
struct Para
{
    TSymulatorRQ1 s;
    int krok = 0;

    explicit Para(QByteArray img)
    {
        s.Centralka.teraz = [] {
            return kTeraz;
        };
        s.UstawObraz(std::move(img));
        s.Resetuj();
    }
    void ms(int n)
    {
        for (int i = 0; i < n / 30; ++i) {
            if (krok % 5 == 4)
                s.TaktCentralki();
            s.TaktTerminala();
            ++krok;
        }
    }
    // A key pressed and given time to reach the central unit and come back as a screen.
    void klawisz(std::uint8_t k, int czekaj = 900)
    {
        s.Terminal.Nacisnij(k);
        ms(czekaj);
    }
    // A display row's text without the trailing spaces that the packing's fill bits may add.
    QByteArray tekst(int wiersz) const
    {
        QByteArray t = s.Terminal.Wiersze[std::size_t(wiersz)].Tekst;
        while (t.endsWith(' '))
            t.chop(1);
        return t;
    }
    QByteArray lcd(int wiersz) const { return s.Terminal.Lcd[std::size_t(wiersz)].Tekst; }
    std::uint16_t id(int wiersz) const { return s.Terminal.Wiersze[std::size_t(wiersz)].ID; }
    QStringList protokol(const QString &poczatek) const
    {
        QStringList out;
        for (const QString &l : s.Dziennik.Protokol)
            if (l.startsWith(poczatek))
                out << l;
        return out;
    }
};

} // namespace rq1test
