/*
 * Drives a restartable batch job: picked vehicle ids become a queue of SNs, which goes to the
 * server in batches for the chosen months. Start fills the queue and raises TimerDziala; each
 * later Takt removes one batch, runs the ticked operations in turn and stops at the first that
 * fails. Takt rewrites the queue file only when a batch has succeeded or the queue has run out, so
 * after a failure it can read the batch back and count down to another try. Blokuj, Sprawdz and
 * SprawdzSumy share the period and Wybrane but bypass the queue. Server calls, warnings and the
 * clock go through replaceable function members.
 */
#include "fleet/PrzeliczanieDanychLogika.h"

#include "core/ObslXML.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "platform/Tick.h"
#include "server/XMLDataBin.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <map>

namespace {

const QString &przelicz_Uwaga()
{
    static const QString s = QStringLiteral("Uwaga");
    return s;
}

// A whole number of a text, nothing when it is not one.
std::optional<int> przelicz_Liczba(QByteArrayView t)
{
    // Blanks round the digits are accepted, so " 7 " gives 7; an empty text, "7a" or a value too
    // big for int gives nothing. The callers decide whether that means a default or a skipped
    // line.
    bool ok = false;
    const int v = t.toByteArray().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

struct PrzeliczWpis
{
    QString nazwa;
    std::vector<TDateTime> miesiace;
};

} // namespace

// The defaults set here may be replaced before use. The queue file is not read, so a run left
// unfinished comes back only through WczytajKolejke.
TPrzeliczanieDanychLogika::TPrzeliczanieDanychLogika(QString katalog)
    : m_katalog(std::move(katalog))
{
    Serwer.Metadane = [](const QList<std::int32_t> &sn, TDateTime od, TDateTime do_) {
        TOXMLDataBin bin;
        return bin.ZlecWyznaczenieEventow(sn, false, false, true, od, do_, od, do_);
    };
    Serwer.StyleJazdy = [](const QByteArray &sn, TDateTime od, TDateTime do_) {
        TOXMLDataBin bin;
        return bin.ZlecRaportStyliJazdy(sn, od, do_);
    };
    Serwer.Zaufane = [](const QByteArray &sn, TDateTime od, TDateTime do_, int tryb) {
        TOXMLDataBin bin;
        return bin.ZapiszTrustedEvents(sn, od, do_, tryb);
    };
    Serwer.PobierzZaufane = [](TDateTime od, TDateTime do_, QByteArray &odp) {
        TOXMLDataBin bin;
        return bin.PobierzZaufaneZdarzenia(od, do_, odp);
    };
    Serwer.SumyDzienne = [](const QByteArray &sn, TDateTime od, TDateTime do_, QByteArray &odp) {
        TOXMLDataBin bin;
        return bin.SprawdzSumyDzienne(sn, true, od, do_, odp);
    };
    // Without the name cache the SN itself stands in for the name.
    NazwaZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    Komunikat = [](const QString &t, const QString &c) {
        Robocze::Komunikat(t, c);
    };
    Tick = [] {
        return velmo::tickMs();
    };
}

// At least one item is produced, so index 0 exists even with a clock set too early: 2010 gives
// just "2012", 2014 gives "2012", "2013" and "2014".
QStringList TPrzeliczanieDanychLogika::Lata(int biezacyRok)
{
    QStringList l;
    for (int r = kPierwszyRok; r <= std::max(biezacyRok, kPierwszyRok); ++r)
        l.append(QString::number(r));
    return l;
}

void TPrzeliczanieDanychLogika::UstawMiesiacPrzed(TDateTime dzis)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(dzis);
    int rok = p.year, mies = p.month - 1;
    // January has to step back a year: for a day in January 2024 the month becomes 12 and the year
    // 2023, stored as Rok 11 and both month indices 11.
    if (mies < 1) {
        mies = 12;
        --rok;
    }
    Rok = std::max(rok - kPierwszyRok, 0);
    MiesOd = MiesDo = mies - 1;
}

TDateTime TPrzeliczanieDanychLogika::Pierwszy() const
{
    TDateTime t = 0;
    // The month index is clamped because WczytajKolejke takes any number from the file. Rok 11
    // with MiesOd 0 gives 1 January 2023.
    velmo::tryEncodeDate(kPierwszyRok + Rok, std::clamp(MiesOd, 0, 11) + 1, 1, t);
    return t;
}

