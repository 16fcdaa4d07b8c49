// The orders preview's reading of the server's preview documents and how a refresh merges them:
// the cells of one document, the documents it must refuse, a broken document among good ones,
// vehicles outside the base, the state and the estimate of a known order at the next refresh, the
// days back, the refresh counter, the time axis of an order and the options file.
#include "planning/NW_ZleceniaPodglad.h"
#include "planning/PodgladZlecenDokument.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <stdexcept>

namespace {

using namespace NW_ZleceniaPodglad;

// The list under test asks a fake vehicle base, fake names and a fake day. The callbacks for the
// base and the day read baza and dzis at each call, so a test can change either between refreshes
// without setting the list up again.
class PodgladZlecen : public ::testing::Test
{
protected:
    // A TDateTime counts days, with the time as a fraction: kDzis + 8.0 / 24 is 08:00 that day,
    // and n / 1440.0 is n minutes.
    static constexpr TDateTime kDzis = 46385; // 2026-12-29

    using Dok = velmo::test::podglad::Dok;
    static QByteArray xml(const Dok &d) { return velmo::test::podglad::xml(d); }
    static QByteArray strumien(const std::vector<std::pair<QByteArray, QByteArray>> &pliki)
    {
        return velmo::test::podglad::strumien(pliki);
    }

    static TCommisionInfo czytaj(const Dok &d)
    {
        TCommisionInfo c;
        QString blad;
        EXPECT_TRUE(CzytajDokument(xml(d), c, nazwy(), &blad)) << blad.toStdString();
        return c;
    }

    // Each answer carries the id it was asked for, so an expected text such as "pojazd z bazy 7"
    // also proves which id was passed.
    static TNazwy nazwy()
    {
        TNazwy n;
        n.pojazd = [](std::int32_t id) {
            return QStringLiteral("pojazd z bazy %1").arg(id);
        };
        n.kierowcaWgXID = [](std::int32_t id) {
            return QStringLiteral("kierowca %1").arg(id);
        };
        return n;
    }

    void SetUp() override
    {
        lista.PojazdWBazie = [this](std::int32_t id) {
            return baza.count(id) > 0;
        };
        lista.Nazwy = nazwy();
        lista.Dzis = [this] {
            return dzis;
        };
    }

