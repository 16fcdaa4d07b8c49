// "Raport komunikacji" against the emulator: three terminal trucks over one simulated day,
// "Wyznacz" through the window (the download on queue 1, the messages from the server). The rows
// equal the simulation's status events and the drivers' messages; every status period's
// duration, driving time, distance and fuel equal what the simulation drove between its two
// moments; the filters, the expansion, sorting and a moved column behave in the window; the PDF
// read back and the CSV of both tabs hold the grids' cells.
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "fleetsim/Terminals.h"
#include "messaging/ui/EV_RapKom_Opcje.h"
#include "messaging/ui/EV_RaportKomunikacji.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "support/RecordingPaintDevice.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <set>

namespace RK = RaportKomunikacji;

namespace {

std::int64_t sec(double t)
{
    return std::llround(t * 86400.0);
}

class RapKomOknoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 12; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            if (v.terminal && v.kind == fleetsim::VehicleKind::Truck && trucks.size() < 3
                && truth(v.index, day).working)
                trucks.push_back(v.index);
        ASSERT_EQ(trucks.size(), 3u) << "three working terminal trucks on the day";
        for (int vi : trucks)
            ids.push_back(server->fleet().vehicles()[std::size_t(vi)].id);
    }

    std::unique_ptr<TOEV_RaportKomunikacji> okno()
    {
        TRaportKomunikacji::TUslugi u;
        u.adres = [](double, double) {
            return QString();
        };
        auto w = std::make_unique<TOEV_RaportKomunikacji>(nullptr, u);
        w->PokazDialog = [this](QDialog &d) {
            return odpowiedz ? odpowiedz(d) : 0;
        };
        return w;
    }
    void wyznacz(TOEV_RaportKomunikacji &w)
    {
        w.UstawPojazdy(ids);
        w.UstawOkres(day, day + TPolaOkresu::kKoniecDnia);
        w.KasujZakonczono();
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 120000));
    }
    // the odometer of the vehicle at a moment of the day, from the simulated plans
    std::int64_t odometer(int vi, double t)
    {
        return server->fleet().odometerAtDayStart(vi, day)
               + server->fleet().figures(vi, day, t).distanceM;
    }
    static QStringList column(const RK::TSiatka &s, const char *heading)
    {
        const int k = int(s.Naglowki.indexOf(QString::fromUtf8(heading)));
        QStringList out;
        for (int i = 0; i < s.LiczbaDanych && k >= 0; ++i)
            out << s.Wiersze[std::size_t(i)][k];
        return out;
    }

    const int day = kDzien - 1;
    std::vector<int> trucks;
    std::vector<std::int32_t> ids;
    std::function<int(QDialog &)> odpowiedz;
};

} // namespace

