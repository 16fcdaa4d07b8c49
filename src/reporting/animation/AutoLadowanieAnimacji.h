#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Requests of another program to show a vehicle at a moment in the open route animation, read
// from a small file beside the program (line 1 a stamp, line 2 "serial;moment", both moments in
// the protocol form yymmddhhnnss). The file is outside input: only its first two lines of at most
// a few KiB are read, and a request that cannot be read or names a vehicle the vehicle base does
// not know is ignored and traced, never shown as a message nor computed for vehicle 0.
class TOAutoLadowanieAnimacji
{
public:
    static constexpr qint64 kNajwiekszyPlik = 4096;
    static constexpr double kMinuta = 1.0 / 1440;

    QByteArray ZadanieAuto;          // the request last read
    QByteArray OstatnieZadanieAuto;  // the request last handled
    std::int32_t StanAuto = 0;

    // --- what it asks of the rest of the program, replaceable for tests ---
    std::function<TDateTime()> Teraz;
    std::function<std::int32_t(std::int32_t sn)> IdPojazduZSN; // 0 unknown
    std::function<void(const QString &)> Sledz;

    // What the window does after a tick.
    struct Krok
    {
        enum Rodzaj { Nic, Wylicz, ZostawOkres, DoPoczatku, Pozycjonuj } rodzaj = Nic;
        std::int32_t idPojazdu = 0;
        TDateTime od = 0, do_ = 0; // Wylicz: the new period
        TDateTime chwila = 0;      // Pozycjonuj: the moment
    };

    explicit TOAutoLadowanieAnimacji(QString plik);

    // Reads the file: a missing or short file or a stamp more than a day from now clears both
    // requests; otherwise the second line is the request read (and the handled one when none was).
    void CzytajPlikAuto();
    // The window was shown: the file read, the state 0; true when the timer is to run.
    bool PokazanieOkna();
    // One tick of the timer (500 ms) with the window's current period.
    Krok Tik(TDateTime okresOd, TDateTime okresDo);

private:
    struct Zadanie
    {
        std::int32_t sn = 0;
        TDateTime chwila = 0;
    };
    static std::optional<Zadanie> czytajZadanie(const QByteArray &linia);
    void sledz(const QString &tekst) const;

    QString m_plik;
    TDateTime m_chwila = 0; // of the request being handled
};
