// The working-time report from card files against the emulator's weekly card downloads: the
// hurried driver's three weeks fetched with LOC 2 and read from memory give the card's changes,
// the timeline's daily totals and his planned breaches with the test's fines; spoilt files are
// reported and skipped; a period without card days gives "Brak danych"; the violations' PDF; and
// the report window itself over the server: its refreshed list, its own fetch and its grids.
#include "core/Cp1250.h"
#include "server/DostepXML.h"
#include "tacho/RaportCzasuPracy_ddd.h"
#include "tacho/RulesEngine.h"
#include "tacho/ddd_types.h"
#include "tacho/ui/ListaKierowcow_ddd.h"
#include "tacho/ui/RaportCzasuPracy_ddd.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include "e2e/ServerE2eSupport.h"
#include "fleetsim/Accounts.h"
#include "fleetsim/CardHistory.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WhenModal.h"
#include "support/RecordingPaintDevice.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using fleetsim::CardFileFault;
using fleetsim::CardHistoryFile;
using S = TRaportCzasuPracyDDDLogika::Strona;
using W = TRaportCzasuPracyDDDLogika::Wynik;

// Times here are doubles counting days, so this is one second as a fraction of a day. Half of it
// is the tolerance for comparing times, and subtracting it from the next midnight ends a period at
// 23:59:59.
constexpr double kSecond = 1.0 / 86400;
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// fines per kind, flat from the first minute
const std::map<int, int> kFines{{0, 300}, {1, 200}, {3, 150}, {10, 500}};

// Starts an emulator with a fixed clock, logs in and collects the report's messages, so a test can
// compare what the report gives with what the simulation knows. The helpers turn the simulation's
// card days and planned breaches into the records expected of the report.
class RaportCzpDddE2e : public ::testing::Test
{
protected:
    static constexpr double kNow = 46143 + 15.5 / 24; // 2026-05-01 15:30
    void SetUp() override
    {
        // One line per kind, for example "0;s;0;0;300;Art. 0; pkt 1". The fine text holds a
        // semicolon itself, so the tests also show that the text after the amount is read whole
        // and not cut at the next separator.
        QByteArray kary;
        for (const auto &[kind, fine] : kFines)
            kary += QByteArray::number(kind) + ";s;0;0;" + QByteArray::number(fine) + ";Art. "
                    + QByteArray::number(kind) + "; pkt 1\r\n";
        ASSERT_TRUE(dir.write(QStringLiteral("kary.cfg"), kary));
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(12, 9, kNow));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        // Messages go into a vector instead of being shown, so a test can compare their text, flag
        // and order.
        report.UstawKomunikaty([this](const TKomunikatCzP_DDD &k) { messages.push_back(k); });
    }
    void TearDown() override { server->stop(); }

    const fleetsim::FleetModel &fleet() const { return server->fleet(); }
    // Index of the first vehicle flagged as hurried, or -1 when the fleet has none; it has to be
    // checked before it is used as an index.
    int hurried() const
    {
        for (const fleetsim::VehicleSpec &v : fleet().vehicles())
            if (v.hurried)
                return v.index;
        return -1;
    }
    std::vector<CardHistoryFile> filesOf(int vi) const
    {
        return fleetsim::driverCardHistory(fleet(), vi, 0, kNow);
    }
    // The name is taken through the program's own file name parser, so it is spelt the way the
    // file list spells it. A name that doesn't parse marks the test as failed but doesn't stop it.
    static QString driverOf(const CardHistoryFile &f)
    {
        TDDDFileRecord r;
        EXPECT_TRUE(TDDDFileLister::ParseFileName(QByteArray::fromStdString(f.name), r));
        return r.DriverName;
    }
    // Three weeks from a Monday (UTC days) of the driver's files holding breaches the rules can
    // see in them alone: its first day (-1 for none) and the planned breaches of it.
    int threeWeeks(int vi, const std::vector<CardHistoryFile> &files,
                   std::vector<fleetsim::PlannedBreach> &planned) const
    {
        // Starts a week after the first download and ends before the last one, so that downloads
        // lie on both sides of the three weeks. The list must not be empty, since its front and
        // back are read at once.
        for (int m = files.front().downloadDay + 7; m + 21 < files.back().downloadDay; ++m) {
            // Day 2 is Monday, as the count starts with Sunday as 1.
            if (velmo::dayOfWeek(m) != 2)
                continue;
            // Overwritten for every Monday tried, so the caller may use the list only when the
            // result is not -1.
            planned = fleet().plannedBreaches(vi, m + 1, m + 19);
            std::set<int> kinds;
            for (const auto &b : planned)
                kinds.insert(b.kind);
            // Equal counts for the inner and the full range mean that no breach falls on the edge
            // days, where the neighbouring days outside the window would matter. For m = 45999 the
            // breaches from 46000 to 46018 must be as many as those from 45999 to 46019. A window
            // with kind 10 is passed over.
            if (!planned.empty() && !kinds.contains(10)
                && fleet().plannedBreaches(vi, m, m + 20).size() == planned.size())
                return m;
        }
        return -1;
    }
    // The detail rows the card's days give: one per activity change, to the next or midnight.
    static TDetailsArray changesOf(const std::vector<fleetsim::TachoDayTruth> &truth)
    {
        // Changes at minutes 0, 360 and 900 give rows of 360, 540 and 540 minutes, 1440 together.
        // Neighbouring rows with the same activity are not merged, so the row count equals the
        // count of changes.
        TDetailsArray want;
        for (const fleetsim::TachoDayTruth &t : truth) {
            for (std::size_t c = 0; c < t.changes.size(); ++c) {
                const int start = t.changes[c].minute;
                // The last change of a day has no successor, so it runs to midnight, minute 1440;
                // no row crosses into the next day.
                const int end = c + 1 < t.changes.size() ? t.changes[c + 1].minute : 1440;
                TDetailRecord r;
                r.Activity = t.changes[c].activity;
                r.Day = t.day;
                r.Start = t.day + start / 1440.0;
                r.End = r.Start + (end - start) / 1440.0;
                r.Name = ddd_report::ActivityName(r.Activity);
                r.Duration = end - start;
                want.push_back(r);
            }
        }
        return want;
    }
    void refresh() { ASSERT_EQ(lista.Refresh(dx), 200); }
    // Plain files directly in the program folder, sorted by name, so that two snapshots can be
    // compared as lists. Files in subfolders are not seen.
    QStringList folderFiles() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // folder exists for as long as they do.
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TDDDFileLister lista;
    TRaportCzasuPracyDDDLogika report;
    // Filled by the callback set in SetUp and never emptied by it; a test that runs the report
    // twice has to clear it between the runs.
    std::vector<TKomunikatCzP_DDD> messages;
};

