// The "Znajdź adres" dialogs scripted offscreen over an address package of the emulated world,
// the saved addresses and their pick list, and the engine's searches delivered modally and to a
// non-modal window's callback.
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "maps/CacheGeo.h"
#include "maps/MapaWektorowa.h"
#include "maps/OknaSzukaniaAdresu.h"
#include "maps/SzukajAdresu.h"
#include "maps/ui/Mapa_SzukajAdresu.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"
#include "tables/BXML_Adresy.h"
#include "tables/WyborXWieleKolumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// One package for the whole run: a box around Warsaw.
const QString &pakiet()
{
    // The statics are initialised in order on the first call: the directory exists before the
    // lambda writes the package into it, and the write happens once per run. Later calls only
    // repeat the check of its result, so a failed write is reported wherever the path is asked
    // for.
    static QTemporaryDir dir;
    static const bool zrobiony = [] {
        std::string error;
        return fleetsim::writeAddressPackage(dir.path().toStdString(), {20.85, 52.1, 21.2, 52.35},
                                             nullptr, &error);
    }();
    EXPECT_TRUE(zrobiony);
    static const QString sciezka = dir.path() + u'/';
    return sciezka;
}

// Each test gets its own program folder and its own store over the shared package, with the name
// prompt and the pick list answered from the members below. A test sets odpowiedz or wiersz before
// the call that would open a window. The store is declared after the folder, so it is destroyed
// first.
class SzukajAdresu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<TOCacheGeo>(pakiet());
        ASSERT_TRUE(store->Wlaczony());
        // The hooks are shared by the whole process, so the struct is copied before anything is
        // replaced. Restoring it whole also removes hooks a test adds itself, which capture that
        // test's locals.
        zapisaneOkna = velmo::mapy::oknaSzukaniaAdresu();
        // Each prompt is logged as its caption and length limit, for example "Podaj nazwę:40". An
        // empty odpowiedz plays the user cancelling.
        velmo::mapy::oknaSzukaniaAdresu().wprowadzTekst = [this](const QString &podpis, int max) {
            pytania.append(podpis + u':' + QString::number(max));
            return odpowiedz;
        };
        // The number of rows is recorded even when nothing is picked. A negative wiersz plays
        // closing the list without a choice, and then Wybierz is not called at all.
        velmo::ustawPokazWyboruXWieleKolumn([this](velmo::WyborXWieleKolumn &w) {
            pokazanych = w.LiczbaWierszy();
            return wiersz >= 0 && w.Wybierz(wiersz);
        });
    }
    void TearDown() override
    {
        velmo::mapy::oknaSzukaniaAdresu() = zapisaneOkna;
        // The installed lambda captures this fixture, so it must go before the fixture is
        // destroyed.
        velmo::ustawPokazWyboruXWieleKolumn({});
    }
    // ASSERT_TRUE needs a void function. A failure here leaves only this helper, and the calling
    // test runs on.
    static void plik(const QString &nazwa, const QByteArray &tresc)
    {
        QFile f(velmo::programPath(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }
    static QByteArray odczytaj(const QString &nazwa)
    {
        QFile f(velmo::programPath(nazwa));
        // A missing file reads as empty, so a comparison with the expected bytes fails instead of
        // stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<TOMapa_SzukajAdresu2> okno2()
    {
        auto d = std::make_unique<TOMapa_SzukajAdresu2>();
        // The dialog gets a bare pointer to the store. That holds because dialogs are locals of
        // the test body and go before the fixture's members.
        d->Logika.UstawCacheGeo(store.get());
        d->show();
        return d;
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOCacheGeo> store;
    velmo::mapy::OknaSzukaniaAdresu zapisaneOkna;
    QStringList pytania;
    std::optional<QString> odpowiedz;
    // A pokazanych still at -1 means that no pick list was opened, which 0 would confuse with an
    // empty one.
    int wiersz = -1, pokazanych = -1;
};

TEST_F(SzukajAdresu, TypedCoordinatesArePreviewedHalfASecondAfterTypingAsTheStoresAddress)
{
    auto d = okno2();
    QTest::keyClicks(d->eGoogle, "52.2,21.0");
    EXPECT_TRUE(d->Timer1->isActive());
    EXPECT_EQ(d->Timer1->interval(), 500);
    // The typed text has the latitude first, the store's call takes the longitude first:
    // "52.2,21.0" becomes (21.0, 52.2).
    const TRekAdresPozycji a = store->AdresZWspolrzednych(21.0, 52.2);
    ASSERT_FALSE(a.Miasto.isEmpty());
    // The wait runs the event loop, without which the timer could not fire, and 3000 ms leaves
    // ample room over the 500 ms delay. The other boxes are compared at once, so they must be
    // filled by the time the town is.
    QTRY_COMPARE_WITH_TIMEOUT(d->cbMiasto->currentText(), a.Miasto, 3000);
    EXPECT_EQ(d->cbKraj->currentText(), a.Kraj);
    EXPECT_EQ(d->cbUlica->currentText(), a.Ulica);
    EXPECT_EQ(d->cbKod->currentText(), a.KodPocztowy);

    // texts that preview nothing; "Szukaj" still returns them as typed coordinates
    for (const char *t : {"52.2 21.0", "0,0", "0.0,", ",0"}) {
        SCOPED_TRACE(t);
        // The logic runs here without a window, so the change handler and the timer's handler are
        // called by hand and no time passes.
        TMapa_SzukajAdresu2Logika l;
        l.UstawCacheGeo(store.get());
        // A marker: a preview would overwrite it, so finding "x" afterwards shows that nothing was
        // looked up.
        l.Kraj = "x";
        l.Google = QString::fromLatin1(t);
        l.eGoogleChange();
        l.Timer1Timer();
        EXPECT_EQ(l.Kraj, "x");
        EXPECT_TRUE(l.Miasto.isEmpty());
        EXPECT_TRUE(l.Szukaj());
        // "GOOGLE" as the country marks a result that carries coordinates, and the text then
        // travels unchanged in the region field, even when it has no comma.
        EXPECT_EQ(l.Wynik.Kraj, "GOOGLE");
        EXPECT_EQ(l.Wynik.Wojewodztwo, QString::fromLatin1(t));
        EXPECT_EQ(l.WynikFlaga, 1);
    }
}

TEST_F(SzukajAdresu, ThePostalCodePathGivesTheCodesPlaceAndAnUnknownCodeZero)
{
    // The code is taken from the store itself, so the test does not depend on which codes the
    // package happens to hold.
    const TRekAdresPozycji a = store->AdresZWspolrzednych(21.0, 52.2);
    ASSERT_FALSE(a.KodPocztowy.isEmpty());
    double dl = 0, szer = 0;
    store->PozycjaKoduPocztowego("Polska", a.KodPocztowy, dl, szer);
    // An unknown code gives zeros, so a zero here would make the first case below
    // indistinguishable from the second.
    ASSERT_NE(dl, 0);
    struct Przypadek
    {
        QString miasto, ulica, kod, oczekiwany; // expected: region of a GOOGLE result, or the town
    };
    // The expected text has the latitude first and eight significant digits: 52.2123456 would
    // become "52.212346". QByteArray::number writes a decimal point whatever the locale, which
    // keeps the comma free as the separator.
    const QString miejsce = QString::fromLatin1(QByteArray::number(szer, 'g', 8) + ','
                                                + QByteArray::number(dl, 'g', 8));
    // A town without a street still goes by the code. An unknown code is no failure: Szukaj
    // returns true with "0,0". Only the town and the street together take the address path.
    for (const Przypadek &p : std::vector<Przypadek>{{"Warszawa", "", a.KodPocztowy, miejsce},
                                                     {"", "", "99-999", "0,0"},
                                                     {"Warszawa", "Lipowa", a.KodPocztowy, "Warszawa"}}) {
        SCOPED_TRACE(p.kod.toStdString());
        TMapa_SzukajAdresu2Logika l;
        l.UstawCacheGeo(store.get());
        l.Kraj = "Polska";
        l.Miasto = p.miasto;
        l.Ulica = p.ulica;
        l.Kod = p.kod;
        // Eleven characters, one more than the result keeps: the address case below expects
        // "1234567890".
        l.Nr = "12345678901";
        ASSERT_TRUE(l.Szukaj());
        if (p.oczekiwany == "Warszawa") {
            // the town and the street filled: the address path, the code ignored
            EXPECT_EQ(l.Wynik.Kraj, "Polska");
            EXPECT_EQ(l.Wynik.Miasto, "Warszawa");
            EXPECT_EQ(l.Wynik.NumerDomu, "1234567890");
            EXPECT_TRUE(l.Wynik.KodPocztowy.isEmpty());
            // The town comes first, then the country, each line ended with CR LF.
            EXPECT_EQ(odczytaj("szukadr2.cfg"), "Warszawa\r\nPolska\r\n");
        } else {
            EXPECT_EQ(l.Wynik.Kraj, "GOOGLE");
            EXPECT_EQ(l.Wynik.Wojewodztwo, p.oczekiwany);
        }
    }
    // the remembered town and country come back at the next showing
    auto d = okno2();
    // This window has its own logic object, so the values can only have come through the file the
    // address case left.
    EXPECT_EQ(d->cbMiasto->currentText(), "Warszawa");
    EXPECT_EQ(d->cbKraj->currentText(), "Polska");
    EXPECT_TRUE(d->Logika.ListaKrajow.contains("Polska"));
}

TEST_F(SzukajAdresu, TheListFilesAreReusedForTheirCountryAndRewrittenOtherwise)
{
    TMapa_SzukajAdresu2Logika l;
    l.UstawCacheGeo(store.get());
    l.FormCreate();
    // a file of this country is used even when it lists no codes
    plik("LastKody.txt", "Polska\r\n");
    l.Kraj = "Polska";
    l.cbKodEnter();
    EXPECT_TRUE(l.ListaKodow.isEmpty());
    // the same country again: nothing is read
    plik("LastKody.txt", "Polska\r\n00 001\r\n");
    l.cbKodEnter();
    EXPECT_TRUE(l.ListaKodow.isEmpty());
    // a file of another country: the store's codes, and the file rewritten
    TMapa_SzukajAdresu2Logika m;
    m.UstawCacheGeo(store.get());
    plik("LastKody.txt", "Niemcy\r\n01 067\r\n");
    m.Kraj = "Polska";
    m.cbKodEnter();
    QStringList kody;
    store->ListaKodowPocztowych("Polska", kody);
    ASSERT_FALSE(kody.isEmpty());
    EXPECT_EQ(m.ListaKodow, kody);
    EXPECT_TRUE(odczytaj("LastKody.txt").startsWith(QByteArray("Polska\r\n" + kody.first().toUtf8() + "\r\n")));

    // towns and streets the same way, the street file keyed by country and town
    m.cbMiastoEnter();
    EXPECT_TRUE(m.ListaMiast.contains("Warszawa"));
    EXPECT_TRUE(odczytaj("LastMiasta.txt").startsWith("Polska\r\n"));
    // The street list depends on the town, so the town is set before the street box is entered.
    m.Miasto = "Warszawa";
    m.cbUlicaEnter();
    EXPECT_GT(m.ListaUlic.size(), 5);
    EXPECT_TRUE(odczytaj("LastUlica.txt").startsWith("Polska\r\nWarszawa\r\n"));
    // A single invented street tells the two sources apart: the store gave more than five for the
    // same town, so exactly "Jedyna" must come from the file.
    plik("LastUlica.txt", "Polska\r\nWarszawa\r\nJedyna\r\n");
    TMapa_SzukajAdresu2Logika n;
    n.UstawCacheGeo(store.get());
    n.Kraj = "Polska";
    n.Miasto = "Warszawa";
    n.cbUlicaEnter();
    EXPECT_EQ(n.ListaUlic, QStringList{"Jedyna"});
}

TEST_F(SzukajAdresu, TheCountryIsCapitalisedAndAChangedCountryEmptiesTheAddress)
{
    struct Przypadek
    {
        QString wpisany, poprawiony;
        bool inny; // differs from the country entered with
    };
    // The comparison is made after the correction, so "polska" counts as the country entered with
    // and the address is kept. A first letter outside ASCII is left as typed: "łotwa" stays lower
    // case, yet it still differs and empties the address.
    for (const Przypadek &p : std::vector<Przypadek>{{"polska", "Polska", false},
                                                     {"łotwa", "łotwa", true},
                                                     {"niemcy", "Niemcy", true}}) {
        SCOPED_TRACE(p.wpisany.toStdString());
        TMapa_SzukajAdresu2Logika l;
        l.Kraj = "Polska";
        l.Miasto = "Warszawa";
        l.Ulica = "Lipowa";
        l.Nr = "5";
        // Entering the box remembers the current country for the comparison on leaving, so it has
        // to come before the new text is set.
        l.cbKrajEnter();
        l.Kraj = p.wpisany;
        l.cbKrajExit();
        EXPECT_EQ(l.Kraj, p.poprawiony);
        EXPECT_EQ(l.Miasto.isEmpty(), p.inny);
        EXPECT_EQ(l.Ulica.isEmpty(), p.inny);
        EXPECT_EQ(l.Nr.isEmpty(), p.inny);
    }
    // typing a code empties the street and the number; typing a street empties the code
    TMapa_SzukajAdresu2Logika l;
    l.Ulica = "Lipowa";
    l.Nr = "5";
    l.Kod = "00 950";
    l.KodZmieniony();
    EXPECT_TRUE(l.Ulica.isEmpty() && l.Nr.isEmpty());
    EXPECT_EQ(l.Kod, "00 950");
    // The street is empty at this point and the code is cleared all the same: the handler reacts
    // to the change, not to what the box holds.
    l.UlicaZmieniona();
    EXPECT_TRUE(l.Kod.isEmpty());
}

TEST_F(SzukajAdresu, SavedAddressesGetTheNextLocalIdAndComeBackIntoTheBoxes)
{
    odpowiedz = QStringLiteral("Dom");
    TMapa_SzukajAdresu2Logika l;
    l.Kraj = "Polska";
    l.Miasto = "Warszawa";
    l.Ulica = "Lipowa";
    l.Nr = "5a";
    // an empty table: -1
    ASSERT_TRUE(l.ZapiszAdres());
    // The caption and the limit of 40 characters are those passed to the prompt, which was asked
    // exactly once.
    EXPECT_EQ(pytania, QStringList{"Podaj nazwę:40"});
    {
        TOBXML_Adresy t;
        ASSERT_TRUE(t.Wczytaj());
        ASSERT_EQ(t.LiczbaRekordow(), 1);
        EXPECT_EQ(t.Rekord(0)->XID, -1);
        EXPECT_EQ(t.Rekord(0)->SN, 1);
        EXPECT_EQ(t.Rekord(0)->NAZWA, "Dom");
        EXPECT_EQ(t.Rekord(0)->S_NR, "5a");
        // ids -1, -3, -2: the next is -4
        for (int id : {-3, -2}) {
            auto r = std::make_unique<TRekAdres>();
            // The record is given its defaults first and the test's own values after, so that the
            // id set here is the one that stays.
            t.NowyRekord(*r);
            r->XID = id;
            r->NAZWA = QStringLiteral("R%1").arg(id);
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    odpowiedz = QStringLiteral("Biuro");
    // Only the town changes, so the second record repeats the street and the number "5a" of the
    // first.
    l.Miasto = "Kraków";
    ASSERT_TRUE(l.ZapiszAdres());
    TOBXML_Adresy t;
    ASSERT_TRUE(t.Wczytaj());
    ASSERT_EQ(t.LiczbaRekordow(), 4);
    // sorted by id
    EXPECT_EQ(t.Rekord(0)->XID, -4);
    EXPECT_EQ(t.Rekord(0)->NAZWA, "Biuro");
    EXPECT_EQ(t.Rekord(3)->XID, -1);
    // a cancelled name saves nothing
    odpowiedz.reset();
    EXPECT_FALSE(l.ZapiszAdres());

    // the record's lines
    QList<QByteArray> linie;
    t.RekordDoTekstu(*t.Rekord(0), linie);
    ASSERT_EQ(linie.size(), 12);
    EXPECT_EQ(linie[0], "<ADRES>");
    EXPECT_EQ(linie[1], "\t<SN>1</SN>");
    EXPECT_EQ(linie[3], "\t<XDATA></XDATA>");
    EXPECT_EQ(linie[4], "\t<XID>-4</XID>");
    // The modification time is taken while the test runs, so only the century can be compared.
    EXPECT_TRUE(linie[5].startsWith("\t<XMODDATA>20"));
    EXPECT_EQ(linie[6], "\t<NAZWA>Biuro</NAZWA>");
    // The text is written in a single-byte Central European encoding, where "ó" is the one byte
    // F3. In UTF-8 it would take two.
    EXPECT_EQ(linie[8], "\t<S_MS>Krak\xF3w</S_MS>");
    EXPECT_EQ(linie[10], "\t<S_NR>5a</S_NR>");
    EXPECT_EQ(linie[11], "</ADRES>");
    // a block without an id reads as 0, unknown tags aside
    const auto r = t.TekstDoRekordu(QList<QByteArray>{"<ADRES>", "\t<S_KR>Polska</S_KR>", "\t<X>1</X>",
                                                      "</ADRES>"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->XID, 0);
    EXPECT_EQ(r->SN, 1);

    // "Odczytaj adres": the chosen record into the boxes; the pick list showed all four
    wiersz = 3; // sorted by name: Biuro, Dom, R-2, R-3
    TMapa_SzukajAdresu2Logika o;
    ASSERT_TRUE(o.OdczytajAdres());
    EXPECT_EQ(pokazanych, 4);
    EXPECT_EQ(o.Miasto, "");
    // Row 1 is "Dom", saved before the town was changed to Kraków, so Warszawa must come back.
    wiersz = 1;
    ASSERT_TRUE(o.OdczytajAdres());
    EXPECT_EQ(o.Kraj, "Polska");
    EXPECT_EQ(o.Miasto, "Warszawa");
    EXPECT_EQ(o.Ulica, "Lipowa");
    EXPECT_EQ(o.Nr, "5a");
    wiersz = -1;
    EXPECT_FALSE(o.OdczytajAdres());
    // A cancelled choice leaves the boxes as the previous one filled them.
    EXPECT_EQ(o.Miasto, "Warszawa");
}

TEST(WyborXWieleKolumn, TheFirstSortColumnFlipsAndAnotherTitleBecomesTheFirstKey)
{
    velmo::WyborXWieleKolumn w;
    w.UstawTytuly({"Nazwa", "Kraj", "Miasto"});
    // The ids follow the order of adding, so the expected lists below show directly where each row
    // has moved.
    w.DodajWiersz({"b", "PL", "Kraków"}, 1);
    w.DodajWiersz({"a", "PL", "Łódź"}, 2);
    w.DodajWiersz({"c", "DE", "Berlin"}, 3);
    w.DodajWiersz({"a", "DE", "Kraków"}, 4);
    const auto ids = [&] {
        std::vector<int> v;
        for (int i = 0; i < w.LiczbaWierszy(); ++i)
            v.push_back(w.Id(i));
        return v;
    };
    // The rows are sorted when the showing begins, so they must all have been added before this
    // call.
    w.PoczatekPokazu();
    EXPECT_EQ(ids(), (std::vector<int>{2, 4, 1, 3})); // name, equal names keep their order
    w.KliknietoTytul(0);
    EXPECT_TRUE(velmo::WyborXWieleKolumn::WspolneSortowanie().malejaco);
    // Descending is not the ascending list reversed: the two rows named "a" stay as 2, 4 instead
    // of turning into 4, 2.
    EXPECT_EQ(ids(), (std::vector<int>{3, 1, 2, 4}));
    w.KliknietoTytul(1); // country first, ascending, then the name
    // DE holds rows 3 and 4, PL rows 1 and 2. By name within each country that gives 4, 3 and then
    // 2, 1. The descending order of the previous click is not carried over.
    EXPECT_EQ(ids(), (std::vector<int>{4, 3, 2, 1}));
    w.KliknietoTytul(2); // town, then country, then name; bytes: "Ł" after "K"
    // Berlin is row 3. The two rows with Kraków are split by country, DE (4) before PL (1), and
    // Łódź (2) comes last.
    EXPECT_EQ(ids(), (std::vector<int>{3, 4, 1, 2}));
    const auto &s = velmo::WyborXWieleKolumn::WspolneSortowanie();
    // The keys stand with the most recently clicked first, so the earlier ones break ties.
    EXPECT_EQ(s.kolumny[0], 2);
    EXPECT_EQ(s.kolumny[1], 1);
    EXPECT_EQ(s.kolumny[2], 0);
    // shared: another pick list made now starts again from column 0 ascending
    velmo::WyborXWieleKolumn inny;
    EXPECT_EQ(s.kolumny[0], 0);
    EXPECT_EQ(s.kolumny[1], -1);
    EXPECT_FALSE(s.malejaco);
    EXPECT_TRUE(w.Wybierz(0));
    EXPECT_TRUE(w.Wybrano());
    // The four rows are numbered 0 to 3, so 4 is refused.
    EXPECT_FALSE(w.Wybierz(4));
}

TEST_F(SzukajAdresu, TheFirstDialogListsTheMapServersTownsAndRemembersTheChosenOne)
{
    fleetsim::Options o;
    o.vehicles = 1;
    o.mapPort = 0;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    velmo::mapy::ZrodloMap z;
    // The port is read from the running server, since the options only passed 0.
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:%1").arg(server.mapPort());
    z.przezSerwer = false;
    velmo::mapy::ustawZrodlo(z);
    TOMapaWektorowa silnik;
    {
        TOMapa_SzukajAdresu d;
        d.Logika.Silnik = &silnik;
        d.show();
        TMapa_SzukajAdresuLogika &l = d.Logika;
        l.Kraj = "Polska";
        l.Miasto = "Krak";
        l.MiastoZmienione();
        // Leaving the box after a change looks up the towns for the typed "Krak" and selects the
        // first line.
        l.MiastoExit();
        ASSERT_FALSE(l.ListaMiast.isEmpty());
        EXPECT_EQ(l.WybranaLinia, 0);
        // A list line reads "town (region; county)". indexOf gives -1 when the line is absent,
        // which must not reach the click below.
        const int krakow = int(l.ListaMiast.indexOf(QStringLiteral("Kraków (małopolskie; Kraków)")));
        ASSERT_GE(krakow, 0);
        l.lbMiastaClick(krakow);
        EXPECT_EQ(l.Miasto, "Kraków (małopolskie; Kraków)");
        // The box keeps the whole line while the bare name is held apart. The search result takes
        // the bare name, with the region and the county in their own fields.
        EXPECT_EQ(l.WybraneMiasto, "Kraków");
        l.Ulica = "K";
        l.SpeedButton1Click();
        ASSERT_FALSE(l.ListaUlic.isEmpty());
        l.SLUliceClick(0);
        EXPECT_EQ(l.Ulica, l.ListaUlic.first());
        l.Nr = "3";
        ASSERT_TRUE(l.Szukaj());
        EXPECT_EQ(l.Wynik.Miasto, "Kraków");
        EXPECT_EQ(l.Wynik.Wojewodztwo, "małopolskie");
        EXPECT_EQ(l.Wynik.Powiat, "Kraków");
        EXPECT_EQ(l.Wynik.Ulica, l.ListaUlic.first());
        // the whole list line is what a saved address keeps as its town, cut to 40
        odpowiedz = QStringLiteral("Klient");
        ASSERT_TRUE(l.ZapiszAdres());
        TOBXML_Adresy t;
        ASSERT_TRUE(t.Wczytaj());
        // This line has 28 characters, so the cut at 40 leaves it whole.
        EXPECT_EQ(t.Rekord(0)->S_MS, QStringLiteral("Kraków (małopolskie; Kraków)").left(40));
        // typing a postal code empties the town, its list and the street
        l.Kod = "31-042";
        l.KodZmieniony();
        EXPECT_TRUE(l.Miasto.isEmpty() && l.ListaMiast.isEmpty() && l.Ulica.isEmpty());
        // With the town gone the search goes by the code alone. This dialog returns the code
        // itself, where the other one turns it into coordinates.
        ASSERT_TRUE(l.Szukaj());
        EXPECT_EQ(l.Wynik.Kraj, "Polska");
        EXPECT_EQ(l.Wynik.KodPocztowy, "31-042");
        EXPECT_TRUE(l.Wynik.Miasto.isEmpty());
    }
    // The bytes F3 and B3 are "ó" and "ł" in the single-byte encoding. The town is still Kraków,
    // although the last search was made by code with the town empty.
    EXPECT_EQ(odczytaj("szukadr.cfg"), QByteArray("Krak\xF3w\r\nPolska\r\nma\xB3opolskie\r\nKrak\xF3w\r\n"));
    // No engine is set here: the remembered values are enough to fill the window.
    TOMapa_SzukajAdresu d;
    d.show();
    EXPECT_EQ(d.eMiasto->text(), "Kraków");
    EXPECT_EQ(d.Logika.WybranyRegion, "małopolskie");
    // The source is set for the whole process, so it is cleared before the server it names stops.
    velmo::mapy::ustawZrodlo(std::nullopt);
    server.stop();
}

TEST_F(SzukajAdresu, SearchesReachTheCallerModallyOrThroughTheNonModalWindowWhileItLives)
{
    TOMapaWektorowa silnik;
    // modal: typed coordinates
    std::optional<TRekAdresPozycji> modalny;
    // The variable is captured by reference, so each assignment below changes what the next modal
    // call returns.
    velmo::mapy::oknaSzukaniaAdresu().modalnie = [&](bool, TOMapaWektorowa &) { return modalny; };
    double szer = 0, dl = 0;
    EXPECT_EQ(silnik.SzukajAdresu(szer, dl), 1); // closed without "Szukaj"
    modalny = TRekAdresPozycji{};
    modalny->Kraj = "GOOGLE";
    modalny->Wojewodztwo = "52.211814,20.272293";
    // Here 0 means that coordinates were delivered and 1 that they were not. The text is split at
    // the comma, latitude first.
    EXPECT_EQ(silnik.SzukajAdresu(szer, dl), 0);
    EXPECT_DOUBLE_EQ(szer, 52.211814);
    EXPECT_DOUBLE_EQ(dl, 20.272293);
    modalny->Wojewodztwo = "52.211814";
    // Without a comma there is no pair to read, so the result is the same 1 as for a closed
    // window.
    EXPECT_EQ(silnik.SzukajAdresu1(szer, dl), 1);

    // non-modal: the shared window is the test's own
    TOMapa_SzukajAdresu2 okno;
    okno.Logika.UstawCacheGeo(store.get());
    velmo::mapy::oknaSzukaniaAdresu().niemodalnie = [&](bool starsze, TOMapaWektorowa &s,
                                                       velmo::mapy::WyborAdresu w) {
        EXPECT_FALSE(starsze);
        okno.Logika.Silnik = &s;
        // The window takes over the callback by move and keeps it after this hook returns, so a
        // pick can arrive long after the call that asked for it.
        okno.Logika.UstawWybor(std::move(w));
        okno.show();
        return true;
    };
    std::vector<std::pair<double, double>> odebrane;
    // The object stands for the caller: the callback is delivered only while it exists.
    auto wolajacy = std::make_unique<QObject>();
    // The call returns 1 at once, as nothing has been picked yet. The coordinates come later
    // through the callback, longitude first, so the typed "52.1,21.2" arrives as (21.2, 52.1).
    EXPECT_EQ(silnik.SzukajAdresu(szer, dl,
                                  [&](double d, double s) { odebrane.emplace_back(d, s); },
                                  wolajacy.get()),
              1);
    okno.eGoogle->setText("52.1,21.2");
    okno.Button1Click();
    ASSERT_EQ(odebrane.size(), 1u);
    EXPECT_DOUBLE_EQ(odebrane[0].first, 21.2);
    EXPECT_DOUBLE_EQ(odebrane[0].second, 52.1);
    EXPECT_TRUE(okno.isVisible()); // the non-modal window stays open
    // the caller has gone: its pick is dropped and the callback let go
    wolajacy.reset();
    okno.Button1Click();
    EXPECT_EQ(odebrane.size(), 1u);
    EXPECT_FALSE(silnik.MaWywolanieAdresu());
    // the engine has gone: the window's pick reaches nothing
    {
        // The engine and its caller both end with this block, while the window still holds the
        // callback it was given.
        TOMapaWektorowa krotki;
        QObject inny;
        krotki.SzukajAdresu(szer, dl, [&](double d, double s) { odebrane.emplace_back(d, s); }, &inny);
    }
    okno.Button1Click();
    EXPECT_EQ(odebrane.size(), 1u);
}

} // namespace

namespace {

TEST_F(SzukajAdresu, ASavedAddressIsChosenAndGeocodedThroughTheMapServer)
{
    fleetsim::Options o;
    o.vehicles = 1;
    o.mapPort = 0;
    fleetsim::FleetServer server(o);
    ASSERT_TRUE(server.start());
    velmo::mapy::ZrodloMap z;
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:%1").arg(server.mapPort());
    z.przezSerwer = false;
    velmo::mapy::ustawZrodlo(z);
    {
        TOBXML_Adresy t;
        // The records are saved in the reverse of their order by name, so picking row 0 below also
        // checks the sorting.
        for (const char *miasto : {"Nieznane", "Gdańsk"}) {
            auto r = std::make_unique<TRekAdres>();
            t.NowyRekord(*r);
            r->NAZWA = QString::fromUtf8(miasto);
            r->S_KR = "Polska";
            r->S_MS = QString::fromUtf8(miasto);
            t.Dodaj(std::move(r));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    TOMapaWektorowa silnik;
    double szer = 0, dl = 0;
    // The row is still -1, so the list is shown with both records and closed without a choice.
    EXPECT_EQ(silnik.GeokodujZapisanyAdres(szer, dl), 1); // nothing chosen
    EXPECT_EQ(pokazanych, 2);
    wiersz = 0; // sorted by name: Gdańsk first
    ASSERT_EQ(silnik.GeokodujZapisanyAdres(szer, dl), 0);
    // The expected position comes from the emulated world's own table of towns. A tolerance of
    // 1e-6 degrees is about a tenth of a metre.
    EXPECT_NEAR(szer, fleetsim::towns()[5].lat, 1e-6);
    EXPECT_NEAR(dl, fleetsim::towns()[5].lon, 1e-6);
    wiersz = 1; // a town the map server does not know: its code
    EXPECT_EQ(silnik.GeokodujZapisanyAdres(szer, dl), 1);
    velmo::mapy::ustawZrodlo(std::nullopt);
    server.stop();
}

} // namespace
