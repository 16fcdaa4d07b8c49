// "Raport komunikacji" over fixed services (two vehicles' events of one day and the server's
// messages, no download queue): the checks of "Wyznacz", both tables and their filters, the detail
// columns and the expansion of summaries, sorting, moved columns kept across a restart, the sizes
// of columns and rows, the exports of the visible tab, the registry and the terminal panel's
// "Raport".
#include "messaging/ui/EV_RaportKomunikacji.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEV.h"
#include "messaging/ui/EV_RapKom_Opcje.h"
#include "messaging/ui/KomRQ2_Panel.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace RK = RaportKomunikacji;
using R = TRekZdarzenie;

namespace {

// The window chooses vehicles by Id (1 and 2), while events and messages are keyed by these serial
// numbers.
constexpr std::int32_t kSN1 = 101, kSN2 = 102;
// Equal to kSN2 by value only; this one goes into the event code field.
constexpr std::int32_t kStatusKod = 102;

TDateTime day0()
{
    // A TDateTime counts days, so the encoded date is a whole number and at() adds the time as a
    // fraction: at(9, 30) adds 34200 / 86400.
    TDateTime d = 0;
    velmo::tryEncodeDate(2026, 3, 2, d);
    return d;
}
TDateTime at(int h, int m, int s = 0)
{
    return day0() + (h * 3600 + m * 60 + s) / 86400.0;
}

// The events below fill this by position, so a new field belongs at the end with a default, or
// their values shift.
struct Ev
{
    TDateTime t;
    bool status = false;
    // Used only when status is set; event() ignores it otherwise.
    const char *text = "";
    std::int32_t km = 0; // counter 1 in whole km
    bool drive = false;
};

R event(std::int32_t sn, const Ev &e)
{
    R r;
    r.UstawSN(sn);
    r.UstawCzas(e.t);
    std::uint32_t f = 0;
    // The flag, the code and the text go together: only a record marked as coded gets the other
    // two.
    if (e.status)
        f |= 1u << R::F1_Kodowane;
    if (e.drive)
        f |= (1u << R::F1_Jazda) | (1u << R::F1_StanJazdy);
    r.UstawFlagi1(f);
    if (e.status) {
        r.UstawKodZdarzenia(kStatusKod);
        // Event texts are held in Windows-1250, while the literals here are UTF-8.
        r.UstawTekstZdarzenia(velmo::toCp1250(QString::fromUtf8(e.text)));
    }
    // The counter runs in metres, so 1125 km is stored as 1125000 and shows as "1125" in the
    // "Licznik" column.
    r.UstawLicznik1(e.km * 1000);
    // At 0.3 L a km, three units for each km make one unit a tenth of a litre.
    r.UstawLicznikPaliwa(e.km * 3); // 0.3 L a km
    r.UstawDlugosc(17.0);
    r.UstawSzerokosc(52.0);
    return r;
}

struct Msg
{
    std::int32_t sn;
    TDateTime cz;
    // In this data 0 goes with a message to the vehicle, 7 and 8 with messages from it.
    std::int32_t id;
    // A message to the vehicle reads "topic#operator|body"; one from it has no operator part, as
    // in "Pytanie|Gdzie rozładunek?".
    QString tr;
};

// Lays the messages out as the server's answer, one RQK block each. The text goes in Windows-1250
// and without escaping, so test messages should keep clear of "<" and "&".
QByteArray answer(const std::vector<Msg> &msgs)
{
    QByteArray a;
    for (const Msg &m : msgs) {
        a += "<RQK>\r\n\t<SN>" + QByteArray::number(m.sn) + "</SN>\r\n";
        a += "\t<CZ>" + Robocze::DataCzasTekstXML(m.cz) + "</CZ>\r\n";
        a += "\t<ID>" + QByteArray::number(m.id) + "</ID>\r\n";
        a += "\t<TR>" + velmo::toCp1250(m.tr) + "</TR>\r\n</RQK>\r\n";
    }
    return a;
}

// The window is made only at the first okno() call, so a test can still change files, events or
// messages before it. The services read events and msgs at the time of the call, so a change
// between two runs is seen by the second.
class RapKomOkno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<velmo::TDanePojazdu> vehicles;
        for (auto [id, sn, name] :
             {std::tuple{1, kSN1, "WZ 4521K Scania"}, std::tuple{2, kSN2, "PO 7734C Volvo"}}) {
            velmo::TDanePojazdu d;
            d.Id = id;
            d.SN = sn;
            d.Nazwa = QString::fromUtf8(name);
            vehicles.push_back(d);
        }
        // This source is shared by the whole program, which is why TearDown takes it away again.
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        // the first truck's day: loading, a drive of 125 km, unloading, a break, the end
        events[kSN1] = {
                event(kSN1, {at(8, 0), true, "Załadunek", 1000}),
                event(kSN1, {at(8, 40), false, "", 1000, true}),
                event(kSN1, {at(9, 30), false, "", 1060, true}),
                event(kSN1, {at(10, 0), false, "", 1125}),
                event(kSN1, {at(10, 5), true, "Rozładunek", 1125}),
                event(kSN1, {at(10, 50), false, "", 1125}),
                event(kSN1, {at(11, 0), true, "Przerwa", 1125}),
                event(kSN1, {at(11, 25), false, "", 1125}),
                event(kSN1, {at(11, 30), true, "Koniec pracy", 1125}),
                event(kSN1, {at(12, 0), false, "", 1125}),
        };
        // The second truck has only two statuses, and its drive from 500 to 800 km also falls
        // under "Załadunek".
        events[kSN2] = {
                event(kSN2, {at(8, 10), true, "Załadunek", 500}),
                event(kSN2, {at(9, 0), false, "", 500, true}),
                event(kSN2, {at(14, 0), false, "", 800}),
                event(kSN2, {at(15, 0), true, "Koniec pracy", 800}),
                event(kSN2, {at(15, 30), false, "", 800}),
        };
        msgs = {
                {kSN1, at(9, 0), 0, QStringLiteral("Zlecenie#Jan|Jedź do Poznania")},
                // the driver's own report of the unloading: the status row stands for it
                {kSN1, at(10, 5), 7, QStringLiteral("Status|Rozładunek")},
                {kSN2, at(12, 0), 8, QStringLiteral("Pytanie|Gdzie rozładunek?")},
        };
    }
    void TearDown() override
    {
        // The window goes first, while the vehicle source is still set.
        w.reset();
        velmo::ustawZrodloPojazdow(nullptr);
    }

    TRaportKomunikacji::TUslugi uslugi()
    {
        TRaportKomunikacji::TUslugi u;
        // The period asked for is ignored: the same messages come back for each request.
        u.odbierz = [this](TDateTime, TDateTime, QByteArray &text) {
            text = answer(msgs);
            return 200;
        };
        u.nazwaZdarzenia = [](std::int32_t) {
            return QStringLiteral("Status kierowcy");
        };
        u.adres = [](double, double) {
            return QStringLiteral("Polska, Poznań, Główna");
        };
        u.zdarzenia = [this](std::int32_t sn, std::int64_t, std::int64_t, std::vector<R> &list) {
            // For a serial number without events the map's operator[] adds an empty list, so a run
            // after events.clear() still works and finds nothing.
            list = events[sn];
        };
        return u;
    }
    TOEV_RaportKomunikacji &okno()
    {
        if (!w) {
            w = std::make_unique<TOEV_RaportKomunikacji>(nullptr, uslugi());
            // Stands in for showing a dialog: the test's odpowiedz works the dialog's controls and
            // returns its result. With none set, 0 equals QDialog::Rejected, as if the user had
            // cancelled.
            w->PokazDialog = [this](QDialog &d) {
                return odpowiedz ? odpowiedz(d) : 0;
            };
        }
        return *w;
    }
    // "Wyznacz" for both vehicles over the whole day, waited for
    void wyznacz()
    {
        okno().UstawPojazdy({1, 2});
        okno().UstawOkres(day0(), day0() + TPolaOkresu::kKoniecDnia);
        // The finished mark is cleared before the click, otherwise the wait below could be
        // satisfied by an earlier run.
        okno().KasujZakonczono();
        okno().bWyznaczClick();
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(velmo::test::waitPumping([&] { return okno().ZakonczonoObliczenia(); }, 5000));
    }
    // the column of a grid by its heading, -1 when not shown
    static int kolumna(const RK::TSiatka &s, const char *naglowek)
    {
        // The result is a position among the columns shown now. Look it up again after columns are
        // hidden, shown or moved.
        return int(s.Naglowki.indexOf(QString::fromUtf8(naglowek)));
    }
    static QStringList kolumnaTekstow(const RK::TSiatka &s, const char *naglowek)
    {
        QStringList out;
        // The heading must be shown, as -1 is not caught here and would index outside the row.
        const int k = kolumna(s, naglowek);
        // LiczbaDanych is the bound because it is 0 for an empty table, although the grid still
        // shows one blank row.
        for (int i = 0; i < s.LiczbaDanych; ++i)
            out << s.Wiersze[std::size_t(i)][k];
        return out;
    }
    int wierszNaglowka(const char *tekst)
    {
        // Compares the first column, so it finds a heading only while "Status" stands at the
        // front.
        const RK::TSiatka &s = okno().SiatkaStanow();
        for (int i = 0; i < s.LiczbaDanych; ++i)
            if (s.Rodzaje[std::size_t(i)] == RK::TSiatka::Naglowek
                && s.Wiersze[std::size_t(i)][0] == QString::fromUtf8(tekst))
                return i;
        return -1;
    }
    int liczbaRodzaju(int rodzaj)
    {
        const RK::TSiatka &s = okno().SiatkaStanow();
        // Counts only the data rows, leaving out whatever follows LiczbaDanych.
        return int(std::count(s.Rodzaje.begin(), s.Rodzaje.begin() + s.LiczbaDanych, rodzaj));
    }

    // Declared first, so the temporary program folder exists before the other members are built
    // and goes after them.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    std::map<std::int32_t, std::vector<R>> events;
    std::vector<Msg> msgs;
    // Stays in force until it is replaced, so a lambda that captures a local by reference must not
    // be used once that local is gone.
    std::function<int(QDialog &)> odpowiedz;
    std::unique_ptr<TOEV_RaportKomunikacji> w;
};

} // namespace