TEST_F(RaportCzpDddE2e, ThreeWeeksOfTheHurriedDriverGiveHisChangesTotalsAndPlannedBreaches)
{
    const int vi = hurried();
    ASSERT_GE(vi, 0);
    const std::vector<CardHistoryFile> files = filesOf(vi);
    ASSERT_GT(files.size(), 5u);
    std::vector<fleetsim::PlannedBreach> planned;
    const int first = threeWeeks(vi, files, planned);
    ASSERT_GE(first, 0) << "a window with breaches";
    // Both ends count, so 20 days on makes 21 days, three full weeks.
    const int last = first + 20;
    const QString driver = driverOf(files.front());

    refresh();
    // Taken after the refresh, so a file the refresh may write is not mistaken for one written by
    // the fetch.
    const QStringList before = folderFiles();
    int fetched = 0, of = 0;
    // The file number has to rise by exactly one per call, starting from 1. Comparing the last
    // number with the count afterwards shows that the progress reached its end.
    report.UstawPostep([&](int n, int count, const QByteArray &) {
        EXPECT_EQ(n, fetched + 1);
        fetched = n;
        of = count;
    });
    ASSERT_EQ(report.Wyznacz(lista, driver, first, last + 1 - kSecond), W::Policzony);
    // The streamed text is evaluated only when the check fails, that is when the vector has an
    // element, so front() is not called on an empty one.
    EXPECT_TRUE(messages.empty()) << messages.front().Tekst.toStdString();
    EXPECT_EQ(fetched, of);
    EXPECT_GE(of, 3);
    EXPECT_EQ(folderFiles(), before) << "no fetched file is written";

    // the card's days as the ground truth has them
    const auto truth = fleetsim::tachoCardDays(fleet(), vi, 0, first, last);
    ASSERT_EQ(truth.size(), 21u);
    ASSERT_EQ(report.Dni().size(), 21u);
    const TDetailsArray want = changesOf(truth);
    const TDetailsArray &got = report.Szczegoly();
    // Fatal on purpose: the loop indexes both arrays with one counter and needs them equally long.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "change " << i);
        EXPECT_EQ(got[i].Activity, want[i].Activity);
        EXPECT_EQ(got[i].Name, want[i].Name);
        EXPECT_EQ(got[i].Duration, want[i].Duration);
        // Start and end are sums of day fractions, and minutes divided by 1440 are mostly not
        // exact in binary, hence the half second of tolerance. The durations are whole minutes and
        // compare exactly.
        EXPECT_NEAR(got[i].Start, want[i].Start, 0.5 * kSecond);
        EXPECT_NEAR(got[i].End, want[i].End, 0.5 * kSecond);
        EXPECT_DOUBLE_EQ(got[i].Day, want[i].Day);
    }
    // the daily totals of the timeline's minutes
    ASSERT_EQ(report.Podsumowanie().size(), 21u);
    // The expected totals are added up from the simulation's rows, not from the report's own
    // details, so an error shared by the report's two tables would still show.
    for (std::size_t d = 0; d < truth.size(); ++d) {
        TSummaryRecord s;
        s.Day = ddd_report::ShortDate(truth[d].day);
        s.Distance = std::int32_t(truth[d].distanceKm);
        for (const TDetailRecord &r : want) {
            // An exact comparison of doubles works here because both sides come from the same
            // whole day number.
            if (r.Day != truth[d].day)
                continue;
            if (r.Activity == 3)
                s.Driving += r.Duration;
            else if (r.Activity == 2)
                s.Work += r.Duration;
            else if (r.Activity == 1)
                s.Availability += r.Duration;
            else if (r.Activity == 0)
                s.Rest += r.Duration;
        }
        EXPECT_EQ(report.Podsumowanie()[d], s) << d;
        // Holds only if the day's first change is at minute 0 and every activity is one of the
        // four codes; otherwise minutes would be missing from the sum.
        EXPECT_EQ(s.Driving + s.Work + s.Availability + s.Rest, 1440) << d;
    }

    // the planned breaches, their fines and the total
    const DDD_CzasPracy::TDDDViolationList &v = report.Wykroczenia();
    // One row more than the breaches, for the closing total.
    ASSERT_EQ(v.size(), planned.size() + 1);
    int sum = 0;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "breach " << i << " kind " << planned[i].kind);
        EXPECT_EQ(v[i].Kind, planned[i].kind);
        // The plan keeps Polish local time while the report works in UTC, so the time is converted
        // before the comparison.
        const double utc = fleetsim::utcFromPolishTime(planned[i].time);
        // The report gives the time cut to the whole minute. The small addend guards against a
        // product just under a whole number: 629.9999999 would be cut to 629, but with 1e-6 added
        // it gives 630.
        EXPECT_NEAR(v[i].Time, std::floor(utc * 1440 + 1e-6) / 1440, 0.5 * kSecond);
        // at() throws for a kind missing from the table, so a planned breach of an unlisted kind
        // fails the test rather than passing with a fine of 0.
        EXPECT_EQ(v[i].Fine, kFines.at(planned[i].kind));
        EXPECT_EQ(v[i].FineText, u8("Art. ") + QString::number(planned[i].kind) + u8("; pkt 1"));
        sum += v[i].Fine;
    }
    EXPECT_TRUE(v.back().Description.isEmpty());
    EXPECT_EQ(v.back().Difference, u8("Razem"));
    EXPECT_EQ(v.back().Fine, sum);
    // the violations' CSV keeps every fine text in its field
    const QList<QByteArray> lines = report.CSV(S::Wykroczenia).split('\n');
    // A heading, the breaches, the total and the piece that split() gives after the last line
    // break: 4 breaches make 7 pieces. Splitting at the line feed leaves the carriage return on
    // each line, which is why the expected texts end with it.
    ASSERT_EQ(lines.size(), qsizetype(planned.size() + 3));
    for (std::size_t i = 0; i < planned.size(); ++i)
        EXPECT_TRUE(lines[qsizetype(i + 1)].endsWith(
                QByteArray("PLN;\"Art. " + QByteArray::number(planned[i].kind) + "; pkt 1\"\r")))
                << lines[qsizetype(i + 1)].toStdString();
    // The total is compared as a whole line: its date, name and fine text are empty, and the empty
    // text is not put in quotes.
    EXPECT_EQ(lines[qsizetype(planned.size() + 1)],
              ";;Razem;" + QByteArray::number(sum) + "PLN;\r");

    // the "Wykroczenia" sub-page as PDF: its title lines and cells
    g.PlikEksportuAuto = dir.file(QStringLiteral("wykroczenia.pdf"));
    const QStringList titles
            = TRaportCzasuPracyDDDLogika::TytulyPDF(driver, first, last + 1 - kSecond);
    ASSERT_EQ(report.ExportPdf(S::Wykroczenia, titles), WynikEksportu::Zapisany);
    const velmo::test::PdfContents pdf = velmo::test::readPdf(g.PlikEksportuAuto);
    ASSERT_TRUE(pdf.loaded);
    // The pages are joined, so a text is found on whichever page it was laid out.
    const QString all = pdf.pageGlyphs.join(QString());
    // White space is removed from the text sought, so "Raport czasu pracy" is looked for as
    // "Raportczasupracy"; spacing and line wrapping in the PDF then don't matter.
    const auto has = [&all](const QString &t) {
        QString x = t;
        x.remove(QRegularExpression(QStringLiteral("\\s")));
        return all.contains(x);
    };
    EXPECT_TRUE(has(u8("Raport czasu pracy dla kierowcy: ") + driver));
    EXPECT_TRUE(has(titles[1])) << titles[1].toStdString();
    for (const QString &h : {u8("Data"), u8("Nazwa"), u8("Szczegóły"), u8("Kara"), u8("Podstawa")})
        EXPECT_TRUE(has(h)) << h.toStdString();
    for (const TDDDViolationRecord &r : v) {
        EXPECT_TRUE(has(r.Difference)) << r.Difference.toStdString();
        EXPECT_TRUE(has(QString::number(r.Fine) + u8("PLN")));
        // The total row has no description, and an empty string is contained in any text, so
        // checking it would prove nothing; its date is left out as well.
        if (!r.Description.isEmpty()) {
            EXPECT_TRUE(has(r.Description)) << r.Description.toStdString();
            EXPECT_TRUE(has(ddd_report::ShortDate(r.Time)));
        }
    }
}

