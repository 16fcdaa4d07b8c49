// "Faktury tankowań" and "Dodaj tankowanie" offscreen, through their handlers with scripted
// answers and a table exchange answered from a queue: midnight as no time, the duplicate key at
// an add and at an edit, the vehicle filter, marks, the export of synchronised invoices, the
// deletions with and without the server, the pull's fallback period, the CSV file byte for byte,
// and the live fuel estimate forgotten for each vehicle whose invoices changed.
#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "costs/FakturyTankowanLogika.h"
#include "costs/ui/FakturyTankowan.h"
#include "server/ListaPojazdow.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/ExpImpXML.h"
#include "tables/OtwarteEdytory.h"
#include "tracking/LPal_StanPal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>

namespace {

// IdPojazduZSN in the fixture takes 12000 off these numbers, so the three vehicles have the ids 1,
// 2 and 3. The estimate fixture builds its vehicles with the same pairs, and the two must stay in
// step.
constexpr std::int32_t kSnA = 12001, kSnB = 12002, kSnC = 12003;

// The table exchange answered from a queue of statuses (212 once it runs dry), with what it
// was asked.
class FakTankWymiana : public TWymianaTabel
{
public:
    // Being constructed is enough to take over the exchange, and being destroyed clears it again.
    // As a fixture member the object is in place before SetUp runs and stays there until the
    // test's own window is gone.
    FakTankWymiana() { ustawWymianeTabel(this); }
    ~FakTankWymiana() override { ustawWymianeTabel(nullptr); }

    // One status is used up per request of whatever kind, front first, so a test that mixes
    // requests has to queue them in the order the window sends them.
    std::deque<int> statusy;
    // Counts requests, not invoices: several invoices sent in one call add 1.
    int eksporty = 0;
    QList<TPobranie> pobrania;
    // Holds the id list of one deletion request per entry, so its size is the number of batches
    // sent.
    QList<QByteArray> usuniete;

    // The answer is emptied whatever the status, so the window gets a status without any data
    // behind it.
    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &answer) override
    {
        ++eksporty;
        answer.clear();
        return nastepny();
    }
    int PobierzZSerwera(const TPobranie &p, QByteArray &answer) override
    {
        pobrania.append(p);
        answer.clear();
        return nastepny();
    }
    int UsunZSerwera(std::int32_t, QByteArrayView ids) override
    {
        usuniete.append(ids.toByteArray());
        return nastepny();
    }
    // Takes a status from the queue like the others but leaves no record of the call.
    int UsunZSerweraSN(std::int32_t, QByteArrayView) override { return nastepny(); }

private:
    int nastepny()
    {
        if (statusy.empty())
            return 212;
        const int s = statusy.front();
        statusy.pop_front();
        return s;
    }
};

// Gives midnight of the day. A TDateTime counts days, so the tests add fractions for the time: +
// 8.0 / 24 is 08:00, + 0.5 is noon, + 1 is the next midnight.
TDateTime fakTankDzien(int y, int m, int d)
{
    TDateTime t = 0;
    velmo::tryEncodeDate(y, m, d, t);
    return t;
}

// One invoice for zapiszFaktury. With the defaults it is a local invoice of 50 litres without a
// place; only the vehicle and the moment have to be given.
struct FakTankNowa
{
    std::int32_t sn;
    TDateTime data;
    double litry = 50;
    std::int32_t xid = -1; // above 0: in step with the server
    QString miejsce = QString();
};