TEST_F(RapKomOkno, CreatedWithItsDefaultsAndRegisteredOnce)
{
    TOEV_RaportKomunikacji &o = okno();
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Raport komunikacji"));
    EXPECT_EQ(o.ePojazd->text(), QStringLiteral("Wybierz pojazd"));
    // The default period starts on this week's Monday at midnight. Times are compared in whole
    // seconds, because fractions of a day are not exact in floating point.
    const TDateTime poniedzialek = std::floor(PomoceEV::PoczatekTygodnia());
    EXPECT_EQ(std::llround(o.Od() * 86400), std::llround(poniedzialek * 86400));
    // One second before tomorrow's midnight, which is today at 23:59:59.
    EXPECT_EQ(std::llround(o.Do() * 86400), std::llround((velmo::today() + 1) * 86400) - 1);
    EXPECT_EQ(o.PageControl1->tabText(0), QStringLiteral("Wiadomości"));
    EXPECT_EQ(o.PageControl1->tabText(1), QStringLiteral("Stany"));
    // no data: the header and one empty row
    EXPECT_EQ(o.SiatkaWiadomosci().Naglowki.size(), 8);
    EXPECT_EQ(o.MsgGrid->model()->rowCount(), 1);
    EXPECT_EQ(o.SiatkaWiadomosci().LiczbaDanych, 0);
    EXPECT_EQ(o.StateGrid->model()->rowCount(), 1);
    // the chooser holds the 20 status headings after "Status", all checked without a file
    ASSERT_EQ(o.WyborKolumn().Liczba(), 20);
    EXPECT_EQ(o.WyborKolumn().Pozycja(0).name, QStringLiteral("Liczba"));
    EXPECT_EQ(o.WyborKolumn().Pozycja(19).name, QStringLiteral("l. zanik. zasil"));
    // The 20 columns of the chooser and "Status", which the chooser does not offer.
    EXPECT_EQ(o.SiatkaStanow().Naglowki.size(), 21);
    // showing applies the "Szczegóły" rule: the four detail columns go while it is unchecked
    o.show();
    EXPECT_EQ(o.SiatkaStanow().Naglowki.size(), 17);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Początek"), -1);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Lokalizacja"), -1);
    o.hide();

    velmo::registerCommunicationReportWindow();
    // The second request must return the window the first one made and not build another.
    QWidget *a = velmo::createCommandWindow(QStringLiteral("TOEV_RaportKomunikacji"), nullptr);
    QWidget *b = velmo::createCommandWindow(QStringLiteral("TOEV_RaportKomunikacji"), nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, OEV_RaportKomunikacji);
    delete a;
    // Deleting the window also clears the global pointer, so nothing is left pointing at a
    // destroyed window.
    EXPECT_EQ(OEV_RaportKomunikacji, nullptr);
}

