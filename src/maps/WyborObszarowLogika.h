#pragma once

#include "core/TColor.h"
#include "maps/PrzelaczanieWleczeniem.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// One listed area of the picker: what the list shows and what a single pick returns.
struct TRekPozycjaWyboruObszaru
{
    std::int32_t Id = 0;
    std::int32_t IdSerwera = 0;
    QString Kategoria1, Kategoria2, Kategoria3;
    std::int32_t Flagi = 0; // the area's B1: bit 0 set is a zone
    QString Nazwa;
    std::int32_t Ikona = -10; // the symbol's index; the window draws the shared picture
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The logic of the window "Wybór obszarów", the program's one picker of areas. It is made once
// and kept: the settings, the sort column, the marks and the name filter survive between
// showings, and every showing reads the area file again into a table of its own, so the shared
// table is never touched. The window holds the controls and calls these operations; tests drive
// them directly.
class TWyborObszarowLogika : public QObject
{
    Q_OBJECT
public:
    enum Kolumna { KolIkona = 0, KolNazwa, KolRodzaj, KolK1, KolK2, KolK3, LiczbaKolumn };
    static constexpr std::int32_t kCalyTeren = -100100, kDowolnyObszar = -100101,
                                  kPozaObszarem = -100102, kWgKategorii = -100103;
    static constexpr int kOkresFiltruMs = 500;
    static constexpr int kOdliczanieFiltru = 2;

    explicit TWyborObszarowLogika(QObject *parent = nullptr);
    ~TWyborObszarowLogika() override;

    // settings, kept from one showing to the next; callers set those they rely on
    char Tryb = 'P';            // 'W' multiple choice, 'P' single pick
    std::uint8_t RodzajObszarow = 0; // 1: server areas only, a single pick returns IDSRV
    bool PokazWyboryWyjatkowe = false;
    bool Obszar = true, Strefa = true; // the kind boxes "Obszar" and "Strefa"
    QString Kat1, Kat2, Kat3;          // the category boxes' texts
    QString Filtr;                     // "Nazwa zawiera:"
    std::vector<std::int32_t> Wybrane; // the ids of a multiple choice, in and out
    void WyczyscWybrane() { Wybrane.clear(); }

    // results
    std::int32_t Wynik = 0;
    std::int32_t WynikIdSerwera = 0;
    QString WynikNazwa;
    double WynikX1 = 0, WynikY1 = 0, WynikX2 = 0, WynikY2 = 0;

    // The folder of the area file; empty: the program's table folder.
    QString Folder;

    // The window's hooks.
    std::function<void()> WierszeZmienione; // rows, their number or their marks changed
    std::function<void()> KategorieZmienione; // the three category lists were refilled
    std::function<void()> ZamknijOkno;

    // the showing: loads, filters and takes the marks from `Wybrane`
    void Pokaz();
    void WczytajObszary();
    bool PasujeDoFiltru(const TRekPozycjaWyboruObszaru &p) const;
    void Filtruj();
    void Sortuj();
    // a-z upper-cased, every other letter (Polish ones too) left as it is
    static QString WielkieAZ(const QString &s);

    // the name filter: typing starts the countdown, the ticks of 500 ms apply it
    void ZmianaFiltru(const QString &tekst);
    void TykFiltru();
    int OdliczanieFiltru() const { return m_odliczanie; }

    const std::vector<TRekPozycjaWyboruObszaru> &Pozycje() const { return m_pozycje; }
    int LiczbaWidocznych() const { return int(m_widoczne.size()); }
    // The grid's data rows: the shown records, but one empty row when there is none.
    int LiczbaWierszySiatki() const { return std::max(LiczbaWidocznych(), 1); }
    const TRekPozycjaWyboruObszaru *Widoczny(int wiersz) const; // from 1; nullptr beyond
    int KolumnaSortowania() const { return m_kolumnaSortowania; }
    void KliknietoNaglowek(int kolumna);
    QStringList ListaK1, ListaK2, ListaK3;

    // marks
    void UstawZaznaczenie(std::int32_t id, bool wybrany);
    bool CzyZaznaczony(std::int32_t id) const;
    void Przelacz(int wiersz);
    void ZaznaczWszystko(bool wybrany); // the shown areas only
    void ZbierzWybrane();

    // the grid's current row (from 1) and the ways of choosing
    int BiezacyWiersz() const { return m_biezacy; }
    void UstawBiezacyWiersz(int wiersz); // the grid's current row changed (drag toggling)
    void MyszWcisnieta(int wiersz);
    void MyszZwolniona();
    void PodwojneKlikniecie();
    // A key on the grid; true when the key was handled (the grid does not move by it).
    bool Klawisz(int klawisz, bool shift);
    void ZwolnionoShift() { m_shift = false; }

    // "OK", and the four special choices (true when the picker closes)
    void Akceptuj();
    bool WyborWyjatkowy(std::int32_t wynik);
    static QString NazwaWyboru(std::int32_t wynik);

    // cells: row 0 is the header
    QString TekstKomorki(int kolumna, int wiersz) const;
    velmo::TColor TloKomorki(int kolumna, int wiersz) const;
    velmo::TColor KolorTekstu(int wiersz) const;

private:
    void wierszeZmienione();
    void zamknij();

    std::vector<TRekPozycjaWyboruObszaru> m_pozycje;
    std::vector<const TRekPozycjaWyboruObszaru *> m_widoczne;
    std::unordered_map<std::int32_t, bool> m_zaznaczenia;
    int m_kolumnaSortowania = 0;
    int m_odliczanie = 0;
    int m_biezacy = 1;
    bool m_shift = false;
    TPrzelaczanieWleczeniem m_wleczenie;
};
