// The operation report window offscreen: its period controls, the detail grid's column order and
// the locations command.
#include "core/DateTime.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/EV_ROgol_Szczegoly.h"
#include "reporting/ui/EV_RaportOgolny.h"
#include "reporting/ui/ReportGridView.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <cmath>

using velmo::test::TempProgramFolder;
namespace S = EV_ROgol_Szczegoly;

namespace {

constexpr TDateTime kEndOfDay = 86399.0 / 86400.0;

TDateTime date(int y, int m, int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(y, m, d, v);
    return v;
}

std::vector<int> ids(std::initializer_list<int> first)
{
    std::vector<int> out(first);
    for (int id = 0; id < S::LiczbaKolumn; ++id)
        if (std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

} // namespace

TEST(OperationReportWindow, ThePeriodStartsOnMondayAndTheCalendarFillsAllFourControls)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    EXPECT_DOUBLE_EQ(w.Od(), std::floor(PomoceEV::PoczatekTygodnia()));
    EXPECT_EQ(velmo::dayOfWeek(w.Od()), 2) << "a Monday";
    EXPECT_NEAR(w.Do(), velmo::today() + kEndOfDay, 1e-9) << "the seconds a value brought stay";
    EXPECT_EQ(w.eOdT()->Tekst(), QStringLiteral("00:00"));
    EXPECT_EQ(w.eDoT()->Tekst(), QStringLiteral("23:59"));

    // one period: a template of the end date's calendar sets both dates and both times
    w.eDoD()->teraz = [] { return date(2025, 1, 10) + 0.5; };
    w.eDoD()->przygotujKalendarz = [](TOKalendarz &k) {
        EXPECT_TRUE(k.cbSzablonT->isVisibleTo(&k));
        k.dzis = [] { return velmo::CalendarDay{2025, 1, 10}; };
        k.show();
        k.cbSzablonT->setCurrentIndex(13); // "Zakończony miesiąc"
        Q_EMIT k.cbSzablonT->activated(13);
    };
    w.eDoD()->PokazKalendarz();
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 12, 1));
    EXPECT_NEAR(w.Do(), date(2024, 12, 31) + kEndOfDay, 1e-9);

    // a time typed by the user counts as shown; an emptied time is its day's start or end
    w.eOdT()->UstawCzasTekst(QStringLiteral("07:30"));
    w.eDoT()->UstawCzasTekst(QStringLiteral("  :  "));
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 12, 1) + 7.5 / 24);
    EXPECT_NEAR(w.Do(), date(2024, 12, 31) + kEndOfDay, 1e-9);
}

TEST(OperationReportWindow, AnEmptiedDateTakesBackItsLastDate)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    w.UstawOkres(date(2024, 5, 6) + 0.25, date(2024, 5, 8) + 0.75);
    w.eOdD()->UstawDate(-1);
    EXPECT_DOUBLE_EQ(w.Od(), date(2024, 5, 6) + 0.25) << "no period from the calendar's day zero";
    w.eOdD()->WywolajOnExit();
    EXPECT_EQ(w.eOdD()->PobierzDate(), date(2024, 5, 6));
    // a date typed in replaces it
    w.eDoD()->UstawDateTekst(QStringLiteral("24-05-09"));
    w.eDoD()->WywolajOnExit();
    w.eDoD()->UstawDate(-1);
    w.eDoD()->WywolajOnExit();
    EXPECT_EQ(w.eDoD()->PobierzDate(), date(2024, 5, 9));
}

