// The components editor and preview without widgets: the code text and its hex round trip, the
// sort by a column with its reversal, the export in slices of 51, the import that keeps the table
// on failure, and the preview's merge, tick counter and refresh from the 48-byte states.
#include "core/Oglowny.h"
#include "fleet/KomponentyLogika.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Checks the components logic directly, with callbacks in place of the server, the message boxes
// and the progress display. The tests put records into Tabela, call ZbudujListe to get the sorted
// Lista, then work with row numbers that count from one. Edits are made in Pola and reach the
// current record, Biezacy, on Zatwierdz or when another row is chosen. What should have been saved
// is read back by a second logic object over the same folder, so the disk is compared and not
// memory. The preview logic shares only that folder with the editor.
struct KomponentyFixture : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    QString katalog;
    std::unique_ptr<TEdycjaKomponentowLogika> l;
    std::vector<std::pair<QString, QString>> komunikaty;

    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/T/");
        ASSERT_TRUE(QDir().mkpath(katalog));
        g.KatalogBaz = katalog;
        oglowny = &g;
        l = nowaLogika();
    }
    void TearDown() override { oglowny = nullptr; }

    // Gives another logic over the same folder; after Wczytaj it shows what is really on disk. The
    // messages of all instances land in the one list komunikaty, so a test has to clear it or look
    // at the last entry.
    std::unique_ptr<TEdycjaKomponentowLogika> nowaLogika()
    {
        auto n = std::make_unique<TEdycjaKomponentowLogika>(katalog);
        n->Komunikat = [this](const QString &t, const QString &c) {
            komunikaty.emplace_back(t, c);
        };
        n->NazwaPojazduZSN = [](std::int32_t sn) {
            return QStringLiteral("Pojazd %1").arg(sn);
        };
        // A deletion that does reach the server is answered with 500.
        n->UsunNaSerwerze = [](const std::vector<TRekKomponenty *> &) {
            return 500;
        };
        n->PoZastosowaniu = nullptr;
        return n;
    }
    // Adds a record straight to Tabela, which takes ownership, so the returned pointer is good
    // only while the table keeps the record. Call ZbudujListe afterwards to have it among the
    // rows. A negative xid makes a local record, a positive one a server record.
    TRekKomponenty *komponent(const QString &nazwa, std::int32_t xid, std::int32_t kod = 0,
                              int rodzaj = 0, std::int32_t grupa = 7)
    {
        auto r = l->Tabela->NowyRekord();
        r->NAZWA = nazwa;
        r->XID = xid;
        r->I_ID = kod;
        r->I_RD = rodzaj;
        r->I_GR = grupa;
        return l->Tabela->Dodaj(std::move(r));
    }
    // Reads Lista and not Tabela, so it gives the order shown to the user.
    QStringList nazwy() const
    {
        QStringList out;
        for (const auto *r : l->Lista)
            out << r->NAZWA;
        return out;
    }
};

