#pragma once

#include "core/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TOBazaTras;

// One saved route as the routes editor works on it: a copy of the store's route until "Zastosuj".
struct TWpisTrasy
{
    static constexpr int kNazwa = 40, kOpis = 240;
    std::int32_t Id = 0, IdPojazdu = 0;
    QString NazwaPojazdu; // 40
    TDateTime Od = 0, Do = 0;
    QString Nazwa; // 40
    QString Opis;  // 240
    bool Zmieniony = false;
};

// "Trasy": the saved routes of the route store, in four sortable columns, with the fields of the
// current one taken back into it when another row is chosen and written by "Zastosuj".
class TTrasyEdycjaLogika
{
public:
    enum Kolumna { Nazwa = 0, Poczatek = 1, Czas = 2, Pojazd = 3, LiczbaKolumn = 4 };

    // What the fields show of the current route.
    struct TPola
    {
        QString Nazwa;
        TDateTime Od = 0, Do = 0;
        QString Opis;
    };

    TTrasyEdycjaLogika();

    TOBazaTras *Baza = nullptr; // the program's store unless a test gives its own
    std::function<QString(std::int32_t idPojazdu)> NazwaPojazdu;

    std::vector<TWpisTrasy> Wpisy;
    std::vector<int> Kolejnosc; // the sorted index: grid row -> entry
    int KolumnaSortowania = 0;
    bool Rosnaco = true;
    int Biezacy = -1; // the entry the fields show, -1 none
    bool ZastosujAktywny = false;

    static QString Naglowek(int kolumna);
    void Wczytaj();
    void Sortuj();
    // A double click on a heading: the direction flips on the sort column, another one starts
    // ascending.
    void SortujWg(int kolumna);
    int LiczbaWierszy() const { return int(Kolejnosc.size()); }
    const TWpisTrasy *Wiersz(int wiersz) const;
    QString Tekst(int kolumna, int wiersz) const;

    // Year, month, day, hour and minute equal (the seconds do not count).
    static bool TenSamMoment(TDateTime a, TDateTime b);
    // The fields into the current entry; true when something of it changed.
    bool PrzejmijPola(const TPola &pola);
    // The grid's row becomes the current entry (none for a row without a route).
    void UstawBiezacy(int wiersz);
    TPola PolaBiezacego() const;
    // The changed entries into the store, written once; the flags cleared.
    bool Zastosuj();
    // The route of the row removed from the store (which rewrites its file), the list read again.
    void Usun(int wiersz);

private:
    TOBazaTras *baza() const;
};
