// The trips report window offscreen: the three checks of the callback with their texts, the
// exclusive recompute boxes, a second "Wyznacz" held until the callback, a computed run over a
// day cache (rows in the grid, a heading per vehicle in the multi-vehicle mode), the vehicle list
// from the picker, the cells with colours of their own and the note commands.
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "events/EV_Odczyt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QFile>
#include <QCoreApplication>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace {

using velmo::test::TempProgramFolder;
using R = TRekZdarzenie;
namespace W = EV_PrzejazdyWiersze;
constexpr double kMin = 1.0 / 1440;

// Builds a measurement at one fixed position. granica marks a change of state and jazda says
// whether the vehicle drives from there on, so a drive is an event with (true, true) followed by
// one with (true, false).
R ev(std::int32_t sn, double t, bool granica, bool jazda)
{
    R r;
    r.UstawSN(sn);
    r.UstawCzas(t);
    r.UstawSzerokosc(52.0);
    r.UstawDlugosc(16.0);
    r.UstawFlage1(R::F1_Pomiar, true);
    r.UstawFlage1(R::F1_StanJazdy, granica);
    r.UstawFlage1(R::F1_Jazda, jazda);
    return r;
}

// Installs three vehicles for the life of the object: ids 1 to 3, serial numbers 7001 to 7003,
// names "WX 1" to "WX 3". Declare it before the window, so that the window is destroyed while the
// source is still in place.
struct Flota
{
    Flota()
    {
        std::vector<velmo::TDanePojazdu> v(3);
        for (int i = 0; i < 3; ++i) {
            v[std::size_t(i)].Id = i + 1;
            v[std::size_t(i)].SN = 7001 + i;
            v[std::size_t(i)].Nazwa = QStringLiteral("WX %1").arg(i + 1);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(v));
    }
    // Sets the source to null and does not bring back an earlier one, so two of these must not
    // overlap in one test.
    ~Flota() { velmo::ustawZrodloPojazdow(nullptr); }
};

TEST(TripsReportWindow, TheChecksOfTheCallbackShowTheirTexts)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    TOEV_Przejazdy w;
    // Each of the three calls is set up to fail a different check: no vehicle in the single mode,
    // an empty list in the multi-vehicle mode, then a chosen vehicle with the period's end a day
    // before its start.
    w.PoPobraniu();
    w.UstawWielePojazdow(true);
    w.PoPobraniu();
    w.UstawWielePojazdow(false);
    w.UstawPojazd(1);
    w.UstawOkres(46092.5, 46091.5);
    w.PoPobraniu();
    EXPECT_EQ(ui->messages(),
              (QStringList{QStringLiteral("Proszę wybrać pojazd"),
                           QStringLiteral("Proszę wybrać pojazdy"),
                           QStringLiteral("Niepoprawny zakres dat")}));
    EXPECT_TRUE(w.Raport().Wiersze.empty());
}

TEST(TripsReportWindow, TheRecomputeBoxesExcludeOneAnother)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOEV_Przejazdy w;
    // setChecked emits toggled but not clicked, so the boxes have to exclude one another on a
    // change of state, whatever caused it. The steps below go through all three pairs.
    w.cbPrzelicz()->setChecked(true);
    w.cbAutoPrzelicz()->setChecked(true);
    EXPECT_FALSE(w.cbPrzelicz()->isChecked());
    w.cbPominCache()->setChecked(true);
    EXPECT_FALSE(w.cbAutoPrzelicz()->isChecked());
    EXPECT_TRUE(w.cbPominCache()->isChecked());
    w.cbPrzelicz()->setChecked(true);
    EXPECT_FALSE(w.cbPominCache()->isChecked());
}