TEST_F(RapKomOkno, WyznaczRefusesBadInputAndCutsTomorrowToToday)
{
    struct Case
    {
        const char *name;
        std::vector<std::int32_t> pojazdy;
        int odDni, doDni;    // days from today
        const char *message; // nullptr: the run goes
    };
    // Half a day is added to each end date. "tomorrow" thus ends at noon tomorrow and is cut to
    // noon today, while the second case ends two days ago, before its start yesterday.
    const Case cases[] = {
            {"tomorrow", {1}, -1, 1, nullptr},
            {"end before start", {1}, -1, -2, "Niepoprawny zakres dat"},
            {"no vehicle", {}, -1, 0, "Nie wybrano pojazdu"},
    };
    // The test and the window each ask for today's date, and a midnight between the two would make
    // the expected values differ.
    velmo::test::awayFromMidnight();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that no vehicles, period or checkbox carry over from the
        // one before.
        w.reset();
        ui->clear();
        TOEV_RaportKomunikacji &o = okno();
        o.UstawPojazdy(c.pojazdy);
        const TDateTime dzis = velmo::today();
        o.UstawOkres(dzis + c.odDni, dzis + c.doDni + 0.5);
        // Checked in each case, to tell the two outcomes apart: a refused request leaves it
        // checked, an accepted one takes it.
        o.cbPrzelicz->setChecked(true);
        o.bWyznaczClick();
        if (c.message) {
            EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(o.bWyznacz->isEnabled());
            EXPECT_TRUE(o.cbPrzelicz->isChecked());
            continue;
        }
        EXPECT_TRUE(ui->messages().isEmpty());
        // the date is set back, the time field keeps its value
        EXPECT_EQ(std::llround(o.Do() * 86400), std::llround((dzis + 0.5) * 86400));
        // "Przelicz" is taken by the request; the controls wait for the callback
        EXPECT_FALSE(o.cbPrzelicz->isChecked());
        EXPECT_FALSE(o.bWyznacz->isEnabled());
        EXPECT_FALSE(o.ePojazd->isEnabled());
        // The end of the calculation arrives through the event loop, so the loop has to be pumped
        // before the controls come back.
        ASSERT_TRUE(velmo::test::waitPumping([&] { return o.ZakonczonoObliczenia(); }, 5000));
        EXPECT_TRUE(o.bWyznacz->isEnabled());
        EXPECT_TRUE(o.ePojazd->isEnabled());
    }
}