    TZleceniaPodglad lista;
    std::set<std::int32_t> baza{7, 8};
    TDateTime dzis = kDzis;
};

TEST_F(PodgladZlecen, TheCellsOfADocument)
{
    struct Case
    {
        const char *name;
        std::function<void(Dok &)> change;
        std::vector<std::pair<int, QString>> cells;
    };
    // After the first row, each one lists just the cells its change is about. Order status 9 gives
    // an empty cell, while text such as "abc" is shown as it is; a stage status goes by its first
    // character, so "4x" reads as 4. An estimate of 59 minutes becomes "0h:59m", and an action
    // with ';' keeps what follows the first one.
    const Case cases[] = {
            {"the current stage found by its id",
             {},
             {{CID_COMM_NO, "0012/261229"},
              {CID_COMM_NAME, "Dostawa palet"},
              {CID_COMM_DRIVER, "Jan Nowak"},
              {CID_COMM_VEHICLE, "WA 1234"},
              {CID_COMM_STATUS, "Rozpoczęte"},
              {CID_COMM_CURR_STAGE, "2/2"},
              {CID_COMM_LAST_TIME, "2026-12-29 10:15:00"},
              {CID_COMM_STAGE_NAME, "Rozładunek"},
              {CID_COMM_STAGE_STATUS, "Przyjazd"},
              {CID_COMM_STAGE_ADDRESS, "Poznań, Garbary 5"},
              {CID_COMM_STAGE_ACTION, "Rozładunek"},
              {CID_COMM_STAGE_FILES, ""},
              {CID_COMM_LAST_MSG, "Jestem na miejscu"},
              {CID_COMM_LAST_MSG_DATE, "2026-12-29 10:10:00"},
              {CID_COMM_ETA_TIME, "2h:15m"},
              {CID_COMM_ETA_DIST, "40km"},
              {CID_COMM_ETA_STATUS, "Opóźnienie"},
              {4, ""},
              {7, ""}}},
            {"an AKT_ETAP id that matches no stage",
             [](Dok &d) { d.aktEtap = "999"; },
             {{CID_COMM_CURR_STAGE, "0/2"},
              {CID_COMM_STAGE_NAME, ""},
              {CID_COMM_STAGE_ADDRESS, ""}}},
            {"no ETA/AKT_ETAP",
             [](Dok &d) { d.eta.clear(); },
             {{CID_COMM_ETA_TIME, ""}, {CID_COMM_ETA_DIST, ""}, {CID_COMM_ETA_STATUS, ""}}},
            {"an estimate without its distance and status",
             [](Dok &d) { d.eta = "<AKT_ETAP><CZAS>59</CZAS></AKT_ETAP>"; },
             {{CID_COMM_ETA_TIME, "0h:59m"}, {CID_COMM_ETA_DIST, ""}, {CID_COMM_ETA_STATUS, ""}}},
            {"order status 3",
             [](Dok &d) { d.statusZlecenia = "3"; },
             {{CID_COMM_STATUS, "Zakończone"}}},
            {"order status 9", [](Dok &d) { d.statusZlecenia = "9"; }, {{CID_COMM_STATUS, ""}}},
            {"order status abc",
             [](Dok &d) { d.statusZlecenia = "abc"; },
             {{CID_COMM_STATUS, "abc"}}},
            {"stage status by its first character",
             [](Dok &d) { d.statusEtapu = "4x"; },
             {{CID_COMM_STAGE_STATUS, "Odczytany"}}},
            {"an unknown stage status as it is",
             [](Dok &d) { d.statusEtapu = "7"; },
             {{CID_COMM_STAGE_STATUS, "7"}}},
            {"an action without ';' whole, with two only the first cut",
             [](Dok &d) { d.akcja = "a;b;c"; },
             {{CID_COMM_STAGE_ACTION, "b;c"}}},
            {"names asked when the document leaves them empty",
             [](Dok &d) { d.pojazdNazwa.clear(), d.kierowcaNazwa.clear(); },
             {{CID_COMM_VEHICLE, "pojazd z bazy 7"}, {CID_COMM_DRIVER, "kierowca 3"}}},
            {"the attachments trimmed, one a line",
             [](Dok &d) { d.zalaczniki = "<PLIK> skan1.jpg </PLIK><PLIK>list.pdf\n</PLIK>"; },
             {{CID_COMM_STAGE_FILES, "skan1.jpg\r\nlist.pdf"}}},
            {"no time of the last state",
             [](Dok &d) { d.postepData.clear(); },
             {{CID_COMM_LAST_TIME, ""}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Dok d;
        if (k.change)
            k.change(d);
        const TCommisionInfo c = czytaj(d);
        for (const auto &[id, text] : k.cells)
            EXPECT_EQ(TekstKomorki(c, id), text) << "column id " << id;
    }
}

TEST_F(PodgladZlecen, TheRecordOfADocument)
{
    const TCommisionInfo c = czytaj(Dok());
    // The key puts the day before the number, so plain text comparison sorts by day first:
    // "261228/0009" comes before "261229/0001".
    EXPECT_EQ(c.SortKey, QStringLiteral("261229/0012"));
    EXPECT_EQ(c.CreationDay, kDzis);
    EXPECT_EQ(c.UidText, QStringLiteral("12"));
    EXPECT_EQ(c.VehicleId, 7);
    EXPECT_EQ(c.DriverId, 3);
    EXPECT_EQ(c.StageXid, 55);
    EXPECT_EQ(c.Measurement, QStringLiteral("12"));
    ASSERT_EQ(c.Stages.size(), 2u);
    EXPECT_EQ(c.Stages[0].Id, 101);
    EXPECT_EQ(c.Stages[0].Name, QStringLiteral("Załadunek"));
    // The times are 08:00 today, 14:00 tomorrow and 10:14 today, the last written as 614 minutes
    // out of 1440.
    EXPECT_DOUBLE_EQ(c.Stages[0].PlannedArrival, kDzis + 8.0 / 24);
    EXPECT_DOUBLE_EQ(c.Stages[1].PlannedArrival, kDzis + 1 + 14.0 / 24);
    EXPECT_DOUBLE_EQ(c.GpsTime, kDzis + (10 * 60 + 14) / 1440.0);
}

// Each value is taken from its own place in the document only: the same names elsewhere, and
// text of elements nested in a value's element, leave the record as it was.
TEST_F(PodgladZlecen, ValuesComeFromTheirPlacesOnly)
{
    struct Case
    {
        const char *name, *from, *to;
        std::function<void(const TCommisionInfo &)> check;
    };
    // Each replacement keeps the document well-formed and puts a second element of a known name,
    // or an element nested in a value, where it does not belong. A vehicle 99 or a stage "Zła" in
    // the record would mean that names are matched without regard to their parents. The
    // attachments row is the other way round: there the parent counts and the child's name does
    // not.
    const Case cases[] = {
            {"an ID of INFO itself is no vehicle", "<POJAZD><ID>", "<ID>99</ID><POJAZD><ID>",
             [](const TCommisionInfo &c) {
                 EXPECT_EQ(c.VehicleId, 7);
             }},
            {"a NAZWA inside a stage's position is no stage name", "LON=\"19.4\"/>",
             "LON=\"19.4\"><NAZWA>Zła</NAZWA><DATA>261231000000</DATA></POZYCJA>",
             [](const TCommisionInfo &c) {
                 EXPECT_EQ(c.Stages[0].Name, QStringLiteral("Załadunek"));
                 EXPECT_DOUBLE_EQ(c.Stages[0].PlannedArrival, kDzis + 8.0 / 24);
             }},
            {"the text of an element inside POMIAR is not taken", "<POMIAR>12</POMIAR>",
             "<POMIAR>1<X>9</X>2</POMIAR>",
             [](const TCommisionInfo &c) {
                 EXPECT_EQ(c.Measurement, QStringLiteral("12"));
             }},
            {"a DATA inside DANE_GPS is not the time of the state", "<POMIAR>",
             "<DATA>261230000000</DATA><POMIAR>",
             [](const TCommisionInfo &c) {
                 EXPECT_DOUBLE_EQ(c.LastTime, kDzis + (10 * 60 + 15) / 1440.0);
             }},
            {"every child of ZALACZNIKI is a file, whatever its name", "</DANE_GPS>",
             "</DANE_GPS><ZALACZNIKI><SKAN>a.jpg</SKAN><PLIK>b.pdf</PLIK></ZALACZNIKI>",
             [](const TCommisionInfo &c) {
                 EXPECT_EQ(c.Files, QStringLiteral("a.jpg\r\nb.pdf"));
             }},
            {"a CZAS outside ETA/AKT_ETAP is no estimate", "<ETA>", "<ETA><CZAS>7</CZAS>",
             [](const TCommisionInfo &c) {
                 EXPECT_EQ(c.EtaTime, 135);
             }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QByteArray t = xml(Dok());
        // The fragment must be present, because the next line uses its position and indexOf gives
        // -1 without it. Only the first occurrence is then replaced; the rest of the document
        // stays as it was.
        ASSERT_TRUE(t.contains(k.from));
        t.replace(t.indexOf(k.from), qsizetype(qstrlen(k.from)), k.to);
        TCommisionInfo c;
        QString blad;
        ASSERT_TRUE(CzytajDokument(t, c, nazwy(), &blad)) << blad.toStdString();
        k.check(c);
    }
}

// A document the preview cannot read is refused with its reason, never read half.
TEST_F(PodgladZlecen, DocumentsThatDoNotRead)
{
    struct Case
    {
        const char *name;
        std::function<QByteArray()> text;
    };
    // the document without the span from `open` to the end of `close`
    const auto bez = [](const char *open, const char *close) {
        // The pointers are captured by value because the inner lambda runs after the outer one has
        // returned; a capture by reference would point at parameters already gone. The literals
        // they point to live on.
        return [open, close] {
            QByteArray t = xml(Dok());
            const qsizetype a = t.indexOf(open);
            // The closing tag is searched from the opening one on, so an earlier element with the
            // same closing tag is not taken. Adding the length of close removes that tag as well,
            // which keeps the remaining document well-formed.
            const qsizetype b = t.indexOf(close, a) + qsizetype(qstrlen(close));
            return t.remove(a, b - a);
        };
    };
    // The rows fail at different depths: the first two are not complete XML, the third is
    // well-formed but has another root, and the rest lack a required element or hold a value that
    // does not fit. A missing ETA is refused, whereas an ETA without AKT_ETAP, as in
    // TheCellsOfADocument, reads with an empty estimate.
    const Case cases[] = {
            {"not XML",
             [] {
                 return QByteArray("Zlecenie 12");
             }},
            {"cut short",
             [] {
                 return xml(Dok()).left(300);
             }},
            {"another document",
             [] {
                 return QByteArray("<TRASA><ETAP/></TRASA>");
             }},
            {"no POSTEP/DATA", bez("<DATA>261229101500", "</DATA>")},
            {"no WIADOMOSC", bez("<WIADOMOSC>", "</WIADOMOSC>")},
            {"no ETA", bez("<ETA>", "</ETA>")},
            {"fewer stages than LICZBA",
             [] {
                 Dok d;
                 d.liczba = 3;
                 return xml(d);
             }},
            {"a vehicle id that is no number",
             [] {
                 Dok d;
                 d.pojazd = "siedem";
                 return xml(d);
             }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TCommisionInfo c;
        QString blad;
        EXPECT_FALSE(CzytajDokument(k.text(), c, nazwy(), &blad));
        EXPECT_FALSE(blad.isEmpty());
    }
}

TEST_F(PodgladZlecen, ABrokenDocumentAmongGoodOnesIsSkipped)
{
    Dok a, c;
    a.numer = "0001/261229";
    c.numer = "0003/261229";
    const auto w = lista.Wczytaj(
            strumien({{"7-1.xml", xml(a)}, {"7-2.xml", "<ZLECENIE><INFO"}, {"7-3.xml", xml(c)}}));
    EXPECT_EQ(w.nowe, 2);
    EXPECT_EQ(w.bledne, 1);
    ASSERT_EQ(w.bledy.size(), 1);
    EXPECT_TRUE(w.bledy[0].startsWith(QStringLiteral("7-2.xml: "))) << w.bledy[0].toStdString();
    ASSERT_EQ(lista.Lista().size(), 2u);
    EXPECT_EQ(lista.Lista()[0].CommisionNo, QStringLiteral("0001/261229"));
    EXPECT_EQ(lista.Lista()[1].CommisionNo, QStringLiteral("0003/261229"));
}

TEST_F(PodgladZlecen, OrdersComeSortedByNumberAndOnlyForVehiclesOfTheBase)
{
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    // Vehicles 7 and 8 are in baza; 9 is not, and 0 and an empty id count as foreign too, which
    // makes obce 3. The numbers come unsorted, so the sorted result cannot come from the stream.
    for (const auto &[nr, pojazd] :
         std::vector<std::pair<const char *, const char *>>{{"0010/261229", "7"},
                                                            {"0002/261229", "8"},
                                                            {"0005/261229", "9"},
                                                            {"0001/261228", "0"},
                                                            {"0007/261229", ""}}) {
        Dok d;
        d.numer = nr;
        d.pojazd = pojazd;
        pliki.push_back({QByteArray(nr).left(4) + ".xml", xml(d)});
    }
    // The second pass feeds the same documents: the foreign ones are counted again and still not
    // stored, and the two known ones are not added twice.
    for (int refresh = 0; refresh < 2; ++refresh) {
        const auto w = lista.Wczytaj(strumien(pliki));
        EXPECT_EQ(w.obce, 3);
        std::vector<QString> nr;
        for (const TCommisionInfo &c : lista.Lista())
            nr.push_back(c.CommisionNo);
        EXPECT_EQ(nr, (std::vector<QString>{"0002/261229", "0010/261229"}));
        EXPECT_EQ(lista.Znajdz(QStringLiteral("0005/261229")), -1);
    }
}

// A question to the vehicle base that throws leaves the list as the refreshes before made it,
// whether the document is of a new order past the last one, of one before the first or of a
// known one.
TEST_F(PodgladZlecen, AnExceptionOfTheVehicleBaseLeavesTheListAsItWas)
{
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    for (const char *nr : {"0002/261229", "0005/261229"}) {
        Dok d;
        d.numer = nr;
        pliki.push_back({QByteArray(nr).left(4) + ".xml", xml(d)});
    }
    lista.Wczytaj(strumien(pliki));
    const std::vector<QString> przed{"0002/261229", "0005/261229"};
    for (const char *nr : {"0009/261229", "0001/261229", "0005/261229"}) {
        SCOPED_TRACE(nr);
        Dok d;
        d.numer = nr;
        // Status 3 would show as "Zakończone", so a known order changed before the throw would be
        // caught below, where its row must still read "Rozpoczęte".
        d.statusZlecenia = "3";
        lista.PojazdWBazie = [](std::int32_t) -> bool {
            throw std::runtime_error("baza pojazdów");
        };
        EXPECT_THROW(lista.Wczytaj(strumien({{"x.xml", xml(d)}})), std::runtime_error);
        std::vector<QString> nr_;
        for (const TCommisionInfo &c : lista.Lista())
            nr_.push_back(c.CommisionNo);
        EXPECT_EQ(nr_, przed);
        EXPECT_EQ(TekstKomorki(lista.Lista()[1], CID_COMM_STATUS), QStringLiteral("Rozpoczęte"));
    }
}

// Refreshes that grow the list from ordinary memory into whole huge pages and past one of them
// (6,000 orders) keep every order, sorted, each with its own values; a list's memory of any size
// around the edges between the kinds of storage can be written to its end, and a large one starts
// on a huge page.
TEST_F(PodgladZlecen, AListGrowingIntoHugePagesAndBeyondKeepsEveryOrder)
{
    // The sizes sit just below and at the edges, and for 2 MiB one byte above as well: 2 << 20 is
    // 2,097,152 bytes, and 5 << 20 spans more than two pages of that size.
    for (const std::size_t bajty :
         {std::size_t(1), kPamiecDuzychStron - 1, kPamiecDuzychStron, std::size_t(2 << 20) - 1,
          std::size_t(2 << 20), std::size_t(2 << 20) + 1, std::size_t(5 << 20)}) {
        SCOPED_TRACE(bajty);
        auto *p = static_cast<unsigned char *>(ZajmijPamiecZlecen(bajty));
        ASSERT_NE(p, nullptr);
        if (bajty >= kPamiecDuzychStron) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 << 20), 0u);
        }
        std::memset(p, 1, bajty);
        p[bajty - 1] = 3;
        // The first byte holds 1 and the last 3, hence 4. With a single byte both are the same
        // one, already overwritten, so 3 + 3 gives 6.
        EXPECT_EQ(p[0] + p[bajty - 1], bajty == 1 ? 6 : 4);
        ZwolnijPamiecZlecen(p, bajty);
    }

    baza = {1, 2, 3, 4, 5, 6, 7};
    const auto numer = [](int n) -> QByteArray {
        // Five digits keep text order equal to numeric order up to 6000: "00101" comes before
        // "01000", while unpadded "1000" would sort before "101".
        return QByteArray::number(n).rightJustified(5, '0') + "/261229";
    };
    const auto odswiez = [&](int od, int do_) {
        std::vector<std::pair<QByteArray, QByteArray>> pliki;
        for (int n = od; n <= do_; ++n) {
            Dok d;
            d.numer = numer(n);
            d.pojazd = QByteArray::number(1 + n % 7);
            d.nazwa = "Dostawa " + QByteArray::number(n);
            pliki.push_back({QByteArray::number(n) + ".xml", xml(d)});
        }
        return lista.Wczytaj(strumien(pliki));
    };
    int wszystkie = 0;
    // The last range starts at 901, so that refresh updates the 100 known orders 901 to 1000 while
    // it adds 5,000 new ones.
    const std::pair<int, int> odswiezenia[] = {{1, 100}, {101, 1000}, {901, 6000}};
    for (const auto &[od, do_] : odswiezenia) {
        const auto w = odswiez(od, do_);
        // wszystkie still holds the count from before this refresh. For {901, 6000} it is 1000, so
        // the new ones are 6000 - 1001 + 1 = 5000 and the changed ones 1000 - 901 + 1 = 100. For
        // {101, 1000} the second formula gives 100 - 101 + 1 = 0.
        EXPECT_EQ(w.nowe, do_ - std::max(od, wszystkie + 1) + 1);
        EXPECT_EQ(w.zmienione, std::max(0, wszystkie - od + 1));
        wszystkie = do_;
        ASSERT_EQ(lista.Lista().size(), std::size_t(wszystkie));
        for (int n = 1; n <= wszystkie; ++n) {
            // The numbers run from 1 without gaps, so order n must sit at index n - 1; a lost,
            // doubled or misplaced order shows at the first wrong index.
            const TCommisionInfo &c = lista.Lista()[std::size_t(n - 1)];
            ASSERT_EQ(c.CommisionNo, QString::fromLatin1(numer(n))) << n;
            ASSERT_EQ(c.Name, QStringLiteral("Dostawa %1").arg(n));
            ASSERT_EQ(c.VehicleId, 1 + n % 7);
            ASSERT_EQ(c.Stages.size(), 2u);
        }
        EXPECT_EQ(lista.Znajdz(QString::fromLatin1(numer(wszystkie))), wszystkie - 1);
    }
}

// The state and the estimate of a known order follow its document; what the order is (name,
// vehicle, driver, stages) stays as first read.
TEST_F(PodgladZlecen, AKnownOrderTakesTheStateAndTheEstimateOfTheNextRefresh)
{
    Dok d;
    lista.Wczytaj(strumien({{"7-12.xml", xml(d)}}));
    // A new name for an order already listed must be ignored: the name check further down still
    // expects "Dostawa palet".
    d.nazwa = "Nazwa zmieniona";
    d.statusZlecenia = "3";
    // 101 is the id of the first stage, which turns "2/2" into "1/2": the position is worked out
    // again from the stages of the order.
    d.aktEtap = "101";
    d.tresc = "Wyjeżdżam";
    d.zalaczniki = "<PLIK>skan.pdf</PLIK>";
    d.eta = "<AKT_ETAP><CZAS>20</CZAS><DYSTANS>7</DYSTANS><STATUS>0</STATUS></AKT_ETAP>";
    const auto w = lista.Wczytaj(strumien({{"7-12.xml", xml(d)}}));
    EXPECT_EQ(w.zmienione, 1);
    ASSERT_EQ(lista.Lista().size(), 1u);
    const TCommisionInfo &c = lista.Lista()[0];
    EXPECT_EQ(TekstKomorki(c, CID_COMM_STATUS), QStringLiteral("Zakończone"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_CURR_STAGE), QStringLiteral("1/2"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_LAST_MSG), QStringLiteral("Wyjeżdżam"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_STAGE_FILES), QStringLiteral("skan.pdf"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_ETA_TIME), QStringLiteral("0h:20m"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_ETA_DIST), QStringLiteral("7km"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_ETA_STATUS), QStringLiteral("Zgodnie z planem"));
    EXPECT_EQ(TekstKomorki(c, CID_COMM_NAME), QStringLiteral("Dostawa palet"));
    // the estimate gone from the document is gone from the row
    d.eta.clear();
    lista.Wczytaj(strumien({{"7-12.xml", xml(d)}}));
    EXPECT_EQ(TekstKomorki(lista.Lista()[0], CID_COMM_ETA_TIME), QString());
}

TEST_F(PodgladZlecen, FewerDaysBackRemoveOlderOrdersAtTheNextRefreshOnly)
{
    lista.WczytajDniWstecz(7);
    std::vector<std::pair<QByteArray, QByteArray>> pliki;
    for (int back = 0; back <= 7; ++back) {
        Dok d;
        // Plain subtraction gives valid days because seven steps back stay within December: 261222
        // to 261229, eight orders counting today's.
        d.numer = "0001/" + QByteArray::number(261229 - back);
        pliki.push_back({"7-" + QByteArray::number(back) + ".xml", xml(d)});
    }
    lista.Wczytaj(strumien(pliki));
    ASSERT_EQ(lista.Lista().size(), 8u);
    // The new value moves Od() at once, but the removal waits for the next Wczytaj, after which
    // ZmianaDni() is false again.
    lista.UstawDniWstecz(1);
    EXPECT_EQ(lista.Lista().size(), 8u) << "the change alone removes nothing";
    EXPECT_DOUBLE_EQ(lista.Od(), kDzis - 1);
    // the next refresh brings only the last two days, and the older orders go
    lista.Wczytaj(strumien({pliki[0], pliki[1]}));
    std::vector<QString> nr;
    for (const TCommisionInfo &c : lista.Lista())
        nr.push_back(c.CommisionNo);
    EXPECT_EQ(nr, (std::vector<QString>{"0001/261228", "0001/261229"}));
    EXPECT_FALSE(lista.ZmianaDni());
    // a day later without a change of the value nothing more drops out
    dzis = kDzis + 1;
    // With the day moved on and one day back, the window would start at 29 December, yet the order
    // of the 28th stays: a passing day removes nothing unless the number of days was changed. The
    // stream is empty as well, so orders stay even when no document brings them.
    lista.Wczytaj(QByteArray());
    EXPECT_EQ(lista.Lista().size(), 2u);
}

TEST_F(PodgladZlecen, TheFirstRefreshFiveTicksAfterShowingThenEveryHundredTwenty)
{
    lista.Pokazanie();
    std::vector<int> due;
    // Tyk() tells whether a refresh is due at this tick: first at 5, then at 5 + 120 = 125 and at
    // 245, so 250 ticks cover three refreshes.
    for (int tick = 1; tick <= 250; ++tick)
        if (lista.Tyk())
            due.push_back(tick);
    EXPECT_EQ(due, (std::vector<int>{5, 125, 245}));
}

TEST_F(PodgladZlecen, TheTimeAxisOfAnOrder)
{
    const TCommisionInfo c = czytaj(Dok());
    TDateTime od = 0, do_ = 0;
    std::vector<TElementOsi> e;
    ASSERT_TRUE(OsCzasu(c, kDzis, od, do_, e));
    EXPECT_DOUBLE_EQ(od, kDzis);
    // 1.5e-8 of a day is about 1.3 ms, so an end of day one millisecond short of midnight is
    // accepted.
    EXPECT_NEAR(do_, kDzis + 2, 1.5e-8); // the end of the last stage's day
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].tekst, QStringLiteral("Rozładunek: Poznań, Garbary 5"));
    // The planned arrival is a single moment, 14:00, and its element on the axis covers five
    // minutes either side, 13:55 to 14:05.
    EXPECT_NEAR(e[1].od, kDzis + 1 + (14 * 60 - 5) / 1440.0, 1e-9);
    EXPECT_NEAR(e[1].do_, kDzis + 1 + (14 * 60 + 5) / 1440.0, 1e-9);
    // today later than the last stage: the axis runs to the end of today
    ASSERT_TRUE(OsCzasu(c, kDzis + 4.5, od, do_, e));
    // kDzis + 4.5 is noon four days on, past the last stage on 30 December, so the axis ends at
    // the following midnight, kDzis + 5.
    EXPECT_NEAR(do_, kDzis + 5, 1.5e-8);
    Dok bez;
    // Both are emptied together, because CzytajDokument refuses a document whose count is above
    // the number of stages present.
    bez.liczba = 0;
    bez.etapy.clear();
    // The vector still holds the stages of the calls before, so finding it empty shows that
    // OsCzasu clears it even when it returns false.
    EXPECT_FALSE(OsCzasu(czytaj(bez), kDzis, od, do_, e));
    EXPECT_TRUE(e.empty());
}