TEST(KomponentyKod, TextAndHexRoundTrip)
{
    struct Case
    {
        const char *text;
        bool hex;
        std::int32_t value;
    } cases[] = {
            {"0A1B2C", true, 662316},   {"0a1b2c", true, 662316}, {"662316", false, 662316},
            {"FFFFFF", true, 0xFFFFFF}, {"A1B2C", true, 0},       {"0A1B2CD", true, 0},
            {"zz1122", true, 0},        {"12x", false, 0},        {"", false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Komponenty::CzytajKod(QString::fromLatin1(c.text), c.hex), c.value) << c.text;
    EXPECT_EQ(Komponenty::TekstKodu(662316, true), QStringLiteral("0A1B2C"));
    EXPECT_EQ(Komponenty::TekstKodu(662316, false), QStringLiteral("662316"));
    TRekKomponenty r;
    r.I_ID = 0xABC;
    EXPECT_EQ(Komponenty::KluczKodu(r), QStringLiteral("000ABC"));
    // Six digits is a minimum width: 0xABC is padded with zeros, while a seven-digit value is kept
    // whole.
    r.I_ID = 0x1234567;
    EXPECT_EQ(Komponenty::KluczKodu(r), QStringLiteral("1234567"));
}

TEST_F(KomponentyFixture, HexCodeTypedIsStoredAndShownInGrid)
{
    komponent(QStringLiteral("Przyczepa"), 5, 0, 0, 3);
    l->ZbudujListe();
    // Hex must be on before the commit, because 0A1B2C read as a decimal number would give 0.
    l->UstawHex(true);
    ASSERT_TRUE(l->WybierzWiersz(1));
    l->Pola.Kod = QStringLiteral("0A1B2C");
    l->Zatwierdz();
    EXPECT_EQ(l->Biezacy->I_ID, 662316);
    EXPECT_TRUE(l->ZastosujAktywne);
    // The DL prefix goes with I_RD 0, and the group 3 follows the G.
    EXPECT_EQ(l->TekstKomorki(*l->Biezacy, TEdycjaKomponentowLogika::Kod),
              QStringLiteral("DL0A1B2CG3"));
    // Changing the notation rewrites the text in the field from the code, here 0A1B2C to 662316.
    l->UstawHex(false);
    EXPECT_EQ(l->Pola.Kod, QStringLiteral("662316"));
    // an unchanged commit leaves the stamp alone
    const TDateTime stamp = l->Biezacy->XMODDATA;
    // False means that Pola matched the record, so passing through a row without editing it does
    // not make it look modified.
    EXPECT_FALSE(l->Zatwierdz());
    EXPECT_EQ(l->Biezacy->XMODDATA, stamp);
}

TEST_F(KomponentyFixture, SortBySynchronisationReversesGroupsKeepingNamesAscending)
{
    komponent(QStringLiteral("Delta"), 4);
    komponent(QStringLiteral("Alfa"), -1);
    komponent(QStringLiteral("Charlie"), -2);
    komponent(QStringLiteral("Bravo"), 9);
    l->ZbudujListe();
    EXPECT_EQ(nazwy(), (QStringList{"Alfa", "Bravo", "Charlie", "Delta"}));
    l->WybierzWiersz(4); // Delta current
    // The result is the row to which the current record has moved. The local Alfa and Charlie come
    // first, which puts Delta fourth; once the server records lead, Delta is second.
    EXPECT_EQ(l->SortujWgKolumny(TEdycjaKomponentowLogika::Synchronizacja), 4);
    EXPECT_EQ(nazwy(), (QStringList{"Alfa", "Charlie", "Bravo", "Delta"}));
    EXPECT_EQ(l->SortujWgKolumny(TEdycjaKomponentowLogika::Synchronizacja), 2);
    EXPECT_EQ(nazwy(), (QStringList{"Bravo", "Delta", "Alfa", "Charlie"}));
    EXPECT_TRUE(l->Malejaco);
    // rebuilding resets the sort
    l->ZbudujListe();
    EXPECT_EQ(l->KolumnaSortowania, 0);
    EXPECT_FALSE(l->Malejaco);
    // The current record is dropped as well, so a row must be chosen again before its fields are
    // edited.
    EXPECT_EQ(l->Biezacy, nullptr);
}

TEST_F(KomponentyFixture, SortByCodeUsesHexKey)
{
    komponent(QStringLiteral("A"), 1, 0x100);  // 000100
    komponent(QStringLiteral("B"), 2, 0xFF);   // 0000FF
    komponent(QStringLiteral("C"), 3, 0xA000); // 00A000
    l->ZbudujListe();
    // Padding makes the text order agree with the number order. Unpadded, the keys 100, A000 and
    // FF would sort as A, C, B.
    l->SortujWgKolumny(TEdycjaKomponentowLogika::Kod);
    EXPECT_EQ(nazwy(), (QStringList{"B", "A", "C"}));
}

TEST_F(KomponentyFixture, AddDeleteBindAndCategories)
{
    l->ZbudujListe();
    // A name of blanks alone gives a message and null, and uses up no id: the next record still
    // gets -1.
    EXPECT_EQ(l->Dodaj(QStringLiteral("   ")), nullptr);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0],
              std::make_pair(QStringLiteral("Niepoprawna nazwa."), QStringLiteral("Uwaga")));
    auto *a = l->Dodaj(QStringLiteral("Pług"));
    auto *b = l->Dodaj(QStringLiteral("Brona"));
    ASSERT_TRUE(a && b);
    // Ids of new records count down from -1, which keeps them apart from the positive ids of
    // server records.
    EXPECT_EQ(a->XID, -1);
    EXPECT_EQ(b->XID, -2);
    EXPECT_EQ(b->SN, 10001);
    EXPECT_EQ(l->Biezacy, b);
    EXPECT_EQ(l->WierszRekordu(b), 1);

    l->UstawCentralke(4711, false);
    EXPECT_EQ(b->SN, 4711);
    EXPECT_EQ(l->Pola.Centralka, QStringLiteral("Pojazd 4711"));
    // No serial together with true unbinds: SN goes back to 10001, the value a new record starts
    // with, and the field is emptied.
    l->UstawCentralke(std::nullopt, true);
    EXPECT_EQ(b->SN, 10001);
    EXPECT_TRUE(l->Pola.Centralka.isEmpty());

    // Brona is still current, so the text belongs to it; choosing row 2 commits it to b before
    // Pług becomes current.
    l->Pola.Kategorie[1] = QStringLiteral("Uprawa");
    l->WybierzWiersz(2);
    EXPECT_EQ(b->S_K[1], QStringLiteral("Uprawa"));
    EXPECT_EQ(l->ElementyKategorii(1), QStringList{QStringLiteral("Uprawa")});

    // a local record is removed without asking the server; the file follows
    EXPECT_TRUE(l->Usun(1, true));
    EXPECT_FALSE(l->Usun(5, true));
    // No save is called in this test, so finding Pług alone in the file shows that Usun writes it.
    auto other = nowaLogika();
    other->Wczytaj();
    ASSERT_EQ(other->Tabela->LiczbaRekordow(), 1);
    EXPECT_EQ(other->Tabela->Rekord(0)->NAZWA, QStringLiteral("Pług"));
}