// A test writes its invoices with zapiszFaktury, opens the window on the same folder with otworz,
// calls the handlers directly and reads the outcome back with wPliku. Questions are answered from
// the queues of ui and server requests from wymiana, so the answers have to be queued before the
// handler is called.
class FuelInvoicesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters, since SetUp and the estimate fixture build folder names by
        // joining strings.
        folder = dir.path() + QStringLiteral("BazyXML/");
        QDir().mkpath(folder);
    }

    // Writes the table file without the window. An ASSERT that fails here ends only this method,
    // so the calling test runs on with whatever was saved.
    void zapiszFaktury(const std::vector<FakTankNowa> &faktury)
    {
        TOBXML_FakTank t(nullptr, folder);
        for (const FakTankNowa &f : faktury) {
            auto r = t.NowyRekord();
            r->SN = f.sn;
            r->DATA = f.data;
            r->NAZWA = TOBXML_FakTank::NazwaFaktury(f.sn, f.data);
            TOBXML_FakTank::UstawLitry(*r, f.litry);
            r->S_ADR = f.miejsce;
            r->XID = f.xid;
            // A fixed stamp that the edit test compares with to see whether a record was written
            // again. An invoice with a server id gets the same value in XDATA, and equal stamps
            // are what makes it synchronised.
            r->XMODDATA = 46000.5;
            if (f.xid > 0)
                r->XDATA = r->XMODDATA;
            t.Dodaj(std::move(r));
        }
        // Sorted by SN, then DATA, so a test that reads the file again can rely on Rekord(0) being
        // the earliest invoice of the lowest vehicle number.
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    // The lookups are replaced before show(), so what the window does on showing already uses the
    // fixture's names. They capture the fixture, so the window must not outlive it; the tests keep
    // it in a local variable. A vehicle missing from nazwy is named by its number.
    std::unique_ptr<TOFakturyTankowan> otworz()
    {
        auto w = std::make_unique<TOFakturyTankowan>(nullptr, folder);
        w->Logika.NazwaPojazduZSN = [this](std::int32_t sn) {
            auto it = nazwy.find(sn);
            return it != nazwy.end() ? it->second : QString::number(sn);
        };
        w->Logika.IdPojazduZSN = [](std::int32_t sn) { return sn - 12000; };
        w->Logika.PojazdTP1 = [this](std::int32_t id) { return id == tp1Dystrybutor ? 15 : 0; };
        w->show();
        // Lets whatever showing the window has left to the event loop happen before the test looks
        // at it.
        QApplication::processEvents();
        return w;
    }
    // "Dodaj tankowanie" answered with the given fields and "OK".
    void odpowiedzDodaj(TOFakturyTankowan &w, std::int32_t sn, TDateTime data, const QString &czas,
                        const QString &litry, const QString &koszt = QString())
    {
        // The arguments are captured by value because the lambda runs later, when Button1Click
        // opens the dialog, and the caller's temporaries are gone by then. The fixture itself is
        // captured by pointer.
        w.PokazDodaj = [=, this](TOFakTankDodaj &d) {
            // Read before UstawPojazd overwrites it: this is the vehicle the window offered, which
            // is how the test sees the remembered one.
            widzianyPojazd = d.IdPojazdu;
            d.UstawPojazd(sn - 12000, sn, QString::number(sn));
            d.eData->UstawDate(data);
            d.eCzas->UstawCzasTekst(czas);
            d.eLitry->setText(litry);
            d.eKoszt->setText(koszt);
            // No focus leaves the field here, so the handler that rewrites the cost has to be
            // called by hand.
            d.eKosztExit();
            d.Button1Click();
            // A dialog that refused its fields still has Wynik 0, and the window then sees the
            // same false as after a cancel.
            return d.Wynik == 1;
        };
    }
    // Reads the file afresh, so it shows what was saved and not what the window holds in memory.
    // The pointers belong to plik, which the next call replaces: results of an earlier call must
    // not be used after it.
    std::vector<const TRekBXML_FakTank *> wPliku()
    {
        plik = std::make_unique<TOBXML_FakTank>(nullptr, folder);
        plik->Wczytaj();
        std::vector<const TRekBXML_FakTank *> v;
        for (const auto &r : plik->Rekordy)
            v.push_back(r.get());
        return v;
    }
    // Vehicle numbers in the order of display, which follows the name and then the time, not the
    // table's SN order.
    std::vector<std::int32_t> pokazaneSN(const TOFakturyTankowan &w)
    {
        std::vector<std::int32_t> v;
        for (const TRekBXML_FakTank *r : w.Logika.Lista())
            v.push_back(r->SN);
        return v;
    }

    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    FakTankWymiana wymiana;
    QString folder;
    std::map<std::int32_t, QString> nazwy{{kSnA, QStringLiteral("Scania")},
                                          {kSnB, QStringLiteral("MAN")},
                                          {kSnC, QStringLiteral("Iveco")}};
    std::int32_t tp1Dystrybutor = -1;
    std::int32_t widzianyPojazd = 0;
    std::unique_ptr<TOBXML_FakTank> plik;
};

} // namespace

// Adds three times for one vehicle: at midnight, at the same moment again and at 07:30 of that
// day. The key is made of the vehicle and the moment, so only the second is refused and two
// invoices remain.
TEST_F(FuelInvoicesWindow, AddTakesMidnightAsNoTimeRefusesATakenKeyAndRemembersTheVehicle)
{
    auto w = otworz();
    EXPECT_TRUE(velmo::otwarteEdytory().OtwarteFakturyTankowan) << "held while shown";
    // rowCount leaves the title row out and never falls below 1, so an empty table and a table
    // with one invoice both give 1.
    EXPECT_EQ(w->ModelEkranu->rowCount(), 1) << "an empty table: the title row and one row";
    const TDateTime dzien = fakTankDzien(2026, 3, 5);

    odpowiedzDodaj(*w, kSnA, dzien, QStringLiteral("00:00"), QStringLiteral("45,5"),
                   QStringLiteral("12,5"));
    w->Button1Click();
    EXPECT_EQ(widzianyPojazd, 0) << "no vehicle remembered before the first add";
    auto zapisane = wPliku();
    ASSERT_EQ(zapisane.size(), 1u);
    const TRekBXML_FakTank &r = *zapisane[0];
    EXPECT_EQ(r.DATA, dzien);
    EXPECT_EQ(r.NAZWA, QStringLiteral("12001;2026-03-05 00:00:00"));
    // The cost is kept in hundredths, so "12,5" becomes 1250. Litres are split into whole litres
    // and hundredths: "45,5" gives I_L 45 and I_LS 50, not 5.
    EXPECT_EQ(r.I_KST, 1250);
    EXPECT_EQ(r.I_L, 45);
    EXPECT_EQ(r.I_LS, 50);
    EXPECT_EQ(r.I_LPL, 0);
    EXPECT_EQ(r.I_PPL, 0);
    EXPECT_LT(r.XID, 0) << "local until exported";
    EXPECT_EQ(r.S_WAL, QStringLiteral("PLN"));
    EXPECT_EQ(r.S_PAL, QStringLiteral("ON"));

    // the same vehicle and moment again: refused; the vehicle is now the remembered one
    odpowiedzDodaj(*w, kSnA, dzien, QStringLiteral("00:00"), QStringLiteral("10"));
    w->Button1Click();
    // Vehicle 12001 has id 1 here. It is offered by the second dialog because the first add was
    // accepted.
    EXPECT_EQ(widzianyPojazd, 1);
    EXPECT_EQ(wPliku().size(), 1u);
    ASSERT_FALSE(ui->callsOf("message").isEmpty());
    EXPECT_EQ(ui->callsOf("message").last().text,
              QStringLiteral("Istnieje już rekord dotyczący tego pojazdu i czasu"));
    EXPECT_EQ(ui->callsOf("message").last().caption, QStringLiteral("Nie można dodać"));

    // the same day at another minute is another refuelling
    odpowiedzDodaj(*w, kSnA, dzien, QStringLiteral("07:30"), QStringLiteral("10"));
    w->Button1Click();
    zapisane = wPliku();
    ASSERT_EQ(zapisane.size(), 2u);
    EXPECT_EQ(zapisane[1]->NAZWA, QStringLiteral("12001;2026-03-05 07:30:00"));
    EXPECT_EQ(w->ModelEkranu->rowCount(), 2);

    w->reject();
    EXPECT_FALSE(velmo::otwarteEdytory().OtwarteFakturyTankowan) << "released when closed";
}

