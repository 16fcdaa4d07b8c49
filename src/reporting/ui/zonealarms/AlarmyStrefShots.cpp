/*
 * Builds the zone-alarm windows on made-up data and registers them as four named shots. biezace
 * and historia overwrite the services installed by the windows' constructors with lambdas
 * returning fixed values, then drive the logic through the calls the live windows use. The
 * services have to be replaced before the first refresh or run, which would otherwise use the live
 * ones. Event times are counted from kDzien in steps of kMin, and vehicles 1 to 4 carry the SN
 * values 1001 to 1004.
 */
#include "core/Cp1250.h"
#include "platform/ui/Shots.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"

#include <QTabWidget>

namespace velmo {

namespace {

constexpr TDateTime kDzien = 46091; // 2026-03-10
constexpr TDateTime kMin = 1.0 / 1440;

const char *const kPojazdy[] = {"WA 4512K", "EL 7730S", "LU 20931", "PO 1187M"};

QString nazwaPojazdu(std::int32_t id)
{
    // Ids 1 to 4 read kPojazdy[0] to kPojazdy[3]; the range check keeps other ids from indexing
    // outside the table and shows them as a number.
    return id >= 1 && id <= 4 ? QString::fromUtf8(kPojazdy[id - 1]) : QString::number(id);
}

QString nazwaObiektu(std::int32_t b1, std::int32_t io)
{
    // Bits 15 and 16 of b1 are tested before io, so a value of 1 there gives the route's name
    // whatever the object id. With b1 = (1 << 24) | (1 << 15) the shift leaves 513, and 513 & 3 is
    // 1.
    if (((b1 >> 15) & 3) == 1)
        return QStringLiteral("A2 Łódź - Poznań");
    switch (io) {
    case 11:
        return QStringLiteral("Hurtownia Łódź-Widzew");
    case 12:
        return QStringLiteral("Magazyn Stryków");
    case 13:
        return QStringLiteral("Centrum Warszawa");
    default:
        return QStringLiteral("Obszar:") + QString::number(io);
    }
}

// Returns one AALS record as the text of a server reply; records are joined by plain
// concatenation. The description is converted to CP1250 because the source literals are UTF-8.
QByteArray blok(int sn, int is, int io, TDateTime czas, const char *opis, std::int32_t b1,
                TColor k1, TColor k2)
{
    const auto pole = [](const char *tag, const QByteArray &v) -> QByteArray {
        return QByteArray("\r\n\t<") + tag + ">" + v + "</" + tag + ">";
    };
    const DateTimeParts p = decodeDateTime(czas);
    // Two digits for each part, padded with a zero, and the seconds fixed at 00: 09:12 on
    // 2026-03-10 becomes 260310091200.
    const QByteArray cz = QByteArray::number(p.year % 100).rightJustified(2, '0')
                          + QByteArray::number(p.month).rightJustified(2, '0')
                          + QByteArray::number(p.day).rightJustified(2, '0')
                          + QByteArray::number(p.hour).rightJustified(2, '0')
                          + QByteArray::number(p.minute).rightJustified(2, '0') + "00";
    return "\r\n<AALS>" + pole("SN", QByteArray::number(sn)) + pole("IS", QByteArray::number(is))
           + pole("IO", QByteArray::number(io)) + pole("CZ", cz)
           + pole("OP1", toCp1250(QString::fromUtf8(opis))) + pole("K1", QByteArray::number(k1))
           + pole("K2", QByteArray::number(k2)) + pole("B1", QByteArray::number(b1))
           + "\r\n</AALS>";
}

// The current view after two refreshes: three alarms known from the first, one new in the
// second; `strona` the page shown, `blad` a third refresh that failed.
QWidget *biezace(int strona, bool blad)
{
    auto *w = new TOStrefy_RaportAkt();
    auto &l = w->Logika();
    const QByteArray znane
            = blok(1001, 21, 11, kDzien + 9 * 60 * kMin + 12 * kMin, "Zakaz postoju - rozładunek",
                   0, kolorRGB(255, 236, 179), kolorRGB(120, 60, 0))
              + blok(1002, 22, 12, kDzien + 10 * 60 * kMin + 41 * kMin, "Baza nocna", 1,
                     kolorRGB(200, 230, 255), kolorRGB(0, 40, 120))
              + blok(1003, 23, -100100, kDzien + 11 * 60 * kMin + 5 * kMin,
                     "Cały teren - poza godzinami pracy", 0, kolorRGB(60, 60, 60),
                     kolorRGB(255, 255, 255));
    const QByteArray nowy
            = blok(1004, 24, 3, kDzien + 14 * 60 * kMin + 52 * kMin, "Trasa stała",
                   (1 << 24) | (1 << 15), kolorRGB(220, 255, 220), kolorRGB(0, 90, 0));
    // Shared pointers, because the lambda below outlives this function inside the window's logic
    // and has to advance the counter although its own captures are const.
    auto odpowiedzi = std::make_shared<std::vector<std::pair<int, QByteArray>>>(
            std::vector<std::pair<int, QByteArray>>{{200, znane}, {200, znane + nowy}, {503, {}}});
    auto n = std::make_shared<std::size_t>(0);
    l.Uslugi.Zapytanie = [odpowiedzi, n](const QByteArray &, QByteArray &t) {
        // The index stops at the last reply: calls one and two get the 200 answers, and the third
        // and later ones get 503 with an empty text.
        const auto &o = (*odpowiedzi)[std::min(*n, odpowiedzi->size() - 1)];
        ++*n;
        t = o.second;
        return o.first;
    };
    // The inverse of SNPojazdu below; the two must agree, so that SN 1003 of a record leads to
    // vehicle 3 and its name.
    l.Uslugi.IdZSN = [](std::int32_t sn) {
        return sn - 1000;
    };
    l.Uslugi.SNPojazdu = [](std::int32_t id) {
        return id + 1000;
    };
    l.Uslugi.NazwaPojazdu = &nazwaPojazdu;
    l.Uslugi.NazwaObiektu = &nazwaObiektu;
    l.Uslugi.Pojazdy = [] {
        std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPojazd> v;
        for (int i = 1; i <= 4; ++i)
            v.push_back({i, 1000 + i, nazwaPojazdu(i)});
        return v;
    };
    l.Uslugi.Teraz = [] {
        return kDzien + 15.5 / 24;
    };
    l.Uslugi.Pozycje = [](const std::vector<std::int32_t> &ids) {
        std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPozycja> v;
        // Vehicle 3 gets no position at all. Vehicle 4 reported 1.2 days before midnight, at 19:12
        // on 2026-03-08, while 1 and 2 reported 7 and 14 minutes before the 15:30 returned by
        // Teraz.
        for (std::int32_t id : ids)
            if (id != 3)
                v.push_back({id, id == 4 ? kDzien - 1.2 : kDzien + 15.5 / 24 - id * 7 * kMin,
                             19.0 + id, 52.0});
        return v;
    };
    l.Uslugi.NazwyObszarow = [](double dl, double) {
        // The longitudes above are 19 + id, so vehicle 1 (20.0) falls under the first limit,
        // vehicle 2 (21.0) under the second, and vehicle 4 (23.0) gets an empty area name.
        if (dl < 20.5)
            return QStringLiteral("Hurtownia Łódź-Widzew; Łódź");
        if (dl < 21.5)
            return QStringLiteral("Magazyn Stryków");
        return QString();
    };
    // The clicks must fall between the two refreshes: rows 1 to 3 are then the three known alarms,
    // and the fourth, which arrives with the second reply, stays unclicked.
    l.OdswiezAlarmy();
    l.KlikniecieAlarmow(1);
    l.KlikniecieAlarmow(2);
    l.KlikniecieAlarmow(3);
    l.OdswiezAlarmy();
    // This third call is the one that meets the 503 reply, so the error text appears over rows
    // already loaded.
    if (blad)
        l.OdswiezAlarmy();
    // nullopt puts no restriction on the vehicles and has to be set before the stays are worked
    // out.
    l.UstawPobyty(std::nullopt);
    l.OdswiezPobyty();
    // The logic was driven directly, past the window's own slots, so the grids still have the row
    // counts from the constructor until this call.
    w->OdswiezSiatki();
    w->PageControl1->setCurrentIndex(strona);
    w->resize(780, 420);
    return w;
}

// "Strefy" after a run: paired alarms of a day, one still running, the zones' colours and a
// note in colour.
QWidget *historia()
{
    // One cache for the life of the program: the report keeps the bare pointer, so the cache must
    // outlive each window returned from here.
    static TOCacheUwag *uwagi = new TOCacheUwag();
    auto *w = new TOStrefy_RaportHist();
    auto &r = w->Raport();
    std::vector<TRekAlarmuStrefy> zdarzenia;
    // Adds one event at `minuta` minutes after midnight. B1 holds the code from bit 24 up, the
    // start mark in bit 1 and `obow` in bit 0: code 12 at a start gives (12 << 24) | 2. An end
    // event differs in having bit 1 clear.
    const auto ev = [&](int v, int is, int io, int minuta, bool start, const char *opis, int kod,
                        bool obow, TColor k1, TColor k2) {
        TRekAlarmuStrefy e;
        e.IdPojazdu = v;
        e.IS = is;
        e.IO = io;
        e.Czas = kDzien + minuta * kMin;
        e.B1 = (kod << 24) | (start ? 2 : 0) | (obow ? 1 : 0);
        e.OP1 = toCp1250(QString::fromUtf8(opis));
        e.K1 = std::int32_t(k1);
        e.K2 = std::int32_t(k2);
        e.LON = 19.4;
        e.LAT = 51.7;
        zdarzenia.push_back(e);
    };
    const TColor zolte = kolorRGB(255, 236, 179), brazowe = kolorRGB(120, 60, 0);
    const TColor niebieskie = kolorRGB(200, 230, 255), granat = kolorRGB(0, 40, 120);
    ev(1, 21, 11, 7 * 60 + 2, true, "Zakaz postoju - rozładunek", 0, false, zolte, brazowe);
    ev(2, 22, 12, 7 * 60 + 40, true, "Baza nocna", 0, true, niebieskie, granat);
    ev(1, 21, 11, 7 * 60 + 46, false, "Zakaz postoju - rozładunek", 0, false, zolte, brazowe);
    ev(1, 25, 11, 7 * 60 + 32, true, "Postój ponad 30 min", 1, false, zolte, brazowe);
    ev(1, 25, 11, 7 * 60 + 46, false, "Postój ponad 30 min", 1, false, zolte, brazowe);
    ev(3, 26, -100126, 9 * 60 + 18, true, "Tankowanie ponad 20 l", 12, false,
       kolorRGB(220, 255, 220), kolorRGB(0, 90, 0));
    ev(3, 26, -100126, 9 * 60 + 19, false, "Tankowanie ponad 20 l", 12, false,
       kolorRGB(220, 255, 220), kolorRGB(0, 90, 0));
    ev(4, 27, -100124, 11 * 60 + 5, true, "Brak transmisji GPRS", 4, false, kolorRGB(60, 60, 60),
       kolorRGB(255, 255, 255));
    ev(4, 27, -100124, 12 * 60 + 31, false, "Brak transmisji GPRS", 4, false, kolorRGB(60, 60, 60),
       kolorRGB(255, 255, 255));
    ev(2, 28, 3, 13 * 60 + 10, true, "Trasa stała", 0, true, kolorRGB(220, 255, 220),
       kolorRGB(0, 90, 0));
    // ev has no parameter for the route bit, so it is set on the record just added; without it
    // nazwaObiektu would show "Obszar:3". The start and the end both need it.
    zdarzenia.back().B1 |= 1 << 15;
    ev(2, 28, 3, 14 * 60 + 2, false, "Trasa stała", 0, true, kolorRGB(220, 255, 220),
       kolorRGB(0, 90, 0));
    zdarzenia.back().B1 |= 1 << 15;
    ev(1, 21, 11, 15 * 60 + 12, true, "Zakaz postoju - rozładunek", 0, false, zolte, brazowe);
    // The events above are added alarm by alarm, not by time: the start at 7:32 comes after an end
    // at 7:46. The stable sort also keeps the two ends at 7:46 in the order they were added.
    std::stable_sort(zdarzenia.begin(), zdarzenia.end(),
                     [](const auto &a, const auto &b) { return a.Czas < b.Czas; });
    // The events are captured by value, since the local vector is gone when the window is used
    // later. The vehicles and the period asked for are ignored.
    r.Uslugi.Pobierz = [zdarzenia](const QString &, TDateTime, TDateTime,
                                   std::vector<TRekAlarmuStrefy> &wynik, int &status) {
        wynik = zdarzenia;
        status = 200;
        return true;
    };
    r.Uslugi.NazwaPojazdu = &nazwaPojazdu;
    r.Uslugi.NazwaObiektu = &nazwaObiektu;
    r.Uslugi.Uwagi = uwagi;
    // Set through the window and not on the report, because Button2Click reads the period back
    // from the date fields.
    w->UstawOkres(kDzien, kDzien);
    w->UstawPojazdy({1, 2, 3, 4});
    w->Button2Click();
    // Row 0 is the heading, so the search starts at 1. The row is looked up by its IS and not by a
    // fixed number, and one note is enough, hence the break.
    for (int i = 1; i < r.LiczbaWierszySiatki(); ++i)
        if (r.WierszSiatki(i)->Poczatek->IS == 21) {
            r.ZapiszUwage(i, QStringLiteral("kierowca wezwany do biura"), kolorRGB(255, 255, 255),
                          kolorRGB(0, 128, 64));
            break;
        }
    // Button2Click filled the grid before the note existed, so it is filled once more.
    w->OdswiezSiatke();
    w->resize(1100, 400);
    return w;
}

} // namespace

void registerZoneAlarmShots()
{
    // The lambdas build a new window when called; page 0 holds the alarms, page 1 the stays.
    registerShot(QStringLiteral("TOStrefy_RaportAkt"), [] { return biezace(0, false); });
    registerShot(QStringLiteral("TOStrefy_RaportAkt_Pobyty"), [] { return biezace(1, false); });
    registerShot(QStringLiteral("TOStrefy_RaportAkt_Blad"), [] { return biezace(0, true); });
    registerShot(QStringLiteral("TOStrefy_RaportHist"), [] { return historia(); });
}

} // namespace velmo