TEST_F(RaportCzpDddE2e, SpoiltFilesAreReportedAndTheOthersStillUsed)
{
    // A copy of the account is changed and then stored, because the faults have to be switched on
    // in the server before the list is refreshed and files are fetched.
    fleetsim::Account a = *server->backend().accounts().find("demo");
    a.cardRefusedStatus = 220;
    a.cardTruncated = true;
    a.cardLaterGeneration = true;
    ASSERT_TRUE(server->backend().accounts().update(a));
    std::map<CardFileFault, CardHistoryFile> spoilt;
    for (const CardHistoryFile &f : fleetsim::cardHistory(fleet(), server->backend().vehiclesOf(a),
                                                          kNow, fleetsim::cardSwitchesOf(a)))
        if (f.fault != CardFileFault::None)
            spoilt[f.fault] = f;
    // One file of each fault must be known here: the lookups by fault further down would otherwise
    // quietly insert an empty entry and compare against its blank name.
    ASSERT_EQ(spoilt.size(), 3u);
    const std::vector<CardHistoryFile> files = filesOf(spoilt[CardFileFault::Refused].vehicleIndex);
    ASSERT_GT(files.size(), 5u);
    // The three newest files are the spoilt ones: of 10 files, indexes 7, 8 and 9 are spoilt and
    // index 6 is taken. The size check before it keeps the index valid.
    const CardHistoryFile &good = files[files.size() - 4]; // the newest one that is not spoilt
    const QString driver = driverOf(good);

    refresh();
    // The period runs from ten days before the good file's download up to now, so it takes in that
    // file and the three spoilt ones after it.
    const int from = good.downloadDay - 10;
    ASSERT_EQ(report.Wyznacz(lista, driver, from, kNow), W::Policzony);
    const auto name = [](const CardHistoryFile &f) {
        return velmo::fromCp1250(QByteArray::fromStdString(f.name));
    };
    // The order counts, as whole vectors are compared. A refused file gives two messages, the
    // transmission error and then the file's name, while a file that arrives but can't be read
    // gives one. These errors carry true, the notices of an empty result false.
    const std::vector<TKomunikatCzP_DDD> want{
            {u8("Błąd transmisji pliku: 2"), true},
            {u8("Nie mogę ściągnąć pliku %1.").arg(name(spoilt[CardFileFault::Refused])), true},
            {u8("Nie mogę wczytać pliku %1. Plik może być uszkodzony.")
                     .arg(name(spoilt[CardFileFault::Truncated])),
             true},
            {u8("Nie mogę wczytać pliku %1. Plik może być uszkodzony.")
                     .arg(name(spoilt[CardFileFault::LaterGeneration])),
             true}};
    EXPECT_EQ(messages, want);
    // the good file's days of the period are there, nothing of the spoilt ones
    ASSERT_FALSE(report.Dni().empty());
    EXPECT_DOUBLE_EQ(report.Dni().front()->RecordDate, from);
    EXPECT_DOUBLE_EQ(report.Dni().back()->RecordDate, good.lastDay);
    // With the first and last day fixed, this count shows there is no gap or duplicate between
    // them: from day 100 to day 109 there must be 10 days.
    EXPECT_EQ(report.Dni().size(), std::size_t(good.lastDay - from + 1));
}