TEST_F(FuelInvoicesWindow, TheCommandOpensTheWindowThroughItsFactory)
{
    // Has to come before the two calls below, which find the window by the name registered here.
    velmo::registerFuelInvoicesWindow();
    ASSERT_TRUE(velmo::commandWindowRegistered(QStringLiteral("TOFakturyTankowan")));
    // Created without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<QWidget> w(velmo::createCommandWindow(QStringLiteral("TOFakturyTankowan"),
                                                          nullptr));
    ASSERT_NE(qobject_cast<TOFakturyTankowan *>(w.get()), nullptr);
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Faktury tankowań"));
}

// Works on the dialog alone, without the window. Each case leaves some required field missing, and
// the dialog must mark just those captions, say so in one message and stay open.
TEST_F(FuelInvoicesWindow, TheEntryDialogMarksMissingFieldsAndRewritesTheCost)
{
    TOFakTankDodaj d;
    d.show();
    d.eKoszt->setText(QStringLiteral("12,5"));
    d.eKosztExit();
    EXPECT_EQ(d.eKoszt->text(), QStringLiteral("12.50"));
    EXPECT_EQ(TFakturyTankowanLogika::KosztWGroszach(d.eKoszt->text()), 1250);

    // A vehicle number counts as given only above zero, so both 0 and -3 mark the caption red.
    // Litres that can't be read are treated like missing ones.
    struct
    {
        std::int32_t sn;
        bool data;
        const char *litry;
        bool pojazdRed, dataRed, litryRed;
    } const cases[] = {
            {0, false, "", true, true, true},
            {kSnA, true, "abc", false, false, true}, // unreadable litres read as 0
            {kSnA, false, "12", false, true, false},
            {-3, true, "12", true, false, false},
    };
    // One dialog serves all the cases, so a caption left red by one has to turn back in the next:
    // the first case marks all three, the second expects only the litres.
    for (const auto &c : cases) {
        // Without this the messages of the earlier cases would pile up and the comparison with a
        // single-entry list would fail from the second case on.
        ui->clear();
        d.UstawPojazd(1, c.sn, QStringLiteral("x"));
        d.eData->UstawDateTekst(c.data ? QStringLiteral("26-03-05") : QString());
        d.eLitry->setText(QString::fromLatin1(c.litry));
        d.Button1Click();
        EXPECT_EQ(d.Wynik, 0) << c.litry;
        EXPECT_TRUE(d.isVisible()) << "stays open";
        EXPECT_EQ(TOFakTankDodaj::CzyCzerwony(d.lPojazd), c.pojazdRed) << c.sn;
        EXPECT_EQ(TOFakTankDodaj::CzyCzerwony(d.lData), c.dataRed) << c.sn;
        EXPECT_EQ(TOFakTankDodaj::CzyCzerwony(d.lLitry), c.litryRed) << c.litry;
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Wprowadź wymagane dane")});
    }
    d.eData->UstawDateTekst(QStringLiteral("26-03-05"));
    d.eLitry->setText(QStringLiteral("12"));
    d.UstawPojazd(1, kSnA, QStringLiteral("x"));
    d.Button1Click();
    EXPECT_EQ(d.Wynik, 1);
    EXPECT_FALSE(TOFakTankDodaj::CzyCzerwony(d.lPojazd) || TOFakTankDodaj::CzyCzerwony(d.lData)
                 || TOFakTankDodaj::CzyCzerwony(d.lLitry))
            << "the captions black again";
}