TEST_F(RapKomOknoE2e, RowsAndPeriodFiguresEqualTheSimulation)
{
    auto w = okno();
    const std::size_t before = downloads();
    wyznacz(*w);
    EXPECT_GT(downloads(), before) << "the days came through the queue";
    const double e = day + TPolaOkresu::kKoniecDnia;

    // the message grid: per vehicle the simulated status events and the drivers' messages (one
    // at a status event's moment stands as the status row)
    const RK::TSiatka &s = w->SiatkaWiadomosci();
    const QStringList pojazdy = column(s, "Pojazd"), daty = column(s, "Data"),
                      statusy = column(s, "Status");
    for (int vi : trucks) {
        const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
        const QString name = QString::fromStdString(v.name);
        SCOPED_TRACE(name.toStdString());
        std::multiset<std::pair<QString, QString>> want, got;
        std::set<std::int64_t> statusSeconds;
        for (const fleetsim::MessageTruth &m : truth(vi, day).messages) {
            want.emplace(QString::fromLatin1(Robocze::DataCzasTekst(m.time)),
                         QString::fromStdString(m.text));
            statusSeconds.insert(sec(m.time));
        }
        for (const fleetsim::DriverMessage &m : fleetsim::statusMessages(server->fleet(), vi, day))
            if (day < m.time && m.time < e && !statusSeconds.count(sec(m.time)))
                want.emplace(QString::fromLatin1(Robocze::DataCzasTekst(m.time)),
                             QString::fromUtf8(RK::kZPojazdu));
        for (int i = 0; i < s.LiczbaDanych; ++i)
            if (pojazdy[i] == name)
                got.emplace(daty[i], statusy[i]);
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(got, want);
    }

    // every status period against what the simulation drove between its first and last event
    int periods = 0;
    for (const TStateRec &p : w->Raport().Okresy) {
        const auto it = std::find_if(trucks.begin(), trucks.end(), [&](int vi) {
            return server->fleet().vehicles()[std::size_t(vi)].sn == p.SN;
        });
        ASSERT_NE(it, trucks.end());
        const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(*it)];
        SCOPED_TRACE(p.Etykieta.toStdString() + " " + v.name);
        ++periods;
        const fleetsim::PeriodFigures f = server->fleet().figures(*it, p.Poczatek, p.Koniec);
        EXPECT_EQ(p.Czas, sec(p.Koniec) - sec(p.Poczatek));
        EXPECT_NEAR(p.CzasJazdy, f.drivingSeconds, 2.0);
        const std::int64_t metres = odometer(*it, p.Koniec) - odometer(*it, p.Poczatek);
        // the distance counter is the device's own odometer, a fraction of a percent off the
        // plan's, read as whole km
        EXPECT_NEAR(p.Dystans, metres / 1000.0, 1.0 + metres * 0.005 / 1000.0);
        // the events carry the CAN fuel counter, which the simulation moves with the odometer
        const double litres = v.litresPer100km * double(metres) / 100000.0;
        EXPECT_NEAR(p.Zuzycie, litres, 0.2);
    }
    EXPECT_GT(periods, 0);

    // the heading sums are those of their summaries
    for (std::size_t i = 0; i < w->Raport().Podsumowania.size(); ++i) {
        const TStateRec &h = w->Raport().Podsumowania[i];
        if (h.Rodzaj != TStateRec::Naglowek)
            continue;
        std::int64_t czas = 0, jazda = 0;
        for (std::size_t k = i + 1; k < w->Raport().Podsumowania.size()
                                    && w->Raport().Podsumowania[k].Rodzaj != TStateRec::Naglowek;
             ++k) {
            czas += w->Raport().Podsumowania[k].Czas;
            jazda += w->Raport().Podsumowania[k].CzasJazdy;
        }
        EXPECT_EQ(h.Czas, czas) << h.Etykieta.toStdString();
        EXPECT_EQ(h.CzasJazdy, jazda) << h.Etykieta.toStdString();
    }
}

