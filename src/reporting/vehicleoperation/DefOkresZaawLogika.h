#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct TRekZdarzenieStare;

// One hour of the week (slot = (day - 1) * 24 + hour, Monday 00 h = 0).
struct TRekGodzinaOkresu
{
    QString Nazwa; // empty: no period
    velmo::TColor Kolor = velmo::kKolorBialy;
    bool Zaznaczony = false; // inside the rectangle being painted
    velmo::TColor KolorZaznaczenia = velmo::kKolorBialy;
};

// A named weekly period: its colours and its runs of hours as bound pairs (first, last).
struct TRekOkresZaaw
{
    static constexpr int kDlugoscNazwy = 40;
    static constexpr int kMaxGranic = 40; // 20 runs
    QString Nazwa;
    velmo::TColor Kolor = 0;
    velmo::TColor KolorTekstu = 0;
    std::vector<std::int32_t> Granice;
};

// One run of one period, as the grid and the event lists use it.
struct TRekZakresOkresu
{
    QString Nazwa;
    velmo::TColor Kolor = 0, KolorTekstu = 0;
    int Od = 0, Do = 0;
};

// A stretch of consecutive events of a list that lie in one run.
struct TRekPrzebiegOkresu
{
    const TRekZdarzenieStare *Zdarzenie = nullptr; // the first event (lists of records only)
    int Indeks = 0;                                // its index in the caller's list
    QString Nazwa;
    velmo::TColor Kolor = 0, KolorTekstu = 0;
};

// The weekly advanced periods of this workstation, kept in zokresy.cfg beside the program: the
// definitions, the hour grid they paint, the painting of rectangles onto it and the periods of an
// event list. The dialog holds the controls and calls these operations; the reports read
// `Okresy` and `Przebiegi` and call `WyznaczOkresy`.
class TDefOkresZaawLogika
{
public:
    static constexpr int kGodzin = 168;
    static constexpr const char *kPlik = "zokresy.cfg";
    // the hour grid: column 0 the hours, 1..7 Monday..Sunday; row 0 the days, 1..24 the hours
    static constexpr int kKolumny = 8, kWiersze = 25;

    std::array<TRekGodzinaOkresu, kGodzin> Godziny;
    std::vector<TRekOkresZaaw> Okresy;
    std::vector<TRekZakresOkresu> Zakresy; // sorted by first slot
    QStringList Wyswietlane;               // upper-cased; empty: every period
    std::vector<TRekPrzebiegOkresu> Przebiegi;

    // The grid and the period list changed (the dialog repaints).
    std::function<void()> Odswiez;

    // Reading and writing the file. A file that cannot be read beeps; what was read stays.
    bool Wczytaj();
    bool Zapisz();
    void ZbierzGranice();
    static QByteArray GraniceTekst(const TRekOkresZaaw &okres);
    static void DodajGranice(TRekOkresZaaw &okres, std::int32_t granica);
    // The text before the first ";", removed with the ";" from the rest.
    static QByteArray NastepnePole(QByteArray &reszta);
    static QByteArray LiniaOkresu(const TRekOkresZaaw &okres);
    // One line of the file into a definition (false for a line without a name field).
    static bool OkresZLinii(const QByteArray &linia, TRekOkresZaaw &okres);

    // The grid from the definitions' saved runs (unsaved painting is lost).
    void OdswiezGodziny();
    void NaniesOkres(const TRekOkresZaaw &okres);
    void DodajZakres(const TRekZakresOkresu &zakres);
    // The first run holding the slot, -1 when none.
    int ZakresGodziny(int slot) const;
    int ZnajdzOkres(const QString &nazwa) const; // case-insensitive; -1 when none

    // Periods of an event list: `czas(i)` is the time of event i of `liczba`.
    void WyznaczOkresy(int liczba, const std::function<TDateTime(int)> &czas);
    void WyznaczOkresy(const std::vector<TRekZdarzenieStare> &zdarzenia);
    // The last index of the stretch from `od` whose slots stay inside the run.
    static int KoniecPrzebiegu(const TRekZakresOkresu &zakres, int od, int liczba,
                               const std::function<TDateTime(int)> &czas);

    // Display choice: the chooser's texts (every period, in list order) with their ticks, and its
    // answer (a cancel leaves every period displayed).
    bool OkresWyswietlany(const QString &nazwa) const;
    QStringList NazwyOkresow() const;
    void PrzyjmijWyswietlane(bool zatwierdzono, const QStringList &zaznaczone);
    // The reports take the advanced periods off while this says so.
    static bool OkresyWylaczone() { return true; }

    // Painting: a press on the grid takes the period of the list's current row; the first move
    // over a day cell anchors the rectangle, later moves mark it; the release paints it.
    void MyszWcisnieta(int wierszListy);
    void MyszRuch(int kolumna, int wiersz);
    void MyszPuszczona();
    bool Malowanie() const { return m_malowanie; }
    void ZaznaczProstokat(int kolumna1, int wiersz1, int kolumna2, int wiersz2,
                          velmo::TColor kolor);
    void WyczyscZaznaczenie();
    void ZastosujZaznaczenie();
    static int SlotKomorki(int kolumna, int wiersz) { return (kolumna - 1) * 24 + (wiersz - 1); }
    // The cell's background and text.
    velmo::TColor KolorKomorki(int kolumna, int wiersz) const;
    QString TekstKomorki(int kolumna, int wiersz) const;

    // The buttons. `Dodaj` and `Edytuj` take the parameters dialog's answer.
    void Dodaj(const QString &nazwa, velmo::TColor kolor, velmo::TColor kolorTekstu);
    void Edytuj(int indeks, const QString &nazwa, velmo::TColor kolor, velmo::TColor kolorTekstu);
    bool Usun(int indeks); // after the confirmation
    void Czysc();
    // false, the painting kept and the user told, when the file could not be written
    bool OK();
    void Anuluj();

private:
    void wyczyscGodziny();
    void odswiez();

    bool m_malowanie = false;
    int m_biezacyOkres = -1;
    int m_kotwicaKolumna = -1, m_kotwicaWiersz = -1;
};

// The pre-created dialog's periods, for the reports' logic; null until the dialog exists.
extern TDefOkresZaawLogika *ODefOkresZaawLogika;