TEST_F(KomponentyFixture, ExportInSlicesOf51)
{
    for (int i = 0; i < 120; ++i)
        komponent(QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0')), i + 1);
    l->ZbudujListe();
    std::vector<size_t> slices;
    int steps = -1, krok = 0;
    l->PokazPostep = [&](int n) {
        steps = n;
    };
    l->KrokPostepu = [&] {
        ++krok;
    };
    struct Case
    {
        std::vector<int> answers;
        int exported;
        // One answer per slice: 120 records make slices of 51, 51 and 18. An answer of 1 fails its
        // slice but the export goes on, so only the first 51 count. An answer of 220 ends the
        // export at once.
        QString message;
    } cases[] = {
            {{200, 200, 200}, 120, QStringLiteral("Eksport wykonany pomyślnie")},
            {{200, 1, 1}, 51, QStringLiteral("Nie wyeksportowano wszystkich rekordów: 51/120")},
            {{220}, 0, QStringLiteral("Nie wyeksportowano wszystkich rekordów: 0/120")},
    };
    for (const auto &c : cases) {
        // These are reset for each case, because the size of slices picks the answer and front()
        // and back() below must belong to this export.
        slices.clear();
        komunikaty.clear();
        krok = 0;
        l->WyslijPorcje = [&](const std::vector<TRekKomponenty *> &p) {
            slices.push_back(p.size());
            // A slice beyond the listed answers would read past the end of the vector. The 220
            // case lists one answer because no second slice may follow it.
            return c.answers[slices.size() - 1];
        };
        EXPECT_EQ(l->Eksportuj(), c.exported);
        // Three slices are announced as 2, which is 120 / 51 in whole numbers, while the step
        // callback runs once for each slice sent.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(krok, int(c.answers.size()));
        if (c.answers.size() == 3) {
            EXPECT_EQ(slices, (std::vector<size_t>{51, 51, 18}));
        }
        ASSERT_FALSE(komunikaty.empty());
        EXPECT_EQ(komunikaty.back().first, c.message);
        // The refusal is reported first, and the summary still comes as the last message.
        if (c.answers[0] == 220) {
            EXPECT_EQ(komunikaty.front().second, QStringLiteral("Usługa niedozwolona"));
        }
    }
}

TEST_F(KomponentyFixture, FailedImportKeepsTheRecords)
{
    komponent(QStringLiteral("Lokalny"), -1);
    komponent(QStringLiteral("Serwerowy"), 3);
    ASSERT_TRUE(l->Tabela->ZapiszZIndeksem());
    l->ZbudujListe();
    l->PobierzZSerwera = [](TOBXML_Komponenty &) {
        return 500;
    };
    EXPECT_EQ(l->Importuj(), 500);
    EXPECT_EQ(l->Tabela->LiczbaRekordow(), 2);
    EXPECT_EQ(komunikaty.back().first, QStringLiteral("Błąd importu: 500"));
    // a save after the failure writes the records, not an empty table
    l->Zastosuj();
    auto other = nowaLogika();
    other->Wczytaj();
    EXPECT_EQ(other->Tabela->LiczbaRekordow(), 2);

    l->PobierzZSerwera = [](TOBXML_Komponenty &t) {
        auto r = t.NowyRekord();
        r->NAZWA = QStringLiteral("Z serwera");
        r->XID = 40;
        t.Dodaj(std::move(r));
        return 200;
    };
    // A successful import replaces the whole table, the local record included, and makes the first
    // record current.
    EXPECT_EQ(l->Importuj(), 200);
    ASSERT_EQ(l->Tabela->LiczbaRekordow(), 1);
    EXPECT_EQ(l->Biezacy, l->Tabela->Rekord(0));
    EXPECT_EQ(komunikaty.back(),
              std::make_pair(QStringLiteral("Import zakończony"), QStringLiteral("Wykonano")));
    // Zastosuj was not called after this import, so the file shows that Importuj saves by itself.
    auto third = nowaLogika();
    third->Wczytaj();
    ASSERT_EQ(third->Tabela->LiczbaRekordow(), 1);
    EXPECT_EQ(third->Tabela->Rekord(0)->NAZWA, QStringLiteral("Z serwera"));
}

TEST(KomponentyStan, RecordOffsets)
{
    // The code lies low byte first, so 0x0A1B2C is stored as 2C 1B 0A from byte 4. The time and
    // the coordinates have fractions that are exact in binary, so they can be compared with
    // EXPECT_EQ.
    const auto s = StanKomponentu::Zbuduj(2, 0x0A1B2C, 7, 55, 46000.5, 19.25, 51.75);
    EXPECT_EQ(s[0], 2);
    EXPECT_EQ(s[4], 0x2C);
    EXPECT_EQ(s[5], 0x1B);
    EXPECT_EQ(s[6], 0x0A);
    EXPECT_EQ(s[8], 7);
    EXPECT_EQ(s[16], 55);
    EXPECT_EQ(StanKomponentu::Czas(s), 46000.5);
    EXPECT_EQ(StanKomponentu::Dlugosc(s), 19.25);
    EXPECT_EQ(StanKomponentu::Szerokosc(s), 51.75);
    // bytes 1-3, 12-15 and 20-23 stay unused
    for (int i : {1, 2, 3, 12, 13, 14, 15, 20, 21, 22, 23})
        EXPECT_EQ(s[size_t(i)], 0) << i;
}

TEST_F(KomponentyFixture, PreviewMergesRefreshesAndKeepsDeletedEntries)
{
    komponent(QStringLiteral("Zeta"), 1, 100, 2, 7);
    komponent(QStringLiteral("Alfa"), 2, 200, 2, 7);
    komponent(QStringLiteral("Lokalny"), -1, 300, 2, 7);
    // The preview reads the file and not this table, so the records must be saved before
    // OdswiezZBazy.
    ASSERT_TRUE(l->Tabela->ZapiszZIndeksem());

    TKomponentyPodgladLogika p(katalog);
    std::vector<std::array<std::uint8_t, 48>> stany;
    std::vector<std::pair<double, double>> pytania;
    p.Stany = [&](std::vector<std::array<std::uint8_t, 48>> &out) {
        out = stany;
    };
    p.Miejsce = [&](double lon, double lat) {
        pytania.emplace_back(lon, lat);
        // Longer than the 80 characters an entry keeps, so that the cut can be seen below.
        return QString(100, u'x');
    };
    // True here, where entries are added; the later call, which meets only a rename and a missing
    // record, returns false.
    EXPECT_TRUE(p.OdswiezZBazy());
    ASSERT_EQ(p.WgNazwy.size(), 2u);
    EXPECT_EQ(p.WpisWiersza(1)->Komponent.NAZWA, QStringLiteral("Alfa"));
    // An entry is found by I_RD, code and group. Code 300 belongs to the local record, which the
    // preview leaves out.
    EXPECT_EQ(p.Szukaj(2, 300, 7), nullptr);

    // the first refresh two ticks after showing, then every 91
    p.Pokaz();
    // The second state has code 999, which no component carries, so it causes no place lookup.
    stany = {StanKomponentu::Zbuduj(2, 100, 7, 12, 46001.25, 18.5, 52.5),
             StanKomponentu::Zbuduj(2, 999, 7, 12, 46001.25, 18.5, 52.5)};
    EXPECT_FALSE(p.Tick());
    EXPECT_TRUE(p.Tick());
    int ticks = 0;
    // Counts the ticks that return false: 90 of them, then the 91st returns true. The refresh
    // happens inside Tick, so this loop also loads the same states a second time.
    while (!p.Tick())
        ++ticks;
    EXPECT_EQ(ticks, 90);
    auto *zeta = p.Szukaj(2, 100, 7);
    ASSERT_TRUE(zeta);
    EXPECT_EQ(zeta->Pojazd(), 12);
    EXPECT_EQ(zeta->Czas(), 46001.25);
    EXPECT_EQ(zeta->Miejsce.size(), 80);
    ASSERT_EQ(pytania.size(), 1u); // the unchanged state is not looked up again
    EXPECT_EQ(pytania[0], std::make_pair(18.5, 52.5));
    EXPECT_TRUE(p.OdswiezStany().empty());
    // Only the vehicle differs, 13 instead of 12, and that is enough for the row to be reported.
    // Zeta is row 2, after Alfa.
    stany[0] = StanKomponentu::Zbuduj(2, 100, 7, 13, 46001.25, 18.5, 52.5);
    EXPECT_EQ(p.OdswiezStany(), std::vector<int>{2});

    // a record renamed is merged into its entry with the state kept; a deleted one stays
    l->Wczytaj();
    // Goes from the end, because removing record i moves the later ones down and a forward loop
    // would skip one.
    for (int i = l->Tabela->LiczbaRekordow(); i-- > 0;) {
        if (l->Tabela->Rekord(i)->NAZWA == QStringLiteral("Zeta"))
            l->Tabela->Rekord(i)->NAZWA = QStringLiteral("Beta");
        else if (l->Tabela->Rekord(i)->NAZWA == QStringLiteral("Alfa"))
            l->Tabela->Usun(i);
    }
    ASSERT_TRUE(l->Tabela->ZapiszZIndeksem());
    EXPECT_FALSE(p.OdswiezZBazy());
    ASSERT_EQ(p.Wpisy.size(), 2u);
    // The rename leaves I_RD, code and group alone, so the entry is found under the same key and
    // still has vehicle 13. Alfa is gone from the file, yet its entry can still be found.
    EXPECT_EQ(p.Szukaj(2, 100, 7)->Komponent.NAZWA, QStringLiteral("Beta"));
    EXPECT_EQ(p.Szukaj(2, 100, 7)->Pojazd(), 13);
    EXPECT_TRUE(p.Szukaj(2, 200, 7));
}

} // namespace
