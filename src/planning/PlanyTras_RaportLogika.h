#pragma once

#include "planning/PlanyTras_Realizacja.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <functional>
#include <vector>

// The logic of "Plany tras" (the route plan realisation report): the vehicles' rows, the
// computation of the realisation over them, the area filter, what every cell of both grids shows,
// the column count, the CSV files and the periods the hand-offs use. The window draws the cells
// and holds the controls and dialogs.
class TPlanyTras_RaportLogika
{
public:
    static constexpr velmo::TColor kTlo = velmo::kolorRGB(255, 251, 240);
    static constexpr velmo::TColor kTloNieparzyste = velmo::kolorRGB(246, 252, 206);
    static constexpr velmo::TColor kCzerwony = velmo::kolorRGB(255, 0, 0);
    static constexpr velmo::TColor kZolty = velmo::kolorRGB(255, 255, 0);
    static constexpr velmo::TColor kSeparator = velmo::kolorRGB(242, 0, 71);

    struct THaki
    {
        std::function<QString(std::int32_t idPojazdu)> nazwaPojazdu;
        std::function<QString(std::int32_t idObszaru)> nazwaObszaru;
        std::function<TDateTime()> teraz;
    };
    explicit TPlanyTras_RaportLogika(THaki haki = {});

    THaki Haki;
    PlanyTras_Realizacja::ListaWierszy Wiersze, Kopia;
    std::vector<PlanyTras_Realizacja::TRekWierszObszaru> Obszary;
    std::vector<std::int32_t> Filtr; // sorted
    PlanyTras_Realizacja::TOpcje Opcje;
    TDateTime Od = 0, Do = 0;

    TDateTime Teraz() const;
    // One row per vehicle (its id and SN) in the given order, without entries.
    void UstawPojazdy(const std::vector<std::pair<std::int32_t, std::int32_t>> &pojazdy);
    std::vector<std::int32_t> Pojazdy() const; // the distinct vehicles of the rows, in order
    QString ListaSN() const;                   // the rows' SN joined by ","
    QString OpisWyboru() const;                // "Ilość wybranych: n"
    QString OpisFiltru() const;                // "Pokaż tylko obszary (n)"

    // Steps of the computation over the tables of `budowa.Folder`: the rows built, computed (the
    // kept copy, the filter, the areas page).
    void Wyznacz(const PlanyTras_Realizacja::TBudowa &budowa,
                 const PlanyTras_Realizacja::TObliczenia &obliczenia);
    // The kept copy back, the filter applied, the areas page rebuilt.
    void ZastosujFiltr(const std::vector<std::int32_t> &filtr);

    // grid sizes: row 0 the header
    int LiczbaKolumn() const;
    int LiczbaWierszy() const;
    // the headers read "Baza: n" only (no transits shown)
    bool TylkoBazy() const;
    void OpisKomorki(int kolumna, int wiersz, TRekDrukZaawWysw &k) const;

    struct TKomorkaObszaru
    {
        QString tekst;
        int rozmiar = 10;
        velmo::TColor tlo = kTlo;
        velmo::TColor kolor = velmo::kKolorCzarny;
    };
    int LiczbaWierszyObszarow() const { return std::max<int>(int(Obszary.size()) + 1, 2); }
    TKomorkaObszaru OpisKomorkiObszarow(int kolumna, int wiersz) const;

    // the CSV texts (cp1250 lines, CR LF) and their writing; false (with the reason) when the file
    // could not be written
    bool CSVProsty() const { return Opcje.BrakKolej && !Opcje.Przejazdy; }
    QByteArray TekstCSVSzczegolowy() const;
    QByteArray TekstCSVProsty() const;
    bool ZapiszCSV(const QString &plik, QString *blad = nullptr) const;
    QStringList TytulyPDF() const;

    // the period of a row for the hand-offs
    static TDateTime NajpozniejszyMomentPlanu(const PlanyTras_Realizacja::TRekEkran &w);
    static void OkresWiersza(const PlanyTras_Realizacja::TRekEkran &w, TDateTime &od,
                             TDateTime &do_);
    // the period of a double-clicked transit entry; false for a cell that is no transit
    bool OkresPrzejazdu(int kolumna, int wiersz, TDateTime &od, TDateTime &do_) const;
    const PlanyTras_Realizacja::TRekEkran *Wiersz(int wiersz) const; // grid row from 1

private:
    QString nazwaPojazdu(std::int32_t id) const;
    QString nazwaObszaru(std::int32_t id) const;
    void opisPunktuWTK(const PlanyTras_Realizacja::TRekPunktRealizacji &p,
                       TRekDrukZaawWysw &k) const;
    void opisPunktuBezKolejnosci(const PlanyTras_Realizacja::TRekPunktRealizacji &p,
                                 TRekDrukZaawWysw &k) const;
    void opisPunktuZKolejnoscia(const PlanyTras_Realizacja::TRekEkran &w,
                                const PlanyTras_Realizacja::TRekPunktRealizacji &p,
                                TRekDrukZaawWysw &k) const;
    void opisPrzejazdu(const PlanyTras_Realizacja::TRekPunktRealizacji &p,
                       TRekDrukZaawWysw &k) const;
    QString pierwszaLiniaPunktu(const PlanyTras_Realizacja::TRekPunktRealizacji &p) const;
};