TDateTime TPrzeliczanieDanychLogika::Ostatni() const
{
    // Aims at the first day of the following month and goes back one day, so month lengths and
    // leap years need no table. MiesDo 1 gives 1 March less a day; MiesDo 11 gives month 13,
    // turned into January of the next year.
    int rok = kPierwszyRok + Rok, mies = std::clamp(MiesDo, 0, 11) + 2;
    if (mies > 12) {
        mies = 1;
        ++rok;
    }
    TDateTime t = 0;
    velmo::tryEncodeDate(rok, mies, 1, t);
    return t - 1;
}

QString TPrzeliczanieDanychLogika::PlikKolejki() const
{
    return m_katalog + QStringLiteral("przeliczkolejka.txt");
}

bool TPrzeliczanieDanychLogika::SprawdzDane()
{
    // A single month passes, its last day being later than its first; a from-month after the
    // to-month fails, such as 1 March against 28 February.
    if (!(Ostatni() > Pierwszy())) {
        Komunikat(QStringLiteral("Błędne daty"), przelicz_Uwaga());
        return false;
    }
    if (Wybrane.empty() && Kolejka.isEmpty()) {
        Komunikat(QStringLiteral("Brak pojazdów"), przelicz_Uwaga());
        return false;
    }
    return true;
}

// Replaces the period and the operation flags as well as the queue, so a retry runs with the
// settings saved with the batch. A missing or unreadable file leaves the whole state as it was.
void TPrzeliczanieDanychLogika::WczytajKolejke()
{
    if (!QFile::exists(PlikKolejki()))
        return;
    QStringList l;
    if (!velmo::czytajLinieCp1250(PlikKolejki(), l))
        return;
    // A short or damaged file is tolerated: a missing or non-numeric line counts as 0, a missing
    // flag as off, and with fewer than six lines the queue is empty.
    const auto liczba = [&](int i) {
        return i < l.size() ? przelicz_Liczba(l[i].toLatin1()).value_or(0) : 0;
    };
    const auto flaga = [&](int i) {
        return i < l.size() && l[i] == QLatin1String("1");
    };
    Rok = liczba(0);
    MiesOd = liczba(1);
    MiesDo = liczba(2);
    Meta = flaga(3);
    Style = flaga(4);
    Trusted = flaga(5);
    Kolejka = l.mid(std::min<qsizetype>(6, l.size()));
}

bool TPrzeliczanieDanychLogika::ZapiszKolejke()
{
    // No file stands for an empty queue, so the result tells whether the file is gone, even if
    // there was none to remove.
    if (Kolejka.isEmpty()) {
        QFile::remove(PlikKolejki());
        return !QFile::exists(PlikKolejki());
    }
    // The order is fixed by the indices WczytajKolejke reads: 0 to 5 are settings, and the SNs
    // begin at 6. Change both together.
    QStringList l{QString::number(Rok),
                  QString::number(MiesOd),
                  QString::number(MiesDo),
                  Meta ? QStringLiteral("1") : QStringLiteral("0"),
                  Style ? QStringLiteral("1") : QStringLiteral("0"),
                  Trusted ? QStringLiteral("1") : QStringLiteral("0")};
    l += Kolejka;
    return velmo::zapiszLinieCp1250(PlikKolejki(), l);
}

// Start turns Wybrane into a queue only when the queue is empty, so vehicles picked over a pending
// one would not join that run.
bool TPrzeliczanieDanychLogika::MoznaWybierac()
{
    if (Kolejka.isEmpty())
        return true;
    Komunikat(
            QStringLiteral("Kolejka nie jest pusta. Proszę najpierw ukończyć poprzednie zadanie."),
            przelicz_Uwaga());
    return false;
}

bool TPrzeliczanieDanychLogika::Start()
{
    if (Zajety || !SprawdzDane())
        return false;
    if (!Meta && !Style && !Trusted) {
        Komunikat(QStringLiteral("Proszę wybrać operację"), przelicz_Uwaga());
        return false;
    }
    // A queue that is already filled is resumed as it stands. A new one is saved before the first
    // tick, because Takt restores a failed first batch from that file.
    if (Kolejka.isEmpty()) {
        for (std::int32_t id : Wybrane)
            Kolejka.append(QString::number(SNPojazdu(id)));
        Wybrane.clear();
        ZapiszKolejke();
    }
    Przycisk = QStringLiteral("...");
    TimerDziala = true;
    return true;
}