TEST(TripsReportWindow, ComputesOneVehicleAndSeveralUnderTheirHeadings)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    // Counted from today, so that both cached days are wholly in the past whenever the test runs.
    const double dzien = std::floor(velmo::today()) - 5;
    for (int id = 1; id <= 3; ++id) {
        TOEV_Odczyt r;
        const std::int32_t sn = 7000 + id;
        // A stop from 06:00, a drive from 12:00 and a stop again after 10 * id minutes. The drives
        // last 10, 20 and 30 minutes, so a duration tells which vehicle a row came from.
        const std::vector<R> l = {ev(sn, dzien + 0.25, true, false),
                                  ev(sn, dzien + 0.5, true, true),
                                  ev(sn, dzien + 0.5 + 10 * id * kMin, true, false),
                                  ev(sn, dzien + 0.9, false, false)};
        // The cache is written by whole day numbers, first and last; here both are the same day.
        ASSERT_TRUE(r.ZapiszDoCache(sn, l, std::int64_t(dzien), std::int64_t(dzien)));
        // the day before ends in a stop, which the period's start cuts
        const std::vector<R> przed = {ev(sn, dzien - 1 + 0.8, true, false)};
        ASSERT_TRUE(r.ZapiszDoCache(sn, przed, std::int64_t(dzien) - 1, std::int64_t(dzien) - 1));
    }
    TOEV_Przejazdy w;
    w.Raport().WejsciaWirtualne = false;
    w.UstawPojazd(2);
    // The period ends at 23:59 of the same day, so the next day is not touched.
    w.UstawOkres(dzien, dzien + 1 - kMin);
    // without the download queue the callback comes at once, through the event loop: until then
    // a second press does nothing
    w.bWyznaczClick();
    EXPECT_FALSE(w.bWyznacz()->isEnabled());
    w.bWyznaczClick();
    // Runs the event loop until the callback enables the button again, for 5 seconds at most. The
    // model is not filled before that, hence ASSERT.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.bWyznacz()->isEnabled(); }, 5000));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    ASSERT_GE(w.Model()->rowCount(), 2);
    int jazdy = 0;
    for (int r = 0; r < w.Model()->rowCount(); ++r)
        if (w.Model()->displayText(r, 0) == QStringLiteral("Jazda")) {
            ++jazdy;
            // Logical column 3 is the duration. Vehicle 2 drives for 10 * 2 = 20 minutes; 10 or 30
            // would mean another vehicle's data.
            EXPECT_EQ(w.Model()->displayText(r, 3),
                      QString::fromLatin1(Robocze::CzasTrwaniaTekst(20 * kMin)));
        }
    EXPECT_EQ(jazdy, 1);

    w.UstawWielePojazdow(true);
    // Deliberately not in ascending order: the headings must follow the chosen list, 3 before 1,
    // and vehicle 2 from the first run must be gone.
    w.UstawPojazdy({3, 1});
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("Ilość wybranych: 2"));
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.bWyznacz()->isEnabled(); }, 5000));
    QStringList naglowki;
    for (const auto &r : w.Raport().Wiersze)
        if (r->Rodzaj == W::NaglowekPojazdu)
            naglowki << r->Uwaga;
    EXPECT_EQ(naglowki, (QStringList{QStringLiteral("WX 3"), QStringLiteral("WX 1")}));
    EXPECT_EQ(w.Model()->displayText(0, 0), QStringLiteral("Pojazd: WX 3"));
}

} // namespace