TEST_F(PodgladZlecen, DaysBackInTheOptionsFile)
{
    velmo::test::TempProgramFolder folder;
    const QString f = folder.path();
    // 3 is the default both for a missing file and for a value that is no number, while a number
    // above the range is brought to its limit: 12 becomes 7.
    EXPECT_EQ(CzytajDniWstecz(f), 3) << "missing file";
    ASSERT_TRUE(ZapiszDniWstecz(f, 6));
    EXPECT_EQ(CzytajDniWstecz(f), 6);
    EXPECT_TRUE(folder.read(QStringLiteral("opcje.ini")).contains("[OPCJE]\r\nDniWstecz=6"));
    ASSERT_TRUE(folder.write(QStringLiteral("opcje.ini"), "[OPCJE]\r\nDniWstecz=12\r\n"));
    EXPECT_EQ(CzytajDniWstecz(f), 7) << "beyond the spin's range";
    ASSERT_TRUE(folder.write(QStringLiteral("opcje.ini"), "[OPCJE]\r\nDniWstecz=dużo\r\n"));
    EXPECT_EQ(CzytajDniWstecz(f), 3);
}

TEST_F(PodgladZlecen, TheGridModelOverTheList)
{
    // The model works on the list itself and not on a copy: the orders are read after it is
    // constructed and appear in it after Odswiez().
    TModelZlecenPodgladu model(lista);
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.columnCount(), 17);
    Dok a, b;
    b.numer = "0001/261230";
    lista.Wczytaj(strumien({{"a.xml", xml(a)}, {"b.xml", xml(b)}}));
    model.Odswiez();
    ASSERT_EQ(model.rowCount(), 2);
    const int nr = model.columnOf(TModelZlecenPodgladu::Kolumna(CID_COMM_NO));
    const int eta = model.columnOf(TModelZlecenPodgladu::Kolumna(CID_COMM_ETA_TIME));
    // The grid shows the later day first, although Lista() holds the orders ascending by day: the
    // order of 261230 is row 0 and the one of 261229 is row 1.
    EXPECT_EQ(model.data(model.index(0, nr)).toString(), QStringLiteral("0001/261230"));
    // the number sorts by day first
    EXPECT_EQ(model.data(model.index(0, nr), velmo::grid::RawValueRole).toString(),
              QStringLiteral("261230/0001"));
    EXPECT_EQ(model.data(model.index(1, eta)).toString(), QStringLiteral("2h:15m"));
    EXPECT_EQ(model.headerData(eta, Qt::Horizontal).toString(), QStringLiteral("Czas"));
}

} // namespace