int TPrzeliczanieDanychLogika::wielkoscPaczki() const
{
    // Read again on each tick, so an edited batch size applies from the next batch.
    return przelicz_Liczba(Ilosc.toLatin1()).value_or(kDomyslnaPaczka);
}

QString TPrzeliczanieDanychLogika::sekundy(std::uint32_t start) const
{
    // Unsigned subtraction stays right when the 32-bit counter wraps: from 4294967000 to 704 is
    // 1000 ms, shown as 1s. Part seconds are cut off.
    return QStringLiteral("OK [") + QString::number((Tick() - start) / 1000) + QStringLiteral("s]");
}

QByteArray TPrzeliczanieDanychLogika::snWybranych() const
{
    QByteArrayList l;
    for (std::int32_t id : Wybrane)
        l.append(QByteArray::number(SNPojazdu(id)));
    return l.join(',');
}

void TPrzeliczanieDanychLogika::Takt()
{
    // Waiting comes before any sending. When the count reaches 0, Start only checks the data and
    // keeps the timer on; the batch itself goes out on the following tick.
    if (Odliczanie > 0) {
        --Odliczanie;
        Przycisk = QStringLiteral("Start ") + QString::number(Odliczanie);
        if (Odliczanie == 0) {
            Przycisk = QStringLiteral("Start");
            Start();
        }
        return;
    }
    // The server calls run inside the tick, so one arriving meanwhile must not take a second
    // batch.
    if (Zajety)
        return;
    Zajety = true;
    Przycisk = QStringLiteral("...");
    const int n = wielkoscPaczki();
    QStringList paczka;
    // The batch leaves the queue in memory while the file still holds it. Seven SNs with a size of
    // 5 go as 5 and 2, and the next tick finds nothing and ends the run.
    while (!Kolejka.isEmpty() && paczka.size() < n)
        paczka.append(Kolejka.takeFirst());
    if (paczka.isEmpty()) {
        Log.append(QStringLiteral("Koniec"));
        ZapiszKolejke();
        TimerDziala = false;
        Zajety = false;
        Przycisk = QStringLiteral("Start");
        return;
    }
    const QByteArray sn = paczka.join(QLatin1Char(',')).toLatin1();
    Log.append(QString::fromLatin1(sn) + QStringLiteral("..."));
    const TDateTime od = Pierwszy(), do_ = Ostatni();
    bool ok = true;
    try {
        if (ok && Meta) {
            Log.append(QStringLiteral("Metadane..."));
            const std::uint32_t t = Tick();
            QList<std::int32_t> lista;
            for (const QString &s : paczka)
                lista.append(s.toInt());
            // Success here is a job id that is not empty, unlike the other operations, where it is
            // the code 0.
            ok = !Serwer.Metadane(lista, od, do_).isEmpty();
            Log.append(ok ? sekundy(t) : QStringLiteral("Error"));
        }
        // Sets the shared ok, which the next operation tests before it runs, so nothing follows a
        // failed step.
        const auto operacja = [&](const QString &linia, const std::function<int()> &f) {
            Log.append(linia);
            const std::uint32_t t = Tick();
            const int w = f();
            ok = w == 0;
            Log.append(ok ? sekundy(t) : QStringLiteral("Error:") + QString::number(w));
        };
        if (ok && Style)
            operacja(QStringLiteral("Style jazdy (Tervik)..."),
                     [&] { return Serwer.StyleJazdy(sn, od, do_); });
        if (ok && Trusted)
            operacja(QStringLiteral("Blokowanie przeliczeń..."),
                     [&] { return Serwer.Zaufane(sn, od, do_, 0); });
    } catch (const std::exception &) {
        // A standard exception is treated as a failed step, so the batch is restored below and
        // Zajety is still released.
        ok = false;
    }
    if (ok) {
        // Confirms the batch: a restart from here continues with the remaining SNs. Until this
        // point a failure repeats the whole batch, including operations that had succeeded.
        ZapiszKolejke();
        Log.append(QString());
        Log.append(Kolejka.isEmpty()
                           ? QString()
                           : QStringLiteral("Pozostało: ") + QString::number(Kolejka.size()));
        Log.append(QString());
    } else {
        Log.append(QStringLiteral("Wystąpił błąd. Proszę spróbować później"));
        // Puts the removed batch back at the head of the queue. TimerDziala stays on, so the
        // coming ticks run the countdown.
        WczytajKolejke();
        Odliczanie = kOdliczanie;
    }
    Zajety = false;
    Przycisk = Odliczanie > 0 ? QStringLiteral("Start ") + QString::number(Odliczanie)
                              : QStringLiteral("Start");
}