TEST_F(RapKomOkno, VehicleFieldTakesThePickersChoice)
{
    TOEV_RaportKomunikacji &o = okno();
    std::vector<std::vector<std::int32_t>> preset;
    // Hides the answer() function above for the rest of this test. The picker lambda captures it
    // by reference, so clearing it later changes what the next pick returns.
    std::vector<std::int32_t> answer = {2, 1};
    o.WybierzPojazdy = [&](const std::vector<std::int32_t> &lista) {
        preset.push_back(lista);
        return answer;
    };
    o.ePojazdClick();
    EXPECT_EQ(o.ePojazd->text(), QStringLiteral("Ilość wybranych: 2"));
    answer.clear(); // cancelled: the choice stays
    o.ePojazdClick();
    EXPECT_EQ(o.Pojazdy(), (std::vector<std::int32_t>{2, 1}));
    ASSERT_EQ(preset.size(), 2u);
    EXPECT_TRUE(preset[0].empty());
    // The second opening gets the earlier choice, in the order in which it was picked.
    EXPECT_EQ(preset[1], (std::vector<std::int32_t>{2, 1}));
}

TEST_F(RapKomOkno, MessageTableFollowsTheOptionsFilter)
{
    wyznacz();
    const RK::TSiatka &s = okno().SiatkaWiadomosci();
    // 4 + 2 status rows, the order to the first truck and the second driver's question; the
    // unloading report stands once, as its status row
    EXPECT_EQ(s.LiczbaDanych, 8);
    // Rows are grouped by vehicle and ordered by time within it: the second truck's loading at
    // 8:10 comes after the first truck's end of work at 11:30.
    EXPECT_EQ(
            kolumnaTekstow(s, "Status"),
            (QStringList{QStringLiteral("Załadunek"), QStringLiteral("Wiadomość do pojazdu"),
                         QStringLiteral("Rozładunek"), QStringLiteral("Przerwa"),
                         QStringLiteral("Koniec pracy"), QStringLiteral("Załadunek"),
                         QStringLiteral("Wiadomość z pojazdu:"), QStringLiteral("Koniec pracy")}));
    EXPECT_EQ(kolumnaTekstow(s, "Operator")[1], QStringLiteral("Jan"));
    EXPECT_EQ(kolumnaTekstow(s, "Temat")[1], QStringLiteral("Zlecenie"));
    EXPECT_EQ(kolumnaTekstow(s, "Licznik")[2], QStringLiteral("1125"));
    // Only status rows carry a counter reading; the row of a message leaves the column empty.
    EXPECT_EQ(kolumnaTekstow(s, "Licznik")[1], QString());
    EXPECT_EQ(kolumnaTekstow(s, "Pojazd")[0], QStringLiteral("WZ 4521K Scania"));

    struct Case
    {
        int radio;
        int rows;
    };
    // Of the 8 rows, 2 leaves the 6 status rows, 1 the 2 messages and 0 all of them. The rows
    // change without a new "Wyznacz", and ending on 0 settles the file contents checked below.
    for (const Case c : {Case{2, 6}, Case{1, 2}, Case{0, 8}}) {
        SCOPED_TRACE(c.radio);
        odpowiedz = [&](QDialog &d) {
            // The cast to a reference throws if the window shows some other dialog, so the test
            // cannot pass on the wrong one.
            auto &opcje = dynamic_cast<TOEV_RapKomunikacji_Opcje &>(d);
            opcje.rgWyswietlaj[std::size_t(c.radio)]->setChecked(true);
            opcje.bOK->click();
            return int(QDialog::Accepted);
        };
        okno().bOpcjeClick();
        EXPECT_EQ(okno().Filtr(), c.radio);
        EXPECT_EQ(okno().SiatkaWiadomosci().LiczbaDanych, c.rows);
    }
    EXPECT_EQ(dir.read(QStringLiteral("ev_rap_kom.bic")), QByteArray(4, '\0'));

    // "Tylko statusy" with no status row at all: the header and one empty row remain
    odpowiedz = [](QDialog &d) {
        auto &opcje = dynamic_cast<TOEV_RapKomunikacji_Opcje &>(d);
        opcje.rgWyswietlaj[2]->setChecked(true);
        opcje.bOK->click();
        return int(QDialog::Accepted);
    };
    okno().bOpcjeClick();
    // The messages stay, so a count of zero shows that the filter hides them too, including the
    // driver's unloading report that no status row stands for now.
    events.clear();
    wyznacz();
    EXPECT_EQ(okno().SiatkaWiadomosci().LiczbaDanych, 0);
    EXPECT_EQ(okno().MsgGrid->model()->rowCount(), 1);
    // a new window takes the kept filter
    w.reset();
    EXPECT_EQ(okno().Filtr(), 2);
}