TEST_F(RaportCzpDddE2e, APeriodWithFilesButNoCardDaysGivesBrakDanych)
{
    const std::vector<CardHistoryFile> files = filesOf(hurried());
    ASSERT_FALSE(files.empty());
    refresh();
    const QString driver = driverOf(files.front());
    // before the fleet's first days: every file is dated after the start, the first one is taken
    const int to = files.front().firstDay - 5;
    // A file is chosen here but none of its days falls in the period, which is a different result
    // from finding no file at all, as in the second run below.
    EXPECT_EQ(report.Wyznacz(lista, driver, to - 10, to), W::BrakDanych);
    EXPECT_EQ(messages, (std::vector<TKomunikatCzP_DDD>{{u8("Brak danych"), false}}));
    EXPECT_TRUE(report.Dni().empty());
    // a driver whose files all lie before the period
    messages.clear();
    // The period starts a day after the emulator's present, so no download can be dated inside it
    // or later.
    EXPECT_EQ(report.Wyznacz(lista, driver, kNow + 1, kNow + 5), W::BrakPlikow);
    EXPECT_EQ(messages, (std::vector<TKomunikatCzP_DDD>{
                                {u8("Dla kierowcy ") + driver
                                         + u8(" nie ma pobranych danych za wybrany okres"),
                                 false}}));
}