// Two invoices of one vehicle, at 08:00 and 09:00. The first is opened three times: confirmed
// untouched, moved onto the other's moment, and moved to 08:15, which is free.
TEST_F(FuelInvoicesWindow, AnEditWritesOnlyAChangeAndNeverOntoAnotherInvoicesKey)
{
    const TDateTime dzien = fakTankDzien(2026, 3, 5);
    zapiszFaktury({{kSnA, dzien + 8.0 / 24, 40, 7001}, {kSnA, dzien + 9.0 / 24, 30, 7002}});
    {
        TOBXML_FakTank t(nullptr, folder);
        t.Wczytaj();
        // Both values are kept in tenths: 123456 appears in the dialog as 12345.6 and 3205 as
        // 320.5. The last edit must bring them back unchanged after this trip through text.
        t.Rekord(0)->I_LPL = 123456;
        t.Rekord(0)->I_PPL = 3205;
        ASSERT_TRUE(t.Zapisz());
    }
    auto w = otworz();
    ASSERT_EQ(w->Logika.Lista().size(), 2u);

    // nothing changed: nothing written
    w->PokazDodaj = [](TOFakTankDodaj &d) {
        EXPECT_EQ(d.Dane().Licznik, QStringLiteral("12345.6"));
        EXPECT_EQ(d.Dane().Poziom, QStringLiteral("320.5"));
        d.Button1Click();
        return d.Wynik == 1;
    };
    w->EkranDblClick(0);
    // Confirming an untouched dialog must not stamp the record, or a synchronised invoice would
    // turn into one changed locally.
    EXPECT_EQ(wPliku()[0]->XMODDATA, 46000.5);

    // moved onto the other invoice's moment: refused as "Dodaj" refuses it
    w->PokazDodaj = [](TOFakTankDodaj &d) {
        d.eCzas->UstawCzasTekst(QStringLiteral("09:00"));
        d.Button1Click();
        return d.Wynik == 1;
    };
    w->EkranDblClick(0);
    EXPECT_EQ(ui->messages().last(),
              QStringLiteral("Istnieje już rekord dotyczący tego pojazdu i czasu"));
    auto zapisane = wPliku();
    EXPECT_EQ(zapisane[0]->DATA, dzien + 8.0 / 24) << "the invoice as it was";
    // The list in memory is checked besides the file, since a refused edit could leave the new
    // time in the record without saving it.
    EXPECT_EQ(w->Logika.Lista()[0]->DATA, dzien + 8.0 / 24);

    // another minute: written, the key rebuilt, the counter and level kept
    w->PokazDodaj = [](TOFakTankDodaj &d) {
        d.eCzas->UstawCzasTekst(QStringLiteral("08:15"));
        d.eLitry->setText(QStringLiteral("41.25"));
        d.Button1Click();
        return d.Wynik == 1;
    };
    w->EkranDblClick(0);
    zapisane = wPliku();
    ASSERT_EQ(zapisane.size(), 2u);
    EXPECT_EQ(zapisane[0]->NAZWA, QStringLiteral("12001;2026-03-05 08:15:00"));
    EXPECT_EQ(zapisane[0]->I_L, 41);
    EXPECT_EQ(zapisane[0]->I_LS, 25);
    EXPECT_EQ(zapisane[0]->I_LPL, 123456);
    EXPECT_EQ(zapisane[0]->I_PPL, 3205);
    // Both stamps started at 46000.5, so a later XMODDATA shows that the edit stamped the record
    // and left XDATA alone.
    EXPECT_GT(zapisane[0]->XMODDATA, zapisane[0]->XDATA) << "changed here";
}

TEST_F(FuelInvoicesWindow, TheVehicleFilterAndTheDates)
{
    nazwy[kSnC] = QStringLiteral("Scania"); // two vehicles of one name
    const TDateTime d = fakTankDzien(2026, 3, 10);
    // table order is SN, then DATA: vehicle A's invoices come first
    zapiszFaktury({{kSnA, d + 0.5}, {kSnA, d + 2.99}, {kSnB, d + 1}, {kSnC, d - 3}});
    auto w = otworz();
    // Four invoices of three vehicles, but two vehicles share a name, so the list offers "MAN" and
    // "Scania".
    EXPECT_EQ(w->cbPojazd->count(), 2) << "each name once";

    // A bound of 0 means an empty date field. The "to" day is taken whole: with d + 2 vehicle A's
    // invoice at d + 2.99, about 23:45, is still shown, and with d + 1 it is not. In the last case
    // MAN's invoice falls on d + 1, a day after the range, so nothing is left.
    struct
    {
        const char *tekst;
        TDateTime od, do_;
        std::vector<std::int32_t> pokazane;
    } const cases[] = {
            // sorted by name (codes), then time: "MAN" before "Scania"
            {"", 0, 0, {kSnB, kSnC, kSnA, kSnA}},
            {"scania", 0, 0, {kSnA, kSnA}}, // ignoring case; of two, the first invoice's
            {"SCANIA", 0, 0, {kSnA, kSnA}},
            {"Volvo", 0, 0, {kSnB, kSnC, kSnA, kSnA}}, // a name nobody has: all
            {"", d + 1, 0, {kSnB, kSnA}},              // "from" at midnight of that day
            {"", 0, d + 2, {kSnB, kSnC, kSnA, kSnA}},  // "to" runs to 23:59:59
            {"", 0, d + 1, {kSnB, kSnC, kSnA}},
            {"man", d, d, {}},
    };
    for (const auto &c : cases) {
        w->cbPojazd->setEditText(QString::fromLatin1(c.tekst));
        if (c.od > 0)
            w->eOd->UstawDate(c.od);
        else
            w->eOd->UstawDateTekst(QString());
        if (c.do_ > 0)
            w->eDo->UstawDate(c.do_);
        else
            w->eDo->UstawDateTekst(QString());
        w->Filtruj();
        // Vehicle C comes before A although both are "Scania", because equal names are ordered by
        // time and C's invoice is at d - 3.
        EXPECT_EQ(pokazaneSN(*w), c.pokazane) << c.tekst << " " << c.od << " " << c.do_;
        EXPECT_EQ(w->ModelEkranu->rowCount(), std::max<int>(1, int(c.pokazane.size())));
    }
}