TEST(OperationReportWindow, TheDetailGridFollowsItsOrderFileAndTheOptions)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    // a file listing some ids, with lines that are no id: those come first, the rest ascending
    ASSERT_TRUE(dir.write(QStringLiteral("evrpogolkolejkol.cfg"), "5\r\n0\r\n-1\r\nabc\r\n12\r\n99\r\n"));
    TOEV_RaportOgolny w;
    EXPECT_EQ(w.Ekran()->visibleColumnIds(), ids({5, 0, 12}));
    QHeaderView *header = w.Ekran()->table()->horizontalHeader();
    const std::pair<int, int> widths[] = {{S::Czas, 130}, {S::Zdarzenie, 250}, {S::Pozycja, 350},
                                          {S::Obszar, 210}, {S::Temp6, 60}, {S::Obroty, 70}};
    for (const auto &[id, width] : widths)
        EXPECT_EQ(header->sectionSize(id), width) << id;
    EXPECT_EQ(header->model()->headerData(S::Pozycja, Qt::Horizontal).toString(),
              QStringLiteral("Pozycja"));
    EXPECT_FALSE(w.Ekran()->table()->isSortingEnabled()) << "the details are a time line";

    // dragging "Czas" to the front writes the order, 21 lines
    header->moveSection(header->visualIndex(S::Czas), 0);
    EXPECT_EQ(w.Ekran()->visibleColumnIds(), ids({0, 5, 12}));
    const QList<QByteArray> lines = dir.read(QStringLiteral("evrpogolkolejkol.cfg")).split('\n');
    ASSERT_GE(lines.size(), 21);
    EXPECT_EQ(lines[0].trimmed(), "0");
    EXPECT_EQ(lines[1].trimmed(), "5");
    EXPECT_EQ(lines[2].trimmed(), "12");
    EXPECT_EQ(lines[3].trimmed(), "1");
    EXPECT_EQ(lines[20].trimmed(), "20");

    // a column whose option is off is not shown; the search needs the event column
    w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Jazda, false);
    w.raport().Opcje.Rekord.ustawPrzelacznik(TRekOpcjeROgol::Zdarzenie, false);
    w.UkladKolumnSzczegolow();
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::TrybJazdy));
    EXPECT_FALSE(w.Ekran()->isColumnShown(S::Zdarzenie));
    EXPECT_TRUE(w.Ekran()->isColumnShown(S::Pozycja));
    w.WypelnijListeSzukania();
    EXPECT_EQ(w.cbWysz()->count(), 0);
}

TEST(OperationReportWindow, TheLocationsCommandGivesTheRowsTheirAddresses)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_RaportOgolny w;
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<TRekWierszSzczegolow>();
        r->Rodzaj = i == 1 ? RodzajWiersza::PrzejazdUlica : RodzajWiersza::Postoj;
        r->Dlugosc = 19 + i;
        r->Szerokosc = 51;
        r->Lokalizacja = EV_ROgol_Wiersze::TekstPolozenia(r->Dlugosc, r->Szerokosc);
        w.raport().Wiersze.Wiersze.push_back(std::move(r));
    }
    TOCacheGeoThrd &resolver = *w.WatekAdresow();
    resolver.UstawTrybWTymSamymWatku(true);
    int lookups = 0;
    resolver.UstawWyszukiwanie([&](double lon, double) {
        ++lookups;
        TRekAdresPozycji a;
        a.PelnyAdres = QStringLiteral("Adres %1").arg(lon);
        return a;
    });
    EXPECT_EQ(w.Button3()->text(), QStringLiteral("Wyznacz lokalizację pozycji"));
    // nothing while "Wyznacz" is disabled (a request is on its way)
    w.BlokujPrzyciski(true);
    w.Button3()->click();
    EXPECT_EQ(lookups, 0);
    EXPECT_FALSE(w.LokalizacjeWyznaczone());
    w.BlokujPrzyciski(false);
    w.Button3()->click();
    EXPECT_EQ(lookups, 2);
    EXPECT_TRUE(w.LokalizacjeGotowe());
    EXPECT_TRUE(w.LokalizacjeWyznaczone());
    EXPECT_EQ(w.raport().Wiersze[0].Lokalizacja, QStringLiteral("Adres 19"));
    EXPECT_EQ(w.raport().Wiersze[1].Lokalizacja, EV_ROgol_Wiersze::TekstPolozenia(20, 51));
    EXPECT_EQ(w.raport().Wiersze[2].Lokalizacja, QStringLiteral("Adres 21"));
}
