// A small fleet's week of road cards: three vans, their cards day by day, one card unfolded with
// its communicator rows, one whose start lies far from where the card before ended.
#include "reporting/ui/roadcards/KartyDrogoweShots.h"

#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "platform/ui/Shots.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe.h"
#include "server/ZrodloPojazdow.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QTabWidget>

namespace velmo {

// named, not anonymous: the unity build joins this file with other shots
namespace karty_drogowe_shots {

namespace KD = EV_KartyDrogowe;

// Times are day numbers with the hour as a fraction, so hours are divided by 24 before they are
// added.
constexpr double kPoniedzialek = 46083; // 2026-03-02
// The codes link the sample events to the definitions that okno registers, so both places must use
// the same constants.
constexpr std::int32_t kStanKarty = 801, kStatusPojazdu = 802, kTankowanie = 803;

// One sample vehicle. The counter is in metres: 214'312'400 stands for 214 312.4 km, the reading
// before its first card.
struct Pojazd
{
    std::int32_t id, sn;
    const char *nazwa, *kierowcy, *baza;
    std::int32_t licznik;
};
const Pojazd kPojazdy[] = {
        {17, 51004, "WX 5521K Iveco Daily", "Zieliński Marek", "Warszawa, Grochowska 221",
         214'312'400},
        {18, 51005, "WI 20417 Renault Master", "Wójcik Tomasz; Kaczmarek Piotr",
         "Warszawa, Marsa 56", 98'511'000},
        {21, 51008, "WZ 88310 Mercedes Sprinter", "Lewandowska Ewa", "Ząbki, Piłsudskiego 12",
         156'004'700},
};

// Hands the row over to the state and returns a plain pointer to it. The pointer stays valid when
// the list grows, since only the owning pointers move and not the rows. Rows are kept in the order
// of the calls.
KD::TRekEkran *dodaj(KD::TStan &s, std::unique_ptr<KD::TRekEkran> r)
{
    KD::TRekEkran *p = r.get();
    s.Wszystkie.push_back(std::move(r));
    return p;
}

// The card's events: a drive every 10 minutes between the two times, the counter growing.
void zdarzenia(KD::TRekEkran &k, double od, double doKonca, std::int32_t licznik, int dystans)
{
    // A day has 144 steps of 10 minutes, so a card of 9.1 hours gives 54.6, cut to 54, and
    // therefore 55 events. The minimum of 2 keeps the divisions by n valid for a very short card.
    const int n = std::max(2, int((doKonca - od) * 144));
    for (int i = 0; i <= n; ++i) {
        TRekZdarzenie e;
        e.UstawSN(k.SN);
        e.UstawCzas(od + (doKonca - od) * i / n);
        // Multiplied in 64 bits before dividing, so the product cannot overflow, and the last
        // event (i equal to n) lands exactly on the start plus the whole distance.
        const std::int32_t l = licznik + std::int32_t(std::int64_t(dystans) * i / n);
        // All three counters get the same value, so the result does not depend on which of them is
        // read.
        e.UstawLicznik1(l);
        e.UstawLicznik2(l);
        e.UstawLicznik3(l);
        e.UstawDlugosc(21.0 + 0.01 * i);
        e.UstawSzerokosc(52.2 - 0.004 * i);
        e.UstawId(1, 301);
        const auto komunikat = [&e](std::int32_t kod, const char *tresc) {
            // Turns the event into a coded message. Its text is stored in code page 1250, which
            // RozwinTresc in zrodla decodes again.
            e.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
            e.UstawKodZdarzenia(kod);
            e.UstawTekstZdarzenia(toCp1250(QString::fromUtf8(tresc)));
        };
        // The order of the tests matters for small n: with n equal to 2, n / 3 is 0 and the first
        // event remains the start. With 54 the load is reported at event 18 and the unload at 36.
        if (i == 0)
            komunikat(kStanKarty, "Start");
        else if (i == n)
            komunikat(kStanKarty, "Koniec");
        else if (i == n / 3)
            komunikat(kStatusPojazdu, "Załadowany");
        else if (i == 2 * n / 3)
            komunikat(kStatusPojazdu, "Rozładowany");
        k.Zdarzenia.push_back(e);
    }
}

// Adds the communicator rows of one card: a heading row, then the entries, each pointing back to
// the card through KartaNad. It is called right after the card itself was added, so these rows
// follow it in the state.
void wpisy(KD::TStan &s, KD::TRekEkran *k)
{
    auto h = std::make_unique<KD::TRekEkran>();
    h->Rodzaj = KD::NaglowekRQ;
    h->KartaNad = k;
    dodaj(s, std::move(h));
    struct Wpis
    {
        double godz;
        const char *nazwa, *tresc, *miejsce;
        int km;
    } const lista[] = {
            {7.2, "Stan karty", "Start", "Warszawa, Grochowska 221", 0},
            {9.6, "Status pojazdu", "Załadowany", "Mińsk Mazowiecki, Kościuszki 8", 44},
            {11.1, "Tankowanie", "Orlen, 62.4 l, faktura FV 0312/26", "Kałuszyn, Warszawska 3", 63},
            {13.4, "Status pojazdu", "Rozładowany", "Siedlce, Sokołowska 161", 92},
            {16.9, "Stan karty", "Koniec", "Warszawa, Grochowska 219", 183},
    };
    for (const Wpis &w : lista) {
        auto e = std::make_unique<KD::TRekEkran>();
        e->Rodzaj = KD::WpisRQ;
        e->KartaNad = k;
        // The hours are taken relative to 7.2, the first entry, which therefore falls exactly on
        // the start of the card. For a card starting at 7.5 the entry at 9.6 is placed at 9.9.
        e->Czas = k->Start() + (w.godz - 7.2) / 24;
        e->Etykieta = QString::fromUtf8(w.nazwa);
        e->MiejsceKoniec = QString::fromUtf8(w.tresc);
        e->MiejsceStart = QString::fromUtf8(w.miejsce);
        // Kilometres since the start of the card, turned into metres: 44 adds 44 000 to the
        // starting counter.
        e->Licznik = k->Podsumowanie.LicznikPoczatek() + w.km * 1000;
        dodaj(s, std::move(e));
    }
}

// Three vans over three days: every card with its figures, costs on a few, the second van's
// Wednesday card started 14 km from where its Tuesday card ended.
void wypelnij(KD::TListaKart &l)
{
    KD::TStan &s = l.Stan;
    // Starts from an empty state, so the rows and totals added below are the only ones.
    s.Wyczysc();
    int lp = 0;
    for (const Pojazd &p : kPojazdy) {
        // Carried from card to card, so each one starts at the counter where the one before ended,
        // except for the gap made below.
        std::int32_t licznik = p.licznik;
        bool pierwsza = true;
        for (int d = 0; d < 3; ++d) {
            auto k = std::make_unique<KD::TRekEkran>();
            k->Lp = ++lp;
            k->IdPojazdu = p.id;
            k->SN = p.sn;
            k->NazwaPojazdu = QString::fromUtf8(p.nazwa);
            k->Kierowcy = QString::fromUtf8(p.kierowcy);
            // The day is a single digit appended to "2026030", giving 20260302 to 20260304; this
            // pattern works only up to day 9.
            k->Etykieta = k->NazwaPojazdu + QStringLiteral("_2026030%1_01").arg(2 + d);
            k->MiejsceStart = QString::fromUtf8(p.baza);
            k->MiejsceKoniec = QString::fromUtf8(p.baza);
            // Spreads the distances without random numbers, so each run draws the same picture.
            // Card 1 gets 140 + 37 * 5 + 11 = 336 km, card 2 gets 140 + 37 * 3 + 22 = 273 km.
            const int km = 140 + 37 * ((lp * 5) % 7) + (lp % 3) * 11;
            const double od = kPoniedzialek + d + (7.2 + 0.3 * (lp % 3)) / 24;
            const double doKonca = od + (8.5 + (lp % 4) * 0.6) / 24;
            // Opens the gap before this card's starting counter is set, so the missing 14.2 km
            // belong to neither card.
            if (p.id == 18 && d == 2) {
                licznik += 14'200; // driven off the card
                k->StartZgodny = false;
            }
            // The other side of the same gap: the card of the day before is marked at its end.
            if (p.id == 18 && d == 1)
                k->KoniecZgodny = false;
            TRekEV_PodsumowanieOgolne &sum = k->Podsumowanie;
            sum.UstawPoczatek(od);
            sum.UstawKoniec(doKonca);
            sum.UstawLicznikPoczatek(licznik);
            sum.UstawLicznikKoniec(licznik + km * 1000 + 350);
            sum.UstawDystans(km * 1000 + 350);
            // One card has part of its route abroad: 347 km give 208 200 of its 347 350 metres
            // within the country.
            sum.UstawDystansWKraju(p.id == 21 && d == 1 ? km * 600 : km * 1000 + 350);
            // 0.108 per kilometre equals 10.8 per 100 km, so 336 km give 36.288.
            sum.UstawZuzycieLicznik(km * 0.108);
            sum.UstawSrednieZuzycieLicznik(10.8 + 0.3 * (lp % 4));
            sum.UstawTankowania(d == 1 ? 62.4 : 0);
            sum.UstawSerwer96(d == 1 ? 61.9 : 0);
            // 28 percent of the whole kilometres, in metres: 336 km give 94 080.
            k->Pustobiegi = km * 280;
            if (d == 1)
                KD::DodajKoszt(k->InneKoszty, 4500 + 1000 * (lp % 3), QStringLiteral("PLN"));
            // This card already has an amount in PLN, so it shows two currencies side by side.
            if (p.id == 21 && d == 1)
                KD::DodajKoszt(k->InneKoszty, 3550, QStringLiteral("EUR"));
            // Needs the counter from before the trip, so it has to run before the distance is
            // added to it.
            zdarzenia(*k, od, doKonca, licznik, km * 1000 + 350);
            licznik += km * 1000 + 350;
            // The row has been moved into the state, so from here on only the returned pointer may
            // be used.
            KD::TRekEkran *karta = dodaj(s, std::move(k));
            s.KartyLista.push_back(karta);
            if (pierwsza && p.id == 17)
                wpisy(s, karta);
            // The first card of each van gets a sign: '-' for the one unfolded with its rows, '+'
            // for those left folded. The later cards keep the default.
            if (pierwsza)
                karta->Zwiniecie = p.id == 17 ? '-' : '+';
            pierwsza = false;
            // The totals are added up from the card's own figures, so the summary agrees with the
            // rows in the list.
            s.Sumy.Karty++;
            s.Sumy.Dystans += karta->Podsumowanie.Dystans();
            s.Sumy.DystansWKraju += karta->Podsumowanie.DystansWKraju();
            s.Sumy.Pustobiegi += karta->Pustobiegi;
            s.Sumy.Zatankowano += karta->Podsumowanie.Tankowania();
            s.Sumy.Faktury += karta->Podsumowanie.Serwer96();
            for (const KD::TKoszt &c : karta->InneKoszty)
                if (c.Kwota >= 0)
                    KD::DodajKoszt(s.Sumy.InneKoszty, c.Kwota, c.Waluta);
        }
        s.Sumy.Pojazdy++;
    }
    // Comes last, when all cards, their rows and the totals are in the state.
    l.Przebuduj();
}

// Fixed answers that ignore the vehicle, the driver and the position asked for. Only the message
// text is really converted, from code page 1250.
KD::TZrodla zrodla()
{
    KD::TZrodla z;
    z.NazwaKierowcy = [](std::int32_t, std::int32_t) {
        return QStringLiteral("Zieliński Marek");
    };
    z.RozwinTresc = [](std::int32_t, const QByteArray &tresc) {
        return fromCp1250(tresc);
    };
    z.Adres = [](double, double) {
        return QStringLiteral("Warszawa, Grochowska 221");
    };
    return z;
}

// Builds a filled window opened on the given page. It has no parent, so it belongs to the caller.
TOEV_KartyDrogowe *okno(int strona)
{
    if (!OCacheDanychB)
        new TOCacheDanychB(QCoreApplication::instance());
    auto zrodlo = std::make_shared<ListaPojazdowZrodlo>();
    zrodlo->m_definicje = {{kStanKarty, QStringLiteral("Stan karty")},
                           {kStatusPojazdu, QStringLiteral("Status pojazdu")},
                           {kTankowanie, QStringLiteral("Tankowanie")}};
    // Installed before the window is created, so its definitions are already there when the window
    // is built.
    ustawZrodloPojazdow(zrodlo);
    auto *w = new TOEV_KartyDrogowe();
    w->Zrodla = &zrodla;
    w->ePojazd()->setText(QStringLiteral("Wybrano:3"));
    w->UstawOkres(kPoniedzialek, kPoniedzialek + 2);
    // every definition of "Wyróżniane dane RQ" checked
    velmo::RoadCardOptions &o = w->OpcjeKart();
    // Sized from the list of names, so each one has its own flag, and passed to the list before
    // the cards are filled in.
    o.ZaznaczoneRQ.assign(std::size_t(o.WpisyRQ.size()), true);
    w->Lista().UstawWyroznione(o);
    wypelnij(w->Lista());
    w->Odswiez();
    w->show();
    w->UstawBiezacyWiersz(strona == TOEV_KartyDrogowe::StronaSzczegoly ? 1 : 10);
    // The details are built from the current row, so the row is chosen first and the page is
    // switched to last.
    if (strona == TOEV_KartyDrogowe::StronaSzczegoly)
        w->PokazSzczegoly();
    w->PageControl1()->setCurrentIndex(strona);
    return w;
}

// The list's PDF written and its first page of rows drawn on a grey desk.
QWidget *stronaPdf()
{
    std::unique_ptr<Toglowny> stan;
    // A temporary settings object is made only when none exists. The code below uses `oglowny`
    // without another check and so relies on that constructor having set it.
    if (!oglowny) {
        stan = std::make_unique<Toglowny>();
        stan->UstawOpcjeZaawDomyslne();
    }
    TOEV_KartyDrogowe *w = okno(TOEV_KartyDrogowe::StronaLista);
    const QString plik = QDir::temp().filePath(QStringLiteral("velmo_karty_drogowe_shot.pdf"));
    // The preset path applies to this one export and is cleared right after it, so later exports
    // do not pick it up.
    oglowny->PlikEksportuAuto = plik;
    w->BitBtn3Click();
    oglowny->PlikEksportuAuto.clear();
    // The window goes before the temporary settings, so it never outlives the object it may still
    // use.
    delete w;
    stan.reset();
    auto *l = new QLabel();
    l->setWindowTitle(QStringLiteral("Karty drogowe – PDF listy"));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: #6d737b; padding: 14px;"));
    QPdfDocument doc;
    // An unreadable or empty document gives a label with a message instead of a picture, so the
    // caller gets a widget either way.
    if (doc.load(plik) != QPdfDocument::Error::None || doc.pageCount() < 1) {
        l->setText(QStringLiteral("Brak strony w %1").arg(plik));
        return l;
    }
    // the first page that holds table rows (the writer may leave the heading's page alone)
    int strona = 0;
    // A bracket in the page text marks a page with rows. If no page has one, the loop stops on the
    // last page.
    while (strona + 1 < doc.pageCount() && !doc.getAllText(strona).text().contains(u'['))
        ++strona;
    const QSizeF pt = doc.pagePointSize(strona);
    // Scales the longer side to 1300 pixels: a page of 595 by 842 points becomes 919 by 1300.
    const double skala = 1300.0 / std::max(pt.width(), pt.height());
    const QSize rozmiar = (pt * skala).toSize();
    QImage obraz(rozmiar, QImage::Format_ARGB32_Premultiplied);
    // The rendered page can have a transparent background, so white is laid underneath first.
    obraz.fill(Qt::white);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter p(&obraz);
        p.drawImage(0, 0, doc.render(strona, rozmiar));
    }
    l->setPixmap(QPixmap::fromImage(obraz));
    // The 28 pixels are the style sheet's padding of 14 on both sides.
    l->resize(rozmiar + QSize(28, 28));
    return l;
}

} // namespace karty_drogowe_shots

// Registers builders only: a window is created when its shot is requested, and each request makes
// a new one.
void registerRoadCardsShots()
{
    using namespace karty_drogowe_shots;
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Lista"),
                 [] { return okno(TOEV_KartyDrogowe::StronaLista); });
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Podsumowanie"),
                 [] { return okno(TOEV_KartyDrogowe::StronaPodsumowanie); });
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Szczegoly"),
                 [] { return okno(TOEV_KartyDrogowe::StronaSzczegoly); });
    registerShot(QStringLiteral("TOEV_KartyDrogowe_Pdf"), [] { return stronaPdf(); });
}

} // namespace velmo