TEST_F(RapKomOkno, AnOptionsIndexTheDialogCannotShowFiltersNothing)
{
    // the dialog shows "Wszystko" for it, so the table shows every row
    ASSERT_TRUE(dir.write(QStringLiteral("ev_rap_kom.bic"), QByteArray("\x07\0\0\0", 4)));
    // The file has to be written before this call, because the window is created inside it and
    // reads the options then.
    wyznacz();
    EXPECT_EQ(okno().Filtr(), 0);
    EXPECT_TRUE(okno().Opcje()->rgWyswietlaj[0]->isChecked());
    EXPECT_EQ(okno().SiatkaWiadomosci().LiczbaDanych, 8);
}

TEST_F(RapKomOkno, DetailColumnsAndExpandedSummaries)
{
    wyznacz();
    TOEV_RaportKomunikacji &o = okno();
    // The detail columns are hidden only on showing, so the column checks below need a shown
    // window.
    o.show();
    // collapsed: the four labels' headings, each with its vehicles' summaries
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Naglowek), 4);
    // Loading and end of work occur for both trucks, unloading and the break only for the first: 2
    // + 2 + 1 + 1.
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Podsumowanie), 6);
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 0);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Początek"), -1);

    // a heading's double click opens all of its vehicles' summaries, with the detail columns
    const int zaladunek = wierszNaglowka("Status kierowcy: Załadunek");
    ASSERT_GE(zaladunek, 0);
    o.StateGridDblClick(zaladunek);
    // Mode 2 is the one with single summaries opened by double click; "Szczegóły" further down
    // gives mode 1, with all of them open.
    EXPECT_EQ(o.TrybStanow(), 2);
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 2);
    const RK::TSiatka &s = o.SiatkaStanow();
    // Looked up only now, as the column was hidden before the double click.
    const int poczatek = kolumna(s, "Początek");
    ASSERT_GE(poczatek, 0);
    // The heading (1) is followed by each truck's summary (2) with its period (0) right under it.
    // The first truck's period is therefore two rows below the heading.
    std::vector<int> rodzaje(s.Rodzaje.begin() + zaladunek, s.Rodzaje.begin() + zaladunek + 5);
    EXPECT_EQ(rodzaje, (std::vector<int>{1, 2, 0, 2, 0}));
    EXPECT_EQ(s.Wiersze[std::size_t(zaladunek + 2)][poczatek],
              QString::fromLatin1(Robocze::DataCzasTekst(at(8, 0))));
    // a period row does nothing; the second double click closes them again
    o.StateGridDblClick(zaladunek + 2);
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 2);
    o.StateGridDblClick(zaladunek);
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 0);

    // "Szczegóły": every summary open; a detail column the chooser unchecks stays hidden
    odpowiedz = [](QDialog &d) {
        auto &wybor = dynamic_cast<TOWyborWyswKolumn &>(d);
        // These positions are the chooser's own, which start after "Status", so they are one less
        // than in the full status grid.
        wybor.Dane().Ustaw(2, false);  // "Koniec"
        wybor.Dane().Ustaw(11, false); // "Liczba ubytków"
        return int(QDialog::Accepted);
    };
    o.bKolumnyClick();
    o.cbSzczegoly->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called directly.
    o.cbSzczegolyClick();
    EXPECT_EQ(o.TrybStanow(), 1);
    // Each of the six summaries covers a single period, so opening all of them adds six rows.
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 6);
    EXPECT_GE(kolumna(o.SiatkaStanow(), "Początek"), 0);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Koniec"), -1);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Liczba ubytków"), -1);
    // unchecked: the details hidden though the chooser keeps them
    o.cbSzczegoly->setChecked(false);
    o.cbSzczegolyClick();
    EXPECT_EQ(liczbaRodzaju(RK::TSiatka::Okres), 0);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Początek"), -1);
    EXPECT_EQ(kolumna(o.SiatkaStanow(), "Lokalizacja"), -1);
    EXPECT_GE(kolumna(o.SiatkaStanow(), "Czas jazdy"), 0);
}