TEST_F(RaportCzpDddE2e, TheWindowFetchesTheHurriedDriversThreeWeeksFromTheServer)
{
    const int vi = hurried();
    ASSERT_GE(vi, 0);
    const std::vector<CardHistoryFile> files = filesOf(vi);
    ASSERT_GT(files.size(), 5u);
    std::vector<fleetsim::PlannedBreach> planned;
    const int first = threeWeeks(vi, files, planned);
    ASSERT_GE(first, 0) << "a window with breaches";
    const int last = first + 20;
    const QString driver = driverOf(files.front());

    // the window's own fetch (LOC 2 through the session of the program's server access) and its
    // own refresh of the server's list on showing
    TORaportCzasuPracy_ddd w;
    std::vector<TKomunikatCzP_DDD> shown;
    // Set before the window is shown, so that messages from its opening are collected too and no
    // message box waits for an answer.
    w.Pokaz = [&shown](const TKomunikatCzP_DDD &k) {
        shown.push_back(k);
    };
    // Taken before the window is shown, so unlike in the first test the window's own refresh must
    // not leave a file in the folder either.
    const QStringList before = folderFiles();
    w.show();
    ASSERT_FALSE(w.Pliki().Files().empty()) << "the list refreshed on showing";
    // Has to be arranged before the click, because the click opens the modal list and returns once
    // it is closed.
    velmo::test::whenModalOpens<TOListaKierowcow_ddd>([&driver](TOListaKierowcow_ddd *p) {
        const auto found = p->driverLbx->findItems(driver, Qt::MatchExactly);
        if (found.size() == 1) {
            p->driverLbx->setCurrentItem(found.front());
            p->okBtnClick();
        }
        // Closes the list when the driver was not found exactly once or OK didn't close it.
        // Without this the modal loop would go on and the test would hang instead of failing at
        // the next check.
        if (p->isVisible())
            p->reject();
    });
    w.driverTbxClick();
    ASSERT_EQ(w.driverTbx->text(), driver);
    w.dateFrom->setDateTime(velmo::toQDateTime(first));
    w.dateTo->setDateTime(velmo::toQDateTime(last + 1439.0 / 1440));
    TDDDFiles chosen;
    // Asks the window's own list for the same driver and period, which tells the test which files
    // the calculation should fetch. The period ends at 23:59 of the last day.
    w.Pliki().SelectFiles(driver, chosen, first, last + 1439.0 / 1440);
    ASSERT_GE(chosen.size(), 3u);
    w.calcBtnClick();
    EXPECT_TRUE(shown.empty()) << shown.front().Tekst.toStdString();
    EXPECT_EQ(folderFiles(), before) << "no fetched file is written";
    // Looks for the fetched files by name in the current directory as well, which need not be the
    // folder compared above.
    for (const TDDDFileRecord &f : chosen)
        EXPECT_FALSE(QFile::exists(QDir::current().filePath(velmo::fromCp1250(f.FileName))));

    // the details grid: a row per activity change of the card's days
    const auto truth = fleetsim::tachoCardDays(fleet(), vi, 0, first, last);
    ASSERT_EQ(truth.size(), 21u);
    const TDetailsArray want = changesOf(truth);
    QAbstractItemModel *details = w.detailsGrid->table()->model();
    ASSERT_EQ(details->rowCount(), int(want.size()));
    const auto cell = [](QAbstractItemModel *m, int r, int c) {
        return m->data(m->index(r, c)).toString();
    };
    // The row count is checked in full, the contents only at the first, middle and last row,
    // enough to notice a shifted or reordered grid.
    for (const std::size_t i : {std::size_t(0), want.size() / 2, want.size() - 1}) {
        EXPECT_EQ(cell(details, int(i), 1), want[i].Name) << i;
        EXPECT_EQ(cell(details, int(i), 2), ddd_report::DateTimeText(want[i].Start)) << i;
    }
    EXPECT_EQ(w.Wykresy->LiczbaDni(), 21);

    // the violations grid: the planned breaches as the rules word them, with the test's fines
    QAbstractItemModel *v = w.WykrGrid->table()->model();
    ASSERT_EQ(v->rowCount(), int(planned.size() + 1));
    int sum = 0;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "breach " << i << " kind " << planned[i].kind);
        const int r = int(i);
        const double utc = fleetsim::utcFromPolishTime(planned[i].time);
        // The same cut to the whole minute in UTC as in the first test, so that a breach close to
        // midnight gets the same date as in the grid.
        EXPECT_EQ(cell(v, r, 0), ddd_report::ShortDate(std::floor(utc * 1440 + 1e-6) / 1440));
        EXPECT_EQ(cell(v, r, 1), ViolationDescription(planned[i].kind));
        EXPECT_EQ(cell(v, r, 3), QString::number(kFines.at(planned[i].kind)) + u8("PLN"));
        EXPECT_EQ(cell(v, r, 4), u8("Art. ") + QString::number(planned[i].kind) + u8("; pkt 1"));
        // Added up from the table of fines, not from the grid's cells, so the total row is checked
        // independently of the rows above it.
        sum += kFines.at(planned[i].kind);
    }
    // Rows count from 0, so the number of breaches is also the index of the total row after them.
    const int total = int(planned.size());
    EXPECT_EQ(cell(v, total, 1), QString());
    EXPECT_EQ(cell(v, total, 2), u8("Razem"));
    EXPECT_EQ(cell(v, total, 3), QString::number(sum) + u8("PLN"));
}

} // namespace
