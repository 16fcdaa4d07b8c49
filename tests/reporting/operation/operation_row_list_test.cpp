// The detail rows' list (rows held in blocks, rows taken over, the order of addresses), the rows'
// shared icon sets and their location text made when read.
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
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        adresy.clear();
        for (int i = 0; i < 1000; ++i) {
            W &w = lista.dodaj();
            // the start values of a fresh record, also in a place a cleared row held
            EXPECT_EQ(w.Obszar, -1);
            EXPECT_EQ(w.ZuzyciePaliwa, -1.0);
            EXPECT_EQ(w.Kraj, 255);
            EXPECT_TRUE(w.NazwaObszaru.isNull());
            EXPECT_TRUE(w.Lokalizacja.isEmpty());
            EXPECT_EQ(w.WierszJazdy, nullptr);
            w.Czas = i;
            w.NazwaObszaru = QStringLiteral("pole %1").arg(i);
            w.WierszJazdy = adresy.empty() ? &w : adresy.front();
            adresy.push_back(&w);
        }
        ASSERT_EQ(lista.size(), adresy.size());
        for (std::size_t i = 0; i < adresy.size(); ++i) {
            EXPECT_EQ(lista[i].get(), adresy[i]);
            EXPECT_EQ(lista[i]->Czas, double(i));
            EXPECT_EQ(lista[i]->NazwaObszaru, QStringLiteral("pole %1").arg(i));
            EXPECT_EQ(lista[i]->WierszJazdy, adresy.front());
        }
        lista.clear();
        EXPECT_TRUE(lista.empty());
    }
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