// Four rows marked in turn by the space key, by dragging and from the menu. Each step goes on from
// the marks left by the one before, so the counts depend on the order.
TEST_F(FuelInvoicesWindow, MarksBySpaceMenuAndDraggingEmptiedAtARefilter)
{
    const TDateTime d = fakTankDzien(2026, 3, 10);
    zapiszFaktury({{kSnA, d}, {kSnA, d + 1}, {kSnA, d + 2}, {kSnA, d + 3}});
    auto w = otworz();
    auto zaznaczone = [&] { return int(w->Logika.Zaznaczone().size()); };

    w->UstawBiezacyWiersz(1);
    w->EkranKeyPress(u' ');
    // A mark belongs to the record's NrWiersza and not to its place in the list, hence the lookup
    // through Faktura(1).
    EXPECT_TRUE(w->Logika.CzyZaznaczony(w->Logika.Faktura(1)->NrWiersza));
    TKomorkaDruku k;
    w->Logika.Komorka(0, 2, k);
    EXPECT_EQ(k.Tlo, Robocze::SkalujKolor(velmo::kolorRGB(224, 252, 252), 70))
            << "a marked local row at 70 per cent";
    w->EkranKeyPress(u' ');
    EXPECT_EQ(zaznaczone(), 0);

    // a plain click toggles nothing; the pressed row after two moves inside it
    w->EkranMouseDown(0, false);
    w->EkranMouseMove(0);
    w->EkranMouseUp();
    EXPECT_EQ(zaznaczone(), 0);
    // Of the three moves inside the pressed row only the second toggles it: the first does
    // nothing, as the click above showed, and the third must not take the mark away again.
    w->EkranMouseDown(0, false);
    w->EkranMouseMove(0);
    w->EkranMouseMove(0);
    w->EkranMouseMove(0);
    EXPECT_EQ(zaznaczone(), 1);
    // each row entered toggles once per entry
    w->EkranMouseMove(1);
    // A second move within row 1 must not toggle it back. Rows 0, 1 and 2 end up marked, and row 3
    // is entered only after the button is released.
    w->EkranMouseMove(1);
    w->EkranMouseMove(2);
    w->EkranMouseUp();
    w->EkranMouseMove(3); // the button is up
    EXPECT_EQ(zaznaczone(), 3);

    w->Zaznaczwszystko1Click();
    EXPECT_EQ(zaznaczone(), 4);
    w->Filtruj();
    EXPECT_EQ(zaznaczone(), 0) << "marks never survive a refilter";
    w->Zaznaczwszystko1Click();
    w->Odznaczwszystko1Click();
    EXPECT_EQ(zaznaczone(), 0);
}

// The state follows from XID and the two stamps: a negative XID is local, XDATA later than
// XMODDATA is newer on the server, earlier is changed here, and equal is in step. In the first
// case XDATA is also the earlier one (0 against 5) and the row still counts as local, so XID
// decides first.
TEST_F(FuelInvoicesWindow, TheRowColoursTellTheSynchronisationState)
{
    TRekBXML_FakTank r;
    struct
    {
        std::int32_t xid;
        TDateTime xdata, xmod;
        velmo::TColor kolor;
        const char *podpis;
    } const cases[] = {
            {-1, 0, 5, velmo::kolorRGB(224, 252, 252), "Rekord lokalny. Wyeksportuj na serwer"},
            {7, 5, 4, velmo::kolorRGB(255, 189, 73),
             "Rekord został zaktualizowany na serwerze. Zaimportuj"},
            {7, 5, 6, velmo::kolorRGB(187, 255, 192),
             "Rekord został zaktualizowany lokalnie. Wyeksportuj"},
            {7, 5, 5, velmo::kolorRGB(255, 251, 240), "Rekord zsynchronizowany"},
    };
    for (const auto &c : cases) {
        r.XID = c.xid;
        r.XDATA = c.xdata;
        r.XMODDATA = c.xmod;
        EXPECT_EQ(TFakturyTankowanLogika::KolorWiersza(r, false), c.kolor) << c.podpis;
        EXPECT_EQ(TFakturyTankowanLogika::TekstStanu(r), QString::fromUtf8(c.podpis));
    }
}

