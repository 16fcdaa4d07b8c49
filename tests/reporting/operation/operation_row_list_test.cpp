// The detail rows' list (rows held in blocks, rows taken over, the order of addresses, the states
// in force the rows borrow from it), the rows' shared icon sets and their location text made when
// read.
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using W = TRekWierszSzczegolow;

TEST(OperationRowList, RowsKeepTheirAddressesAndStartValuesOverManyBlocksAndRebuilds)
{
    TListaWierszySzczegolow lista;
    std::vector<W *> adresy;
    // short builds, then long ones past the first blocks into the large pieces, each shorter or
    // longer than the one before
    for (const int ile : {1000, 1000, 20000, 7000, 26000}) {
        adresy.clear();
        for (int i = 0; i < ile; ++i) {
            W &w = lista.dodaj();
            // the start values of a fresh record, also in a place a cleared row held
            EXPECT_EQ(w.Obszar, -1);
            EXPECT_EQ(w.ZuzyciePaliwa(), -1.0);
            EXPECT_EQ(w.Kraj, 255);
            EXPECT_TRUE(w.NazwaObszaru().isNull());
            EXPECT_TRUE(w.Lokalizacja.isEmpty());
            EXPECT_EQ(w.WierszJazdy, nullptr);
            w.Czas = i;
            w.UstawNazwaObszaru(QStringLiteral("pole %1").arg(i));
            w.WierszJazdy = adresy.empty() ? &w : adresy.front();
            adresy.push_back(&w);
        }
        ASSERT_EQ(lista.size(), adresy.size());
        for (std::size_t i = 0; i < adresy.size(); ++i) {
            EXPECT_EQ(lista[i].get(), adresy[i]);
            EXPECT_EQ(lista[i]->Czas, double(i));
            EXPECT_EQ(lista[i]->NazwaObszaru(), QStringLiteral("pole %1").arg(i));
            EXPECT_EQ(lista[i]->WierszJazdy, adresy.front());
        }
        lista.clear();
        EXPECT_TRUE(lista.empty());
    }
    // a moved list goes on filling its places and then its last piece; the list moved from
    // starts anew
    for (int i = 0; i < 9000; ++i)
        lista.dodaj().Czas = i;
    TListaWierszySzczegolow druga(std::move(lista));
    for (int i = 9000; i < 40000; ++i)
        druga.dodaj().Czas = i;
    for (int i = 0; i < 100; ++i)
        lista.dodaj().Czas = -i;
    ASSERT_EQ(druga.size(), 40000u);
    for (std::size_t i = 0; i < druga.size(); ++i)
        ASSERT_EQ(druga[i]->Czas, double(i)) << i;
    ASSERT_EQ(lista.size(), 100u);
    EXPECT_EQ(lista[99]->Czas, -99.0);
}

