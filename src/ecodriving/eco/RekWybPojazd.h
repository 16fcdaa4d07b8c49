#pragma once

#include "events/PodsumowanieOgolne.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One scored parameter of an analysed row: the value in percent (-1000 = no value), the two
// amounts whose ratio times 100 is the value, and the points 0..10 (-1 = no points).
struct TParametrEco
{
    static constexpr double kBrak = -1000;
    double Wartosc = kBrak;
    double Licznik = 0;
    double Mianownik = 0;
    std::int32_t Punkty = -1;

    // A fresh entry keeps its points: every scoring run rewrites them before they are read.
    void Wyczysc()
    {
        Wartosc = kBrak;
        Licznik = 0;
        Mianownik = 0;
    }
};

// One analysed row of the eco-driving report: a vehicle, or a driver with the vehicles he drove.
struct TRekWybPojazd
{
    static constexpr int kParametry = 10;
    static constexpr double kBrakPoprzedniej = -1000;

    std::int32_t IdPojazdu = 0; // -1 in a driver row
    std::int32_t SN = 0;        // -1 in a driver row
    QString Nazwa;              // without ";" (the column separator of the row lists)
    QString Model;
    QString TypSilnik;
    QString Marka;
    std::int32_t TP1 = 0; // 12 = truck templates
    std::int32_t ProcentDanych = 0;
    std::array<TParametrEco, kParametry> Parametry{};
    std::array<QColor, kParametry> KolorParametru{};
    TRekEV_PodsumowanieOgolne Podsumowanie;
    std::int32_t UdzialDrogowy = 0;
    double Ocena = -1; // -1 = not classified
    std::int32_t Miejsce = 0;
    std::int32_t KluczKierowcy = 0;
    // A driver row's vehicle rows; empty (and unused) in vehicle rows.
    std::vector<std::unique_ptr<TRekWybPojazd>> PojazdyKierowcy;
    bool Kierowca = false; // a driver row (PojazdyKierowcy exists, possibly empty)
    double PoprzedniaOcena = kBrakPoprzedniej;
    std::array<std::int32_t, kParametry> PoprzedniePunkty{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    double ZuzycieGrupowe = 0;

    TParametrEco &Parametr(int k) { return Parametry[std::size_t(k - 1)]; }
    const TParametrEco &Parametr(int k) const { return Parametry[std::size_t(k - 1)]; }
};

using ListaWierszyEco = std::vector<std::unique_ptr<TRekWybPojazd>>;
