/*
 * Fills the fleet table window with six made-up vehicles and registers one shot for either tab.
 * tabela() builds a row source whose services are answered by lambdas, feeds five vehicle states
 * into it, hands it over to the window and returns the window shown and sized. The states sit in a
 * static vector, because the lambda that looks them up can still be called after the function has
 * returned. The rows are created before the states and locations are put into them.
 */
#include "tracking/ui/SledzenieTabelaShots.h"

#include "core/DateTime.h"
#include "platform/ui/Shots.h"
#include "tracking/ui/SledzenieTabela.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <algorithm>

namespace velmo {

namespace {

using namespace velmo::sledzenie;

// Six vehicles in two categories, one of them never reported.
QWidget *tabela(int strona)
{
    static std::vector<std::unique_ptr<TStanPojazdu>> stany;
    // A second call, for the other tab, would otherwise append a second set with the same ids, and
    // the lookup below would keep finding the old one.
    stany.clear();
    const TDateTime teraz = velmo::now();
    TWierszePojazdowStanu::TUslugi w;
    w.nazwaKategorii = [](std::int32_t id) {
        static const char *const k[] = {"Ciężarowe", "Dostawcze"};
        return QString::fromUtf8(k[std::clamp(id, 0, 1)]);
    };
    w.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t k) {
        static const char *const n[] = {"", "Kowalski Jan", "Nowak Piotr", "Wiśniewska Anna"};
        return QString::fromUtf8(n[std::clamp(k, 0, 3)]);
    };
    w.wlaczOdpytywanie = [] {};
    w.stanPojazdu = [](std::int32_t id) -> const TStanPojazdu * {
        for (const auto &s : stany)
            if (s->IdPojazdu == id)
                return s.get();
        // Vehicle 6 ends here, as the state loop stops at id 5.
        return nullptr;
    };
    w.nazwyObszarow = [](double, double) { return QString(); };
    w.adres = [](double, double) { return QString(); };
    w.stanPaliwa = [](std::int32_t, double, TDateTime) { return -1.0; };
    w.alarmyWejscWirtualnych = [](std::int32_t, std::uint32_t,
                                  std::vector<TRekKomunikatDoWyswietlenia> &) {};
    w.baza = [] { return nullptr; };
    w.ogonyWczytane = [] { return true; };
    w.dlugoscOgona = [] { return 24; };
    w.teraz = [teraz] { return teraz; };
    auto wiersze = std::make_unique<TWierszePojazdowStanu>(TWierszePojazdowStanu::Okno::Tabela, w);
    static const char *const nazwy[] = {"WZ 4711A", "PO 2210K", "DW 8831C", "KR 1205P",
                                        "GD 7702M", "LU 3390B"};
    static const char *const miejsca[] = {"Baza Poznań; Parking", "Warszawa, Aleje Jerozolimskie 12",
                                          "Wrocław, Legnicka 40", "Kraków, Wielicka 7",
                                          "Gdańsk, Port", ""};
    std::vector<TDanePojazdu> pojazdy;
    for (int i = 0; i < 6; ++i) {
        TDanePojazdu p;
        p.Id = i + 1;
        p.SN = 1000 + i;
        p.Nazwa = QString::fromLatin1(nazwy[i]);
        // The first two slots alternate, so vehicles 1, 3 and 5 have category 0 and the other
        // three category 1.
        p.Kategorie = {i % 2, i % 2, 0, 0};
        p.KSY27 = 1500;
        pojazdy.push_back(p);
    }
    wiersze->UtworzWiersze(pojazdy);
    for (int i = 0; i < 5; ++i) {
        auto e = std::make_unique<TStanPojazdu>();
        e->IdPojazdu = i + 1;
        e->SN = 1000 + i;
        TRekZdarzenieStare &s = e->Stan;
        s.UstawIdZdarzenia(i + 1);
        // A TDateTime counts days, so 1 / 1440 is a minute: vehicle 1 reported a minute ago,
        // vehicle 5 five minutes ago.
        s.UstawCzasOdbioru(teraz - (i + 1) / 1440.0);
        s.UstawStan2(std::uint8_t(i == 3 ? 2 : 1));
        s.UstawPredkosc(std::uint8_t(i == 1 ? 0 : 40 + 9 * i));
        s.UstawOBR(i == 1 ? 0 : 1400 + 50 * i);
        s.UstawLL(120000 + 3571 * i);
        s.zapisz<std::int32_t>(148, 255);
        s.zapisz<std::int32_t>(172, 255);
        s.zapisz<std::int16_t>(144, std::int16_t(i < 3 ? i + 1 : 0));
        s.UstawIDD(i < 3 ? i + 1 : 0);
        s.UstawWejscia(1);
        wiersze->NowyStanPojazdu(i + 1, *e);
        wiersze->Wiersz(i).Lokalizacja = QString::fromUtf8(miejsca[i]);
        wiersze->Wiersz(i).LokalizacjaUstalona = true;
        // Moves the pointer, not the object, so the state keeps the address it had when it was
        // handed to the rows.
        stany.push_back(std::move(e));
    }
    auto *okno = new TOSledzenieTabela(nullptr, std::move(wiersze));
    okno->Logika().Siatka.PrzebudujWiersze();
    okno->Strony()->setCurrentIndex(strona);
    okno->resize(1280, 360);
    // as ten seconds after showing: the columns fitted to their contents
    okno->show();
    // Delivers the pending show and layout events, so that the columns are fitted in a window
    // already laid out.
    QCoreApplication::processEvents();
    okno->DopasujKolumny();
    return okno;
}

} // namespace

void registerFleetTableShots()
{
    registerShot(QStringLiteral("TOSledzenieTabela_Pojazdy"), [] { return tabela(0); });
    registerShot(QStringLiteral("TOSledzenieTabela_Kierowcy"), [] { return tabela(1); });
}

} // namespace velmo