// Acts at once on Wybrane, with no batches and no retry.
void TPrzeliczanieDanychLogika::Blokuj(int tryb)
{
    if (!SprawdzDane())
        return;
    Log.append(tryb == 0 ? QStringLiteral("Blokowanie...") : QStringLiteral("Odblokowywanie..."));
    const int w = Serwer.Zaufane(snWybranych(), Pierwszy(), Ostatni(), tryb);
    Log.append(w == 0 ? QStringLiteral("OK") : QStringLiteral("Błąd: ") + QString::number(w));
}

std::optional<QStringList> TPrzeliczanieDanychLogika::Sprawdz()
{
    QByteArray odp;
    const int w = Serwer.PobierzZaufane(Pierwszy(), Ostatni(), odp);
    if (w != 0) {
        Log.append(QStringLiteral("Błąd: ") + QString::number(w));
        return std::nullopt;
    }
    // The request carries only the period, so the answer is narrowed to the picked vehicles here;
    // with none picked, every vehicle is listed.
    std::vector<std::int32_t> dozwolone;
    for (std::int32_t id : Wybrane)
        dozwolone.push_back(SNPojazdu(id));
    const auto wgNazwy = [](const QString &a, const QString &b) {
        return velmo::comparePolish(a, b) < 0;
    };
    // Groups the months by name in Polish order; vehicles whose names compare equal share one
    // entry.
    std::map<QString, std::vector<TDateTime>, decltype(wgNazwy)> wpisy(wgNazwy);
    for (const QByteArray &linia : velmo::splitLines(odp)) {
        QByteArray v;
        if (!ObslXML::WartoscZnacznika(linia, "TE", v))
            continue;
        const QList<QByteArray> czesci = v.split(';');
        if (czesci.size() < 3)
            continue;
        const auto sn = przelicz_Liczba(czesci[0]);
        const auto rok = przelicz_Liczba(czesci[1]);
        const auto mies = przelicz_Liczba(czesci[2]);
        TDateTime dzien = 0;
        // "123;2023;4" is kept as 1 April 2023 for SN 123; an SN of 0 or a month of 13 drops the
        // line.
        if (!sn || *sn == 0 || !rok || !mies || !velmo::tryEncodeDate(*rok, *mies, 1, dzien))
            continue;
        if (!dozwolone.empty()
            && std::find(dozwolone.begin(), dozwolone.end(), *sn) == dozwolone.end())
            continue;
        auto &m = wpisy[NazwaZSN(*sn)];
        // Months past the limit are left out in the order of the answer, not by date.
        if (m.size() < std::size_t(kMiesiecyNaPojazd))
            m.push_back(dzien);
    }
    QStringList l;
    int nr = 0;
    for (const auto &[nazwa, miesiace] : wpisy) {
        l.append(QString::number(++nr) + QStringLiteral(". ") + nazwa);
        for (TDateTime m : miesiace)
            l.append(QStringLiteral("     ")
                     + QString::fromLatin1(Robocze::DataCzasTekst(m).left(7)));
    }
    return l;
}

std::optional<QStringList> TPrzeliczanieDanychLogika::SprawdzSumy()
{
    QByteArray odp;
    if (Serwer.SumyDzienne(snWybranych(), Pierwszy(), Ostatni(), odp) != 0)
        return std::nullopt;
    // Lines keep the order of the answer, so days appear under the SN that came before them. Both
    // tags are tried on each line, and one line may give two entries.
    QStringList l;
    for (const QByteArray &linia : velmo::splitLines(odp)) {
        QByteArray v;
        // a line whose SN or day is not a number is skipped like any unreadable line
        if (ObslXML::WartoscZnacznika(linia, "SN", v)) {
            if (const auto sn = przelicz_Liczba(v))
                l.append(QStringLiteral("SN: ") + QString::fromLatin1(v) + QStringLiteral("  ")
                         + NazwaZSN(*sn));
        }
        if (ObslXML::WartoscZnacznika(linia, "DT", v)) {
            // The value is a whole day number, used directly as a TDateTime at 00:00.
            if (const auto d = przelicz_Liczba(v))
                l.append(QStringLiteral("  -")
                         + QString::fromLatin1(Robocze::DataTekst(TDateTime(*d))));
        }
    }
    return l;
}