TEST_F(RapKomOknoE2e, FiltersExpansionSortingAndAMovedColumn)
{
    auto w = okno();
    wyznacz(*w);
    w->show();
    std::size_t statusow = 0;
    for (int vi : trucks)
        statusow += truth(vi, day).messages.size();

    // "Tylko statusy": the simulated status events alone
    odpowiedz = [](QDialog &d) {
        auto &o = dynamic_cast<TOEV_RapKomunikacji_Opcje &>(d);
        o.rgWyswietlaj[2]->setChecked(true);
        o.bOK->click();
        return int(QDialog::Accepted);
    };
    w->bOpcjeClick();
    EXPECT_EQ(std::size_t(w->SiatkaWiadomosci().LiczbaDanych), statusow);
    for (const QString &t : column(w->SiatkaWiadomosci(), "Status"))
        EXPECT_NE(t, QString::fromUtf8(RK::kZPojazdu));

    // "Szczegóły": every period under its summary, with the detail columns
    const auto rows = [&](int rodzaj) {
        const RK::TSiatka &s = w->SiatkaStanow();
        return std::count(s.Rodzaje.begin(), s.Rodzaje.begin() + s.LiczbaDanych, rodzaj);
    };
    EXPECT_EQ(rows(RK::TSiatka::Okres), 0);
    w->cbSzczegoly->setChecked(true);
    w->cbSzczegolyClick();
    EXPECT_EQ(std::size_t(rows(RK::TSiatka::Okres)), w->Raport().Okresy.size());
    EXPECT_GE(w->SiatkaStanow().Naglowki.indexOf(QStringLiteral("Początek")), 0);
    w->cbSzczegoly->setChecked(false);
    w->cbSzczegolyClick();

    // a heading's double click opens the periods of all its vehicles, a second one closes them
    const RK::TSiatka &st = w->SiatkaStanow();
    const int heading
            = int(std::find(st.Rodzaje.begin(), st.Rodzaje.end(), int(RK::TSiatka::Naglowek))
                  - st.Rodzaje.begin());
    ASSERT_LT(heading, st.LiczbaDanych);
    const QString label = st.Wiersze[std::size_t(heading)][0];
    std::size_t own = 0;
    for (const TStateRec &p : w->Raport().Okresy)
        own += p.Etykieta == label;
    w->StateGridDblClick(heading);
    EXPECT_EQ(std::size_t(rows(RK::TSiatka::Okres)), own);
    w->StateGridDblClick(heading);
    EXPECT_EQ(rows(RK::TSiatka::Okres), 0);

    // "Data" sorted descending on the first double click
    Q_EMIT w->MsgGrid->horizontalHeader()->sectionDoubleClicked(1);
    QStringList daty = column(w->SiatkaWiadomosci(), "Data");
    EXPECT_TRUE(std::is_sorted(daty.rbegin(), daty.rend()));

    // "Operator" dragged before "Pojazd": kept by the next window
    w->MsgGrid->horizontalHeader()->moveSection(5, 0);
    const QStringList order = w->SiatkaWiadomosci().Naglowki;
    EXPECT_EQ(order.front(), QStringLiteral("Operator"));
    w.reset();
    auto again = okno();
    EXPECT_EQ(again->SiatkaWiadomosci().Naglowki, order);
}

TEST_F(RapKomOknoE2e, PdfAndCsvHoldTheGridsCells)
{
    velmo::test::installLogos(dir.path() + QLatin1Char('/'));
    auto w = okno();
    wyznacz(*w);
    w->show();

    const QString pdf = dir.path() + QStringLiteral("/komunikacja.pdf");
    ui->queueSaveFile(pdf);
    ASSERT_EQ(w->bPDFClick(), WynikEksportu::Zapisany);
    const velmo::test::PdfContents c = velmo::test::readPdf(pdf);
    ASSERT_TRUE(c.loaded);
    EXPECT_TRUE(c.pageHas(0, QStringLiteral("Raport komunikacji: wiadomości")));
    EXPECT_TRUE(c.pageHas(
            0, QStringLiteral("Okres: ") + QString::fromLatin1(Robocze::DataTekst(day))
                       + QStringLiteral(" - ") + QString::fromLatin1(Robocze::DataTekst(day))));
    // the first rows' vehicle, time and status somewhere in the document
    const RK::TSiatka &s = w->SiatkaWiadomosci();
    const QString all = c.pageGlyphs.join(QString());
    for (int i = 0; i < 3 && i < s.LiczbaDanych; ++i)
        for (int k : {1, 2}) {
            QString cell = s.Wiersze[std::size_t(i)][k];
            cell.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(all.contains(cell)) << cell.toStdString();
        }

    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        w->PageControl1->setCurrentIndex(tab);
        const RK::TSiatka &g = tab == 0 ? w->SiatkaWiadomosci() : w->SiatkaStanow();
        const QString csv = dir.path() + QStringLiteral("/tab%1.csv").arg(tab);
        ui->queueSaveFile(csv);
        ASSERT_EQ(w->bCSVClick(), WynikEksportu::Zapisany);
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        ASSERT_EQ(lines.size(), g.LiczbaDanych + 1);
        EXPECT_EQ(velmo::fromCp1250(lines[0].trimmed()).split(QLatin1Char(';')).mid(0, 2),
                  g.Naglowki.mid(0, 2));
        EXPECT_TRUE(velmo::fromCp1250(lines[1]).startsWith(g.Wiersze[0][0]));
    }
}