// All three have a server id and equal stamps, so none needs sending. The window still closes its
// progress display and reports 0 of 3.
TEST_F(FuelInvoicesWindow, ExportingMarkedSynchronisedInvoicesReportsNoneOfThem)
{
    const TDateTime d = fakTankDzien(2026, 3, 10);
    zapiszFaktury({{kSnA, d, 40, 7001}, {kSnB, d, 40, 7002}, {kSnC, d, 40, 7003}});
    auto w = otworz();
    w->Zaznaczwszystko1Click();
    ui->queueYesNo(true);
    w->Button5Click();
    EXPECT_EQ(wymiana.eksporty, 0) << "nothing to send";
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Nie wyeksportowano wszystkich faktur: 0/3"));
    EXPECT_EQ(ui->callsOf("progressHide").size(), 1);
}

TEST_F(FuelInvoicesWindow, DeletingMarkedLocalInvoicesAsksNothingAboutTheServer)
{
    const TDateTime d = fakTankDzien(2026, 3, 10);
    zapiszFaktury({{kSnA, d}, {kSnA, d + 1}, {kSnB, d, 40, 7002}});
    auto w = otworz();
    // The filter hides MAN's invoice, the only one with a server id, so "mark all" takes just the
    // two local ones. Had it been marked, a question about the server would be due as well.
    w->cbPojazd->setEditText(QStringLiteral("Scania"));
    w->Filtruj();
    w->Zaznaczwszystko1Click();
    ui->queueYesNo(true);
    w->Usuwybrane1Click();
    EXPECT_EQ(ui->callsOf("yesno").size(), 1) << "the confirmation only";
    EXPECT_TRUE(wymiana.usuniete.isEmpty());
    const auto zostaly = wPliku();
    ASSERT_EQ(zostaly.size(), 1u);
    EXPECT_EQ(zostaly[0]->SN, kSnB);
}

TEST_F(FuelInvoicesWindow, EveryShortfallOfAServerDeletionIsToldAndNothingGoesLocally)
{
    // 52 server invoices: the first batch fails, the second (one invoice) goes
    const TDateTime d = fakTankDzien(2026, 3, 10);
    std::vector<FakTankNowa> f;
    // An hour apart, so that the 52 invoices of one vehicle get different keys; the server ids run
    // from 7000 to 7051.
    for (int i = 0; i < 52; ++i)
        f.push_back({kSnA, d + i / 24.0, 10, 7000 + i});
    zapiszFaktury(f);
    auto w = otworz();
    w->Zaznaczwszystko1Click();
    // Two answers are needed: the first confirms the deletion, the second agrees to delete on the
    // server too.
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    // One status for each batch. The second batch is sent although the first has failed.
    wymiana.statusy = {500, 200};
    w->Usuwybrane1Click();
    EXPECT_EQ(wymiana.usuniete.size(), 2);
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Błąd usunięcia z serwera 1"));
    // The invoice the server did delete stays in the file as well: a partly failed deletion
    // removes nothing locally.
    EXPECT_EQ(wPliku().size(), 52u);

    // one invoice: the server's error stops the deletion
    ui->clear();
    w->UstawBiezacyWiersz(0);
    ui->queueYesNo(true);
    ui->queueYesNo(true);
    wymiana.statusy = {500};
    w->Button2Click();
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Błąd usunięcia z serwera 500"));
    EXPECT_EQ(wPliku().size(), 52u);
    // kept on the server at "No"
    ui->queueYesNo(true);
    // "No" to the server question drops the invoice from the local table alone, so no status is
    // needed and 51 remain.
    ui->queueYesNo(false);
    w->Button2Click();
    EXPECT_EQ(wPliku().size(), 51u);
}

TEST_F(FuelInvoicesWindow, ThePullsPeriodAndItsFallbacks)
{
    auto w = otworz();
    // The clock is set to 14:24 on 20 December 2026, which makes the fallback periods fixed dates.
    const TDateTime teraz = fakTankDzien(2026, 12, 20) + 0.6;
    w->Logika.Teraz = [=] { return teraz; };

    // only the end set: three months ending now, not at the entered end
    w->eDo->UstawDate(fakTankDzien(2026, 6, 30));
    ui->queueYesNo(true);
    w->Button6Click();
    ASSERT_EQ(wymiana.pobrania.size(), 1);
    // Three months back from December, and then the first day of that month: 1 September. The end
    // is a day after now, so the whole current day is covered.
    EXPECT_EQ(wymiana.pobrania[0].dod, fakTankDzien(2026, 9, 1));
    EXPECT_EQ(wymiana.pobrania[0].ddo, teraz + 1);
    EXPECT_EQ(ui->messages().first(),
              QStringLiteral("Nie wprowadzono zakresu. Przyjęto okres trzymiesięczny"));
    // The period adopted is written back into both date fields, so the user sees what was asked
    // for.
    EXPECT_EQ(w->eOd->PobierzDate(), fakTankDzien(2026, 9, 1));
    EXPECT_EQ(w->eDo->PobierzDate(), fakTankDzien(2026, 12, 20));

    // more than 120 days: the start moves to three months before the end
    ui->clear();
    // From 10 January to 15 June is 156 days. The entered end is kept and the start becomes the
    // first day of the third month before it, 1 March. The request ends on 16 June so that the
    // 15th is included.
    w->eOd->UstawDate(fakTankDzien(2026, 1, 10));
    w->eDo->UstawDate(fakTankDzien(2026, 6, 15));
    ui->queueYesNo(true);
    w->Button6Click();
    ASSERT_EQ(wymiana.pobrania.size(), 2);
    EXPECT_EQ(wymiana.pobrania[1].dod, fakTankDzien(2026, 3, 1));
    EXPECT_EQ(wymiana.pobrania[1].ddo, fakTankDzien(2026, 6, 16));
    EXPECT_EQ(ui->messages().first(),
              QStringLiteral("Zbyt duży zakres dat. Przyjęto okres trzymiesięczny"));
    // The queue is empty, so the exchange answers 212 without data, and the pull ends in an import
    // error after the note on the period.
    EXPECT_TRUE(ui->messages().last().startsWith(QStringLiteral("Błąd importu: ")));

    // the end before the start: no request
    ui->clear();
    w->eOd->UstawDate(fakTankDzien(2026, 6, 15));
    w->eDo->UstawDate(fakTankDzien(2026, 6, 1));
    ui->queueYesNo(true);
    w->Button6Click();
    // Still the two requests from before: a reversed range is refused before the exchange is
    // asked.
    EXPECT_EQ(wymiana.pobrania.size(), 2);
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Niepoprawny zakres dat")});
}