TEST(OperationRowList, TakenOverRowsInsertsErasesAndMoves)
{
    TListaWierszySzczegolow lista;
    for (int i = 0; i < 3; ++i)
        lista.dodaj().Czas = i;
    auto obcy = std::make_unique<W>();
    W *adres = obcy.get();
    obcy->Czas = 1.5;
    auto it = lista.insert(lista.begin() + 2, std::move(obcy));
    EXPECT_EQ(it->get(), adres);
    lista.push_back(std::make_unique<W>());
    lista.back()->Czas = 9;
    lista.erase(lista.begin()); // the row lives on until the list is cleared
    lista.pop_back();
    std::vector<double> czasy;
    for (const auto &w : lista)
        czasy.push_back(w->Czas);
    EXPECT_EQ(czasy, (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(lista[1].get(), adres);

    TListaWierszySzczegolow przeniesiona(std::move(lista));
    EXPECT_EQ(przeniesiona.size(), 3u);
    EXPECT_EQ(przeniesiona[1].get(), adres) << "a move keeps every row where it is";
    lista = std::move(przeniesiona);
    EXPECT_EQ(lista[1].get(), adres);
    lista.dodaj().Czas = 3;
    EXPECT_EQ(lista.size(), 4u);
}

TEST(OperationRowList, LocationIsThePositionsTextUntilATextIsGiven)
{
    W w;
    EXPECT_TRUE(w.Lokalizacja.isEmpty());
    EXPECT_TRUE(QString(w.Lokalizacja).isNull());
    w.Dlugosc = 19.123456789;
    w.Szerokosc = -0.00012345;
    w.Lokalizacja.ustawPolozenie(w.Dlugosc, w.Szerokosc);
    const QString polozenie = EV_ROgol_Wiersze::TekstPolozenia(w.Dlugosc, w.Szerokosc);
    EXPECT_FALSE(w.Lokalizacja.isEmpty());
    EXPECT_EQ(w.Lokalizacja, polozenie);
    EXPECT_EQ(w.Lokalizacja.left(4), polozenie.left(4));
    const W kopia = w; // a copied row shows the same position
    EXPECT_EQ(kopia.Lokalizacja, polozenie);
    w.Lokalizacja = QStringLiteral("Pszczyna, Polna 3");
    EXPECT_EQ(w.Lokalizacja, QStringLiteral("Pszczyna, Polna 3"));
    w.Lokalizacja = QString(); // an empty text given: empty, as a cell then shows the position
    EXPECT_TRUE(w.Lokalizacja.isEmpty());
    EXPECT_EQ(kopia.Lokalizacja, polozenie);
}

// The texts a row holds apart: null until given, an empty text given reads back empty (not
// null) without a record, a text given later keeps the empty ones empty, and a copied row has
// texts of its own.
TEST(OperationRowList, TextsHeldApartKeepNullEmptyAndTextThroughCopies)
{
    using Getter = const QString &(W::*)() const;
    using Setter = void (W::*)(QString);
    const struct
    {
        const char *pole;
        Getter czytaj;
        Setter ustaw;
    } pola[] = {
            {"TekstZdarzenia", &W::TekstZdarzenia, &W::UstawTekstZdarzenia},
            {"NazwaZdarzenia", &W::NazwaZdarzenia, &W::UstawNazwaZdarzenia},
            {"TekstWejscia", &W::TekstWejscia, &W::UstawTekstWejscia},
            {"NazwaObszaru", &W::NazwaObszaru, &W::UstawNazwaObszaru},
            {"NazwaIdentyfikatora", &W::NazwaIdentyfikatora, &W::UstawNazwaIdentyfikatora},
            {"NazwaKorytarza", &W::NazwaKorytarza, &W::UstawNazwaKorytarza},
            {"NazwaOkresu", &W::NazwaOkresu, &W::UstawNazwaOkresu},
    };
    for (const auto &p : pola) {
        SCOPED_TRACE(p.pole);
        W w;
        EXPECT_TRUE((w.*p.czytaj)().isNull());
        (w.*p.ustaw)(QString(""));
        EXPECT_FALSE((w.*p.czytaj)().isNull());
        EXPECT_TRUE((w.*p.czytaj)().isEmpty());
        (w.*p.ustaw)(QString());
        EXPECT_TRUE((w.*p.czytaj)().isNull());
        (w.*p.ustaw)(QString(""));
        // another text given: this one stays empty, every other one stays null
        for (const auto &inne : pola)
            if (&inne != &p)
                (w.*inne.ustaw)(QString::fromUtf8(inne.pole));
        EXPECT_FALSE((w.*p.czytaj)().isNull());
        EXPECT_TRUE((w.*p.czytaj)().isEmpty());
        const W kopia = w;
        (w.*p.ustaw)(QStringLiteral("Łąka"));
        for (const auto &inne : pola)
            if (&inne != &p) {
                (w.*inne.ustaw)(QString());
                EXPECT_EQ((kopia.*inne.czytaj)(), QString::fromUtf8(inne.pole));
                EXPECT_TRUE((w.*inne.czytaj)().isNull());
            }
        EXPECT_EQ((w.*p.czytaj)(), QStringLiteral("Łąka"));
        EXPECT_TRUE((kopia.*p.czytaj)().isEmpty());
        EXPECT_FALSE((kopia.*p.czytaj)().isNull());
        W przypisany;
        przypisany = kopia;
        EXPECT_EQ(przypisany.NazwaOkresu(), kopia.NazwaOkresu());
        EXPECT_EQ((przypisany.*p.czytaj)().isNull(), (kopia.*p.czytaj)().isNull());
    }
}

// The stretch figures share the texts' record: a figure given to a row with an empty text keeps
// the text empty, the start values read back until a figure is given, and copies keep theirs.
TEST(OperationRowList, StretchFiguresHeldApartWithTheTexts)
{
    W w;
    EXPECT_EQ(w.ZuzyciePaliwa(), -1.0);
    EXPECT_EQ(w.VMax(), -1);
    w.UstawVMax(-1); // the start value: nothing held
    w.UstawTekstZdarzenia(QString(""));
    w.UstawDystans2(12345);
    EXPECT_FALSE(w.TekstZdarzenia().isNull());
    EXPECT_TRUE(w.TekstZdarzenia().isEmpty());
    EXPECT_TRUE(w.NazwaObszaru().isNull());
    EXPECT_EQ(w.Dystans2(), 12345);
    EXPECT_EQ(w.Dystans1(), -1);
    EXPECT_EQ(w.ZuzyciePaliwa(), -1.0);
    const W kopia = w;
    TFiguryOdcinka f = w.FiguryOdcinka();
    f.ZuzyciePaliwa = 2.5;
    f.VMax = 64;
    w.UstawFiguryOdcinka(f);
    EXPECT_EQ(w.ZuzyciePaliwa(), 2.5);
    EXPECT_EQ(w.VMax(), 64);
    EXPECT_EQ(w.Dystans2(), 12345);
    EXPECT_EQ(kopia.VMax(), -1);
    EXPECT_EQ(kopia.Dystans2(), 12345);
    EXPECT_FALSE(kopia.TekstZdarzenia().isNull());
}

TEST(OperationRowList, LocationGivenTextsAreCopiedAndNullOrEmptyAsGiven)
{
    W w;
    w.Lokalizacja.ustawPolozenie(19.5, 51.25);
    w.Lokalizacja = QStringLiteral("Pszczyna");
    W kopia = w;
    w.Lokalizacja = QStringLiteral("Gliwice");
    EXPECT_EQ(kopia.Lokalizacja, QStringLiteral("Pszczyna"));
    kopia = w;
    w.Lokalizacja.ustawPolozenie(19.5, 51.25);
    EXPECT_EQ(kopia.Lokalizacja, QStringLiteral("Gliwice"));
    EXPECT_EQ(w.Lokalizacja, EV_ROgol_Wiersze::TekstPolozenia(19.5, 51.25));
    kopia = w; // a position replaces a given text
    EXPECT_EQ(kopia.Lokalizacja, EV_ROgol_Wiersze::TekstPolozenia(19.5, 51.25));
    w.Lokalizacja = QString("");
    EXPECT_TRUE(w.Lokalizacja.isEmpty());
    EXPECT_FALSE(w.Lokalizacja.tekst().isNull());
    w.Lokalizacja = QString();
    EXPECT_TRUE(w.Lokalizacja.isEmpty());
    EXPECT_TRUE(w.Lokalizacja.tekst().isNull());
    const W pusty = w;
    EXPECT_TRUE(pusty.Lokalizacja.tekst().isNull());
}

// The states in force: the rows of a list borrow the list's copy of them (one per change, more
// than a block of them here); a row copied or moved from one holds its own, which stays when the
// list is cleared and rebuilt with other states and when it is gone; a slot changed on one row
// changes no other row, neither one sharing its states nor a copy.
TEST(OperationRowList, StatesInForceBorrowedFromTheListAndOwnedByCopies)
{
    const auto stan = [](std::int32_t obszar, std::int32_t id) {
        TStanyWMocy s;
        s.Obszary[1] = {obszar, velmo::TColor(100 + obszar)};
        s.Identyfikatory[0] = {id, velmo::TColor(200 + id)};
        return s;
    };
    const auto zbuduj = [&stan](TListaWierszySzczegolow &l, std::int32_t znak) {
        for (std::int32_t k = 0; k < 150; ++k) {
            const TStanyWMocy *s = l.stanyWspolne(stan(znak * k, znak * (1000 + k)));
            for (int j = 0; j < 2; ++j)
                l.dodaj().UstawStanyWspolne(s);
        }
    };
    auto lista = std::make_unique<TListaWierszySzczegolow>();
    zbuduj(*lista, 1);
    const auto wiersz = [&lista](std::size_t i) -> W & { return *(*lista)[i]; };
    std::vector<W> kopie{wiersz(10), wiersz(11)};
    W przypisany;
    przypisany = wiersz(101);
    W przeniesiony(std::move(wiersz(299)));
    W przypisanyPrzeniesiony;
    przypisanyPrzeniesiony = std::move(wiersz(200));

    wiersz(2).UstawObszarWMocy(3, {7, 8});
    EXPECT_EQ(wiersz(2).Obszary()[3].id, 7);
    EXPECT_EQ(wiersz(2).Obszary()[1].id, 1) << "the other slots as borrowed";
    EXPECT_EQ(wiersz(3).Obszary()[3].id, -1) << "the row sharing the states before the change";
    kopie[0].UstawIdentyfikatorWMocy(0, {9, 9});
    EXPECT_EQ(wiersz(10).Identyfikatory()[0].id, 1005);
    EXPECT_EQ(kopie[1].Identyfikatory()[0].id, 1005);

    const auto sprawdzKopie = [&] {
        EXPECT_EQ(kopie[0].Obszary()[1].id, 5);
        EXPECT_EQ(kopie[0].Obszary()[1].tlo, velmo::TColor(105));
        EXPECT_EQ(kopie[0].Identyfikatory()[0].id, 9);
        EXPECT_EQ(kopie[1].Identyfikatory()[0], (TObszarWMocy{1005, velmo::TColor(1205)}));
        EXPECT_EQ(przypisany.Obszary()[1].id, 50);
        EXPECT_EQ(przeniesiony.Identyfikatory()[0].id, 1149);
        EXPECT_EQ(przypisanyPrzeniesiony.Obszary()[1].id, 100);
        EXPECT_EQ(przypisanyPrzeniesiony.Obszary()[0].id, -1);
    };
    sprawdzKopie();
    lista->clear();
    zbuduj(*lista, -1);
    EXPECT_EQ(wiersz(11).Identyfikatory()[0].id, -1005);
    sprawdzKopie();
    // a moved list keeps the states its rows borrow
    TListaWierszySzczegolow przeniesiona(std::move(*lista));
    EXPECT_EQ(przeniesiona[299]->Identyfikatory()[0].id, -1149);
    lista.reset();
    sprawdzKopie();

    // with no states given the start states, through copies and moves of an owned copy
    W nowy;
    EXPECT_EQ(nowy.Obszary(), TStanWMocy{});
    EXPECT_EQ(nowy.Identyfikatory(), TStanWMocy{});
    nowy.UstawIdentyfikatorWMocy(2, {4, 5});
    W kopia = nowy;
    W drugi = std::move(nowy);
    EXPECT_EQ(kopia.Identyfikatory()[2].id, 4);
    EXPECT_EQ(drugi.Identyfikatory()[2].id, 4);
    drugi = kopia;
    drugi.UstawIdentyfikatorWMocy(2, {6, 7});
    EXPECT_EQ(kopia.Identyfikatory()[2].id, 4);
    EXPECT_EQ(drugi.Identyfikatory()[2].id, 6);
    EXPECT_EQ(drugi.Obszary(), TStanWMocy{});
}

TEST(OperationRowList, RowsWithTheSameInputsShareOneIconSet)
{
    TWierszeSzczegolow wiersze;
    for (std::uint32_t wejscia : {0x3u, 0x1003u, 0x4u, 0x3u}) // input 13 gives no icon
        wiersze.Wiersze.dodaj().Wejscia = wejscia;
    TOCacheDanychB::OpisyWejsc opisy{};
    for (int i = 0; i < 12; ++i)
        opisy[std::size_t(i)].A = 10 + i;
    int zapytania = 0;
    EV_ROgol_Podsumowanie::PrzygotujWejscia(wiersze, opisy, [&zapytania](std::int32_t id) {
        ++zapytania;
        QImage img(id, 1, QImage::Format_RGB32);
        img.fill(0);
        return img;
    });
    const auto szerokosci = [](const W &w) {
        std::vector<int> out;
        for (const QImage &i : w.Ikony)
            if (!i.isNull())
                out.push_back(i.width());
        return out;
    };
    EXPECT_EQ(szerokosci(wiersze[0]), (std::vector<int>{10, 11}));
    EXPECT_EQ(szerokosci(wiersze[1]), (std::vector<int>{10, 11}));
    EXPECT_EQ(szerokosci(wiersze[2]), (std::vector<int>{12}));
    EXPECT_EQ(&wiersze[0].Ikony[0], &wiersze[3].Ikony[0]) << "one set for the same inputs";
    EXPECT_EQ(&wiersze[0].Ikony[0], &wiersze[1].Ikony[0]);
    EXPECT_EQ(zapytania, 3);
    EXPECT_TRUE(W{}.Ikony[9].isNull());
    EXPECT_EQ(W{}.Ikony.size(), 10u);
}

} // namespace