namespace {

// A file that cannot be opened gives an empty array, so a missing file shows up as a failed
// comparison in the caller. The name is joined to the path without a separator.
QByteArray plik(const TempProgramFolder &dir, const char *nazwa)
{
    QFile f(dir.path() + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TripsReportWindow, ColumnOrderAndWidthFiles)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    {
        // The inner block matters: leaving it closes the file and flushes its text to disk before
        // the window below reads it.
        QFile f(dir.path() + QStringLiteral("evrprzejkolejkol.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Traced: 13 and 0 are taken, "xx" is no number, 99 is out of range, the second 13 is a
        // repeat and 1 is taken. That gives 13, 0, 1, and the unused ids follow from 2 on.
        f.write("13\r\n0\r\nxx\r\n99\r\n13\r\n1\r\n");
    }
    {
        QFile f(dir.path() + QStringLiteral("evprzej_szerkol.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The line number is the column id: 250 is for id 0, and -4 for id 1 is refused. The ids
        // from 2 on have no line.
        f.write("250\r\n-4\r\n");
    }
    TOEV_Przejazdy w;
    // the file's ids in their order, repeats and ids out of range skipped, the rest appended
    const std::vector<int> &l = w.Kolejnosc()->Lista();
    // Must be an ASSERT, since the next check copies the first five elements.
    ASSERT_GE(l.size(), 22u);
    EXPECT_EQ((std::vector<int>(l.begin(), l.begin() + 5)), (std::vector<int>{13, 0, 1, 2, 3}));
    EXPECT_EQ(w.Kolejnosc()->LiczbaKolumn(), 22);
    // widths by id: a good line taken, a bad or missing one the default
    EXPECT_EQ(w.Kolejnosc()->Szerokosc(0), 250);
    EXPECT_EQ(w.Kolejnosc()->Szerokosc(1), 120);
    // Id 12 has no line in the file, so this is its default, as 120 is for id 1 after the refused
    // -4.
    EXPECT_EQ(w.Kolejnosc()->Szerokosc(12), 350);

    // the watch writes a changed width, all 22 lines by id
    w.Kolejnosc()->UstawSzerokosc(5, 97);
    w.PilnujSzerokosci();
    // Splitting at the line feed leaves the carriage return on each piece, which is why the checks
    // trim. A line feed after the last line adds one empty piece, so the count is tested as at
    // least 22.
    const QList<QByteArray> linie = plik(dir, "evprzej_szerkol.cfg").split('\n');
    ASSERT_GE(linie.size(), 22);
    EXPECT_EQ(linie[0].trimmed(), QByteArray("250"));
    EXPECT_EQ(linie[5].trimmed(), QByteArray("97"));
    EXPECT_EQ(linie[21].trimmed(), QByteArray("60"));
    // the order file keeps 22 lines
    ASSERT_TRUE(w.Kolejnosc()->ZapiszKolejnosc());
    // The file started with six lines, some of them unusable; saving replaces them with one ended
    // line per column.
    EXPECT_EQ(plik(dir, "evrprzejkolejkol.cfg").count('\n'), 22);
}

} // namespace

namespace {

TEST(TripsReportWindow, TheChooserFileDecidesTheShownColumns)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    {
        QFile f(dir.path() + QStringLiteral("WyswKolEVPrzej.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These are positions in the chooser, not column ids: the three of them come out below as
        // the ids 17, 1 and 12.
        f.write("0\r\n1\r\n13\r\n"); // "Lp", "Początek", "Pozycja"
    }
    TOEV_Przejazdy w;
    // One item fewer than the 22 columns, because "Opis" cannot be chosen.
    ASSERT_EQ(w.WyborKolumn().Liczba(), 21);
    EXPECT_EQ(w.WyborKolumn().Pozycja(7).name, QStringLiteral("Paliwo (can)"));
    // "Opis" has no item and is always shown
    EXPECT_EQ(w.Ekran()->visibleColumnIds(), (std::vector<int>{0, 17, 1, 12}));
}

} // namespace

namespace {

// The row colours differ from every note and warning colour used below, so a cell that falls back
// to its row can be recognised. The serial number is the one the note lookups use.
std::unique_ptr<TRekEkran> wiersz(std::int32_t rodzaj, double start, double koniec)
{
    auto w = std::make_unique<TRekEkran>();
    w->Rodzaj = rodzaj;
    w->Tlo = 0x102030;
    w->KolorTekstu = 0x405060;
    w->Start.UstawCzas(start);
    w->Koniec.UstawCzas(koniec);
    w->SNPojazdu = 7002;
    return w;
}

// Takes a logical column id and turns it into the model's position with columnOf. A role without a
// value gives an invalid QColor, which equals none of the expected colours.
QColor kolor(const velmo::grid::ReportTableModel &m, int row, int id, int role)
{
    return m.data(m.index(row, m.columnOf(id)), role).value<QColor>();
}

} // namespace

// The vehicle list of the multi-vehicle mode comes from the picker, preset with the list; a
// cancelled choice keeps it.
TEST(TripsReportWindow, MultiVehicleChoiceThroughThePicker)
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Flota flota;
    TOEV_Przejazdy w;
    w.UstawWielePojazdow(true);
    std::vector<std::vector<std::int32_t>> presets;
    std::vector<std::int32_t> answer = {2, 3};
    // Stands in for the picker dialog and records the list it is opened with. answer is captured
    // by reference, so assigning to it changes what the next click returns.
    w.WybierzPojazdy = [&](const std::vector<std::int32_t> &lista) {
        presets.push_back(lista);
        return answer;
    };
    w.ePojazdClick();
    EXPECT_EQ(w.Pojazdy(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("Ilość wybranych: 2"));
    answer = {3};
    w.ePojazdClick();
    // With a single vehicle the field shows its name instead of the count.
    EXPECT_EQ(w.ePojazd()->text(), QStringLiteral("WX 3"));
    // An empty answer is the cancelled choice: the list stays {3}.
    answer = {};
    w.ePojazdClick();
    EXPECT_EQ(w.Pojazdy(), (std::vector<std::int32_t>{3}));
    // Each opening gets the result of the one before it: nothing at first, then {2, 3}, then {3}.
    EXPECT_EQ(presets, (std::vector<std::vector<std::int32_t>>{{}, {2, 3}, {3}}));
}

// Cells with colours of their own ("Czas" of a stay outside its limits, "Uwagi" of a coloured
// note), and the note commands on the selected rows.
TEST(TripsReportWindow, CellColoursAndNoteCommands)
{
    namespace K = EV_PrzejazdyKomorki;
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOCacheUwag *const poprzednie = OCacheUwag;
    TOCacheUwag notatki;
    // The note commands work through this global pointer. It points to a local object from here
    // on, so it has to be put back before the test ends.
    OCacheUwag = &notatki;
    const double d = 46092;
    TOEV_Przejazdy w;
    auto &rows = w.Raport().Wiersze;
    rows.push_back(wiersz(W::Jazda, d + 0.3, d + 0.31));
    // A stay of 5 minutes against a minimum of 10, which turns its "Czas" cell red with yellow
    // text.
    auto obszar = wiersz(W::Obszar, d + 0.4, d + 0.4 + 5 * kMin);
    obszar->PobytPonizejMin = 10;
    rows.push_back(std::move(obszar));
    rows.push_back(wiersz(W::Postoj, d + 0.5, d + 0.6));
    w.PokazWiersze();
    const auto &m = *w.Model();
    EXPECT_EQ(kolor(m, 1, K::Czas, Qt::BackgroundRole), QColor(255, 0, 0));
    EXPECT_EQ(kolor(m, 1, K::Czas, Qt::ForegroundRole), QColor(255, 255, 0));
    // The warning colour belongs to one cell: another column of the same row, and the same column
    // of another row, keep the row's background.
    EXPECT_EQ(kolor(m, 1, K::Opis, Qt::BackgroundRole), velmo::toQColor(0x102030));
    EXPECT_EQ(kolor(m, 0, K::Czas, Qt::BackgroundRole), velmo::toQColor(0x102030));

    // one row: the dialog opens with its note; several: empty
    QStringList presets;
    QString tekst = QStringLiteral("Klient");
    velmo::TColor tlo = 0x00FFFF;
    // Takes the place of running the dialog: notes the text it opened with, fills it in and clicks
    // OK, so that the dialog's own handling of the button runs too. The captured tekst and tlo can
    // be changed between calls.
    w.PokazDialog = [&](QDialog &dialog) {
        auto &u = static_cast<TOWprowadzUwage &>(dialog);
        presets << u.Tekst();
        u.UstawTekst(tekst);
        u.KolorNapisu = 0x0000FF;
        u.KolorTla = tlo;
        u.bOK->click();
        return 1;
    };
    QTableView *t = w.Ekran()->table();
    // The view selects in proxy indexes while the test counts rows of the source model, so every
    // selection has to go through mapFromSource.
    t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(m.index(1, 0)),
                                QItemSelectionModel::ClearAndSelect);
    w.DodajUwageClick();
    EXPECT_EQ(m.displayText(1, K::Uwagi), QStringLiteral("Klient"));
    EXPECT_EQ(kolor(m, 1, K::Uwagi, Qt::BackgroundRole), velmo::toQColor(0x00FFFF));
    EXPECT_EQ(kolor(m, 1, K::Uwagi, Qt::ForegroundRole), velmo::toQColor(0x0000FF));
    EXPECT_EQ(kolor(m, 1, K::Opis, Qt::ForegroundRole), velmo::toQColor(0x405060));
    // The second call on the same row changes nothing visible; it is there to record that the
    // dialog now opens with "Klient".
    w.DodajUwageClick();
    w.ZaznaczWszystkoClick();
    EXPECT_EQ(w.WybraneWiersze(), (std::vector<int>{0, 1, 2}));
    tekst = QStringLiteral("Wszystkie");
    // White stands for no background of its own: the text of all three rows is replaced, but row 1
    // keeps the yellow it got from the first note.
    tlo = velmo::kKolorBialy;
    w.DodajUwageClick();
    EXPECT_EQ(presets, (QStringList{QString(), QStringLiteral("Klient"), QString()}));
    EXPECT_EQ(kolor(m, 1, K::Uwagi, Qt::BackgroundRole), velmo::toQColor(0x00FFFF))
            << "a white background keeps the note's own";
    // The note must have reached the cache and not just the grid. Its lookup takes the serial
    // number, the start time and the kind of the row.
    EXPECT_EQ(notatki.PobierzUwage(2, 7002, d + 0.5, W::Postoj).tekst, QStringLiteral("Wszystkie"));

    // A cell in any column is enough to choose its row. Just row 0 is selected, so the note of row
    // 2 must survive the removal.
    t->selectionModel()->select(w.Ekran()->proxy()->mapFromSource(m.index(0, 3)),
                                QItemSelectionModel::ClearAndSelect);
    w.UsunUwagiClick();
    EXPECT_TRUE(m.displayText(0, K::Uwagi).isEmpty());
    EXPECT_EQ(m.displayText(2, K::Uwagi), QStringLiteral("Wszystkie"));
    EXPECT_TRUE(notatki.PobierzUwage(2, 7002, d + 0.3, W::Jazda).tekst.isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty());
    // Must be reached before notatki is destroyed. The checks above are all EXPECT, since a
    // failing ASSERT would return from the test early and leave the global pointing to a dead
    // object.
    OCacheUwag = poprzednie;
}

// "Uwagi" takes the width the other columns leave (less the grid's margin of 20), in italics;
// the other columns keep their fitted widths and the view's own font.
TEST(TripsReportWindow, TheNotesColumnTakesTheFreeWidthInItalics)
{
    namespace K = EV_PrzejazdyKomorki;
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    const double d = 46092;
    TOEV_Przejazdy w;
    // Wide enough for the other columns to leave free space; in a narrow window there would be
    // none for "Uwagi" to take.
    w.resize(3000, 500);
    w.show();
    w.Raport().Wiersze.push_back(wiersz(W::Postoj, d + 0.5, d + 0.6));
    w.PokazWiersze();
    // Lets the pending layout and resize events run, so that the section and viewport widths read
    // below are the final ones.
    QCoreApplication::processEvents();
    const auto &m = *w.Model();
    QTableView *t = w.Ekran()->table();
    const int uwagi = m.columnOf(K::Uwagi);
    int inne = 0;
    for (int id : w.Ekran()->visibleColumnIds())
        if (id != K::Uwagi)
            inne += t->horizontalHeader()->sectionSize(m.columnOf(id));
    // The widths are summed over visible columns, as hidden ones take no space. The viewport is
    // measured, not the table, whose frame and scroll bar are not available to columns.
    EXPECT_EQ(t->horizontalHeader()->sectionSize(uwagi), t->viewport()->width() - inne - 20);
    EXPECT_TRUE(m.index(0, uwagi).data(Qt::FontRole).value<QFont>().italic());
    // No font at all is returned here, rather than an upright one, which is what lets the view use
    // its own.
    EXPECT_FALSE(m.index(0, m.columnOf(K::Opis)).data(Qt::FontRole).isValid());
}