TEST_F(RapKomOkno, SortingByHeaderDoubleClicks)
{
    wyznacz();
    TOEV_RaportKomunikacji &o = okno();
    const auto czasy = [&] {
        QStringList t = kolumnaTekstow(o.SiatkaWiadomosci(), "Data");
        return t;
    };
    // The expected order is made from the shown texts. That works because the rows are all of one
    // day, and their eight times differ, so there are no ties.
    QStringList rosnaco = czasy();
    std::sort(rosnaco.begin(), rosnaco.end());
    QStringList malejaco = rosnaco;
    std::reverse(malejaco.begin(), malejaco.end());
    auto *naglowek = o.MsgGrid->horizontalHeader();
    // message columns: descending first, then ascending
    Q_EMIT naglowek->sectionDoubleClicked(1);
    EXPECT_EQ(czasy(), malejaco);
    Q_EMIT naglowek->sectionDoubleClicked(1);
    EXPECT_EQ(czasy(), rosnaco);
    // "Treść" never sorts
    const QStringList przed = kolumnaTekstow(o.SiatkaWiadomosci(), "Treść");
    // Twice, since the first double click could only show that one direction is refused. 7 is the
    // last of the eight message columns.
    Q_EMIT naglowek->sectionDoubleClicked(7);
    Q_EMIT naglowek->sectionDoubleClicked(7);
    EXPECT_EQ(kolumnaTekstow(o.SiatkaWiadomosci(), "Treść"), przed);

    // status columns: ascending first
    const auto naglowki = [&] {
        QStringList out;
        const RK::TSiatka &s = o.SiatkaStanow();
        for (int i = 0; i < s.LiczbaDanych; ++i)
            if (s.Rodzaje[std::size_t(i)] == RK::TSiatka::Naglowek)
                out << s.Wiersze[std::size_t(i)][0];
        return out;
    };
    QStringList etykiety = naglowki();
    // The labels are expected in the order of the user's language; a plain comparison goes by
    // character codes and puts letters such as "ł" after "z".
    std::sort(etykiety.begin(), etykiety.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    Q_EMIT o.StateGrid->horizontalHeader()->sectionDoubleClicked(0);
    EXPECT_EQ(naglowki(), etykiety);
    Q_EMIT o.StateGrid->horizontalHeader()->sectionDoubleClicked(0);
    std::reverse(etykiety.begin(), etykiety.end());
    EXPECT_EQ(naglowki(), etykiety);
}

TEST_F(RapKomOkno, MovedColumnIsWrittenAndSurvivesRestart)
{
    wyznacz();
    TOEV_RaportKomunikacji &o = okno();
    // "Treść" dragged to the front of the message grid, "Czas" to the front of the status grid
    o.MsgGrid->horizontalHeader()->moveSection(7, 0);
    // A copy, as it is compared again after the window it came from has been destroyed.
    const QStringList msg = o.SiatkaWiadomosci().Naglowki;
    EXPECT_EQ(msg.front(), QStringLiteral("Treść"));
    // The columns passed over move one place to the right, so "Pojazd" goes from 0 to 1.
    EXPECT_EQ(msg[1], QStringLiteral("Pojazd"));
    // the grid shows the layout's order, not a visual move of its own
    EXPECT_EQ(o.MsgGrid->horizontalHeader()->visualIndex(0), 0);
    // Row 1 is the order sent to the first truck at 9:00, whose body now shows in the first
    // column.
    EXPECT_EQ(o.MsgGrid->model()->index(1, 0).data().toString(),
              QStringLiteral("Jedź do Poznania"));
    const int czas = kolumna(o.SiatkaStanow(), "Czas");
    o.StateGrid->horizontalHeader()->moveSection(czas, 0);
    const QStringList st = o.SiatkaStanow().Naglowki;
    EXPECT_EQ(st.front(), QStringLiteral("Czas"));
    EXPECT_TRUE(dir.exists(QStringLiteral("KK_RapKom_Msg.cfg")));
    // Four bytes for each column: 32 for the messages and 84 for the 21 status columns, hidden
    // ones included.
    EXPECT_EQ(dir.read(QStringLiteral("KK_RapKom_Msg.cfg")).size(), 8 * 4);
    // The capital "O" in this name differs from the message file's. On a case-sensitive file
    // system the spelling has to match exactly.
    EXPECT_EQ(dir.read(QStringLiteral("KK_RapKOm_State.cfg")).size(), 21 * 4);

    w.reset();
    // No "Wyznacz" has run in the new window, so the order can come only from the layout files.
    EXPECT_EQ(okno().SiatkaWiadomosci().Naglowki, msg);
    EXPECT_EQ(okno().SiatkaStanow().Naglowki, st);
}

TEST_F(RapKomOkno, ColumnWidthsAndRowHeights)
{
    // a body far wider than 390 pixels, and the first truck's 125 km drive
    msgs.push_back({kSN1, at(9, 10), 0,
                    QStringLiteral("Trasa#Ewa|") + QStringLiteral("rozładunek ").repeated(18)});
    // The long message must be added before this run, since the answer is built when the window
    // asks for it. Its body has 198 characters, which the search for more than 150 below relies
    // on.
    wyznacz();
    TOEV_RaportKomunikacji &o = okno();
    const RK::TSiatka &s = o.SiatkaWiadomosci();
    const int tresc = kolumna(s, "Treść");
    // The body is limited to 390 pixels and gets the same margin of 10 as the other columns.
    EXPECT_EQ(o.MsgGrid->columnWidth(tresc), 400);
    const QStringList teksty = kolumnaTekstow(s, "Treść");
    // When nothing matches this gives the size of the list, which the ASSERT below stops before it
    // is used as a row number.
    const int dlugi = int(std::find_if(teksty.begin(), teksty.end(),
                                       [](const QString &t) { return t.size() > 150; })
                          - teksty.begin());
    ASSERT_LT(dlugi, teksty.size());
    // The long body wraps inside its limited column, so its row must rise above the minimum height
    // of 24.
    EXPECT_GT(o.MsgGrid->rowHeight(dlugi), 24);
    for (int i = 0; i < s.LiczbaDanych; ++i)
        EXPECT_GE(o.MsgGrid->rowHeight(i), 24);
    // every other column as wide as its widest text plus 10
    QFont bold = o.MsgGrid->font();
    // Headings are measured in bold and cells in the normal font, so a short column can be set by
    // its heading alone.
    bold.setBold(true);
    const QFontMetrics fm(o.MsgGrid->font()), fmb(bold);
    const int pojazd = kolumna(s, "Pojazd");
    EXPECT_EQ(o.MsgGrid->columnWidth(pojazd),
              std::max({fm.horizontalAdvance(QStringLiteral("WZ 4521K Scania")),
                        fm.horizontalAdvance(QStringLiteral("PO 7734C Volvo")),
                        fmb.horizontalAdvance(QStringLiteral("Pojazd"))})
                      + 10);
    EXPECT_EQ(o.MsgGrid->font().pixelSize(), 12);

    o.show();
    // Taken after show(), because hiding the detail columns shifts the positions of those behind
    // them.
    const int dystans = kolumna(o.SiatkaStanow(), "Dystans");
    // The groups are collapsed here, so the next row is the first truck's summary. Its distance is
    // 1125 - 1000 km.
    const int zaladunek = wierszNaglowka("Status kierowcy: Załadunek");
    ASSERT_GE(zaladunek, 0);
    // the first truck's loading holds the 125 km drive; the second truck's 300 km
    EXPECT_EQ(o.SiatkaStanow().Wiersze[std::size_t(zaladunek + 1)][dystans],
              QStringLiteral("125km"));
}

TEST_F(RapKomOkno, ExportsOfTheVisibleTab)
{
    wyznacz();
    TOEV_RaportKomunikacji &o = okno();
    // a cancelled name writes nothing
    ui->queueSaveFile(QString());
    EXPECT_EQ(o.bPDFClick(), WynikEksportu::Anulowany);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    const QString pdf = dir.path() + QStringLiteral("/wiadomosci.pdf");
    // The queued name answers the next save dialog, so it has to be set before the click.
    ui->queueSaveFile(pdf);
    EXPECT_EQ(o.bPDFClick(), WynikEksportu::Zapisany);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    // The exports follow the current tab; from here on they write the status table.
    o.PageControl1->setCurrentIndex(1);
    const QString csv = dir.path() + QStringLiteral("/stany.csv");
    ui->queueSaveFile(csv);
    EXPECT_EQ(o.bCSVClick(), WynikEksportu::Zapisany);
    QFile c(csv);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = c.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    const RK::TSiatka &s = o.SiatkaStanow();
    // The file is in Windows-1250 with semicolons between fields. trimmed() drops the carriage
    // return that splitting at "\n" may leave.
    EXPECT_EQ(velmo::fromCp1250(lines[0].trimmed()).split(QLatin1Char(';')).first(), s.Naglowki[0]);
    EXPECT_TRUE(velmo::fromCp1250(lines[1]).startsWith(s.Wiersze[0][0]));
}

TEST_F(RapKomOkno, TerminalPanelsRaportOpensTheReportForASelectedVehicle)
{
    TKomRQ2_PanelDane::TUslugi u;
    u.folder = dir.path();
    u.odbierz = [](TDateTime, TDateTime, QByteArray &) {
        return 200;
    };
    u.nazwaPojazdu = [](std::int32_t sn) {
        return QStringLiteral("Pojazd %1").arg(sn);
    };
    // The serial number doubles as the vehicle's Id, so the panel can match kSN1 without a vehicle
    // list.
    u.idPojazdu = [](std::int32_t sn) {
        return sn;
    };
    u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * {
        return nullptr;
    };
    TOKomRQ2_Panel panel(nullptr, u);
    // This hook and the next are emptied so that the test plays no sound and draws no attention to
    // a button.
    panel.OdtworzDzwiek = [](const QString &) {
    };
    panel.UwagaPrzycisku = [](bool) {
    };
    int otwarto = 0;
    // The program's own action is kept before the counter replaces it, and is put back for the
    // second half of the test.
    const auto domyslne = panel.PokazRaport;
    panel.PokazRaport = [&] {
        ++otwarto;
    };
    EXPECT_TRUE(panel.bRaport->isEnabled());
    panel.bRaport->click();
    // The button is enabled even without a selection, so the click itself has to do nothing.
    EXPECT_EQ(otwarto, 0) << "no vehicle selected";
    panel.WybierzPojazd(kSN1);
    panel.bRaport->click();
    EXPECT_EQ(otwarto, 1);
    // the program's own: the one report window, shown
    panel.PokazRaport = domyslne;
    panel.bRaport->click();
    ASSERT_NE(OEV_RaportKomunikacji, nullptr);
    TOEV_RaportKomunikacji *raport = OEV_RaportKomunikacji;
    EXPECT_TRUE(raport->isVisible());
    panel.bRaport->click();
    // A second click must bring up the same window and not a second report.
    EXPECT_EQ(OEV_RaportKomunikacji, raport);
    // The panel's action made this window outside the fixture's w, so TearDown would not remove
    // it.
    delete raport;
}