// Semicolons inside a name or a place turn into commas, because the semicolon separates the
// columns, and each line ends with one. Cost 1250 is written as 12.50, whole litres without
// decimals, and I_TKP 1 and 2 as "tak" and "od zera".
TEST_F(FuelInvoicesWindow, TheCsvFileByteForByte)
{
    nazwy[kSnA] = QStringLiteral("Żuk; stary");
    const TDateTime d = fakTankDzien(2026, 3, 5);
    zapiszFaktury({{kSnA, d + 7.5 / 24, 45.29, -1, QStringLiteral("Łódź; Orlen")},
                   {kSnB, d, 12, 7002}});
    {
        TOBXML_FakTank t(nullptr, folder);
        t.Wczytaj();
        // Record 0 is vehicle A, since the table is in SN order. In the file it comes second,
        // because the export follows the window's order by name.
        t.Rekord(0)->I_KST = 1250;
        t.Rekord(0)->I_TKP = 1;
        t.Rekord(0)->I_LKM = 120450;
        t.Rekord(1)->I_TKP = 2;
        t.Rekord(1)->S_INF = QStringLiteral("po naprawie");
        ASSERT_TRUE(t.Zapisz());
    }
    auto w = otworz();
    const QString plik = dir.path() + QStringLiteral("faktury.csv");
    ui->queueSaveFile(plik);
    w->Button8Click();
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected text is converted to the same code page, so the Polish letters are compared as
    // the single bytes that are in the file.
    const QByteArray expected = velmo::toCp1250(QStringLiteral(
            "Pojazd;Data;Litry;Pal;Koszt;Wal;Pełny;Przebieg;Miejsce;Informacja;\r\n"
            "MAN;26-03-05 00:00;12;ON;0.00;PLN;od zera;0;;po naprawie;\r\n"
            "Żuk, stary;26-03-05 07:30;45.29;ON;12.50;PLN;tak;120450;Łódź, Orlen;;\r\n"));
    EXPECT_EQ(f.readAll(), expected);
    EXPECT_EQ(ui->messages().last(), QStringLiteral("Wykonano"));
    EXPECT_EQ(ui->callsOf("message").last().caption, QStringLiteral("Operacja zakończona"));
}

// ---- the live fuel estimate ----------------------------------------------------------------------

namespace {

// The estimate's fixed "now", at noon. The invoices it loads lie two days before it.
constexpr TDateTime kFakTankTeraz = 46100.5;

TRekPojazdSerwera fakTankPojazd(std::int32_t id, std::int32_t sn)
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.KSY31 = 1; // a fuel-use counter
    d.Nazwa = "Pojazd " + QByteArray::number(id);
    return d;
}

// The program's estimate, installed as the start-up installs it, each vehicle's estimate known.
class FuelInvoicesEstimate : public FuelInvoicesWindow
{
protected:
    void SetUp() override
    {
        // Comes first because it creates the folder that the lines below use.
        FuelInvoicesWindow::SetUp();
        g.KatalogBaz = folder;
        oglowny = &g;
        pojazdy.ZbudujBaze({fakTankPojazd(1, kSnA), fakTankPojazd(2, kSnB),
                            fakTankPojazd(3, kSnC)},
                           {}, false);
        stan.baza = [this] { return static_cast<const TOWarstwaBaz *>(&pojazdy); };
        stan.teraz = [] { return kFakTankTeraz; };
        // the estimate keeps its own copy of the invoices, as the program's does
        stan.folderTabeli = dir.path() + QStringLiteral("Szacunek/");
        QDir().mkpath(stan.folderTabeli);
        // Stands in for the loading of invoices: one refuelling for each vehicle with a counter
        // and a level, saved in the estimate's own folder, so the invoices under test never affect
        // it.
        stan.ladowanie = [](TOBXML_FakTank &t) {
            for (std::int32_t sn : {kSnA, kSnB, kSnC}) {
                auto r = t.NowyRekord();
                r->SN = sn;
                r->DATA = kFakTankTeraz - 2;
                r->NAZWA = TOBXML_FakTank::NazwaFaktury(sn, r->DATA);
                r->I_LPL = 12000;
                r->I_PPL = 500;
                t.Dodaj(std::move(r));
            }
            t.Sortuj();
            t.Zapisz();
        };
        // Published last, when the estimate has its clock, vehicles and loader.
        OLPal_StanPal = &stan;
    }
    // Both globals point at members of this fixture, so they are cleared while those still exist.
    void TearDown() override
    {
        OLPal_StanPal = nullptr;
        oglowny = nullptr;
    }
    // Brings all three estimates back to a known state. It has to run before each step of the
    // test, or a vehicle forgotten by the previous step would still be listed by zapomniane. The
    // first answer is ignored; it counts only after the events have run.
    void znane()
    {
        stan.StanPaliwa(kSnA, 1230, kFakTankTeraz);
        QCoreApplication::processEvents();
        for (std::int32_t sn : {kSnA, kSnB, kSnC})
            ASSERT_GT(stan.StanPaliwa(sn, 1230, kFakTankTeraz), 0) << sn;
    }
    // A Czas of 0 marks an estimate that was forgotten and has not been worked out again.
    std::vector<std::int32_t> zapomniane() const
    {
        std::vector<std::int32_t> v;
        for (const auto &s : stan.Stany().lista())
            if (s->Czas == 0)
                v.push_back(s->SN);
        return v;
    }

    // The order matters: stan reaches pojazdy through a pointer, and members are destroyed from
    // the last to the first, so stan goes before the vehicles it looks at.
    Toglowny g;
    TOWarstwaBaz pojazdy;
    TOLPal_StanPal stan;
};

} // namespace

// Four changes in turn: an add, a refused add, an edit and an import. After each the list of
// forgotten vehicles must hold the one concerned and no other.
TEST_F(FuelInvoicesEstimate, EachChangedVehiclesEstimateIsForgotten)
{
    const TDateTime d = fakTankDzien(2026, 3, 10);
    zapiszFaktury({{kSnA, d}, {kSnB, d}});
    auto w = otworz();
    using V = std::vector<std::int32_t>;

    znane();
    odpowiedzDodaj(*w, kSnB, d + 1, QStringLiteral("10:00"), QStringLiteral("30"));
    w->Button1Click();
    EXPECT_EQ(zapomniane(), V{kSnB}) << "after an add";

    znane();
    odpowiedzDodaj(*w, kSnB, d + 1, QStringLiteral("10:00"), QStringLiteral("30"));
    w->Button1Click();
    EXPECT_EQ(zapomniane(), V{kSnB}) << "after a duplicate refused at an add, too";

    znane();
    w->PokazDodaj = [](TOFakTankDodaj &dlg) {
        dlg.eLitry->setText(QStringLiteral("77"));
        dlg.Button1Click();
        return dlg.Wynik == 1;
    };
    // The list now holds MAN's two invoices and then Scania's one, so the last row, index 2, is
    // vehicle A's.
    w->EkranDblClick(int(w->Logika.Lista().size()) - 1); // vehicle A's, after "MAN" by name
    ASSERT_EQ(w->Logika.Lista().back()->SN, kSnA);
    EXPECT_EQ(zapomniane(), V{kSnA}) << "after an edit";

    znane();
    ui->queueOpenFile(dir.path() + QStringLiteral("karta.csv"));
    // The import is replaced by one that adds a single record, so the file named above is never
    // read and need not exist. It doesn't save the table either, which leaves that to the window.
    w->ImportujCSV = [](const QString &, TOBXML_FakTank &t) {
        auto r = t.NowyRekord();
        r->SN = kSnC;
        r->DATA = 46090.25;
        r->NAZWA = TOBXML_FakTank::NazwaFaktury(kSnC, r->DATA);
        t.Dodaj(std::move(r));
        t.Sortuj();
        return true;
    };
    w->Button3Click();
    EXPECT_EQ(zapomniane(), V{kSnC}) << "after a CSV import, only the vehicle imported";
    // Two invoices at the start, one added and one imported; the refused add and the edit leave
    // the number alone.
    EXPECT_EQ(wPliku().size(), 4u) << "saved";
    EXPECT_EQ(w->cbPojazd->count(), 3) << "the new vehicle offered";
}

TEST_F(FuelInvoicesWindow, ThePopupsFirstEntryTellsTheCurrentInvoicesState)
{
    const TDateTime d = fakTankDzien(2026, 3, 10);
    zapiszFaktury({{kSnA, d}, {kSnB, d, 40, 7002}});
    auto w = otworz();
    w->UstawBiezacyWiersz(1); // "Scania" after "MAN": the local one
    w->PopupMenu1Popup();
    EXPECT_EQ(w->rozkaz11->text(), QStringLiteral("Rekord lokalny. Wyeksportuj na serwer"));
    w->UstawBiezacyWiersz(0);
    w->PopupMenu1Popup();
    EXPECT_EQ(w->rozkaz11->text(), QStringLiteral("Rekord zsynchronizowany"));
    // an invoice in step: the entry does nothing
    w->rozkaz11->setText(QStringLiteral("Rekord &zsynchronizowany"));
    w->rozkaz11Click();
    // Neither an export nor a pull may have been sent, so the sum of both is checked at once.
    EXPECT_EQ(wymiana.eksporty + int(wymiana.pobrania.size()), 0);
    EXPECT_TRUE(ui->messages().isEmpty());
}
